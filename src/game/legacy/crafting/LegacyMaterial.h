#pragma once
#include <string>

#include "game/economy/Item.h"

namespace game {
class Material;
}

namespace game::legacy {

// A material as the earlier crafting screens knew it. Their tables name materials the live table
// lacks, so they hold this, made over a live stack or standing alone.
struct LegacyMaterial {
    std::string id;
    std::string name;
    std::string fullType;
    std::string subType; // the material kind ("Fang", "Plate"...)
    StatTable stats;
    std::string image;

    // Over a live stack: its name is the id and the full type.
    static LegacyMaterial fromStack(const game::Material& stack);
    // The stats it gives an item of that slot; the same for every slot.
    const StatTable& getStat(const std::string& slot) const;
};

} // namespace game::legacy
