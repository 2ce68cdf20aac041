#pragma once
#include <memory>
#include <optional>
#include <string>

#include "game/economy/Equipment.h"
#include "game/legacy/LegacyModel.h"
#include "game/legacy/crafting/MaterialReceiver.h"
#include "game/legacy/crafting/MaterialSlots.h"
#include "game/screens/KitScreen.h"
#include "game/views/EquipmentCard.h"

namespace game::legacy {

// The earlier free-form crafting screen: four material slots whose stats add up on a preview of
// the crafter's first template, with the first synergy table's bonus. Opened with the crafter's
// place in the list (from 1) as its bare parameter.
class CraftingMenuDos : public KitScreen, public MaterialReceiver {
public:
    static constexpr Spot TITLE{0.5f, 0.07f};
    static constexpr Spot LEVEL{0.5f, 0.16f};
    static constexpr Spot GOLD{0.84f, 0.07f};
    static constexpr Spot ORE{0.8f, 0.16f};
    static constexpr Spot ORE_CAP{0.94f, 0.16f};
    static constexpr Spot PREVIEW{0.29f, 0.5f};
    static constexpr Spot FIRST_SLOT{0.63f, 0.4f};
    static constexpr Extent SLOT_STEP{0.12f, 0.2f};
    static constexpr float SLOT = 60;
    static constexpr Spot CRAFT{0.9f, 0.5f};
    static constexpr float BUTTON_Y = 0.88f;

    explicit CraftingMenuDos(LegacyModel model) : _model(std::move(model)) {}
    void show(const engine::SceneEvent& e) override;
    void hide(const engine::SceneEvent& e) override;

    void addMaterial(int slot, const LegacyMaterial& material) override;
    void setItemType(const std::string& templateName);
    void drawItem();
    void removeMaterial(int, const std::string&) {}

    const MaterialSlots* itemData() const { return _item ? &*_item : nullptr; }
    const std::shared_ptr<Equipment>& preview() const { return _preview; }

private:
    Spot slotSpot(int slot) const;
    void drawSlot(int slot);
    void openSlot(int slot);

    LegacyModel _model;
    std::optional<MaterialSlots> _item; // kept over shows, as the synergy's name and skill are
    SlotRecords _slots;
    std::shared_ptr<Equipment> _preview;
    std::shared_ptr<EquipmentCard> _card;
    std::array<engine::GroupPtr, 4> _slotViews;
};

} // namespace game::legacy
