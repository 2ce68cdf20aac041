#pragma once
#include "engine/display/Group.h"
#include "game/screens/KitScreen.h"

namespace game {

// One crafter in detail: the figure, the tool slot, the name and the levels of the specialty and
// of each skill held.
class CrafterStatsMenu : public KitScreen {
public:
    struct Args {
        int id = 0; // the crafter's
    };

    static constexpr float ROW_STEP = 0.07f; // of the height

    CrafterStatsMenu();
    void create(const engine::SceneEvent& e) override;
    void show(const engine::SceneEvent& e) override;
    void hide(const engine::SceneEvent& e) override;

private:
    void showToolCard(const std::string& tool);
    engine::GroupPtr _layer;
};

} // namespace game
