/*
 * Draws the row of masked portraits as a show begins.
 */
#include "game/legacy/startup/BattleTest.h"

#include "engine/display/Display.h"

namespace game::legacy {

void BattleTest::show(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    caption("Heroes");
    for (int n = 1; n <= COUNT; ++n) {
        auto portrait = engine::display::newImageRect(view().get(), PORTRAIT, SIZE, SIZE);
        if (!portrait) continue;
        // The centres run from 0.11 of the width for n = 1 to 0.91 for n = 5.
        portrait->x = portraitX(n), portrait->y = H_ / 2;
        portrait->maskPath = MASK;
        portrait->maskX = MASK_OFFSET.px(), portrait->maskY = MASK_OFFSET.py();
    }
}

} // namespace game::legacy
