#pragma once
#include "engine/time/Timers.h"
#include "game/navigation/GameScene.h"

namespace game {

// The shop front, the middle hub.
class MainMenu : public GameScene {
public:
    MainMenu();
    void create(const engine::SceneEvent& e) override;
    void show(const engine::SceneEvent& e) override;
    void hide(const engine::SceneEvent& e) override;

private:
    engine::TimerHandle _update;
};

} // namespace game
