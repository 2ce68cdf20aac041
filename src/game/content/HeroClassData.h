#pragma once
#include <string>
#include <vector>

namespace game {

// Base stats of a hero class at level 0 and their growth per level. "Average" is the battle AI's
// yardstick, not a class a hero can have.
struct HeroClassRow {
    std::string name;
    double hp = 0, mp = 0, atk = 0, matk = 0, spd = 0, def = 0, mdef = 0;
    double hpPlv = 0, mpPlv = 0, atkPlv = 0, matkPlv = 0, spdPlv = 0, defPlv = 0, mdefPlv = 0;
};

// The six rows: "Average", "Marauder", "Stalker", "Shaman", "Cleric", "Dark Knight".
const std::vector<HeroClassRow>& heroData();
// The row of that class, or nullptr.
const HeroClassRow* findHeroClass(const std::string& name);
// The five classes a hero can have, in the order of the skill-unlock blocks.
const std::vector<std::string>& heroClassNames();
// True for one of those five.
bool isHeroClass(const std::string& name);

constexpr int NEVER_LEARNED = 99; // lvReq / subLvReq of a skill no level reaches

// When a class learns a skill. Heading rows ("Warrior", "Stalker", ...) have className "None" and
// type "None" and are never learned.
struct SkillUnlockRow {
    std::string name;      // key of the skill's abilityData or passiveData row
    std::string className; // the column `class`: a hero class or "None"
    int lvReq = NEVER_LEARNED;
    int subLvReq = NEVER_LEARNED;
    std::string type; // "Ability", "Passive" or "None"
};

// Every unlock row, in table order: the Marauder block first, "Haunting Visions" last.
const std::vector<SkillUnlockRow>& skillData();
// The row of that name, or nullptr.
const SkillUnlockRow* findSkillUnlock(const std::string& name);

constexpr int HERO_LEVEL_CAP = 29; // levels end here, so rows of 99 are never learned

// The highest tier of a family that a hero's class or subclass levels grant (0: none).
int classTier(const std::string& family, bool passive);
// The highest tier a hero can hold of a family: its class tier (1 for "Attack") plus, for each of the
// six equipment slots, the largest level bonus of an item of that slot naming the family (recipe
// items, and {"Defend"} on an off-hand Buckler or Trinket without a recipe skill).
int reachableTier(const std::string& family, bool passive);

// What is wrong with heroData and skillData (and their references into abilityData and passiveData);
// empty when nothing is.
std::vector<std::string> heroClassDataProblems();
// What is wrong with the skill families that item skills name (recipes, content references): each
// must exist in the table of its kind with a row for every tier a hero can reach, and no ability
// family may reach tier VI, whose name would collapse to tier I. Empty when nothing is.
std::vector<std::string> itemSkillProblems();
// The problems of one family that a hero can raise to tier `reach`: a tier above the named ones (for
// abilities above V), or a tier up to `reach` without a row.
std::vector<std::string> tierReachProblems(const std::string& family, bool passive, int reach);

} // namespace game
