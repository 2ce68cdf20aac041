/*
 * Holds the fixed tables behind the earlier crafting screens: scrolls, equipment, synergies,
 * uniques and weapons. Each table is built on the first call of its function and returned as a
 * const reference to the same object from then on, so callers may keep references and pointers
 * into it. Scrolls and weapons are looked up by name; the others are lists whose order is part of
 * their meaning. Rows are filled by position, so a change to the order of a row type's fields must
 * be carried through its rows.
 */
#include "game/legacy/data/LegacyTables.h"

namespace game::legacy {

// A key may occur several times in a list, and its values are added, each starting from 0. Gold
// Tower's maxHP 25, maxHP 25, def 7 and def 8 become maxHP 50 and def 15. An empty list gives an
// empty map.
std::map<std::string, double> statTotals(const std::vector<StatEntry>& entries) {
    std::map<std::string, double> totals;
    for (const auto& entry : entries)
        totals[entry.key] += entry.value;
    return totals;
}

// Walking the map gives the names alphabetically, Battleaxe first, not in the order written below.
// The map is const, so look names up with find, or with at, which throws for an unknown name.
const std::map<std::string, ScrollRow>& scrollData() {
    static const std::map<std::string, ScrollRow> table = [] {
        const std::vector<ScrollRow> rows{
            {"Shiv", "Dagger", 10, 500},         {"Dirk", "Dagger", 20, 2000},
            {"Longsword", "Sword", 10, 500},     {"Broadsword", "Sword", 20, 2000},
            {"Battleaxe", "Axe", 10, 500},       {"War Axe", "Axe", 20, 2000},
            {"Sledgehammer", "Hammer", 10, 500}, {"Mace", "Hammer", 20, 2000},
            {"Cudgel", "Club", 10, 500},         {"Bludgeon", "Club", 20, 2000},
            {"Sceptre", "Stave", 10, 500},       {"Caduceus", "Stave", 20, 2000},
        };
        std::map<std::string, ScrollRow> byName;
        // The key is taken from the row itself, so the two can't differ. With emplace, a second
        // row of the same name would be dropped and the first kept.
        for (const auto& row : rows)
            byName.emplace(row.name, row);
        return byName;
    }();
    return table;
}

// The rows stand in the same order as those of uniqueData: the fifth here is Platemail, and the
// fifth there is Gold Tower, made on Platemail. Keep the two lists in step when adding or moving a
// row. The slot and material texts, such as "Head" and "Cloth", are spelled like the tags in
// synergyData, which are compared as exact text.
const std::vector<EquipmentRow>& equipmentData() {
    static const std::vector<EquipmentRow> table{
        {"Dagger", "Dagger", "Weapon", "Metal", {"Iron Ingot", 1}, "Iron_Dagger.png"},
        {"Sword", "Sword", "Weapon", "Metal", {"Iron Ingot", 2}, "Iron_Sword.png"},
        {"Axe", "Axe", "Weapon", "Metal", {"Iron Ingot", 3}, "Iron_Axe.png"},
        {"Helm", "H Head", "Head", "Metal", {"Iron Ingot", 2}, "Iron_Helm.png"},
        {"Platemail", "H Body", "Body", "Metal", {"Iron Ingot", 3}, "Iron_Platemail.png"},
        {"Gauntlets", "H Arm", "Arm", "Metal", {"Iron Ingot", 1}, "Iron_Gauntlets.png"},
        {"Greaves", "H Leg", "Leg", "Metal", {"Iron Ingot", 1}, "Iron_Greaves.png"},
        {"Hood", "M Head", "Head", "Cloth", {"Hempen Cloth", 2}, "Hempen_Hood.png"},
        {"Tunic", "M Body", "Body", "Cloth", {"Hempen Cloth", 3}, "Hempen_Tunic.png"},
        {"Gloves", "M Arm", "Arm", "Cloth", {"Hempen Cloth", 1}, "Hempen_Gloves.png"},
        {"Boots", "M Leg", "Leg", "Cloth", {"Hempen Cloth", 1}, "Hempen_Boots.png"},
        {"Hat", "L Head", "Head", "Cloth", {"Hempen Cloth", 2}, "Hempen_Hat.png"},
        {"Robe", "L Body", "Body", "Cloth", {"Hempen Cloth", 3}, "Hempen_Robe.png"},
        {"Mitts", "L Arm", "Arm", "Cloth", {"Hempen Cloth", 1}, "Hempen_Mitts.png"},
        {"Crakows", "L Leg", "Leg", "Cloth", {"Hempen Cloth", 1}, "Hempen_Crakows.png"},
        {"Wand", "Wand", "Weapon", "Wood", {"Ashe Lumber", 1}, "Ashe_Wand.png"},
        {"Club", "Club", "Weapon", "Wood", {"Ashe Lumber", 2}, "Ashe_Club.png"},
        {"Stave", "Stave", "Weapon", "Wood", {"Ashe Lumber", 3}, "Ashe_Stave.png"},
    };
    return table;
}

namespace {

// Leaves the family unset, so entrySatisfied compares the name with a material's id and full type.
SynergyMaterial named(const char* name) {
    return {name, std::nullopt};
}
// Leaves the name empty; only the family is compared, with a material's subType. The Tough row can
// thus be met by any Cloth together with any Plate.
SynergyMaterial family(const char* kind) {
    return {"", std::string(kind)};
}

} // namespace

// Row order decides the outcome when several rows hold, because the later match sets the skill,
// and under the EveryRow rule the name too. Each row asks for two or three materials, so under the
// ByCount rule a single placed material meets none, and a match gives rarity 3 or 4. Empty braces
// in a row's optional places mean none: only Tough has a second stat. Pointers handed out by
// synergiesFor lead into this vector.
const std::vector<SynergyRow>& synergyData() {
    static const std::vector<SynergyRow> table{
        {"Fiery",
         {named("Spider Fang"), named("Goblin Blade")},
         1,
         {"Weapon", "Metal"},
         {"atk", 3},
         {},
         SkillEntry{"Slash", 1},
         {}},
        {"Poisonous", {family("Fang"), named("Goblin Cloth")}, 1, {"Weapon"}, {"matk", 3}, {}, {}, {}},
        {"Freezing",
         {named("Spider Leg"), named("Goblin Hilt"), named("Goblin Cloth")},
         1,
         {"Weapon"},
         {"crit", 1},
         {},
         {},
         {}},
        {"Arcane", {named("Snake Scale"), named("Goblin Cloth")}, 1, {"All"}, {"maxMP", 5}, {}, {}, {}},
        {"Radiant", {named("Snake Fang"), named("Snake Scale")}, 1, {"Armor"}, {"mdef", 3}, {}, {}, {}},
        {"Hardened", {family("Plate"), family("Fur")}, 1, {"Armor"}, {"def", 3}, {}, {}, {}},
        {"Tough", {family("Cloth"), family("Plate")}, 1, {"Armor"}, {"def", 2}, StatEntry{"mdef", 2}, {}, {}},
        {"Alloyed", {named("Boar Tusk"), named("Goblin Cloth")}, 1, {"Metal"}, {"def", 3}, {}, {}, {}},
        {"Polished", {named("Boar Fur"), named("Goblin Blade")}, 1, {"Wood"}, {"matk", 3}, {}, {}, {}},
        {"Dyed",
         {named("Goblin Plate"), named("Goblin Cloth")},
         1,
         {"Cloth"},
         {"mdef", 3},
         {},
         {},
         std::string("Ladykiller")},
        {"Horned",
         {named("Goblin Blade"), named("Spider Leg"), named("Boar Tusk")},
         1,
         {"Head"},
         {"crit", 1},
         {},
         {},
         {}},
        {"Spiked", {named("Goblin Cloth"), named("Snake Scale")}, 1, {"Head"}, {"atk", 4}, {}, {}, {}},
        {"Speedy", {named("Goblin Hilt"), named("Snake Fang")}, 1, {"Arm"}, {"spd", 3}, {}, {}, {}},
        {"Reinforced", {named("Goblin Cloth"), named("Snake Fang")}, 1, {"Leg"}, {"def", 4}, {}, {}, {}},
        {"Magical",
         {named("Goblin Blade"), named("Boar Fur"), named("Spider Leg")},
         1,
         {"Chest"},
         {"maxMP", 5},
         {},
         SkillEntry{"ManaShield", std::nullopt},
         {}},
    };
    return table;
}

// A unique's id is its place in this list counted from 1, so id 1 is White Flame and moving a row
// changes the ids after it. MaterialSlots checks the range and then reads index id - 1. Each row
// has four stat entries, and repeated keys stay separate until statTotals adds them: Striders' spd
// 7, 7 and 6 make 20, beside crit 7.
const std::vector<UniqueRow>& uniqueData() {
    static const std::vector<UniqueRow> table{
        {"White Flame",
         "Dagger",
         {{"atk", 8}, {"atk", 8}, {"spd", 5}, {"crit", 5}},
         {"Dancing Edge", 1},
         "Weapon/WhiteFlame.png"},
        {"Redeemer",
         "Sword",
         {{"atk", 7}, {"atk", 7}, {"matk", 7}, {"matk", 7}},
         {"Retribution", 1},
         "Weapon/Redeemer.png"},
        {"Gutler",
         "Axe",
         {{"def", 6}, {"atk", 9}, {"atk", 9}, {"crit", 7}},
         {"Onslaught", 1},
         "Armor/GoldTower.png"},
        {"Pride's Fall", "Helm", {{"def", 6}, {"mdef", 8}, {"spd", 4}, {"mdef", 5}}, {"Pride", 1}, ""},
        {"Gold Tower",
         "Platemail",
         {{"maxHP", 25}, {"maxHP", 25}, {"def", 7}, {"def", 8}},
         {"Protector", 1},
         ""},
        {"Stone Fist", "Gauntlets", {{"def", 10}, {"def", 10}, {"atk", 3}, {"atk", 3}}, {"Stonewall", 1}, ""},
        {"Storm Walkers", "Greaves", {{"mdef", 8}, {"atk", 8}, {"spd", 8}, {"def", 8}}, {"Thunder", 1}, ""},
        {"Shadowbane", "Hood", {{"mdef", 6}, {"mdef", 6}, {"matk", 8}, {"matk", 8}}, {"Darkness", 1}, ""},
        {"Twilight Tunic",
         "Tunic",
         {{"def", 4}, {"mdef", 4}, {"atk", 10}, {"matk", 10}},
         {"Twilight", 1},
         ""},
        {"Deaths Embrace",
         "Gloves",
         {{"mdef", 6}, {"spd", 8}, {"atk", 4}, {"atk", 5}},
         {"Deaths Grasp", 1},
         ""},
        {"Striders", "Boots", {{"spd", 7}, {"spd", 7}, {"spd", 6}, {"crit", 7}}, {"Swift", 1}, ""},
        {"Sage's Will", "Hat", {{"mdef", 8}, {"matk", 6}, {"matk", 6}, {"matk", 6}}, {"Sage Mind", 1}, ""},
        {"Kirin's Robe",
         "Robe",
         {{"mdef", 6}, {"mdef", 6}, {"matk", 7}, {"matk", 8}},
         {"Eternal Spirit", 1},
         ""},
        {"Palla's Mitts",
         "Mitts",
         {{"mdef", 6}, {"maxMP", 15}, {"matk", 5}, {"matk", 5}},
         {"Sorcery", 1},
         ""},
        {"Archmage's Pumps",
         "Crakows",
         {{"mdef", 8}, {"spd", 8}, {"matk", 8}, {"matk", 8}},
         {"Wisdom", 1},
         ""},
        {"Claustrum", "Wand", {{"matk", 5}, {"matk", 5}, {"spd", 8}, {"maxMP", 20}}, {"Black Halo", 1}, ""},
        {"Mjolnir", "Club", {{"matk", 7}, {"atk", 8}, {"def", 5}, {"matk", 8}}, {"Titan Wrath", 1}, ""},
        {"Blinding Light",
         "Stave",
         {{"matk", 7}, {"matk", 7}, {"maxMP", 8}, {"matk", 6}},
         {"Sun Burst", 1},
         ""},
    };
    return table;
}

// The keys are the names of the six Weapon rows of equipmentData. Not every kind named in
// scrollData is among them: "Hammer" has no row here, so a lookup by a scroll's kind has to allow
// for a missing entry.
const std::map<std::string, WeaponRow>& weaponData() {
    static const std::map<std::string, WeaponRow> table = [] {
        const std::vector<WeaponRow> rows{
            {"Dagger", 16, 8, 12, 0.8, 0.4, 0}, {"Sword", 18, 8, 10, 0.9, 0.4, 0},
            {"Axe", 20, 8, 8, 1, 0.4, 0},       {"Wand", 8, 18, 12, 0.4, 0.9, 0},
            {"Club", 14, 14, 10, 0.7, 0.7, 0},  {"Stave", 10, 20, 8, 0.5, 1, 0},
        };
        std::map<std::string, WeaponRow> byKind;
        // As in scrollData, each row supplies its own key and the first of two equal names would
        // stay.
        for (const auto& row : rows)
            byKind.emplace(row.name, row);
        return byKind;
    }();
    return table;
}

} // namespace game::legacy
