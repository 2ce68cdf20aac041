#pragma once
#include "engine/display/Group.h"
#include "game/ui/ButtonBase.h"

namespace game {

// The dark band across the screen behind the battle command overlays; its touches go as a
// backdrop's do (the default closes the overlay on release).
class SkillBand {
public:
    static constexpr float HEIGHT_FRACTION = 0.2f;
    static constexpr float CENTRE_FRACTION = 0.5275f;

    static void create(engine::Group* group, TouchFunction closeFunction = {});
};

} // namespace game
