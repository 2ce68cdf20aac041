#pragma once
#include "game/frame/GameScene.h"

namespace game {

// A question with "Confirm" and "Cancel".
class ConfirmOverlay : public GameScene {
public:
    void create(const engine::SceneEvent& e) override;
};

} // namespace game
