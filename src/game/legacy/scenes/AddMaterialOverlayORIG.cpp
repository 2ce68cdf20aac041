/*
 * Draws a fixed picture of a material picker on the "will" phase: a shade, a panel, one captioned
 * box on the left, ten boxes in two rows and an "Add" circle. No state is kept between calls, and
 * hide simply empties the view.
 */
#include "game/legacy/scenes/AddMaterialOverlayORIG.h"

#include "engine/display/Display.h"
#include "game/base/UIData.h"
#include "game/legacy/scenes/SceneParts.h"
#include "game/ui/DisplayHelpers.h"

namespace game::legacy {

void AddMaterialOverlayORIG::show(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    namespace d = engine::display;
    shade(0.75f);
    panel(CENTRE, PANEL, {0.2f, 0.12f, 0.06f, 1}, 8)->addTouchListener(blockTouch);
    frameBox(view().get(), CURRENT.px(), CURRENT.py(), CURRENT_BOX);
    label("Spider Fang", {CURRENT.x, CURRENT.y - 0.06f}, titleFont, 22, 0, engine::TextAlign::Center);
    label("Matk +3", {CURRENT.x, CURRENT.y + 0.06f}, titleFont, 20, 0, engine::TextAlign::Center);
    for (int i = 0; i < 10; ++i) {
        // The remainder picks the column and the quotient the row: i = 7 lands in column 2 of row
        // 1, counted from 0.
        frameBox(view().get(), FIRST_BOX.px() + static_cast<float>(i % 5) * BOX_STEP,
                 FIRST_BOX.py() + static_cast<float>(i / 5) * BOX_STEP, BOX);
    }
    auto add = d::newCircle(view().get(), ADD.px(), ADD.py(), ADD_RADIUS);
    add->setFillColor({0.25f, 0.55f, 0.25f, 1});
    label("Add", ADD, titleFont, 26, 0, engine::TextAlign::Center);
}

void AddMaterialOverlayORIG::hide(const engine::SceneEvent& e) {
    if (e.phase == "will") view()->removeAll();
}

} // namespace game::legacy
