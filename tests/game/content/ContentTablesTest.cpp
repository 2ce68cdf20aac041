// The economy tables: fixed counts and orders, and the rows that are fixed value by value.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game/content/ConsumableData.h"
#include "game/content/CrafterToolData.h"
#include "game/content/EquipmentData.h"
#include "game/content/FormulaData.h"
#include "game/content/ItemPools.h"
#include "game/content/MaterialData.h"
#include "game/content/RecipeData.h"
#include "game/content/ScrollData.h"
#include "game/content/ScrollPools.h"
#include "game/content/SuffixData.h"

namespace game {
namespace {

using Names = std::vector<std::string>;

// ---- Counts and orders ----

TEST(ContentTables, FixedCountsAndIdOrder) {
    // The size check is an ASSERT because a wrong count ends the test here, before the loops
    // compare positions. Later tables that are only counted use EXPECT, so one wrong count does
    // not hide the next.
    ASSERT_EQ(materialData().size(), 123u);
    for (size_t i = 0; i < materialData().size(); ++i)
        EXPECT_EQ(materialData()[i].id, static_cast<int>(i + 1)) << materialData()[i].name;
    ASSERT_EQ(equipmentData().size(), 49u);
    for (size_t i = 0; i < equipmentData().size(); ++i)
        EXPECT_EQ(equipmentData()[i].id, static_cast<int>(i + 1)) << equipmentData()[i].name;
    // Formulas have no id check of their own. They are tied to the templates by position: formula
    // i must carry the same name as template i. The template count was asserted just above, so
    // equal sizes also keep the index into equipmentData() in range.
    ASSERT_EQ(formulaData().size(), 49u);
    for (size_t i = 0; i < formulaData().size(); ++i)
        EXPECT_EQ(formulaData()[i].name, equipmentData()[i].name);
    ASSERT_EQ(suffixData().size(), 44u);
    for (size_t i = 0; i < suffixData().size(); ++i)
        EXPECT_EQ(suffixData()[i].id, static_cast<int>(i + 1)) << suffixData()[i].name;
    EXPECT_EQ(consumableData().size(), 11u);
    EXPECT_EQ(crafterItemsData().size(), 5u);
    // There are 20 more recipes than scrolls, 277 against 257. The exclusion list tested further
    // down has the same length, and one of its names, "Daggers", is shown to have a recipe but no
    // scroll.
    EXPECT_EQ(recipeData().size(), 277u);
    EXPECT_EQ(scrollData().size(), 257u);
}

TEST(ContentTables, PoolsInKeyOrder) {
    // Keys run by the number after T first and by the number after the dash second.
    // ItemPoolsInFull compares contents by index alone, so it relies on this order to know which
    // pool it is reading.
    const Names itemKeys = {"T1-1 Item", "T1-2 Item", "T2-1 Item", "T2-2 Item",
                            "T3-1 Item", "T3-2 Item", "T4-1 Item", "T4-2 Item"};
    ASSERT_EQ(itemRewardData().size(), itemKeys.size());
    for (size_t i = 0; i < itemKeys.size(); ++i)
        EXPECT_EQ(itemRewardData()[i].name, itemKeys[i]);

    // The number beside each key is that pool's exact length. Moving a recipe from one pool to
    // another leaves the total untouched but fails two of these sizes.
    const std::vector<std::pair<std::string, size_t>> scrollKeys = {
        {"T1-1 Scroll", 30}, {"T1-2 Scroll", 30}, {"T2-1 Scroll", 30}, {"T2-2 Scroll", 34},
        {"T3-1 Scroll", 34}, {"T3-2 Scroll", 33}, {"T4-1 Scroll", 38}, {"T4-2 Scroll", 26}};
    ASSERT_EQ(scrollRewardData().size(), scrollKeys.size());
    // Two tallies run side by side: entries counts a recipe once per pool that lists it, while the
    // set keeps one copy of each name.
    size_t entries = 0;
    std::set<std::string> unique;
    for (size_t i = 0; i < scrollKeys.size(); ++i) {
        const auto& pool = scrollRewardData()[i];
        EXPECT_EQ(pool.name, scrollKeys[i].first);
        EXPECT_EQ(pool.recipes.size(), scrollKeys[i].second) << pool.name;
        entries += pool.recipes.size();
        // Inserting a range into a set silently drops names already present, which is how a repeat
        // shows up as a gap between the two tallies.
        unique.insert(pool.recipes.begin(), pool.recipes.end());
    }
    // The sizes add up as 30 + 30 + 30 + 34 + 34 + 33 + 38 + 26 = 255.
    EXPECT_EQ(entries, 255u);
    // One name fewer than entries means exactly one repeat. It is "War Saber", which the next test
    // finds in both T1-1 and T4-2, so a recipe name alone does not identify its pool.
    EXPECT_EQ(unique.size(), 254u);
}

// Spot checks by index rather than full lists. Several hit the first or last slot, such as index
// 29 of the 30 in T1-1 and index 37 of the 38 in T4-1, so an entry added or removed ahead of them
// moves a checked name.
TEST(ContentTables, ScrollPoolsKeepTheirOrder) {
    struct Case {
        const char* pool;
        size_t index;
        const char* recipe;
    };
    for (const Case& c :
         {Case{"T1-1 Scroll", 0, "Magic Blade"}, Case{"T1-1 Scroll", 2, "War Saber"},
          Case{"T1-1 Scroll", 29, "Warding Boon"}, Case{"T1-2 Scroll", 0, "Stinger"},
          Case{"T2-1 Scroll", 16, "Cunning Hood"}, Case{"T2-1 Scroll", 15, "Solider's Greaves"},
          Case{"T2-2 Scroll", 33, "Sentinel's Totem"}, Case{"T3-1 Scroll", 17, "Vodoo Mask"},
          Case{"T3-2 Scroll", 4, "Dainslaif"}, Case{"T4-1 Scroll", 37, "Valla's Gift"},
          Case{"T4-2 Scroll", 2, "War Saber"}, Case{"T4-2 Scroll", 25, "Diablo's Idol"}}) {
        // Pools are fetched by key here, not by position, so this test still reads the right pool
        // if the pools themselves change places.
        const ScrollRewardPool* pool = findScrollRewardPool(c.pool);
        ASSERT_NE(pool, nullptr) << c.pool;
        // The bound is asserted before indexing, because a pool that is too short must end the
        // test instead of reading past its end.
        ASSERT_LT(c.index, pool->recipes.size()) << c.pool;
        EXPECT_EQ(pool->recipes[c.index], c.recipe) << c.pool << " " << c.index;
    }
}

// Hits come first, then misses. The misses are chosen to be near something real, so a lookup that
// became looser, by prefix, by plural or across tables, would fail here.
TEST(ContentTables, LookupsFindRowsByExactName) {
    EXPECT_EQ(findMaterial("Serket's Web")->id, 8);
    EXPECT_EQ(findEquipment("War Axe")->id, 9);
    EXPECT_EQ(findFormula("Ring")->name, "Ring");
    EXPECT_EQ(findRecipe("Harpe")->subType, "Dirk");
    EXPECT_EQ(findScroll("Cunning Hood")->subType, "Hood");
    EXPECT_EQ(findConsumable("Moondew")->subType, "Misc");
    EXPECT_EQ(findCrafterItem("King's Anvil")->crafterClass, "Armorsmithing");
    // The same tools can be reached by their class instead of their name. This works as a
    // single-result lookup because the five tools have five different classes.
    EXPECT_EQ(findCrafterItemForClass("Clothworking")->name, "Golden Needle");
    EXPECT_EQ(findItemRewardPool("T2-2 Item")->rewardData.size(), 4u);
    EXPECT_EQ(findSuffix(31)->name, "of the Warrior");
    EXPECT_EQ(findSuffixByName("of Purity")->id, 30);
    // Names are case-sensitive display names; unknown ones find nothing.
    EXPECT_EQ(findMaterial("spider fang"), nullptr);
    EXPECT_EQ(findMaterial(""), nullptr);
    // "Swords" is a recipe name, while the template is "Sword". The two tables use separate names
    // and a lookup must not fall through from one to the other.
    EXPECT_EQ(findEquipment("Swords"), nullptr);
    EXPECT_EQ(findFormula("Longbow"), nullptr);
    // "Cunning" is the start of "Cunning Hood", so this rules out matching by prefix.
    EXPECT_EQ(findRecipe("Cunning"), nullptr);
    // "Daggers" does exist as a recipe, which makes this a check that having a recipe does not
    // imply having a scroll.
    EXPECT_EQ(findScroll("Daggers"), nullptr);
    EXPECT_EQ(findConsumable("Elixir"), nullptr);
    EXPECT_EQ(findCrafterItem("Gold Hammer"), nullptr);
    EXPECT_EQ(findCrafterItemForClass("Alchemy"), nullptr);
    EXPECT_EQ(findItemRewardPool("T5-1 Item"), nullptr);
    // The key is valid for the item pools but not for the scroll pools; the two sets of keys do
    // not overlap on the tier part alone.
    EXPECT_EQ(findScrollRewardPool("T1-1 Item"), nullptr);
    // 0 and 45 lie just outside the valid ids 1 to 44. An id must be turned into an index with
    // care: 0 would give index -1, and 45 would give index 44, one past the last row.
    EXPECT_EQ(findSuffix(0), nullptr);
    EXPECT_EQ(findSuffix(45), nullptr);
    EXPECT_EQ(findSuffixByName("of Nothing"), nullptr);
}

// A lookup by name returns a single row, so a duplicate name would leave one of the two rows out
// of reach. Uniqueness holds inside a table only: "Dagger" is both a template and a formula, and
// "Prophecy" both a recipe and a scroll.
TEST(ContentTables, NamesAreUniqueWithinATable) {
    // A generic lambda, so it takes rows of different types as long as they have a name member.
    // The set is created anew on each call, which keeps the tables apart.
    auto unique = [](const auto& rows, const char* table) {
        std::set<std::string> seen;
        for (const auto& row : rows)
            EXPECT_TRUE(seen.insert(row.name).second) << table << ": " << row.name;
    };
    unique(materialData(), "materials");
    unique(equipmentData(), "templates");
    unique(formulaData(), "formulas");
    unique(suffixData(), "suffixes");
    unique(recipeData(), "recipes");
    unique(scrollData(), "scrolls");
    unique(consumableData(), "consumables");
    unique(crafterItemsData(), "crafter tools");
}

// ---- The rows given in full ----

struct MaterialCase {
    int id;
    const char* name;
    int level, rarity;
    // Values here may be fractional, as in matk 1.3. Suffixes and recipes use WholeStatMap
    // instead, and their rows below hold whole numbers.
    StatMap stats;
    // The order is time, sell, cost, whereas RecipeCase uses time, cost, sell. Serket's Web, with
    // 100 and 50, is the row that would expose a swap, since the other rows have equal sell and
    // cost.
    int time, sell, cost;
    const char* itemType;
    const char* subType;
    // Empty for the five resources, which have no place where they are found; the other given rows
    // hold a full record.
    std::optional<FindRecord> find;
    bool boss;
};

// Covers the first nine rows and the last one, id 123. The first five have no stats and no find
// record, so both the empty and the filled form of those columns are exercised.
TEST(ContentTables, GivenMaterialRows) {
    const std::vector<MaterialCase> cases = {
        {1, "Iron Ore", 1, 1, {}, 5, 0, 0, "Resource", "Ore", std::nullopt, false},
        {2, "Hempen Thread", 1, 1, {}, 5, 0, 0, "Resource", "Thread", std::nullopt, false},
        {3, "Ashe Log", 1, 1, {}, 5, 0, 0, "Resource", "Log", std::nullopt, false},
        {4, "Thick Hide", 1, 1, {}, 5, 0, 0, "Resource", "Scrap", std::nullopt, false},
        {5, "Enhancing Crystal", 1, 1, {}, 5, 0, 0, "Resource", "Special", std::nullopt, false},
        {6,
         "Spider Fang",
         2,
         1,
         {{"matk", 1}},
         15,
         10,
         10,
         "Spider",
         "Fang",
         FindRecord{"Quest", "Kuftal Cave", "Kuftal Cave", 1},
         false},
        {7,
         "Widow Fang",
         9,
         2,
         {{"matk", 1.3}},
         45,
         20,
         20,
         "Spider",
         "Fang",
         FindRecord{"Quest", "Kuftal Cave", "Serket's Cavern", 1},
         false},
        {8,
         "Serket's Web",
         9,
         3,
         {{"matk", 1.4}},
         75,
         100,
         50,
         "Spider",
         "Web",
         FindRecord{"Quest", "Kuftal Cave", "Serket's Cavern", 1},
         true},
        {9,
         "Weaver Fang",
         16,
         3,
         {{"matk", 1.5}},
         90,
         40,
         40,
         "Spider",
         "Fang",
         FindRecord{"Quest", "Kuftal Cave", "Noxian's Grotto", 1},
         false},
        {123,
         "Celestial Sprig",
         17,
         4,
         {{"matk", 0.7}, {"crit", 0.7}},
         90,
         60,
         60,
         "Logging",
         "Branch",
         FindRecord{"Work", "Tuvale", "Grove Logging", 1},
         false},
    };
    // The trace adds the row name to any failure inside the loop, which matters because the checks
    // below print only values.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const MaterialRow* row = findMaterial(c.name);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->id, c.id);
        // Compares addresses, not contents: the lookup must return the row stored in the table
        // itself, at index id - 1, and not a copy. Celestial Sprig with id 123 must therefore be
        // the element at index 122.
        EXPECT_EQ(&materialData()[static_cast<size_t>(c.id - 1)], row);
        EXPECT_EQ(row->level, c.level);
        EXPECT_EQ(row->rarity, c.rarity);
        // The maps are compared whole, so an extra stat in the table fails just as a missing or
        // wrong one does.
        EXPECT_EQ(row->bonusStats, c.stats);
        EXPECT_EQ(row->time, c.time);
        EXPECT_EQ(row->sell, c.sell);
        EXPECT_EQ(row->cost, c.cost);
        EXPECT_EQ(row->itemType, c.itemType);
        EXPECT_EQ(row->subType, c.subType);
        // Two empty optionals are equal, and an empty one never equals a filled one, so this line
        // covers the resources without a separate branch.
        EXPECT_EQ(row->find, c.find);
        EXPECT_EQ(row->boss, c.boss);
    }
}

// Checks ids 1 to 10 and the last template, 49. The values are written out per row because they
// follow no common rule: resourceReq climbs 10, 25, 50 for the dagger family but stays at 10 for
// swords and axes.
TEST(ContentTables, GivenTemplateRows) {
    struct Case {
        const char* name;
        int id, baseValue;
        // The growth per level that goes with baseValue. ValueCapFloorsTheGrowth further down
        // shows the two in use for Dirk and Ring.
        double valuePlv;
        int rarity;
        double baseTime;
        int baseCost, resourceReq;
        // slot and family are this test's own labels. They are compared with the row's itemType
        // and subType, so Ring has itemType "Offhand" and subType "Ring".
        const char* slot;
        const char* family;
        const char* crafter;
        int skillReq;
    };
    for (const Case& c : {
             Case{"Dagger", 1, 3, 0.7, 1, 0.5, 100, 10, "Weapon", "Dagger", "Blacksmithing", 3},
             Case{"Shiv", 2, 3, 0.7, 2, 15, 300, 25, "Weapon", "Dagger", "Blacksmithing", 10},
             Case{"Dirk", 3, 3, 0.7, 3, 40, 500, 50, "Weapon", "Dagger", "Blacksmithing", 20},
             Case{"Sword", 4, 3, 0.7, 1, 0.5, 100, 10, "Weapon", "Sword", "Blacksmithing", 1},
             Case{"Longsword", 5, 3, 0.7, 2, 15, 300, 10, "Weapon", "Sword", "Blacksmithing", 10},
             Case{"Broadsword", 6, 3, 0.7, 3, 40, 500, 10, "Weapon", "Sword", "Blacksmithing", 20},
             Case{"Axe", 7, 3, 0.7, 1, 0.5, 100, 10, "Weapon", "Axe", "Blacksmithing", 3},
             Case{"Battleaxe", 8, 3, 0.7, 2, 15, 300, 10, "Weapon", "Axe", "Blacksmithing", 10},
             Case{"War Axe", 9, 3, 0.7, 3, 40, 500, 10, "Weapon", "Axe", "Blacksmithing", 20},
             Case{"Hammer", 10, 3, 0.7, 1, 0.5, 100, 10, "Weapon", "Hammer", "Blacksmithing", 1},
             Case{"Ring", 49, 2, 0.5, 1, 0.5, 100, 10, "Offhand", "Ring", "Woodworking", 1},
         }) {
        SCOPED_TRACE(c.name);
        const EquipmentRow* row = findEquipment(c.name);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->id, c.id);
        EXPECT_EQ(row->baseValue, c.baseValue);
        // The fractional columns allow a few units of rounding in the last place; the integer
        // columns are compared exactly.
        EXPECT_DOUBLE_EQ(row->valuePlv, c.valuePlv);
        EXPECT_EQ(row->rarity, c.rarity);
        EXPECT_DOUBLE_EQ(row->baseTime, c.baseTime);
        EXPECT_EQ(row->baseCost, c.baseCost);
        EXPECT_EQ(row->resourceReq, c.resourceReq);
        EXPECT_EQ(row->itemType, c.slot);
        EXPECT_EQ(row->subType, c.family);
        EXPECT_EQ(row->crafter, c.crafter);
        EXPECT_EQ(row->skillReq, c.skillReq);
    }
}

