#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/legacy/crafting/LegacyMaterial.h"
#include "game/legacy/crafting/SynergyCheck.h"
#include "game/legacy/data/LegacyTables.h"

namespace game::legacy {

// The four material slots of an earlier crafting panel and the item record they make: the
// bonus, rarity, synergy skill and name, rebuilt at every placed material by one of two rules.
class MaterialSlots {
public:
    static constexpr int SLOTS = 4;
    static constexpr int BASE_RARITY = 2;

    // The craft screen's rule: every synergy row is tested whatever the count; a match gives
    // rarity 3 and the name "<synergy> <template>".
    struct EveryRow {};
    // The ingredients panel's rule: with 1 to 3 filled only the item's synergies of exactly that
    // many entries (rarity entries + 1); with 4 filled only the unique test.
    struct ByCount {
        std::vector<const SynergyRow*> synergies;
        // The unique row (1-based) of the item, and the material ids its recipe asks for.
        std::optional<int> uniqueID;
        std::function<std::vector<std::string>(int uniqueID)> getUniqueRecipe;
    };

    MaterialSlots(std::string itemSlot, std::string templateName, EveryRow rule);
    MaterialSlots(std::string itemSlot, std::string templateName, ByCount rule);

    // Slots 1 to 4; an unknown slot is ignored.
    void addMaterial(int slot, const LegacyMaterial& material);
    // Empties the slots; the name and skill of a synergy stay until a later one replaces them.
    void clearSlots();

    const std::optional<LegacyMaterial>& material(int slot) const { return _slots.at(slot - 1); }
    int filledCount() const;

    std::string itemSlot;
    std::string templateName;
    std::string name;
    PreviewBonus bonus;
    int rarity = BASE_RARITY;
    std::optional<SkillEntry> skillBns;

private:
    std::vector<const LegacyMaterial*> filled() const;
    void testEveryRow();
    void testByCount();
    std::array<std::optional<LegacyMaterial>, SLOTS> _slots;
    std::optional<ByCount> _byCount;
};

} // namespace game::legacy
