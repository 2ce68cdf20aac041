#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Group.h"
#include "engine/display/ScrollView.h"
#include "engine/display/TextObject.h"
#include "engine/time/Timers.h"
#include "game/navigation/ScreenArgs.h"
#include "game/screens/KitScreen.h"

namespace game {

class ItemIconGroup;

// The result of a finished gathering job: its rewards pop in one by one over the strip and the
// skill bar fills with the job's experience. "Collect" pays the rewards and ends the job;
// "Repeat" does the same and sends the worker out again on that region and tier.
class WorkFinishOverlay : public KitScreen {
public:
    using Args = WorkFinishOverlayArgs;
    static constexpr const char* TWEENS = "WorkFinishOverlay";
    static constexpr const char* INVENTORY_FULL = "Inventory Full";
    static constexpr double HOLD_TIME = 250;
    static constexpr float HOLD_MOVE = 25;

    void show(const engine::SceneEvent& e) override;
    void hide(const engine::SceneEvent& e) override;

    // Pays the rewards and ends the job; false (with "Inventory Full") when the new stacks do not fit.
    bool finishWork(bool repeat);

private:
    void drawBar();
    void levelUp();
    void drawRewards();
    bool onRewardTouch(engine::TouchEvent& e, const std::shared_ptr<ItemIconGroup>& icon);
    void openCard(const std::shared_ptr<ItemIconGroup>& icon, float x, float y);

    Args _args;
    engine::GroupPtr _slide, _picture, _bar, _cards;
    engine::ScrollViewPtr _strip;
    engine::DisplayObjectPtr _fill;
    engine::TextPtr _skillLabel, _skillLevel;
    std::vector<engine::TimerHandle> _timers;
    engine::TimerHandle _hold;
};

} // namespace game
