#pragma once
#include <memory>

#include "engine/display/Group.h"
#include "engine/display/Shapes.h"

namespace game {

// The darkening band of an action's playback. Its time is taken as given.
class CombatModal {
public:
    static std::shared_ptr<CombatModal> create(engine::Group* group);
    // The band grows from zero height to 0.5 H while its alpha goes to 0.8, over time ms.
    void combatModal(double time);

    engine::GroupPtr group;
    engine::RectPtr band;
};

} // namespace game
