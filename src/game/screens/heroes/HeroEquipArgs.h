#pragma once
#include <string>

#include "game/adventure/Hero.h"

namespace game {

// What the hero sheet's overlays take: the hero, and for the slot equip its place and kind.
struct HeroEquipOverlayArgs {
    HeroPtr hero;
    int itemID = 1; // the place, 1 to 6
    std::string slotType;
};

struct HeroOverlayArgs {
    HeroPtr hero;
};

} // namespace game
