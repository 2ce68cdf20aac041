#pragma once
#include <memory>

#include "engine/display/Group.h"

namespace game {

// The shop front's quest board: the picture with its caption "Quests", which opens the daily
// bounty board, and the exclaim mark shown while a bounty waits to be claimed.
class QuestBoard {
public:
    static constexpr float SIZE = 180;
    // A touch that moved further than this from where it began is a swipe, not a tap.
    static constexpr float TAP_SLOP = 25;

    QuestBoard(engine::Group& group, float x, float y);

    // Re-checks the bounties' progress, then shows the exclaim mark when any is complete.
    void checkDailyQuests();

    const engine::GroupPtr& group() const { return _group; }
    const engine::DisplayObjectPtr& exclaim() const { return _exclaim; }

private:
    engine::GroupPtr _group;
    engine::DisplayObjectPtr _exclaim;
};

} // namespace game
