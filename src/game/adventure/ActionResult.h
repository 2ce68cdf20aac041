#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "game/adventure/Ability.h"
#include "game/content/AbilityData.h"

namespace game {

class Combatant;

// Works out one use of an ability: rolls, damage, heals, buffs, statuses and the passive and status
// triggers of everyone involved. The construction does all the work and writes the outcome into the
// participants' results; the object is dropped afterwards. A preview (isForDisplay) draws nothing and
// changes nothing outside the results.
class ActionResult {
public:
    struct Params {
        const Ability* move = nullptr;
        Combatant* attacker = nullptr;
        // One combatant, or the whole living side of an area move; never changed.
        std::vector<Combatant*> defenderArray;
        bool isForDisplay = false;
    };

    // Throws std::invalid_argument when move or attacker is null or defenderArray is empty or holds a
    // null entry, instead of resolving against nothing.
    explicit ActionResult(const Params& params);

    const Ability& move;
    Combatant& attacker;
    const std::vector<Combatant*> defenderArray;
    const bool isForDisplay;
    bool crit = false;

    // Positions counted from 1 as in the rules: entry 0 is position 1 (the attacker), entry 1 is
    // position 2 (the first remaining defender) and so on.
    std::vector<Combatant*> targetArray;

    // True when trigger fires for check ("Physical Skill Hit" and the like); exposed for tests.
    static bool checkEffectTrigger(const std::string& trigger, const std::string& check);

private:
    // Filled in by the implementation: checkForMiss, checkForEvade, checkForCrit, getInitialResults,
    // getPassiveResults, getStatusResults, checkForDeflect, checkForResist, addTurnMeter and their
    // helpers.
    struct Impl;
    friend struct Impl;
};

} // namespace game
