/*
 * Holds the placed materials and rebuilds the item record from them. Each addMaterial stores the
 * material, sums the stats of all filled slots, resets the rarity and then runs the one rule
 * chosen by the constructor. The rule may add synergy entries or, for a unique, replace the whole
 * bonus.
 */
#include "game/legacy/crafting/MaterialSlots.h"

#include <algorithm>

namespace game::legacy {

// The name is copied from the templateName member because templ has already been moved from. This
// relies on templateName being declared before name in the class.
MaterialSlots::MaterialSlots(std::string slot, std::string templ, EveryRow)
    : itemSlot(std::move(slot)), templateName(std::move(templ)), name(templateName) {}

MaterialSlots::MaterialSlots(std::string slot, std::string templ, ByCount rule)
    : itemSlot(std::move(slot)), templateName(std::move(templ)), name(templateName),
      _byCount(std::move(rule)) {}

// The bonus and rarity also keep their last values until the next addMaterial recomputes them.
void MaterialSlots::clearSlots() {
    for (auto& s : _slots)
        s.reset();
}

int MaterialSlots::filledCount() const {
    return static_cast<int>(
        std::count_if(_slots.begin(), _slots.end(), [](const auto& s) { return s.has_value(); }));
}

// The pointers lead into _slots, so they hold only until a slot is changed or cleared.
std::vector<const LegacyMaterial*> MaterialSlots::filled() const {
    std::vector<const LegacyMaterial*> materials;
    for (const auto& s : _slots)
        if (s) materials.push_back(&*s);
    return materials;
}

void MaterialSlots::addMaterial(int slot, const LegacyMaterial& material) {
    if (slot < 1 || slot > SLOTS) return;
    _slots[slot - 1] = material;
    // Starting from nothing keeps a replaced material's stats and earlier synergy entries from
    // being counted again.
    bonus = {};
    for (const LegacyMaterial* m : filled())
        for (const auto& [key, value] : m->getStat(itemSlot))
            bonus.sums[key] += value;
    rarity = BASE_RARITY;
    if (_byCount)
        testByCount();
    else
        testEveryRow();
}

// Bonuses of all matching rows add up, but the last match sets name and skill. Goblin Cloth with
// Snake Scale meets Arcane and then Spiked: maxMP 5 and atk 4 are both added, and the name begins
// with "Spiked". A last match without a skill clears an earlier one.
void MaterialSlots::testEveryRow() {
    const auto materials = filled();
    for (const auto& row : synergyData()) {
        if (!synergyHolds(row, materials)) continue;
        for (const auto& entry : synergyStats(row))
            bonus.synergyEntries.push_back(entry);
        skillBns = row.skill;
        name = row.name + " " + templateName;
        rarity = 3;
    }
}

void MaterialSlots::testByCount() {
    const auto materials = filled();
    const std::size_t count = materials.size();
    if (count == SLOTS) {
        if (!_byCount->uniqueID || !_byCount->getUniqueRecipe) return;
        const int row = *_byCount->uniqueID;
        if (row < 1 || row > static_cast<int>(uniqueData().size())) return;
        const auto recipe = _byCount->getUniqueRecipe(row);
        // Only membership in the recipe counts, not which slot a material is in.
        const bool all = std::all_of(materials.begin(), materials.end(), [&](const LegacyMaterial* m) {
            return std::find(recipe.begin(), recipe.end(), m->id) != recipe.end();
        });
        // The unique's stats replace the materials' own; rarity, name and skill stay.
        if (all) bonus = {statTotals(uniqueData()[row - 1].stat), {}};
        return;
    }
    for (const SynergyRow* row : _byCount->synergies) {
        if (row->material.size() != count || !synergyHolds(*row, materials)) continue;
        for (const auto& entry : synergyStats(*row))
            bonus.synergyEntries.push_back(entry);
        skillBns = row->skill;
        rarity = static_cast<int>(row->material.size()) + 1;
    }
}

} // namespace game::legacy
