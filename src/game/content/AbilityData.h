#pragma once
#include <string>
#include <vector>

#include "engine/system/Json.h"

namespace game {

// One effect of an ability, a passive or a status: {"type": kind, key: value ...}. Its keys vary by
// kind and action resolution tests which are present, and the battle code copies entries and adds
// amounts to them and saves them in status records, so an entry is an ordered JSON object.
// An empty entry (null or {}) is no effect.
using EffectEntry = engine::Json;

// One tier of an active battle skill of heroes and enemies.
struct AbilityRow {
    std::string name;   // key; tier n > 1 is the family name + tier suffix
    int level = 1;      // the tier
    std::string parent; // the family (name of its tier-1 row); "None" on class placeholder rows
    int mana = 0;
    std::string target = "Enemy"; // "Enemy", "Ally", "Self", "All" or "None"
    bool aoe = false;
    std::string moveAnim = "Attack";     // "Attack" or "Skill"; "false" on placeholder rows
    std::vector<std::string> targetAnim; // entry 1: picture on each defender; "Attack": the user's strike
    std::vector<std::string> selfAnim;
    double turnMeter = 0;
    std::vector<EffectEntry> targetEffects;
    std::vector<EffectEntry> selfEffects;
    std::string desc1, desc2;
    std::string sfx = "sfx_Attack";
    std::string check; // "Ambush", "Execute", or empty for none (false)
};

// Every row, in table order (families together, tiers rising).
const std::vector<AbilityRow>& abilityData();
// The row of that name, or nullptr.
const AbilityRow* findAbility(const std::string& name);
// The row of a family's tier, or nullptr (also for tiers that have no name).
const AbilityRow* findAbilityTier(const std::string& family, int level);
// The highest tier the table holds for a family; 0 when it has none.
int maxAbilityTier(const std::string& family);
// The ability families (tier-1 names), in table order; class placeholder rows are not families.
const std::vector<std::string>& abilityFamilies();

// Tier names: "" for 1, " II" ... " VI" for 2 to 6; there is no name for other tiers.
constexpr int MAX_NAMED_TIER = 6;
// Abilities whose tier VI would be named like tier I by the skill's own naming: never reach it.
constexpr int MAX_ABILITY_TIER = 5;
std::string tierSuffix(int level);
// family + tierSuffix(level); empty for a tier without a name.
std::string tierName(const std::string& family, int level);

// The effect kinds an entry's "type" may hold.
const std::vector<std::string>& effectKinds();
// True for the effect kinds that deal damage (the "Damage" trigger group).
bool isDamageKind(const std::string& kind);
// Problems of one effect entry (unknown kind, missing or foreign keys, values out of range);
// `where` prefixes each message.
std::vector<std::string> effectEntryProblems(const EffectEntry& entry, const std::string& where);

// True for a trigger a passive or status may carry: "Passive", "On Turn Start", "On Turn End", an effect
// kind or group ("Damage", "Physical Damage", "Magical Damage") + " Hit" or " Use", or "... Status".
bool isEffectTrigger(const std::string& trigger);

// What is wrong with abilityData (form, tiers, effects, statuses named); empty when nothing is.
std::vector<std::string> abilityDataProblems();
// The same checks on any list of rows, in table order.
std::vector<std::string> abilityTableProblems(const std::vector<AbilityRow>& rows);

} // namespace game
