#pragma once
#include <memory>
#include <vector>

#include "engine/time/Timers.h"
#include "game/navigation/ScreenArgs.h"
#include "game/screens/KitScreen.h"
#include "game/screens/quests/RewardGrid.h"

namespace game {

class QuestMap;

// A won quest: the heroes and their experience bars, then the rewards, which are collected, or
// parked when the inventory cannot take them.
class QuestFinishMenu : public KitScreen {
public:
    using Args = QuestFinishMenuArgs;
    static constexpr double PARK_DELAY = 2500;
    static constexpr float BAR_WIDTH = 140, BAR_HEIGHT = 28.75f;
    static constexpr const char* FULL_TEXT = "Inventory Full\nItems will be saved";

    // The bar's widths for a hero of that level and experience gaining gain: start, end, level-up.
    struct Bar {
        int start = 0, end = 0;
        bool levelUp = false, maxLevel = false;
    };
    static Bar barFor(int level, int64_t exp, int64_t gain, int levelCap);

    QuestFinishMenu();
    ~QuestFinishMenu() override;
    void show(const engine::SceneEvent& e) override;
    void hide(const engine::SceneEvent& e) override;

    RewardGrid* grid() const { return _grid.get(); }
    void finish(bool repeat);

private:
    void drawHeroes();
    void openRewards();
    void drawRewards();
    void park();

    std::shared_ptr<QuestMap> _quest;
    engine::GroupPtr _layer;
    std::vector<engine::DisplayObjectPtr> _heroParts;
    std::unique_ptr<RewardGrid> _grid;
    bool _rewardsOpen = false, _done = false;
    engine::TimerHandle _parking, _nextFrame;
};

} // namespace game
