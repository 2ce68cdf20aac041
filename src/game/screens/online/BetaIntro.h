#pragma once
#include "game/navigation/GameScene.h"

namespace game {

// The open-beta welcome screen.
class BetaIntro : public GameScene {
public:
    void create(const engine::SceneEvent& e) override;
    void show(const engine::SceneEvent& e) override;
};

} // namespace game
