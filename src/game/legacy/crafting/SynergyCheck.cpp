/*
 * Decides which synergies can apply to an item and which of them the placed materials meet. An
 * item's tags select rows through synergiesFor, synergyHolds tests a row against the materials,
 * and synergyStats gives the entries to add to a PreviewBonus.
 */
#include "game/legacy/crafting/SynergyCheck.h"

#include <algorithm>

namespace game::legacy {

bool entrySatisfied(const SynergyMaterial& entry, const LegacyMaterial& material) {
    if (entry.isFamily()) return *entry.family == material.subType;
    return entry.name == material.id || entry.name == material.fullType;
}

// A row without entries would hold for any materials, while no materials meet no row that has
// entries. Null pointers are skipped.
bool synergyHolds(const SynergyRow& row, const std::vector<const LegacyMaterial*>& materials) {
    return std::all_of(row.material.begin(), row.material.end(), [&](const SynergyMaterial& entry) {
        return std::any_of(materials.begin(), materials.end(),
                           [&](const LegacyMaterial* m) { return m && entrySatisfied(entry, *m); });
    });
}

std::vector<StatEntry> synergyStats(const SynergyRow& row) {
    std::vector<StatEntry> stats{row.firstStat};
    if (row.secondStat) stats.push_back(*row.secondStat);
    return stats;
}

// A Cloth item for the Head slot carries "Head", its template, its name, "Cloth" and also "Armor".
std::vector<std::string> itemTags(const std::string& itemSlot, const std::string& subType,
                                  const std::string& name, const std::string& materialType) {
    std::vector<std::string> tags{itemSlot, subType, name, materialType};
    if (itemSlot != "Weapon" && itemSlot != "Trinket") tags.push_back("Armor");
    return tags;
}

// A row is listed once even if several tags match: "Weapon" and "Metal" give Fiery once, then
// Poisonous, Freezing and Alloyed. The pointers lead into the static table, so they stay valid and
// must not be deleted.
std::vector<const SynergyRow*> synergiesFor(const std::vector<std::string>& tags) {
    std::vector<const SynergyRow*> rows;
    for (const auto& row : synergyData()) {
        const bool applies = std::any_of(row.itemType.begin(), row.itemType.end(), [&](const std::string& t) {
            return std::find(tags.begin(), tags.end(), t) != tags.end();
        });
        if (applies) rows.push_back(&row);
    }
    return rows;
}

// Works on a copy, so repeated calls don't add the synergies twice. Sums of def 4 with Tough's def
// 2 and mdef 2 give def 6 and mdef 2.
StatTable PreviewBonus::total() const {
    StatTable totals = sums;
    for (const auto& entry : synergyEntries)
        totals[entry.key] += entry.value;
    return totals;
}

} // namespace game::legacy
