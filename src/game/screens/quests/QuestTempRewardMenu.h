/*
 * Declares the screen for parked rewards, which owns its grid from show to hide; outside that span
 * grid() returns null.
 */
#pragma once
#include <memory>

#include "game/screens/KitScreen.h"
#include "game/screens/quests/RewardGrid.h"

namespace game {

// The rewards a full inventory parked, collected later.
class QuestTempRewardMenu : public KitScreen {
public:
    ~QuestTempRewardMenu() override;
    void show(const engine::SceneEvent& e) override;
    void hide(const engine::SceneEvent& e) override;
    RewardGrid* grid() const { return _grid.get(); }

private:
    void collect();

    engine::GroupPtr _layer;
    std::unique_ptr<RewardGrid> _grid;
    // Blocks a second payout after a successful collect.
    bool _done = false;
};

} // namespace game