// A formula has flat stats and, for each, a growth value with the Plv ending that is multiplied by
// the level. Weapons here have attack and speed but no defence, while Ring is the reverse with
// only mdef and resist, so both kinds of zero column are checked.
TEST(ContentTables, GivenFormulaRows) {
    struct Case {
        const char* name;
        // Five flat values come first, then their five growth values in the same order, then
        // resist with its own growth. For Ring the 9 and 0.9 are mdef and mdefPlv, and the 6 and
        // 0.3 are resist and resistPlv.
        double atk, matk, def, mdef, spd, atkPlv, matkPlv, defPlv, mdefPlv, spdPlv, resist, resistPlv;
        Names equippable;
    };
    const std::vector<Case> cases = {
        {"Dagger", 13, 8, 0, 0, 16, 0.8, 0.5, 0, 0, 1.2, 0, 0, {"Stalker", "Shaman"}},
        {"Shiv", 15, 8, 0, 0, 18, 0.9, 0.6, 0, 0, 1.3, 0, 0, {"Stalker", "Shaman"}},
        {"Dirk", 17, 8, 0, 0, 20, 1, 0.7, 0, 0, 1.4, 0, 0, {"Stalker", "Shaman"}},
        {"Sword", 16, 8, 0, 0, 13, 1, 0.5, 0, 0, 1, 0, 0, {"Marauder", "Stalker"}},
        {"Longsword", 18, 8, 0, 0, 15, 1.1, 0.6, 0, 0, 1.1, 0, 0, {"Marauder", "Stalker"}},
        {"Broadsword", 20, 8, 0, 0, 17, 1.2, 0.7, 0, 0, 1.2, 0, 0, {"Marauder", "Stalker"}},
        {"Axe", 18, 8, 0, 0, 10, 1.2, 0.5, 0, 0, 0.8, 0, 0, {"Marauder", "Dark Knight"}},
        {"Battleaxe", 20, 8, 0, 0, 12, 1.3, 0.6, 0, 0, 0.9, 0, 0, {"Marauder", "Dark Knight"}},
        {"War Axe", 22, 8, 0, 0, 14, 1.4, 0.7, 0, 0, 1, 0, 0, {"Marauder", "Dark Knight"}},
        {"Stave", 10, 20, 0, 0, 10, 0.8, 1.2, 0, 0, 0.8, 0, 0, {"Shaman", "Cleric"}},
        {"Ring", 0, 0, 0, 9, 0, 0, 0, 0, 0.9, 0, 6, 0.3, {"All"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FormulaRow* row = findFormula(c.name);
        ASSERT_NE(row, nullptr);
        // Pairing actual with expected values lets one loop compare 14 columns. A failure prints
        // only the index: 0 to 4 are the flat stats, 5 to 9 their growth, 10 and 11 resist, 12 and
        // 13 deflect. Deflect has no field in Case because it is zero in these rows.
        const std::vector<std::pair<double, double>> columns = {
            {row->atk, c.atk},         {row->matk, c.matk},     {row->def, c.def},
            {row->mdef, c.mdef},       {row->spd, c.spd},       {row->atkPlv, c.atkPlv},
            {row->matkPlv, c.matkPlv}, {row->defPlv, c.defPlv}, {row->mdefPlv, c.mdefPlv},
            {row->spdPlv, c.spdPlv},   {row->resist, c.resist}, {row->resistPlv, c.resistPlv},
            {row->deflect, 0},         {row->deflectPlv, 0}};
        for (size_t i = 0; i < columns.size(); ++i)
            EXPECT_DOUBLE_EQ(columns[i].first, columns[i].second) << "column " << i;
        // "All" is a plain entry in the list, not an empty list, so code that reads this column
        // has to handle that word itself.
        EXPECT_EQ(row->equippable, c.equippable);
    }
}

// Ids 1 to 21 form seven groups of three, with tiers 1, 2 and 3. Ids 22 to 30 carry two stats each
// at tier 99. From 31 on the ids come in pairs: the odd one gives 5 percent at tier 3, the even
// one 10 percent at tier 99. Percent bonuses use their own keys, such as atkPct beside atk.
TEST(ContentTables, SuffixTableInFull) {
    const std::vector<SuffixRow> want = {
        {"of Strength", 1, 1, {{"atk", 3}}},
        {"of Might", 2, 2, {{"atk", 5}}},
        {"of War", 3, 3, {{"atk", 10}}},
        {"of Intellect", 4, 1, {{"matk", 3}}},
        {"of Knowledge", 5, 2, {{"matk", 5}}},
        {"of Lore", 6, 3, {{"matk", 10}}},
        {"of Agility", 7, 1, {{"spd", 3}}},
        {"of Dexterity", 8, 2, {{"spd", 5}}},
        {"of Celerity", 9, 3, {{"spd", 10}}},
        {"of Vitality", 10, 1, {{"def", 3}}},
        {"of Vigor", 11, 2, {{"def", 6}}},
        {"of Tenacity", 12, 3, {{"def", 10}}},
        {"of Mind", 13, 1, {{"mdef", 3}}},
        {"of Insight", 14, 2, {{"mdef", 6}}},
        {"of Spirit", 15, 3, {{"mdef", 10}}},
        {"of Constitution", 16, 1, {{"hp", 5}}},
        {"of Stamina", 17, 2, {{"hp", 10}}},
        {"of Fortitude", 18, 3, {{"hp", 20}}},
        {"of Wisdom", 19, 1, {{"mp", 5}}},
        {"of Clarity", 20, 2, {{"mp", 10}}},
        {"of Clairvoyance", 21, 3, {{"mp", 15}}},
        {"of Chaos", 22, 99, {{"atk", 10}, {"matk", 10}}},
        {"of Glory", 23, 99, {{"atk", 10}, {"spd", 10}}},
        {"of Courage", 24, 99, {{"atk", 10}, {"def", 10}}},
        {"of Bravery", 25, 99, {{"atk", 10}, {"hp", 20}}},
        {"of Sapience", 26, 99, {{"matk", 10}, {"spd", 10}}},
        {"of Foresight", 27, 99, {{"matk", 10}, {"mdef", 10}}},
        {"of Sagacity", 28, 99, {{"matk", 10}, {"mp", 10}}},
        {"of Resolve", 29, 99, {{"def", 15}, {"mdef", 15}}},
        {"of Purity", 30, 99, {{"hp", 15}, {"mp", 15}}},
        {"of the Warrior", 31, 3, {{"atkPct", 5}}},
        {"of the Warlord", 32, 99, {{"atkPct", 10}}},
        {"of the Sage", 33, 3, {{"matkPct", 5}}},
        {"of the Mystic", 34, 99, {{"matkPct", 10}}},
        {"of the Bandit", 35, 3, {{"spdPct", 5}}},
        {"of the Assassin", 36, 99, {{"spdPct", 10}}},
        {"of the Knight", 37, 3, {{"defPct", 5}}},
        {"of the Warden", 38, 99, {{"defPct", 10}}},
        {"of the Sacred", 39, 3, {{"mdefPct", 5}}},
        {"of the Divine", 40, 99, {{"mdefPct", 10}}},
        {"of the Giant", 41, 3, {{"hpPct", 5}}},
        {"of the Titan", 42, 99, {{"hpPct", 10}}},
        {"of the Oracle", 43, 3, {{"mpPct", 5}}},
        {"of the Prophet", 44, 99, {{"mpPct", 10}}},
    };
    // One comparison covers names, ids, tiers, stats and order, so a changed row needs the same
    // change in the list above.
    EXPECT_EQ(suffixData(), want);
    // Counts rows per tier; a tier not seen before starts at zero when it is first indexed.
    std::map<int, int> tiers;
    for (const auto& row : suffixData())
        ++tiers[row.tier];
    // Tier 3 has 14 rows: 7 from the groups of three and 7 from the percent pairs. Tier 99 has 9
    // two-stat rows plus 7 percent rows, 16 in total. Any tier outside these four would add a key
    // and fail the comparison.
    EXPECT_EQ(tiers, (std::map<int, int>{{1, 7}, {2, 7}, {3, 14}, {99, 16}}));
}

struct RecipeCase {
    const char* name;
    int level, rarity, time, cost, sell;
    // A skill given by name alone leaves its other members at their defaults, so comparing it also
    // requires the table row to hold those defaults. Stryker, Oracle's Bane and Harpe spell out
    // all three values.
    ItemSkill skill;
    Names materials;
    // Runs parallel to materials: entry i is the amount of material i. Prophecy needs 2 Anzu's
    // Feather+, 3 Arachne's Web+, 12 Prophet Root and 7 Tarantula Fang. Reordering one list
    // without the other changes the recipe.
    std::vector<int> amounts;
    // A bonus can be negative: Nemesis takes 30 hp in exchange for its attack stats.
    WholeStatMap bonus;
};

TEST(ContentTables, GivenRecipeRowsInTableOrder) {
    const std::vector<RecipeCase> cases = {
        {"Prophecy",
         30,
         6,
         120,
         5000,
         1500,
         {"Spirit Drive"},
         {"Anzu's Feather+", "Arachne's Web+", "Prophet Root", "Tarantula Fang"},
         {2, 3, 12, 7},
         {{"matk", 15}, {"mp", 9}}},
        {"Cronus",
         30,
         6,
         120,
         5000,
         1500,
         {"Eviscerate"},
         {"Fenrir's Fur+", "Apex Talon", "Alpha Fang", "Black Lotus"},
         {3, 10, 6, 5},
         {{"atk", 9}, {"spd", 4}, {"crit", 2}}},
        {"Stryker",
         30,
         6,
         120,
         5000,
         1500,
         {"Attack", 2, false},
         {"Coronis' Feather+", "Horus' Talon", "Apex Talon", "Black Lotus"},
         {3, 2, 11, 8},
         {{"spd", 16}, {"crit", 2}}},
        {"Nemesis",
         28,
         5,
         90,
         2600,
         800,
         {"Venom Strike"},
         {"Arachne's Web", "Naga's Fang", "Tarantula Fang", "Python Scale"},
         {3, 4, 7, 8},
         {{"atk", 8}, {"matk", 12}, {"hp", -30}}},
        {"Oracle's Bane",
         27,
         5,
         80,
         2500,
         800,
         {"Mana Steal", 2, true},
         {"Vampyr's Claw", "Nightmyr's Fang", "Apex Talon", "Prophet Root"},
         {2, 1, 11, 7},
         {{"matk", 12}, {"spd", 8}, {"mp", 11}}},
        {"Harpe",
         26,
         5,
         70,
         2200,
         800,
         {"Quick Strike", 2, false},
         {"Coronis' Feather", "Horus' Talon", "Apex Talon", "Python Scale"},
         {2, 1, 12, 6},
         {{"atk", 5}, {"spd", 9}}},
        {"Assassin's Blade",
         25,
         5,
         60,
         2000,
         800,
         {"Ambush"},
         {"Fenrir's Fur", "Raksha's Fang", "Python Scale", "Razorstone"},
         {3, 1, 9, 7},
         {{"atk", 4}, {"crit", 6}}},
    };
    // Only the start of the table is listed, so it may be longer than the cases but not shorter.
    ASSERT_GE(recipeData().size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        const RecipeCase& c = cases[i];
        SCOPED_TRACE(c.name);
        // Rows are read by position and not looked up by name, which makes a recipe inserted among
        // the first seven a failure even if every value is right.
        const RecipeRow& row = recipeData()[i];
        EXPECT_EQ(row.name, c.name);
        EXPECT_EQ(row.level, c.level);
        EXPECT_EQ(row.rarity, c.rarity);
        EXPECT_EQ(row.time, c.time);
        EXPECT_EQ(row.cost, c.cost);
        EXPECT_EQ(row.sell, c.sell);
        // Not a field of RecipeCase because the seven rows share it. A case for another template
        // would need this check to change.
        EXPECT_EQ(row.subType, "Dirk");
        EXPECT_EQ(row.skill, c.skill);
        EXPECT_EQ(row.materials, c.materials);
        EXPECT_EQ(row.amounts, c.amounts);
        EXPECT_EQ(row.bonusStats, c.bonus);
    }
}

// The first seven names are also in the recipe test. Level, rarity and sell value agree between
// the two tables there, but cost does not: Prophecy costs 7000 as a scroll and 5000 as a recipe.
// The rows are found by name, so this test says nothing about their order.
TEST(ContentTables, GivenScrollRows) {
    struct Case {
        const char* name;
        // skillType is the wider family and subType the exact template, as with "Dagger" and
        // "Shiv". For Stinger both are "Dagger", because that family and its first template share
        // a name.
        const char* skillType;
        const char* subType;
        int levelReq, rarity, cost, sellValue;
    };
    for (const Case& c : {Case{"Prophecy", "Dagger", "Dirk", 30, 6, 7000, 1500},
                          Case{"Cronus", "Dagger", "Dirk", 30, 6, 7000, 1500},
                          Case{"Stryker", "Dagger", "Dirk", 30, 6, 7000, 1500},
                          Case{"Nemesis", "Dagger", "Dirk", 28, 5, 5000, 800},
                          Case{"Oracle's Bane", "Dagger", "Dirk", 27, 5, 4500, 800},
                          Case{"Harpe", "Dagger", "Dirk", 26, 5, 4200, 800},
                          Case{"Assassin's Blade", "Dagger", "Dirk", 25, 5, 4000, 800},
                          Case{"Mandau", "Dagger", "Dirk", 23, 4, 2000, 500},
                          Case{"Wraith's Edge", "Dagger", "Shiv", 20, 4, 1800, 500},
                          Case{"Seer's Blade", "Dagger", "Shiv", 18, 4, 1500, 500},
                          Case{"Silent Death", "Dagger", "Shiv", 17, 3, 1100, 200},
                          Case{"Mercurial Kris", "Dagger", "Shiv", 15, 3, 1000, 200},
                          Case{"Needle", "Dagger", "Shiv", 13, 3, 900, 200},
                          Case{"Vile Blade", "Dagger", "Shiv", 10, 3, 800, 200},
                          Case{"Stinger", "Dagger", "Dagger", 7, 2, 500, 100},
                          Case{"Warding Boon", "Trinket", "Trinket", 5, 2, 100, 100}}) {
        SCOPED_TRACE(c.name);
        const ScrollRow* row = findScroll(c.name);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->skillType, c.skillType);
        EXPECT_EQ(row->subType, c.subType);
        EXPECT_EQ(row->levelReq, c.levelReq);
        EXPECT_EQ(row->rarity, c.rarity);
        EXPECT_EQ(row->cost, c.cost);
        EXPECT_EQ(row->sellValue, c.sellValue);
    }
}

TEST(ContentTables, ConsumablesInFull) {
    using E = ConsumableEffect;
    struct Case {
        const char* name;
        int rarity, time, sell;
        const char* subType;
        // The order matters where an item has two effects, since the lists are compared element by
        // element. Heal puts its amount in the second place and Restore in the third, as 50 Hp and
        // 20 Mp show; the final number of a Stat Buff is its length in turns.
        std::vector<E> effects;
        // The text is checked apart from the effects. Raising the Heal of Tuvale Herb from 50
        // would also mean changing "Restore 50 Hp", as would the buff lengths named in a second
        // line.
        const char* desc1;
        const char* desc2;
    };
    const std::vector<Case> cases = {
        {"Tuvale Herb", 1, 30, 25, "Herb", {E{"Heal", 50, 0, "", 0, 0}}, "Restore 50 Hp", ""},
        {"Mending Sprout", 2, 45, 50, "Herb", {E{"Heal", 75, 0, "", 0, 0}}, "Restore 75 Hp", ""},
        {"Blossom Balm", 3, 60, 100, "Herb", {E{"Heal", 150, 0, "", 0, 0}}, "Restore 150 Hp", ""},
        {"Mana Berry", 1, 30, 25, "Fruit", {E{"Restore", 0, 20, "", 0, 0}}, "Restore 20 Mp", ""},
        {"Soul Fruit", 2, 45, 50, "Fruit", {E{"Restore", 0, 40, "", 0, 0}}, "Restore 40 Mp", ""},
        {"Spirit Melon", 3, 60, 100, "Fruit", {E{"Restore", 0, 80, "", 0, 0}}, "Restore 80 Mp", ""},
        {"Moondew", 2, 30, 100, "Misc", {E{"Revive", 100, 0, "", 0, 0}}, "Revive a Fallen Ally", ""},
        {"Iron Seed",
         2,
         30,
         50,
         "Misc",
         {E{"Heal", 30, 0, "", 0, 0}, E{"Stat Buff", 0, 0, "def", 1, 3}},
         "Restore 30 Hp & Gain Def +25%",
         "for 3 Turns"},
        {"Magi Honey",
         2,
         30,
         50,
         "Misc",
         {E{"Restore", 0, 15, "", 0, 0}, E{"Stat Buff", 0, 0, "matk", 1, 3}},
         "Restore 15 Mp & Gain Matk +25%",
         "for 3 Turns"},
        // No second line, although its buff lasts 3 turns like the two above.
        {"Speed Jelly",
         2,
         30,
         50,
         "Misc",
         {E{"Heal", 30, 0, "", 0, 0}, E{"Stat Buff", 0, 0, "spd", 1, 3}},
         "Restore 30 Hp & Gain Spd +25%",
         ""},
        {"Royal Shroom",
         2,
         30,
         50,
         "Misc",
         {E{"Heal", 30, 0, "", 0, 0}, E{"Restore", 0, 15, "", 0, 0}},
         "Restore 30 Hp & 15 Mp",
         ""},
    };
    // An exact match in size, unlike the recipe test, because this list is the whole table; an
    // added consumable has to be added here too.
    ASSERT_EQ(consumableData().size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const ConsumableRow& row = consumableData()[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(row.name, c.name);
        EXPECT_EQ(row.rarity, c.rarity);
        EXPECT_EQ(row.time, c.time);
        EXPECT_EQ(row.sell, c.sell);
        EXPECT_EQ(row.itemType, "Consumable");
        EXPECT_EQ(row.subType, c.subType);
        EXPECT_EQ(row.effects, c.effects);
        EXPECT_EQ(row.desc1, c.desc1);
        EXPECT_EQ(row.desc2, c.desc2);
    }
}

// The order is fixed as well as the pairs. Every tool gives the same bonus, so the tools differ
// only in name and class.
TEST(ContentTables, CrafterToolsOnePerSpecialty) {
    const std::vector<std::pair<std::string, std::string>> want = {{"Smithy Hammer", "Blacksmithing"},
                                                                   {"Silver Saw", "Woodworking"},
                                                                   {"King's Anvil", "Armorsmithing"},
                                                                   {"Artisan's Mitts", "Leatherworking"},
                                                                   {"Golden Needle", "Clothworking"}};
    ASSERT_EQ(crafterItemsData().size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        const CrafterToolRow& row = crafterItemsData()[i];
        EXPECT_EQ(row.name, want[i].first);
        EXPECT_EQ(row.crafterClass, want[i].second);
        // Stored as whole percentage points, in line with the "+10%" of the description, so code
        // that needs a fraction has to divide by 100.
        EXPECT_EQ(row.effect.qualityChance, 10) << row.name;
        EXPECT_EQ(row.desc, "Item Quality Chance +10%") << row.name;
    }
}

// Contents are matched to pools by index, in the key order checked earlier. The fourth list is
// therefore "T2-2 Item", whose four entries the lookup test also counts.
TEST(ContentTables, ItemPoolsInFull) {
    using P = std::vector<std::pair<int, std::string>>;
    // Weights do not have to add up to 100. The two-entry pools do, but the four-entry ones add up
    // to 60, so as a share of its pool a weight of 20 in the third list is one third, not 20
    // percent.
    const std::vector<P> want = {
        {{50, "Tuvale Herb"}, {50, "Mana Berry"}},
        {{50, "Tuvale Herb"}, {50, "Mana Berry"}},
        {{10, "Tuvale Herb"}, {10, "Mana Berry"}, {20, "Mending Sprout"}, {20, "Soul Fruit"}},
        {{5, "Tuvale Herb"}, {5, "Mana Berry"}, {25, "Mending Sprout"}, {25, "Soul Fruit"}},
        {{50, "Mending Sprout"}, {50, "Soul Fruit"}},
        {{50, "Mending Sprout"}, {50, "Soul Fruit"}},
        {{50, "Blossom Balm"}, {50, "Spirit Melon"}},
        {{50, "Blossom Balm"}, {50, "Spirit Melon"}},
    };
    ASSERT_EQ(itemRewardData().size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        const ItemRewardPool& pool = itemRewardData()[i];
        SCOPED_TRACE(pool.name);
        // Asserted before the inner loop, which indexes both lists with the same j.
        ASSERT_EQ(pool.rewardData.size(), want[i].size());
        for (size_t j = 0; j < want[i].size(); ++j) {
            const RewardPoolEntry& e = pool.rewardData[j];
            EXPECT_EQ(e.weight, want[i][j].first);
            EXPECT_EQ(e.name, want[i][j].second);
            // The amount range is the same for every entry, so it is checked here and left out of
            // the expected lists.
            EXPECT_EQ(e.min, 1);
            EXPECT_EQ(e.max, 2);
        }
    }
}

// ---- Edge cases ----

TEST(ContentTables, LongswordTemplateAndFormula) {
    const EquipmentRow* row = findEquipment("Longsword");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->subType, "Sword");
    EXPECT_EQ(row->itemType, "Weapon");
    EXPECT_EQ(row->rarity, 2);
    // The slot count comes from a function and is not the same number as the rarity: a rarity 2
    // template has 3 slots.
    EXPECT_EQ(equipmentSlots(*row), 3);
    EXPECT_DOUBLE_EQ(row->baseTime, 15);
    EXPECT_EQ(row->baseCost, 300);
    const FormulaRow* formula = findFormula("Longsword");
    ASSERT_NE(formula, nullptr);
    // 18 + 1.1 * 1 = 19.1, which rounds up to 20. Growth already counts at level 1, and the result
    // is rounded up, while the value cap in the next test rounds down.
    EXPECT_EQ(std::ceil(formula->atk + formula->atkPlv * 1), 20); // a level-1 Longsword
}

TEST(ContentTables, ValueCapFloorsTheGrowth) {
    const EquipmentRow& dirk = *findEquipment("Dirk");
    struct Case {
        int level, cap;
    };
    // Levels 26 and 27 give 21.2 and 21.9 and share the cap 21, which rules out rounding to
    // nearest. Levels 10 and 30 land on whole numbers, 10 and 24, where a tiny rounding error
    // below the true value would lower the cap by one.
    for (const Case& c : {Case{0, 3}, Case{1, 3}, Case{2, 4}, Case{10, 10}, Case{25, 20}, Case{26, 21},
                          Case{27, 21}, Case{28, 22}, Case{29, 23}, Case{30, 24}})
        EXPECT_EQ(equipmentValueCap(dirk, c.level), c.cap) << "level " << c.level;
    const EquipmentRow& ring = *findEquipment("Ring");
    // Ring grows by 0.5 from 2: level 1 gives 2.5 and level 29 gives 16.5, both halves that must
    // go down.
    EXPECT_EQ(equipmentValueCap(ring, 1), 2);
    EXPECT_EQ(equipmentValueCap(ring, 29), 16);
}

// The named rows are checked first and the whole table is then counted. Together they show that
// these five are the complete set, so a new resource must change both the list and the count.
TEST(ContentTables, ResourcesAndEnhancingCrystal) {
    for (const char* name : {"Iron Ore", "Hempen Thread", "Ashe Log", "Thick Hide", "Enhancing Crystal"}) {
        const MaterialRow* row = findMaterial(name);
        ASSERT_NE(row, nullptr) << name;
        EXPECT_EQ(row->itemType, "Resource") << name;
        EXPECT_TRUE(row->bonusStats.empty()) << name;
        EXPECT_FALSE(row->find.has_value()) << name;
        EXPECT_EQ(row->cost, 0) << name;
        EXPECT_EQ(row->rarity, 1) << name;
    }
    // No other row is a resource.
    int resources = 0;
    // The comparison yields true or false, which adds 1 or 0 to the count.
    for (const auto& row : materialData())
        resources += row.itemType == "Resource";
    EXPECT_EQ(resources, 5);
}

// The multiplication by 3 stands for using three units. In binary, 0.7 * 3 comes out slightly
// below 2.1, so an exact comparison would fail and the tolerant one is needed.
TEST(ContentTables, CelestialSprigStatsAddPerUnit) {
    const MaterialRow& sprig = *findMaterial("Celestial Sprig");
    // at() reads from a const map and does not add a key, so a missing stat fails the test instead
    // of counting as zero.
    EXPECT_DOUBLE_EQ(sprig.bonusStats.at("matk") * 3, 2.1);
    EXPECT_DOUBLE_EQ(sprig.bonusStats.at("crit") * 3, 2.1);
}

TEST(ContentTables, SuffixWarriorIsARolledPercentage) {
    const SuffixRow* row = findSuffix(31);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->tier, 3);
    EXPECT_EQ(row->stats, (WholeStatMap{{"atkPct", 5}}));
    // These are the nine suffixes with two stats each.
    for (int id = 22; id <= 30; ++id)
        EXPECT_EQ(findSuffix(id)->tier, 99) << id;
    // The step of 2 visits the even ids only, the stronger half of each percent pair. The odd ids
    // from 31 to 43 are tier 3 and must stay out of this loop.
    for (int id = 32; id <= 44; id += 2)
        EXPECT_EQ(findSuffix(id)->tier, 99) << id;
}

