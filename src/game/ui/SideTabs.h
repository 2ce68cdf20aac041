#pragma once
#include <string>

#include "engine/display/Group.h"

namespace game {

// The tabs at the screen's sides that lead to a hub where something has finished.
class SideTabs {
public:
    explicit SideTabs(engine::Group& parent);
    void checkNotifications(const std::string& label);
    void hideNotifications();
    const engine::GroupPtr& group() const { return _group; }

private:
    engine::GroupPtr _group;
    engine::GroupPtr _left, _right;
    std::string _leftTarget, _rightTarget;
};

} // namespace game
