#pragma once
#include <memory>
#include <string>

#include "engine/display/Group.h"

namespace game {

// The caption pair of an action's playback: the actor above, the move below. It scales the time it
// is given by the animation speed itself.
class BattleOverlayText {
public:
    static std::shared_ptr<BattleOverlayText> create(engine::Group* group);
    void combatText(double time, const std::string& user, const std::string& move);

    engine::GroupPtr group;
};

} // namespace game
