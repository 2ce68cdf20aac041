#pragma once
#include "engine/time/Timers.h"
#include "game/screens/KitScreen.h"

namespace game {

// Applies the downloaded cloud backup to the running game and hands over to the restored game's
// first screen. It shows nothing of its own.
class ReloadGameScene : public KitScreen {
public:
    static constexpr double RELOAD_DELAY_MS = 10;
    void show(const engine::SceneEvent& e) override;
    void destroy(const engine::SceneEvent& e) override;

private:
    engine::TimerHandle _reload;
};

} // namespace game
