#pragma once
#include <optional>
#include <string>

#include "engine/system/Json.h"
#include "game/content/AbilityData.h"

namespace game {

// A named battle condition carried for a number of turns or uses.
class Status {
public:
    // From a status entry of an action or a StatusRecord; throws engine::Error for a name with no row.
    explicit Status(const engine::Json& entry);

    std::string name;
    std::optional<double> duration;
    std::string trigger;
    EffectEntry effect;
    bool graphic = false;
    std::optional<double> dmgMod, physicalDmg, magicalDmg, healAmnt, refreshAmnt;

    engine::Json getSaveData() const;
};

} // namespace game
