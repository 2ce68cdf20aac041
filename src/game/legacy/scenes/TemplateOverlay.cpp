/*
 * Calls the empty loadGraphics() before the overlay appears, so nothing is drawn.
 */
#include "game/legacy/scenes/TemplateOverlay.h"

namespace game::legacy {

void TemplateOverlay::show(const engine::SceneEvent& e) {
    if (e.phase == "will") loadGraphics();
}

} // namespace game::legacy
