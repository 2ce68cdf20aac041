/*
 * Draws a shade and four rows of boxes, a double-width one followed by four square ones in each;
 * hide empties the view.
 */
#include "game/legacy/scenes/CrafterSkillsOverlay.h"

#include "game/legacy/scenes/SceneParts.h"

namespace game::legacy {

void CrafterSkillsOverlay::show(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    shade(0.75f);
    for (int row = 0; row < 4; ++row) {
        // Row 2 lies 60 * 2 + 50 / 2 = 145 units below FIRST_TITLE.
        const float y = FIRST_TITLE.py() + STEP * static_cast<float>(row) + BOX / 2;
        frameBox(view().get(), FIRST_TITLE.px(), y, BOX)->width = 2 * BOX;
        for (int col = 0; col < 4; ++col)
            frameBox(view().get(), FIRST_SKILL.px() + STEP * static_cast<float>(col), y, BOX);
    }
}

void CrafterSkillsOverlay::hide(const engine::SceneEvent& e) {
    if (e.phase == "will") view()->removeAll();
}

} // namespace game::legacy
