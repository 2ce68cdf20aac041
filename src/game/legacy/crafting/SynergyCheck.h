#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/economy/Item.h"
#include "game/legacy/crafting/LegacyMaterial.h"
#include "game/legacy/data/LegacyTables.h"

// The one synergy check both earlier crafting screens use.
namespace game::legacy {

// A name entry is met by a material whose id or full type is that name; a family entry by a
// material of that kind.
bool entrySatisfied(const SynergyMaterial& entry, const LegacyMaterial& material);
// Every entry met by at least one of the materials; one material may meet several entries.
bool synergyHolds(const SynergyRow& row, const std::vector<const LegacyMaterial*>& materials);
// The bonus a synergy gives: its first stat, then its second where it has one.
std::vector<StatEntry> synergyStats(const SynergyRow& row);

// The tags an item carries for the synergies: its slot, template, name and recipe material type,
// and "Armor" unless it is a weapon or trinket.
std::vector<std::string> itemTags(const std::string& itemSlot, const std::string& subType,
                                  const std::string& name, const std::string& materialType);
// The rows of synergyData with a tag among these (equal texts only), in row order.
std::vector<const SynergyRow*> synergiesFor(const std::vector<std::string>& tags);

// The bonus of a preview: the materials' sums per key, and the synergy entries after them.
struct PreviewBonus {
    StatTable sums;
    std::vector<StatEntry> synergyEntries;
    StatTable total() const;
};

} // namespace game::legacy
