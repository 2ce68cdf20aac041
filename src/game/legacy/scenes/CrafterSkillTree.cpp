/*
 * Draws three outlined circles, a half-transparent red box with a fixed "10" in it and the way
 * back to the crafters; hide empties the view.
 */
#include "game/legacy/scenes/CrafterSkillTree.h"

#include "engine/display/Display.h"
#include "game/base/UIData.h"
#include "game/legacy/scenes/SceneParts.h"

namespace game::legacy {

void CrafterSkillTree::show(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    namespace d = engine::display;
    for (int i = 1; i <= 3; ++i) {
        // Starting i at 1 puts the centres at 0.25, 0.5 and 0.75 of the width.
        auto skill = d::newCircle(view().get(), 0.25f * W_ * static_cast<float>(i), H_ / 2, RADIUS);
        skill->setFillColor({0, 0, 0, 0});
        skill->setStrokeColor(fontColor);
        skill->strokeWidth = 3;
    }
    panel(POINTS, {0.12f, 0.12f}, {1, 0, 0, 0.5f});
    label("10", POINTS, titleFont, 30, 0, engine::TextAlign::Center);
    backToCrafters(view().get());
}

void CrafterSkillTree::hide(const engine::SceneEvent& e) {
    if (e.phase == "will") view()->removeAll();
}

} // namespace game::legacy
