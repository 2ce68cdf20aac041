#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/Group.h"
#include "game/economy/Equipment.h"
#include "game/legacy/LegacyModel.h"
#include "game/legacy/crafting/MaterialReceiver.h"
#include "game/legacy/crafting/MaterialSlots.h"
#include "game/screens/KitScreen.h"
#include "game/views/EquipmentCard.h"

namespace game::legacy {

// The earlier crafting panel: four material slots for one template and one crafter, the item they
// would make with its synergies or its unique, the two lists behind "Synergy" and "Unique", and
// "Craft", which hands the item to the crafter.
class IngredientsOverlay : public KitScreen, public MaterialReceiver {
public:
    struct Args {
        std::optional<int> crafterID; // the crafter's place in the list, from 1
        std::string recipe;           // the template
        std::string scene;            // taken and not used
    };
    static constexpr Spot CENTRE{0.5f, 0.5f};
    static constexpr Spot PANEL_AT{0.5f, 0.47f};
    static constexpr Extent PANEL{0.95f, 0.64f};
    static constexpr float CHIP_Y = 0.2f;
    static constexpr std::array<float, 3> CHIP_X{0.4f, 0.55f, 0.7f};
    static constexpr float CHIP_ICON = 25;
    static constexpr Spot CARD_AT{0.29f, 0.52f};
    static constexpr Spot FIRST_SLOT{0.64f, 0.4f};
    static constexpr Extent SLOT_STEP{0.12f, 0.2f};
    static constexpr float SLOT = 56;
    static constexpr float SELECTED_SCALE = 1.2f;
    static constexpr Spot CRAFT_AT{0.89f, 0.4f};
    static constexpr Spot ARROW_AT{0.89f, 0.62f};
    static constexpr float ARROW = 44;
    static constexpr Spot SYNERGY_AT{0.38f, 0.89f};
    static constexpr Spot UNIQUE_AT{0.62f, 0.89f};
    static constexpr float LIST_Y = 0.5f;      // under the panel while closed
    static constexpr float LIST_DROP = 0.32f;  // of the height
    static constexpr float PANEL_RISE = 0.04f; // of the height
    static constexpr int LIST_LENGTH = 7;
    static constexpr float LIST_FIRST_X = 0.2f;
    static constexpr float LIST_STEP = 0.1f;
    static constexpr float LIST_ICON = 44;
    static constexpr double LIST_TIME = 150;   // ms
    static constexpr float CARD_STEP = 200;    // of a synergy or attempt card, at full size
    static constexpr float INFO_CARD_H = 0.6f; // of the height
    static constexpr engine::Color GREY{0.5f, 0.5f, 0.5f, 1};
    static constexpr engine::Color RED{1, 0, 0, 1};
    static constexpr const char* CHIP_PICTURE = "UI/Coin.png";
    static constexpr const char* ARROW_PICTURE = "UI/Circle_Arrow_2.png";

    explicit IngredientsOverlay(LegacyModel model) : _model(std::move(model)) {}
    void show(const engine::SceneEvent& e) override;
    void hide(const engine::SceneEvent& e) override;

    void addMaterial(int slot, const LegacyMaterial& material) override;
    // Neither does anything.
    void getUnique() {}
    void removeMaterial(int, const std::string&) {}

    // What a player sees of the state, for the tests.
    int selectedSlot() const { return _selected; }
    bool listOpen() const { return _listOpen; }
    const MaterialSlots* itemData() const { return _item ? &*_item : nullptr; }
    const std::shared_ptr<Equipment>& shownItem() const { return _shown; }
    const std::vector<const SynergyRow*>& synergyList() const { return _synergies; }
    std::optional<int> uniqueID() const { return _uniqueID; }
    bool craftEnabled() const;
    // The material list's entries, in order, and the synergy and unique layers while they stand.
    const std::vector<LegacyMaterial>& listed() const { return _listed; }
    const engine::GroupPtr& infoLayer() const { return _info; }
    Spot slotSpot(int slot) const;
    static Spot listSpot(int index); // where entry index (from 0) stands while the list is open

private:
    void build(const std::string& recipe);
    void drawPanel();
    void drawSlot(int slot);
    void drawSlotSizes();
    void drawItem();
    void chooseSlot(int slot);
    void toggleList();
    void openList(bool open);
    void drawList();
    void pickListed(std::size_t index);
    void craft();
    void openSynergies();
    void openUniques();
    engine::Group* openInfoLayer();
    void closeInfoLayer();
    void growIn(const engine::GroupPtr& card, float scale);
    void move(const engine::GroupPtr& group, float byY, double time);

    LegacyModel _model;
    Args _args;
    std::optional<MaterialSlots> _item;
    std::shared_ptr<Equipment> _shown;
    std::optional<int> _uniqueID;
    std::vector<const SynergyRow*> _synergies;
    SlotRecords _slots;
    int _selected = 1;
    bool _sizesShown = false;
    bool _listOpen = false;
    std::vector<LegacyMaterial> _listed;

    engine::GroupPtr _list;
    engine::GroupPtr _panel; // the panel, card, slots and chips: what rises when the list opens
    engine::GroupPtr _chips;
    engine::GroupPtr _content;
    engine::GroupPtr _bottom;
    engine::GroupPtr _info;
    std::array<engine::GroupPtr, MaterialSlots::SLOTS> _slotViews;
    std::shared_ptr<EquipmentCard> _card;
    engine::DisplayObjectPtr _arrow;
    engine::DisplayObjectPtr _craft;
};

} // namespace game::legacy
