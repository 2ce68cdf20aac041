/*
 * Defines the hero classes with their stats and the skills each class learns by level, and checks
 * these tables against the ability, passive, recipe and equipment data. The skill table is
 * generated from five class blocks of one common form. From it and the item skill bonuses,
 * reachableTier works out the highest tier a family could be raised to, and itemSkillProblems
 * confirms that the tiers up to there have rows. The check functions change nothing and return
 * their findings as text, with an empty list when there are none. The tables and the slot bonuses
 * are built once on first use, so the data they draw on must not change later.
 */
#include "game/content/HeroClassData.h"

#include <algorithm>
#include <map>
#include <set>

#include "game/content/AbilityData.h"
#include "game/content/ContentReferences.h"
#include "game/content/EquipmentData.h"
#include "game/content/PassiveData.h"
#include "game/content/RecipeData.h"
#include "game/content/RowIndex.h"

namespace game {

namespace {

// Every class block has the Marauder's form: nine families, learned at the same levels.
struct ClassBlock {
    // The heading becomes a row of its own, so it must differ from the names of all skills and
    // other headings. It need not be the class name: the Marauder's block is headed "Warrior".
    std::string heading;
    std::string className;
    // a1..a7: abilities, p1 and p2: passives, in the order the levels below name them.
    std::string a1, p1, a2, p2, a3, a4, a5, a6, a7;
};

// Adds 17 rows: the heading and 16 skills, in rising order of the class level. The first number of
// a row is the level for the class itself, the second the level for a hero who has it as subclass.
void addBlock(std::vector<SkillUnlockRow>& rows, const ClassBlock& b) {
    const std::string& c = b.className;
    const int N = NEVER_LEARNED;
    rows.push_back({b.heading, "None", 0, 0, "None"});
    rows.push_back({b.a1, c, 1, 10, "Ability"});
    rows.push_back({b.p1, c, 1, 12, "Passive"});
    rows.push_back({b.a2, c, 2, 18, "Ability"});
    rows.push_back({b.p2, c, 3, 16, "Passive"});
    rows.push_back({b.a3, c, 5, 14, "Ability"});
    // Higher tiers are named by adding " II" or " III" to the first tier's name. The result must
    // match a name in the ability or passive table exactly, or familyOf finds no family for the
    // row.
    rows.push_back({b.a1 + " II", c, 7, N, "Ability"});
    rows.push_back({b.a4, c, 9, N, "Ability"});
    // The one second tier that a subclass learns, at 20 after its first tier at 12.
    rows.push_back({b.p1 + " II", c, 11, 20, "Passive"});
    rows.push_back({b.a2 + " II", c, 12, N, "Ability"});
    rows.push_back({b.a5, c, 13, N, "Ability"});
    rows.push_back({b.p2 + " II", c, 14, N, "Passive"});
    rows.push_back({b.a3 + " II", c, 16, N, "Ability"});
    rows.push_back({b.a6, c, 18, N, "Ability"});
    rows.push_back({b.a1 + " III", c, 19, N, "Ability"});
    rows.push_back({b.a4 + " II", c, 21, N, "Ability"});
    // Neither route teaches this skill at any level. The row still counts in the checks, since
    // itemSkillProblems takes its family from here.
    rows.push_back({b.a7, c, N, N, "Ability"});
}

// The order of the blocks is the order of the table: five blocks of 17 rows make 85. Within the
// braces the names alternate between abilities and passives (a1, p1, a2, p2, then a3 to a7), so
// two swapped names would be looked up in the wrong table.
std::vector<SkillUnlockRow> buildSkillData() {
    std::vector<SkillUnlockRow> rows;
    addBlock(rows, {"Warrior", "Marauder", "Slash", "Strength", "Battle Cry", "Vitality", "Taunt",
                    "Defensive Stance", "Cleave", "Counter", "Last Stand"});
    addBlock(rows, {"Stalker", "Stalker", "Ambush", "Precision", "Fade", "Evasion", "Low Blow", "Rend",
                    "Silent Killer", "Sidestep", "Assassinate"});
    addBlock(rows, {"Shaman", "Shaman", "Shock", "Intellect", "Enchant Weapon", "Wisdom", "Toxic Spores",
                    "Enchant Armor", "Chain Lightning", "Hex", "Thunderstorm"});
    addBlock(rows, {"Cleric", "Cleric", "Heal", "Devotion", "Punish", "Piety", "Protect", "Mend", "Purify",
                    "Prayer", "Divine Shield"});
    addBlock(rows, {"Dark Knight", "Dark Knight", "Blood Strike", "Dark Pact", "Dread Spikes", "Endurance",
                    "Soul Drain", "Curse", "Dark Wave", "Mind Rend", "Haunting Visions"});
    return rows;
}

// The family and tier of a skillData row, from the table its type names; {"", 0} when it has none.
std::pair<std::string, int> familyOf(const SkillUnlockRow& row) {
    // Only the table the type names is searched. A heading row, with type "None", passes both
    // tests and ends at the empty result, as does a skill with no row in its table.
    if (row.type == "Ability")
        if (const AbilityRow* a = findAbility(row.name)) return {a->parent, a->level};
    if (row.type == "Passive")
        if (const PassiveRow* p = findPassive(row.name)) return {p->parent, p->level};
    return {"", 0};
}

// A family counts as existing when it has a row for tier 1.
bool familyExists(const std::string& family, bool passive) {
    return passive ? findPassiveTier(family, 1) != nullptr : findAbilityTier(family, 1) != nullptr;
}

// Item skills by slot: for each equipment slot, the largest bonus an item there gives each family.
using SlotBonuses = std::map<std::string, std::map<std::pair<std::string, bool>, int>>;

// The flag in the key keeps an ability family and a passive family of the same name apart.
SlotBonuses slotBonuses() {
    SlotBonuses out;
    for (const auto& recipe : recipeData()) {
        if (recipe.skill.empty()) continue;
        const EquipmentRow* tmpl = findEquipment(recipe.subType);
        // A recipe of an unknown template is the recipe table's fault; count it in a slot of its own.
        const std::string slot = tmpl ? tmpl->itemType : "template " + recipe.subType;
        // A new entry starts at 0 and keeps the maximum, not the sum: recipes giving 1 and 2 to a
        // family in one slot leave 2. Adding up happens only across slots, in reachableTier.
        int& best = out[slot][{recipe.skill.name, recipe.skill.passive}];
        best = std::max(best, recipe.skill.level);
    }
    // A Buckler or Trinket without a recipe skill gives {"Defend"}.
    for (const auto& tmpl : equipmentData())
        if (tmpl.subType == "Buckler" || tmpl.subType == "Trinket") {
            // All six templates of these two families are off-hands, so they share one entry and
            // add 1 in total, not 6.
            int& best = out[tmpl.itemType][{"Defend", false}];
            best = std::max(best, 1);
        }
    return out;
}

} // namespace

// "Average" has a row here but is not in heroClassNames, so findHeroClass finds it while
// isHeroClass says no.
const std::vector<HeroClassRow>& heroData() {
    static const std::vector<HeroClassRow> rows = {
        {"Average", 75, 62, 28, 28, 31, 35, 35, 11, 4.5, 5, 5, 4, 5, 5},
        {"Marauder", 75, 60, 15, 10, 8, 9, 8, 12, 4.5, 0.9, 0.8, 0.8, 1, 0.8},
        {"Stalker", 70, 60, 14, 12, 10, 8, 8, 10.5, 5, 0.9, 0.8, 1, 0.85, 0.85},
        {"Shaman", 70, 67, 16, 15, 8, 11, 9, 10, 5.5, 0.8, 1, 0.85, 0.8, 0.95},
        {"Cleric", 80, 65, 16, 14, 8, 10, 9, 12, 5, 0.9, 0.8, 0.8, 0.9, 1.1},
        {"Dark Knight", 70, 62, 13, 13, 9, 9, 9, 10.5, 4.5, 0.85, 0.85, 0.9, 0.9, 0.9},
    };
    return rows;
}

const HeroClassRow* findHeroClass(const std::string& name) {
    for (const auto& row : heroData())
        if (row.name == name) return &row;
    return nullptr;
}

// This list is kept by hand. A new class needs a name here, a row in heroData, a block in
// buildSkillData and an entry in the list that heroClassDataProblems compares with.
const std::vector<std::string>& heroClassNames() {
    static const std::vector<std::string> names = {"Marauder", "Stalker", "Shaman", "Cleric", "Dark Knight"};
    return names;
}

bool isHeroClass(const std::string& name) {
    const auto& names = heroClassNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

const std::vector<SkillUnlockRow>& skillData() {
    static const std::vector<SkillUnlockRow> rows = buildSkillData();
    return rows;
}

// The index is built over the heading rows as well, so a caller has to be ready for a row of type
// "None".
const SkillUnlockRow* findSkillUnlock(const std::string& name) {
    static const RowIndex<SkillUnlockRow> index(skillData());
    return index.find(name);
}

// Gives the highest tier over all classes together, not for one hero. The result is 0 for a family
// that no class learns.
int classTier(const std::string& family, bool passive) {
    int best = 0;
    for (const auto& row : skillData()) {
        if (!isHeroClass(row.className) || row.type != (passive ? "Passive" : "Ability")) continue;
        // A row is left out only when both of its levels lie above the cap; one route within reach
        // is enough.
        if (row.lvReq > HERO_LEVEL_CAP && row.subLvReq > HERO_LEVEL_CAP) continue;
        auto [fam, tier] = familyOf(row);
        if (fam == family) best = std::max(best, tier);
    }
    return best;
}

// Adds the best bonus of each slot to the tier learned from a class: a learned tier 3 with bonuses
// of 1 in two slots gives 5. It ignores whether one hero could wear all those items, so it is an
// upper bound. "Attack" starts at 1 because no class block contains it.
int reachableTier(const std::string& family, bool passive) {
    static const SlotBonuses bonuses = slotBonuses();
    int tier = !passive && family == "Attack" ? 1 : classTier(family, passive);
    for (const auto& [slot, families] : bonuses) {
        (void)slot;
        auto it = families.find({family, passive});
        if (it != families.end()) tier += it->second;
    }
    return tier;
}

std::vector<std::string> heroClassDataProblems() {
    std::vector<std::string> problems;
    static const std::vector<std::string> classRows = {"Average", "Marauder", "Stalker",
                                                       "Shaman",  "Cleric",   "Dark Knight"};
    // Six rows in total and all six names found together rule out both an extra row and a repeated
    // one.
    if (heroData().size() != classRows.size()) problems.push_back("heroData must hold the six class rows");
    for (const auto& name : classRows)
        if (!findHeroClass(name)) problems.push_back("heroData has no row \"" + name + "\"");

    std::set<std::string> seen;
    // Per class and family: the tiers it learns, with their levels.
    std::map<std::pair<std::string, std::string>, std::map<int, const SkillUnlockRow*>> learned;
    for (const auto& row : skillData()) {
        const std::string where = "skill row \"" + row.name + "\"";
        if (!seen.insert(row.name).second) problems.push_back(where + ": listed twice");
        if (row.className == "None" || row.type == "None") {
            if (row.className != "None" || row.type != "None")
                problems.push_back(where + ": a heading row has class \"None\" and type \"None\"");
            continue;
        }
        if (!isHeroClass(row.className))
            problems.push_back(where + ": \"" + row.className + "\" is no class");
        if (row.type != "Ability" && row.type != "Passive")
            problems.push_back(where + ": type \"" + row.type + "\" is no skill kind");
        // NEVER_LEARNED is accepted in either column; other values must lie between the column's
        // least level and the cap, both included.
        auto level = [&](int lv, const char* column, int least) {
            if (lv != NEVER_LEARNED && (lv < least || lv > HERO_LEVEL_CAP))
                problems.push_back(where + ": " + column + " " + std::to_string(lv) +
                                   " is no level it can be");
        };
        level(row.lvReq, "lvReq", 1);
        // A subclass is chosen from level 10; a lower subLvReq would act at once.
        level(row.subLvReq, "subLvReq", 10);
        auto [family, tier] = familyOf(row);
        // Without a family the row has no place in the tier check below, so it stops here after
        // being reported.
        if (family.empty()) {
            problems.push_back(where + ": no " + row.type + " row of that name");
            continue;
        }
        if (row.type == "Ability" && family == "None") problems.push_back(where + ": a class placeholder");
        // The class is part of the key, so two classes may learn the same family at different
        // levels. The stored pointers stay valid because skillData never changes once built.
        learned[{row.className, family}][tier] = &row;
    }
    // Within a family, tiers are learned one after the other as levels rise.
    for (const auto& [key, tiers] : learned) {
        // The inner map is sorted by tier, so each row is compared with the next lower tier its
        // class has.
        int expected = 1;
        const SkillUnlockRow* previous = nullptr;
        for (const auto& [tier, row] : tiers) {
            if (tier != expected)
                problems.push_back(key.first + " learns tier " + std::to_string(tier) + " of \"" +
                                   key.second + "\" without tier " + std::to_string(expected));
            if (previous && row->lvReq != NEVER_LEARNED && row->lvReq <= previous->lvReq)
                problems.push_back("\"" + row->name + "\" is learned no later than \"" + previous->name +
                                   "\"");
            if (previous && row->subLvReq != NEVER_LEARNED && row->subLvReq <= previous->subLvReq)
                problems.push_back("\"" + row->name + "\" is learned as subclass no later than \"" +
                                   previous->name + "\"");
            // Counting goes on from the tier found, so a gap is reported once: tiers 1, 3 and 4
            // give a message for 3 and none for 4.
            expected = tier + 1;
            previous = row;
        }
    }
    return problems;
}

// Collects the families that recipes, content references and class skills name, then tests how
// high each can be raised. The set removes repeats, so a family named by many recipes is tested
// once.
std::vector<std::string> itemSkillProblems() {
    std::vector<std::string> problems;
    std::set<std::pair<std::string, bool>> families;
    for (const auto& recipe : recipeData()) {
        if (recipe.skill.empty()) continue;
        const std::string where = "recipe \"" + recipe.name + "\"";
        // A family that does not exist is reported here and kept out of the set; otherwise each of
        // its tiers would be reported again below.
        if (!familyExists(recipe.skill.name, recipe.skill.passive))
            problems.push_back(where + ": no " + (recipe.skill.passive ? "passive" : "ability") +
                               " family \"" + recipe.skill.name + "\"");
        else
            families.insert({recipe.skill.name, recipe.skill.passive});
        if (recipe.skill.level < 1) problems.push_back(where + ": a skill bonus below 1");
    }
    for (const auto& ref : skillFamilyReferences()) {
        if (!familyExists(ref.name, ref.passive))
            problems.push_back("no " + std::string(ref.passive ? "passive" : "ability") + " family \"" +
                               ref.name + "\", which the content references name");
        else
            families.insert({ref.name, ref.passive});
    }
    for (const auto& row : skillData()) {
        auto [family, tier] = familyOf(row);
        (void)tier;
        // Rows without a family are passed over, since heroClassDataProblems already reports them.
        if (!family.empty() && family != "None") families.insert({family, row.type == "Passive"});
    }
    // No class block names these two, so they are added by hand to be tested in every case.
    families.insert({"Attack", false});
    families.insert({"Defend", false});
    for (const auto& [family, passive] : families)
        for (auto& p : tierReachProblems(family, passive, reachableTier(family, passive)))
            problems.push_back(p);
    return problems;
}

// Takes the reach as a parameter, so it can be tried with a tier the present data does not
// produce. A reach of 0 gives an empty list.
std::vector<std::string> tierReachProblems(const std::string& family, bool passive, int reach) {
    std::vector<std::string> problems;
    const int limit = passive ? MAX_NAMED_TIER : MAX_ABILITY_TIER;
    const std::string what = std::string(passive ? "passive" : "ability") + " family \"" + family + "\"";
    if (reach > limit) {
        problems.push_back(what + " can be raised to tier " + std::to_string(reach) +
                           (passive || reach > MAX_NAMED_TIER ? ", which has no name"
                                                              : ", whose name would be that of tier I"));
        // Tiers above the limit already have their message, so the row search stops at the limit.
        // With a limit of 3 and a reach of 5, only tiers 1 to 3 are looked up.
        reach = limit;
    }
    for (int t = 1; t <= reach; ++t)
        if (passive ? !findPassiveTier(family, t) : !findAbilityTier(family, t))
            problems.push_back(what + " can be raised to tier " + std::to_string(t) + ", which has no row");
    return problems;
}

} // namespace game
