#pragma once
#include <string>
#include <vector>

#include "game/content/AbilityData.h"
#include "game/content/MaterialData.h"

namespace game {

// One tier of a passive skill.
struct PassiveRow {
    std::string name;                // key; tier n > 1 is the family name + tier suffix
    int level = 1;                   // 1 to 6
    std::string parent;              // the family
    std::string trigger = "Passive"; // "Passive" (stats only) or an effect trigger ("Damage Hit", ...)
    StatMap stats;                   // added by the hero's bonus rule
    std::string className = "None";  // the column `class`: the class that learns the tier, or "None"
    EffectEntry effect;              // empty ({}) for stat passives
    std::string desc1, desc2;
};

// Every row, in table order (families together, tiers rising; "Luck V" last).
const std::vector<PassiveRow>& passiveData();
// The row of that name, or nullptr.
const PassiveRow* findPassive(const std::string& name);
// The row of a family's tier, or nullptr.
const PassiveRow* findPassiveTier(const std::string& family, int level);
// The highest tier the table holds for a family; 0 when it has none.
int maxPassiveTier(const std::string& family);
// The passive families, in table order.
const std::vector<std::string>& passiveFamilies();

// What is wrong with passiveData; empty when nothing is.
std::vector<std::string> passiveDataProblems();
// The same checks on any list of rows, in table order.
std::vector<std::string> passiveTableProblems(const std::vector<PassiveRow>& rows);

} // namespace game
