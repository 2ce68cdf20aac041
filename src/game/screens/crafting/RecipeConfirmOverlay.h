#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/Group.h"
#include "engine/display/TextObject.h"
#include "game/economy/Crafter.h"
#include "game/economy/Recipe.h"
#include "game/screens/KitScreen.h"
#include "game/screens/crafting/CraftPanels.h"
#include "game/ui/ConfirmButton.h"
#include "game/views/EquipmentCard.h"
#include "game/views/ItemIconGroup.h"

namespace game {

// The craft of a learned recipe: its materials fill the slots (held over needed), the level can be
// lowered to the recipe's own, "Find" tells where a material comes from, and "Craft" starts it.
class RecipeConfirmOverlay : public KitScreen {
public:
    struct Args {
        std::string templateName; // the family's base template ("Dagger" for a "Dirk" recipe)
        std::string validRecipe;  // the recipe
        int crafterID = 0;
        std::string recipeType; // the recipe's own template, for the way back to the list
    };

    void show(const engine::SceneEvent& e) override;
    void hide(const engine::SceneEvent& e) override;

    // Where "Find" leads for a material: the toast text when it leads nowhere.
    struct FindResult {
        std::string scene; // "QuestMenu" or "WorkerQuestMenu"; empty with a message
        int workerID = 0;
        std::string message;
    };
    static FindResult findFor(const Material& material);

    const RecipePtr& recipe() const { return _recipe; }
    bool canCraft() const { return _craftEnabled; }
    int level() const { return _item ? _item->level : 0; }

private:
    void drawSlots();
    void drawCrystals();
    void writePrices();
    void stepLevel(int step);
    void toggleLevelPanel();
    void showFindPanel(const MaterialPtr& material);
    void craft();

    Args _args;
    std::shared_ptr<Crafter> _crafter;
    const RecipeRow* _row = nullptr;
    const EquipmentRow* _template = nullptr;
    std::string _statSub;
    int _skillLevel = 1;
    RecipePtr _recipe;
    EquipmentPtr _item;
    EquipmentCardPtr _card;
    int _slots = 2;
    std::string _resource;
    std::optional<int> _adjustedLv;
    int _crystalTotal = 0;
    bool _craftEnabled = false;
    std::vector<ItemIconGroupPtr> _slotIcons;
    std::shared_ptr<ConfirmButton> _craftButton;
    engine::GroupPtr _group, _levelPanel, _findPanel;
    engine::TextPtr _levelText;
    craftpanels::PriceRow _prices;
};

} // namespace game
