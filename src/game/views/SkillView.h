#pragma once
#include <functional>
#include <memory>

#include "engine/display/Group.h"
#include "game/views/SkillIconGroup.h"

namespace engine {
struct TouchEvent;
}

namespace game {

class Skill;

// How a skill is drawn: its icon and its description panel. The caller keeps what it is given.
class SkillView {
public:
    // Gets every touch phase of the icon's button; true claims the touch.
    using Action = std::function<bool(engine::TouchEvent&)>;

    // The 72-unit icon at (x, y) in group: picture, an ability's mana bubble and, with an action, a
    // touch button carrying id, isPassive, xReal and yReal.
    static SkillIconGroupPtr newIcon(const Skill& skill, int id, float x, float y, bool isPassive,
                                     Action action, engine::Group* group);
    // The description panel at (x, y) in group: the name over the two description lines.
    static engine::GroupPtr newSkillDesc(const Skill& skill, float x, float y, engine::Group* group);
};

} // namespace game
