/*
 * Calls the empty loadGraphics() before the scene appears, so nothing is drawn.
 */
#include "game/legacy/scenes/TemplateScene.h"

namespace game::legacy {

void TemplateScene::show(const engine::SceneEvent& e) {
    if (e.phase == "will") loadGraphics();
}

} // namespace game::legacy
