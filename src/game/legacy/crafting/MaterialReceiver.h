#pragma once
#include <array>
#include <optional>
#include <string>

#include "game/legacy/crafting/LegacyMaterial.h"

namespace game::legacy {

// One material slot of an earlier crafting panel, as it is handed to the picker.
struct SlotRecord {
    bool isUnlocked = true;
    std::optional<LegacyMaterial> material;
};
using SlotRecords = std::array<SlotRecord, 4>;

// The highest slot (from 1) holding a material of that name, which decides its mark and tint.
inline std::optional<int> highestSlotHolding(const SlotRecords& slots, const std::string& name) {
    std::optional<int> mark;
    for (int slot = 1; slot <= static_cast<int>(slots.size()); ++slot) {
        const auto& held = slots[static_cast<std::size_t>(slot - 1)].material;
        if (held && held->name == name) mark = slot;
    }
    return mark;
}

// A scene under the material picker that takes the chosen material.
class MaterialReceiver {
public:
    virtual ~MaterialReceiver() = default;
    virtual void addMaterial(int slot, const LegacyMaterial& material) = 0;
};

} // namespace game::legacy
