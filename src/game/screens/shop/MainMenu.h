#pragma once
#include "engine/time/Timers.h"
#include "game/screens/KitScreen.h"

namespace game {

// The shop front, the middle hub. Its back action asks whether to quit.
class MainMenu : public KitScreen {
public:
    static constexpr const char* EXIT_QUESTION = "Do you really want to exit?";
    struct Args {
        bool openInventory = false; // the inventory opens over the shop front once it is shown
    };

    MainMenu();
    void create(const engine::SceneEvent& e) override;
    void show(const engine::SceneEvent& e) override;
    void hide(const engine::SceneEvent& e) override;

private:
    engine::TimerHandle _update;
    bool _openInventory = false;
};

} // namespace game
