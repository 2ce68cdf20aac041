#pragma once
#include <vector>

#include "engine/system/Json.h"

namespace game {

// What one action does to one combatant, filled by action resolution and applied by the combatant.
// Amounts travel as the change of hp or mp: damage at or below 0, heals above 0.
class CombatResults {
public:
    // Each holds exactly one of physicalDmg, magicalDmg, trueDmg.
    std::vector<engine::Json> dmg;
    // Each holds healAmnt or refreshAmnt (negative for mana taken away).
    std::vector<engine::Json> heal;
    // Stat-buff effect entries: type, stat, tier, duration and the entry's other fields.
    std::vector<engine::Json> buff;
    // Status effect entries: status, duration (absent for one use) and the amounts of that status.
    std::vector<engine::Json> status;

    bool defended = false;
    bool blocked = false;
    // `protected` is a keyword: the flag set by a "Protect" status.
    bool protected_ = false;
    bool evaded = false;
    bool crit = false;
    bool missed = false;
    bool deflected = false;
    bool resisted = false;
    bool dodged = false;

    // Back to the fresh record: empty lists, every flag false.
    void reset();
    bool isEmpty() const;
};

} // namespace game
