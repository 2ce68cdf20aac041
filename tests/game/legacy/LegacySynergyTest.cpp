/*
 * Checks how synergy rows are matched to item templates and to materials, and how MaterialSlots
 * turns the slotted materials into a name, rarity, skill and stat bonus. The tags from itemTags
 * let synergiesFor pick the rows that fit an item, and synergyHolds decides whether a set of
 * materials meets a row. MaterialSlots runs here under two rules: EveryRow, which renames the item
 * on a match, and ByCount, which is given its rows and a unique's recipe and leaves the name
 * alone. Results build up on one slots object, so the order of the addMaterial calls matters.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/economy/Material.h"
#include "game/legacy/crafting/MaterialSlots.h"
#include "game/legacy/crafting/SynergyCheck.h"

namespace {

using namespace game::legacy;
using Stats = game::StatTable;

// One string serves as id, shown name and full type, so a stub can meet a name entry. A family
// entry is met through kind, and the default "Misc" keeps plain stubs out of the Fang, Plate and
// Fur families used below.
LegacyMaterial stub(const std::string& name, Stats stats = {{"atk", 1}}, const std::string& kind = "Misc") {
    return {name, name, name, kind, std::move(stats), ""};
}

// Keeps the order of the rows, so the comparisons below check order as well as content.
std::vector<std::string> names(const std::vector<const SynergyRow*>& rows) {
    std::vector<std::string> out;
    for (const auto* row : rows)
        out.push_back(row->name);
    return out;
}

TEST(LegacySynergy, WhichSynergiesFitAnItem) {
    EXPECT_EQ(names(synergiesFor(itemTags("Weapon", "Dagger", "Dagger", ""))),
              (std::vector<std::string>{"Fiery", "Poisonous", "Freezing"}));
    EXPECT_EQ(names(synergiesFor(itemTags("Head", "Helm", "Helm", ""))),
              (std::vector<std::string>{"Radiant", "Hardened", "Tough", "Horned", "Spiked"}));
    // "All" and "Chest" are tags no item carries, so Arcane and Magical fit no template.
    for (const auto& templ : equipmentData()) {
        const auto fit = names(synergiesFor(itemTags(templ.itemSlot, templ.subType, templ.name, "")));
        EXPECT_EQ(std::count(fit.begin(), fit.end(), "Arcane"), 0) << templ.name;
        EXPECT_EQ(std::count(fit.begin(), fit.end(), "Magical"), 0) << templ.name;
    }
}

TEST(LegacySynergy, EntriesMetByNameOrFamily) {
    const auto& rows = synergyData();
    const auto fang = stub("Bat Fang", {}, "Fang");
    const auto cloth = stub("Goblin Cloth");
    EXPECT_TRUE(synergyHolds(rows[1], {&fang, &cloth})); // Poisonous: family "Fang" and a name
    EXPECT_FALSE(synergyHolds(rows[1], {&cloth}));
    // Id and shown name both differ from the entry here, so the full type alone must meet it.
    LegacyMaterial byFullType{"m7", "Other", "Spider Fang", "Fang", {}, ""};
    const auto blade = stub("Goblin Blade");
    EXPECT_TRUE(synergyHolds(rows[0], {&byFullType, &blade}));
    // A name entry is not met by the kind, nor by the shown name alone.
    LegacyMaterial onlyShownName{"m8", "Spider Fang", "Fang Item", "Fang", {}, ""};
    EXPECT_FALSE(synergyHolds(rows[0], {&onlyShownName, &blade}));
    const auto plate = stub("Iron Plate", {}, "Plate");
    const auto fur = stub("Boar Fur", {}, "Fur");
    EXPECT_TRUE(synergyHolds(rows[5], {&plate, &fur})); // Hardened: families only
    // This row has a second stat, which synergyStats appends after the first.
    EXPECT_EQ(synergyStats(rows[6]), (std::vector<StatEntry>{{"def", 2}, {"mdef", 2}}));

    game::Material live("Spider Fang", 3);
    const auto over = LegacyMaterial::fromStack(live);
    EXPECT_EQ(over.id, "Spider Fang");
    EXPECT_EQ(over.fullType, "Spider Fang");
    EXPECT_EQ(over.subType, "Fang");
    // A material made from a live stack gives the same bonus whatever the item slot, so both
    // lookups must equal the stack's own stats.
    EXPECT_EQ(over.getStat("Weapon"), live.bonusStats);
    EXPECT_EQ(over.getStat("Head"), live.bonusStats);
}

TEST(LegacySynergy, CraftScreenTestsEveryRowAndKeepsTheLastMatch) {
    MaterialSlots slots("Weapon", "Dagger", MaterialSlots::EveryRow{});
    slots.addMaterial(1, stub("Spider Fang", {{"matk", 1}}));
    EXPECT_EQ(slots.rarity, 2);
    EXPECT_EQ(slots.name, "Dagger");
    slots.addMaterial(2, stub("Goblin Blade", {{"atk", 2}}));
    EXPECT_EQ(slots.rarity, 3);
    EXPECT_EQ(slots.name, "Fiery Dagger");
    ASSERT_TRUE(slots.skillBns);
    EXPECT_EQ(slots.skillBns->name, "Slash");
    EXPECT_EQ(slots.skillBns->level, 1);
    // Holds the synergy's own stat, apart from the materials' sums; total() adds the two, so atk
    // is 2 from the blade plus 3 from Fiery.
    EXPECT_EQ(slots.bonus.synergyEntries, (std::vector<StatEntry>{{"atk", 3}}));
    // A further material: the synergy's stat still stands once.
    slots.addMaterial(3, stub("Iron Ore", {{"def", 1}}));
    EXPECT_EQ(slots.bonus.synergyEntries, (std::vector<StatEntry>{{"atk", 3}}));
    EXPECT_EQ(slots.bonus.total(), (Stats{{"atk", 5}, {"matk", 1}, {"def", 1}}));
    // Cleared for a new show, the name and skill stay until a later synergy replaces them.
    slots.clearSlots();
    slots.addMaterial(1, stub("Iron Ore"));
    // Rarity is worked out again from what is slotted now: 2 without a synergy, 3 with one.
    EXPECT_EQ(slots.rarity, 2);
    EXPECT_EQ(slots.name, "Fiery Dagger");
    EXPECT_TRUE(slots.skillBns);
    EXPECT_TRUE(slots.bonus.synergyEntries.empty());
}

class IngredientsRule : public testing::Test {
protected:
    MaterialSlots dagger() {
        // The recipe lookup answers with the fixture's list whatever id it is asked for, so a test
        // can rely on these four names.
        MaterialSlots::ByCount rule{synergiesFor(itemTags("Weapon", "Dagger", "Dagger", "")), 1,
                                    [this](int) { return uniqueRecipe; }};
        return MaterialSlots("Weapon", "Dagger", rule);
    }
    std::vector<std::string> uniqueRecipe{"Spider Fang", "Goblin Blade", "Goblin Hilt", "Spider Leg"};
};

TEST_F(IngredientsRule, SynergiesByCountThenTheUnique) {
    auto slots = dagger();
    slots.addMaterial(1, stub("Spider Fang", {{"matk", 1}}));
    EXPECT_EQ(slots.rarity, 2);
    slots.addMaterial(2, stub("Goblin Blade", {{"atk", 2}}));
    EXPECT_EQ(slots.rarity, 3);
    EXPECT_EQ(slots.bonus.total(), (Stats{{"atk", 5}, {"matk", 1}}));
    EXPECT_EQ(slots.skillBns->name, "Slash");
    EXPECT_EQ(slots.name, "Dagger");
    // Three filled: the two-entry Fiery is not tested.
    slots.addMaterial(3, stub("Iron Ore", {{"def", 1}}));
    EXPECT_EQ(slots.rarity, 2);
    EXPECT_TRUE(slots.bonus.synergyEntries.empty());

    // Four, all in the unique's recipe in another order: its stats alone.
    auto unique = dagger();
    for (const auto& [slot, name] : std::vector<std::pair<int, std::string>>{
             {1, "Spider Leg"}, {2, "Goblin Hilt"}, {3, "Goblin Blade"}, {4, "Spider Fang"}})
        unique.addMaterial(slot, stub(name, {{"def", 9}}));
    // The four stubs would sum to def 36. None of it shows, because the unique's stats replace the
    // materials' sums.
    EXPECT_EQ(unique.bonus.total(), (Stats{{"atk", 16}, {"spd", 5}, {"crit", 5}}));
    // One outside the recipe: the materials' sums, and no synergy at four.
    unique.addMaterial(4, stub("Goblin Cloth", {{"def", 9}}));
    EXPECT_EQ(unique.bonus.total(), (Stats{{"def", 36}}));
}

TEST_F(IngredientsRule, OneMaterialInTwoSlotsCountsTwice) {
    auto slots = dagger();
    const auto fang = stub("Bat Fang", {{"spd", 2}}, "Fang");
    slots.addMaterial(1, fang);
    slots.addMaterial(2, fang);
    // The sums go by slot and not by distinct material: 2 + 2 = 4.
    EXPECT_EQ(slots.bonus.sums, (Stats{{"spd", 4}}));
    // Filling an occupied slot replaces its material, which leaves one fang and one cloth, the
    // pair Poisonous asks for.
    slots.addMaterial(2, stub("Goblin Cloth", {}));
    EXPECT_EQ(slots.rarity, 3); // Poisonous
    EXPECT_EQ(slots.bonus.synergyEntries, (std::vector<StatEntry>{{"matk", 3}}));
    // Slot 9 does not exist on the item, so the call must leave the count at 2.
    slots.addMaterial(9, fang);
    EXPECT_EQ(slots.filledCount(), 2);
}

} // namespace
