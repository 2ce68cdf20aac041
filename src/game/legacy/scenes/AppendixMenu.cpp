/*
 * Fills the view with a "Coming Soon!" line and three captioned boxes over a shade that closes the
 * overlay once a touch on it ends; hide takes everything off again.
 */
#include "game/legacy/scenes/AppendixMenu.h"

#include "engine/display/Display.h"
#include "game/base/UIData.h"

namespace game::legacy {

void AppendixMenu::show(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    // Closes without bringing the always-on-top layer forward.
    shade(0.75f, [](engine::TouchEvent& t) {
        if (t.phase == "ended") closeOverlay();
        return true;
    });
    label("Coming Soon!", COMING_SOON, titleFont, 32, 0, engine::TextAlign::Center);
    const char* names[] = {"Uniques", "Synergies", "Enemies"};
    for (int i = 0; i < 3; ++i) {
        // i + 1 keeps the first box off the left edge: the three stand at 0.25, 0.5 and 0.75 of
        // the width.
        const Spot at{0.25f * static_cast<float>(i + 1), BOX_Y};
        auto box = engine::display::newRect(view().get(), at.px(), at.py(), BOX, BOX);
        box->setFillColor({0, 0, 0, 1});
        box->setStrokeColor(fontColor);
        box->strokeWidth = BORDER;
        label(names[i], at, titleFont, 24, 0, engine::TextAlign::Center);
    }
}

void AppendixMenu::hide(const engine::SceneEvent& e) {
    if (e.phase == "will") view()->removeAll();
}

} // namespace game::legacy
