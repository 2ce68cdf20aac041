#pragma once
#include "engine/display/Group.h"
#include "game/screens/KitScreen.h"

namespace game {

// One worker's name and its levels in the three worker skills; it only leads back to the hub.
class WorkerStatsMenu : public KitScreen {
public:
    struct Args {
        int id = 0; // the worker's
    };
    static constexpr const char* PICTURE = "Crafters/Crafter_512.png";

    WorkerStatsMenu();
    void create(const engine::SceneEvent& e) override;
    void show(const engine::SceneEvent& e) override;
    void hide(const engine::SceneEvent& e) override;

private:
    engine::GroupPtr _content;
};

} // namespace game
