/*
 * Holds the fixed table of item templates and answers simple questions about one template: its row
 * by name, its generic prefix, its value cap and its number of material slots. The table is the
 * only source of rows, and the name lookup goes through an index built over it on the first
 * search. The cap and slot functions take a row the caller already has, so the usual path is to
 * find the row, test the pointer, then compute. The prefix groups form a separate list keyed by
 * the same template names, so a new or renamed template has to be entered in both places. Nothing
 * here changes after its first use.
 */
#include "game/content/EquipmentData.h"

#include <cmath>

#include "game/content/RowIndex.h"

namespace game {

// id, name, baseValue, valuePlv, rarity, baseTime, baseCost, resourceReq, itemType, subType, crafter,
// skillReq. A family's templates share its value cap, so a recipe craft on the base template holds the
// same units as a free craft on the recipe's own template.
const std::vector<EquipmentRow>& equipmentData() {
    // Built once, on the first call, and kept until the program ends, so references and pointers
    // into it stay valid. The values are matched to the members of EquipmentRow by position: two
    // neighbouring numbers in the wrong order, such as baseCost and resourceReq, would still
    // compile. A family is the set of rows with one subType, and its base template is the row
    // whose name equals it: Dagger, Shiv and Dirk all have subType "Dagger".
    static const std::vector<EquipmentRow> rows = {
        {1, "Dagger", 3, 0.7, 1, 0.5, 100, 10, "Weapon", "Dagger", "Blacksmithing", 3},
        {2, "Shiv", 3, 0.7, 2, 15, 300, 25, "Weapon", "Dagger", "Blacksmithing", 10},
        {3, "Dirk", 3, 0.7, 3, 40, 500, 50, "Weapon", "Dagger", "Blacksmithing", 20},
        {4, "Sword", 3, 0.7, 1, 0.5, 100, 10, "Weapon", "Sword", "Blacksmithing", 1},
        {5, "Longsword", 3, 0.7, 2, 15, 300, 10, "Weapon", "Sword", "Blacksmithing", 10},
        {6, "Broadsword", 3, 0.7, 3, 40, 500, 10, "Weapon", "Sword", "Blacksmithing", 20},
        {7, "Axe", 3, 0.7, 1, 0.5, 100, 10, "Weapon", "Axe", "Blacksmithing", 3},
        {8, "Battleaxe", 3, 0.7, 2, 15, 300, 10, "Weapon", "Axe", "Blacksmithing", 10},
        {9, "War Axe", 3, 0.7, 3, 40, 500, 10, "Weapon", "Axe", "Blacksmithing", 20},
        {10, "Hammer", 3, 0.7, 1, 0.5, 100, 10, "Weapon", "Hammer", "Blacksmithing", 1},
        {11, "Warhammer", 3, 0.7, 2, 15, 300, 10, "Weapon", "Hammer", "Blacksmithing", 10},
        {12, "Mace", 3, 0.7, 3, 40, 500, 10, "Weapon", "Hammer", "Blacksmithing", 20},
        {13, "Club", 3, 0.7, 1, 0.5, 100, 10, "Weapon", "Club", "Woodworking", 1},
        {14, "Cudgel", 3, 0.7, 2, 15, 300, 10, "Weapon", "Club", "Woodworking", 10},
        {15, "Bludgeon", 3, 0.7, 3, 40, 500, 10, "Weapon", "Club", "Woodworking", 20},
        {16, "Stave", 3, 0.7, 1, 0.5, 100, 10, "Weapon", "Stave", "Woodworking", 1},
        {17, "Sceptre", 3, 0.7, 2, 15, 300, 10, "Weapon", "Stave", "Woodworking", 10},
        {18, "Caduceus", 3, 0.7, 3, 40, 500, 10, "Weapon", "Stave", "Woodworking", 20},
        {19, "Buckler", 2, 0.5, 1, 0.5, 100, 10, "Offhand", "Buckler", "Woodworking", 3},
        {20, "Shield", 2, 0.5, 2, 15, 300, 10, "Offhand", "Buckler", "Woodworking", 10},
        {21, "Scutum", 2, 0.5, 3, 40, 500, 10, "Offhand", "Buckler", "Woodworking", 20},
        {22, "Trinket", 2, 0.5, 1, 0.5, 100, 10, "Offhand", "Trinket", "Woodworking", 3},
        {23, "Totem", 2, 0.5, 2, 15, 300, 10, "Offhand", "Trinket", "Woodworking", 10},
        {24, "Idol", 2, 0.5, 3, 40, 500, 10, "Offhand", "Trinket", "Woodworking", 20},
        {25, "Helm", 2, 0.5, 1, 0.5, 100, 10, "Head", "Helm", "Armorsmithing", 3},
        {26, "Armet", 2, 0.5, 2, 15, 300, 10, "Head", "Helm", "Armorsmithing", 15},
        {27, "Armor", 3, 0.6, 1, 0.5, 100, 10, "Body", "Armor", "Armorsmithing", 3},
        {28, "Platemail", 3, 0.6, 2, 15, 300, 10, "Body", "Armor", "Armorsmithing", 15},
        {29, "Gauntlets", 2, 0.5, 1, 0.5, 100, 10, "Arm", "Gauntlets", "Armorsmithing", 1},
        {30, "Mufflers", 2, 0.5, 2, 15, 300, 10, "Arm", "Gauntlets", "Armorsmithing", 15},
        {31, "Greaves", 2, 0.5, 1, 0.5, 100, 10, "Leg", "Greaves", "Armorsmithing", 1},
        {32, "Sabatons", 2, 0.5, 2, 15, 300, 10, "Leg", "Greaves", "Armorsmithing", 15},
        {33, "Hood", 2, 0.5, 1, 0.5, 100, 10, "Head", "Hood", "Leatherworking", 3},
        {34, "Mask", 2, 0.5, 2, 15, 300, 10, "Head", "Hood", "Leatherworking", 15},
        {35, "Tunic", 3, 0.6, 1, 0.5, 100, 10, "Body", "Tunic", "Leatherworking", 3},
        {36, "Doublet", 3, 0.6, 2, 15, 300, 10, "Body", "Tunic", "Leatherworking", 15},
        {37, "Gloves", 2, 0.5, 1, 0.5, 100, 10, "Arm", "Gloves", "Leatherworking", 1},
        {38, "Vambraces", 2, 0.5, 2, 15, 300, 10, "Arm", "Gloves", "Leatherworking", 15},
        {39, "Boots", 2, 0.5, 1, 0.5, 100, 10, "Leg", "Boots", "Leatherworking", 1},
        {40, "Highboots", 2, 0.5, 2, 15, 300, 10, "Leg", "Boots", "Leatherworking", 15},
        {41, "Hat", 2, 0.5, 1, 0.5, 100, 10, "Head", "Hat", "Clothworking", 3},
        {42, "Cowl", 2, 0.5, 2, 15, 300, 10, "Head", "Hat", "Clothworking", 15},
        {43, "Robe", 3, 0.6, 1, 0.5, 100, 10, "Body", "Robe", "Clothworking", 3},
        {44, "Mantle", 3, 0.6, 2, 15, 300, 10, "Body", "Robe", "Clothworking", 15},
        {45, "Mitts", 2, 0.5, 1, 0.5, 100, 10, "Arm", "Mitts", "Clothworking", 1},
        {46, "Cuffs", 2, 0.5, 2, 15, 300, 10, "Arm", "Mitts", "Clothworking", 15},
        {47, "Shoes", 2, 0.5, 1, 0.5, 100, 10, "Leg", "Shoes", "Clothworking", 1},
        {48, "Crakows", 2, 0.5, 2, 15, 300, 10, "Leg", "Shoes", "Clothworking", 15},
        {49, "Ring", 2, 0.5, 1, 0.5, 100, 10, "Offhand", "Ring", "Woodworking", 1},
    };
    return rows;
}

// The index is made from the table on the first call and reused afterwards, so later searches do
// not build it again. Making it calls equipmentData, which means the table is complete before the
// index and is destroyed after it. The match is on the template name, not on the subType; the
// result can be nullptr and has to be tested.
const EquipmentRow* findEquipment(const std::string& name) {
    static const RowIndex<EquipmentRow> index(equipmentData());
    return index.find(name);
}

// Searches the groups one after the other for an exact, case-sensitive match. The four groups name
// 20, 8, 8 and 12 templates, 48 of the 49; Ring is the one left out. A misspelled or unknown name
// also ends without a prefix, so the caller cannot tell it from a Ring by the result.
std::optional<std::string> templateGenericPrefix(const std::string& templateName) {
    struct PrefixGroup {
        const char* prefix;
        std::vector<const char*> templates;
    };
    static const std::vector<PrefixGroup> table{
        {"Iron", {"Dagger",    "Shiv",    "Dirk",   "Sword",     "Longsword", "Broadsword", "Axe",
                  "Battleaxe", "War Axe", "Hammer", "Warhammer", "Mace",      "Helm",       "Armor",
                  "Gauntlets", "Greaves", "Armet",  "Platemail", "Mufflers",  "Sabatons"}},
        {"Leather", {"Hood", "Tunic", "Gloves", "Boots", "Mask", "Doublet", "Vambraces", "Highboots"}},
        {"Tanned", {"Hat", "Robe", "Mitts", "Shoes", "Cowl", "Mantle", "Cuffs", "Crakows"}},
        {"Ashe",
         {"Club", "Cudgel", "Bludgeon", "Stave", "Sceptre", "Caduceus", "Buckler", "Shield", "Scutum",
          "Trinket", "Totem", "Idol"}},
    };
    // The comparison is between a std::string and a C string, so it compares characters and not
    // addresses. Each template stands in one group only, which makes the order of the groups
    // irrelevant to the result.
    for (const auto& group : table)
        for (const char* t : group.templates)
            if (templateName == t) return std::string(group.prefix);
    return std::nullopt;
}

// The growth is rounded down before it is added, so the cap stands still at some levels. A Dagger
// (3 and 0.7) has cap 3 at level 1, 3 + floor(1.4) = 4 at level 2, and 3 + floor(3.5) = 6 at level
// 5. The level is not limited here.
int equipmentValueCap(const EquipmentRow& row, int level) {
    return row.baseValue + static_cast<int>(std::floor(level * row.valuePlv));
}

// A Dagger of rarity 1 has 2 slots, a Shiv 3 and a Dirk 4.
int equipmentSlots(const EquipmentRow& row) {
    return row.rarity + 1;
}

} // namespace game
