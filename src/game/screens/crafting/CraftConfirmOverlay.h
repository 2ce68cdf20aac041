#pragma once
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/display/Group.h"
#include "engine/display/ScrollView.h"
#include "engine/display/TextObject.h"
#include "game/economy/Crafter.h"
#include "game/economy/Recipe.h"
#include "game/screens/KitScreen.h"
#include "game/screens/crafting/CraftPanels.h"
#include "game/views/EquipmentCard.h"
#include "game/views/ItemIconGroup.h"

namespace game {

class ExpBar;
class TutorialHand;
class TutorialPanel;

// The free-form craft: the player places held materials into the open slots of one template, sees
// the price, the value bar and a preview that names a discovered recipe, may lower the item level,
// and starts the craft. It scripts tutorial row 13.
class CraftConfirmOverlay : public KitScreen {
public:
    struct Args {
        int crafterID = 0;
        std::string recipe; // the template
    };

    static constexpr const char* LABEL = "Craft Confirm Overlay";
    static constexpr const char* PANEL_IMAGE = "UI/UI Overlay 2.png";
    static constexpr float STRIP_HEIGHT = 92;
    static constexpr float STRIP_ICON_SCALE = 0.9f;
    static constexpr float STRIP_STEP = 80;
    static constexpr std::array<const char*, 8> SORT_STATS{"hp",  "mp",  "atk",  "matk",
                                                           "spd", "def", "mdef", "crit"};

    CraftConfirmOverlay();
    ~CraftConfirmOverlay() override;
    void show(const engine::SceneEvent& e) override;
    void hide(const engine::SceneEvent& e) override;

    // For a look from the tests.
    const RecipePtr& recipe() const { return _recipe; }
    const RecipeRow* validRecipe() const { return _validRecipe; }
    bool isRecipeFound() const { return _isRecipeFound; }
    const std::optional<GenericRecipeRecord>& genericRecipe() const { return _genericRecipe; }
    const EquipmentCardPtr& card() const { return _card; }
    const std::vector<MaterialPtr>& stripList() const { return _stripList; }
    const std::vector<ItemIconGroupPtr>& stripIcons() const { return _stripIcons; }
    const std::vector<ItemIconGroupPtr>& slotIcons() const { return _slotIcons; }
    int slots() const { return _slots; }
    std::optional<int> tutorialID() const { return _tutorialID; }

    // The card's place and the slots' places, for the play scripts and the tests.
    static Spot slotSpot(int slot);
    static constexpr Spot CARD{0.3f, 0.47f};

private:
    void drawPanel();
    void drawStrip();
    void drawSlots();
    void addToCraft(size_t stripIndex);
    void takeFromSlot(int slot);
    void update(bool materialsChanged);
    void detectRecipe();
    void writePrices();
    void toggleLevelPanel();
    void stepLevel(int step);
    void openSortPanel();
    void closeSortPanel();
    // Opened under the holding finger, whose release does not close it.
    void showMaterialCard(const MaterialPtr& material, float y);
    void craft();
    void tutorialSequence();
    void endTutorialStep();
    int stripIndexOf(const std::string& name) const;

    std::shared_ptr<Crafter> _crafter;
    int _crafterID = 0;
    std::string _template;
    const EquipmentRow* _row = nullptr;
    int _skillLevel = 1;
    RecipePtr _recipe;
    EquipmentPtr _item;
    EquipmentCardPtr _card;
    int _slots = 2;
    std::string _resource;
    std::vector<MaterialPtr> _stripList;
    std::vector<ItemIconGroupPtr> _stripIcons;
    std::vector<ItemIconGroupPtr> _slotIcons;
    const RecipeRow* _validRecipe = nullptr;
    bool _isRecipeFound = false;
    std::optional<GenericRecipeRecord> _genericRecipe;
    std::string _genericPrefix;
    std::optional<int> _adjustedLv;
    bool _adjustActive = false;
    std::set<std::string> _sortStatConditions;
    std::optional<int> _tutorialID;
    // What the card shows now, so it is redrawn only when that changes.
    std::string _shownImage;

    engine::GroupPtr _panelGroup, _slotGroup, _topGroup, _buttonGroup, _levelPanel, _popupLayer,
        _tutorialLayer;
    std::shared_ptr<engine::ScrollView> _strip;
    std::unique_ptr<ExpBar> _valueBar;
    engine::TextPtr _valueText, _levelText;
    craftpanels::PriceRow _prices;
    engine::DisplayObjectPtr _sortButton;
    std::shared_ptr<TutorialPanel> _panel;
    engine::DisplayObjectPtr _tutorialModal;
    std::unique_ptr<TutorialHand> _tutorialHand;
    // False once hiding began: a hold timer still running then shows nothing.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace game
