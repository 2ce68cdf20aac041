/*
 * Holds the combat numbers of each item template, with the hero classes that may wear it, and
 * finds a row by template name. The table is built on first use, and the lookup goes through an
 * index made from it once. The template name is the only link to the equipment table: the names
 * here have to be spelled as they are there, and nothing in this code checks that the two agree.
 * Both functions hand out read-only access to the same rows, so callers share one copy.
 */
#include "game/content/FormulaData.h"

#include "game/content/RowIndex.h"

namespace game {

// name, atk, matk, def, mdef, spd, atkPlv, matkPlv, defPlv, mdefPlv, spdPlv, deflect, deflectPlv, resist,
// resistPlv, equippable. Upgrades raise the slot's main stats by 2 and their growth by 0.1.
const std::vector<FormulaRow>& formulaData() {
    // Values go to the members of FormulaRow by position, and since nearly all of them are
    // doubles, a value that slips one column still compiles and lands in the wrong stat. Speed
    // comes after both defences here, whereas EnemyRow puts it before them, so a row cannot be
    // copied from one table to the other. The five base stats come first, then their five growths
    // in the same order: the Sword's 16, 8, 0, 0, 13 are followed by 1, 0.5, 0, 0, 1. Deflect and
    // resist differ, each having its growth right behind it, as in the Buckler's 5, 0.25.
    static const std::vector<FormulaRow> rows = {
        {"Dagger", 13, 8, 0, 0, 16, 0.8, 0.5, 0, 0, 1.2, 0, 0, 0, 0, {"Stalker", "Shaman"}},
        {"Shiv", 15, 8, 0, 0, 18, 0.9, 0.6, 0, 0, 1.3, 0, 0, 0, 0, {"Stalker", "Shaman"}},
        {"Dirk", 17, 8, 0, 0, 20, 1, 0.7, 0, 0, 1.4, 0, 0, 0, 0, {"Stalker", "Shaman"}},
        {"Sword", 16, 8, 0, 0, 13, 1, 0.5, 0, 0, 1, 0, 0, 0, 0, {"Marauder", "Stalker"}},
        {"Longsword", 18, 8, 0, 0, 15, 1.1, 0.6, 0, 0, 1.1, 0, 0, 0, 0, {"Marauder", "Stalker"}},
        {"Broadsword", 20, 8, 0, 0, 17, 1.2, 0.7, 0, 0, 1.2, 0, 0, 0, 0, {"Marauder", "Stalker"}},
        {"Axe", 18, 8, 0, 0, 10, 1.2, 0.5, 0, 0, 0.8, 0, 0, 0, 0, {"Marauder", "Dark Knight"}},
        {"Battleaxe", 20, 8, 0, 0, 12, 1.3, 0.6, 0, 0, 0.9, 0, 0, 0, 0, {"Marauder", "Dark Knight"}},
        {"War Axe", 22, 8, 0, 0, 14, 1.4, 0.7, 0, 0, 1, 0, 0, 0, 0, {"Marauder", "Dark Knight"}},
        {"Hammer", 15, 14, 0, 0, 10, 1, 0.9, 0, 0, 0.8, 0, 0, 0, 0, {"Cleric", "Marauder"}},
        {"Warhammer", 17, 16, 0, 0, 12, 1.1, 1, 0, 0, 0.9, 0, 0, 0, 0, {"Cleric", "Marauder"}},
        {"Mace", 19, 18, 0, 0, 14, 1.2, 1.1, 0, 0, 1, 0, 0, 0, 0, {"Cleric", "Marauder"}},
        {"Club", 14, 14, 0, 0, 11, 0.9, 0.9, 0, 0, 0.9, 0, 0, 0, 0, {"Dark Knight", "Marauder"}},
        {"Cudgel", 16, 16, 0, 0, 13, 1, 1, 0, 0, 1, 0, 0, 0, 0, {"Dark Knight", "Marauder"}},
        {"Bludgeon", 18, 18, 0, 0, 15, 1.1, 1.1, 0, 0, 1.1, 0, 0, 0, 0, {"Dark Knight", "Marauder"}},
        {"Stave", 10, 20, 0, 0, 10, 0.8, 1.2, 0, 0, 0.8, 0, 0, 0, 0, {"Shaman", "Cleric"}},
        {"Sceptre", 10, 22, 0, 0, 12, 0.9, 1.3, 0, 0, 0.9, 0, 0, 0, 0, {"Shaman", "Cleric"}},
        {"Caduceus", 10, 24, 0, 0, 14, 1, 1.4, 0, 0, 1, 0, 0, 0, 0, {"Shaman", "Cleric"}},
        {"Buckler", 0, 0, 10, 0, 0, 0, 0, 1, 0, 0, 5, 0.25, 0, 0, {"Marauder", "Dark Knight"}},
        {"Shield", 0, 0, 12, 0, 0, 0, 0, 1.1, 0, 0, 6, 0.3, 0, 0, {"Marauder", "Dark Knight"}},
        {"Scutum", 0, 0, 14, 0, 0, 0, 0, 1.2, 0, 0, 7, 0.35, 0, 0, {"Marauder", "Dark Knight"}},
        {"Trinket", 0, 0, 0, 10, 0, 0, 0, 0, 1, 0, 0, 0, 5, 0.25, {"Stalker", "Shaman", "Cleric"}},
        {"Totem", 0, 0, 0, 12, 0, 0, 0, 0, 1.1, 0, 0, 0, 6, 0.3, {"Stalker", "Shaman", "Cleric"}},
        {"Idol", 0, 0, 0, 14, 0, 0, 0, 0, 1.2, 0, 0, 0, 7, 0.35, {"Stalker", "Shaman", "Cleric"}},
        {"Helm", 0, 0, 8, 4, 2, 0, 0, 0.8, 0.4, 0.2, 0, 0, 0, 0, {"Marauder", "Dark Knight"}},
        {"Armet", 0, 0, 10, 5, 3, 0, 0, 0.9, 0.5, 0.3, 0, 0, 0, 0, {"Marauder", "Dark Knight"}},
        {"Armor", 0, 0, 14, 6, 2, 0, 0, 1.2, 0.6, 0.2, 0, 0, 0, 0, {"Marauder", "Dark Knight"}},
        {"Platemail", 0, 0, 17, 8, 3, 0, 0, 1.4, 0.7, 0.3, 0, 0, 0, 0, {"Marauder", "Dark Knight"}},
        {"Gauntlets", 0, 0, 6, 3, 3, 0, 0, 0.6, 0.3, 0.3, 0, 0, 0, 0, {"Marauder", "Cleric"}},
        {"Mufflers", 0, 0, 8, 4, 4, 0, 0, 0.7, 0.4, 0.4, 0, 0, 0, 0, {"Marauder", "Cleric"}},
        {"Greaves", 0, 0, 7, 3, 4, 0, 0, 0.7, 0.3, 0.4, 0, 0, 0, 0, {"Marauder", "Cleric"}},
        {"Sabatons", 0, 0, 9, 4, 5, 0, 0, 0.8, 0.4, 0.5, 0, 0, 0, 0, {"Marauder", "Cleric"}},
        {"Hood", 0, 0, 5, 4, 5, 0, 0, 0.5, 0.4, 0.5, 0, 0, 0, 0, {"Stalker", "Dark Knight"}},
        {"Mask", 0, 0, 6, 5, 7, 0, 0, 0.6, 0.5, 0.6, 0, 0, 0, 0, {"Stalker", "Dark Knight"}},
        {"Tunic", 0, 0, 9, 6, 5, 0, 0, 0.9, 0.6, 0.5, 0, 0, 0, 0, {"Stalker", "Dark Knight"}},
        {"Doublet", 0, 0, 11, 7, 7, 0, 0, 1, 0.7, 0.6, 0, 0, 0, 0, {"Stalker", "Dark Knight"}},
        {"Gloves", 0, 0, 4, 3, 6, 0, 0, 0.4, 0.3, 0.6, 0, 0, 0, 0, {"Stalker", "Dark Knight"}},
        {"Vambraces", 0, 0, 5, 4, 8, 0, 0, 0.5, 0.4, 0.7, 0, 0, 0, 0, {"Stalker", "Dark Knight"}},
        {"Boots", 0, 0, 4, 3, 7, 0, 0, 0.4, 0.3, 0.7, 0, 0, 0, 0, {"Stalker", "Dark Knight"}},
        {"Highboots", 0, 0, 5, 4, 9, 0, 0, 0.5, 0.4, 0.8, 0, 0, 0, 0, {"Stalker", "Dark Knight"}},
        {"Hat", 0, 0, 3, 7, 3, 0, 0, 0.3, 0.7, 0.3, 0, 0, 0, 0, {"Shaman", "Cleric"}},
        {"Cowl", 0, 0, 4, 9, 4, 0, 0, 0.4, 0.8, 0.4, 0, 0, 0, 0, {"Shaman", "Cleric"}},
        {"Robe", 0, 0, 5, 12, 3, 0, 0, 0.5, 1.1, 0.3, 0, 0, 0, 0, {"Shaman", "Cleric"}},
        {"Mantle", 0, 0, 6, 15, 4, 0, 0, 0.6, 1.3, 0.4, 0, 0, 0, 0, {"Shaman", "Cleric"}},
        {"Mitts", 0, 0, 2, 6, 4, 0, 0, 0.2, 0.6, 0.4, 0, 0, 0, 0, {"Shaman", "Cleric"}},
        {"Cuffs", 0, 0, 3, 8, 5, 0, 0, 0.3, 0.7, 0.5, 0, 0, 0, 0, {"Shaman", "Cleric"}},
        {"Shoes", 0, 0, 3, 6, 5, 0, 0, 0.3, 0.6, 0.5, 0, 0, 0, 0, {"Shaman", "Cleric"}},
        {"Crakows", 0, 0, 4, 8, 6, 0, 0, 0.4, 0.7, 0.6, 0, 0, 0, 0, {"Shaman", "Cleric"}},
        {"Ring", 0, 0, 0, 9, 0, 0, 0, 0, 0.9, 0, 0, 0, 6, 0.3, {"All"}},
    };
    // The rows live until the program ends, so a pointer to one may be kept. The Ring's "All" is a
    // single entry that equals no class name, so a test for a hero's class has to accept it
    // separately. The other rows list two or three classes by the exact names that heroClassNames
    // uses.
    return rows;
}

// The first call builds the index, and with it the table if nothing has asked for that yet; later
// calls only search. The key is the template's own name, so "Shiv" gives the Shiv's numbers and
// not those of the Dagger, its family. An unknown name has no row, and the result must be tested
// before use.
const FormulaRow* findFormula(const std::string& name) {
    static const RowIndex<FormulaRow> index(formulaData());
    return index.find(name);
}

} // namespace game
