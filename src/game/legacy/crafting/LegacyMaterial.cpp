/*
 * Copies a live stack's values into a free-standing material, so later changes to the stack don't
 * reach it.
 */
#include "game/legacy/crafting/LegacyMaterial.h"

#include "game/economy/Material.h"

namespace game::legacy {

LegacyMaterial LegacyMaterial::fromStack(const game::Material& stack) {
    return {stack.name, stack.name, stack.name, stack.subType, stack.bonusStats, stack.image};
}

const StatTable& LegacyMaterial::getStat(const std::string&) const {
    return stats;
}

} // namespace game::legacy