// Exclusion is a list kept beside the recipe table, not a removal from it: each name must be
// excluded and still be found by findRecipe.
TEST(ContentTables, ExclusionListNamesTwentyRecipes) {
    const Names want = {"Daggers", "Swords",    "Axes",    "Hammers", "Clubs",   "Staves",  "Helm",
                        "Armor",   "Gauntlets", "Greaves", "Hood",    "Tunic",   "Gloves",  "Boots",
                        "Hat",     "Robe",      "Mitts",   "Shoes",   "Shields", "Trinkets"};
    EXPECT_EQ(recipeExclusionList(), want);
    for (const auto& name : want) {
        EXPECT_TRUE(isExcludedRecipe(name)) << name;
        EXPECT_NE(findRecipe(name), nullptr) << name;
    }
    EXPECT_FALSE(isExcludedRecipe("Harpe"));
    // Differs from a listed name only in its first letter, so the exclusion check is
    // case-sensitive like the lookups.
    EXPECT_FALSE(isExcludedRecipe("swords"));
    // The template of a plural recipe name has to be read from subType. Cutting the final s works
    // for "Trinkets" but not for "Shields", which belongs to "Buckler".
    EXPECT_EQ(findRecipe("Shields")->subType, "Buckler");
    EXPECT_EQ(findRecipe("Trinkets")->subType, "Trinket");
}

// The first seven results are the rows checked in GivenRecipeRowsInTableOrder, in the same order,
// followed by Mandau. The results are pointers to recipe rows.
TEST(ContentTables, RecipesForTemplateKeepTableOrder) {
    const auto dirk = recipesForTemplate("Dirk");
    // Asserted so that the loop over the eight expected names cannot index past a shorter result.
    ASSERT_EQ(dirk.size(), 8u);
    const Names want = {"Prophecy",      "Cronus", "Stryker",          "Nemesis",
                        "Oracle's Bane", "Harpe",  "Assassin's Blade", "Mandau"};
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_EQ(dirk[i]->name, want[i]);
    // Ring is a real template without recipes and "Nothing" is no template at all. Both give an
    // empty list, so a caller cannot use the result to tell whether a template exists.
    EXPECT_TRUE(recipesForTemplate("Ring").empty());
    EXPECT_TRUE(recipesForTemplate("Nothing").empty());
}

} // namespace
} // namespace game
