/*
 * Holds the fixed table of crafter tools and two lookups that walk it from the top, by exact tool
 * name or by specialty.
 */
#include "game/content/CrafterToolData.h"

namespace game {

// name, crafterClass, effect, desc: one permanent tool per crafter specialty.
const std::vector<CrafterToolRow>& crafterItemsData() {
    static const std::vector<CrafterToolRow> rows = {
        {"Smithy Hammer", "Blacksmithing", {10}, "Item Quality Chance +10%"},
        {"Silver Saw", "Woodworking", {10}, "Item Quality Chance +10%"},
        {"King's Anvil", "Armorsmithing", {10}, "Item Quality Chance +10%"},
        {"Artisan's Mitts", "Leatherworking", {10}, "Item Quality Chance +10%"},
        {"Golden Needle", "Clothworking", {10}, "Item Quality Chance +10%"},
    };
    return rows;
}

// The pointer leads into the static table, so callers do not own it.
const CrafterToolRow* findCrafterItem(const std::string& name) {
    for (const auto& row : crafterItemsData())
        if (row.name == name) return &row;
    return nullptr;
}

// Returns the first match, so a second tool for the same specialty would not be found here.
const CrafterToolRow* findCrafterItemForClass(const std::string& crafterClass) {
    for (const auto& row : crafterItemsData())
        if (row.crafterClass == crafterClass) return &row;
    return nullptr;
}

} // namespace game
