#pragma once
#include <array>
#include <optional>

#include "game/legacy/crafting/LegacyMaterial.h"

namespace game::legacy {

// One material slot of an earlier crafting panel, as it is handed to the picker.
struct SlotRecord {
    bool isUnlocked = true;
    std::optional<LegacyMaterial> material;
};
using SlotRecords = std::array<SlotRecord, 4>;

// A scene under the material picker that takes the chosen material.
class MaterialReceiver {
public:
    virtual ~MaterialReceiver() = default;
    virtual void addMaterial(int slot, const LegacyMaterial& material) = 0;
};

} // namespace game::legacy
