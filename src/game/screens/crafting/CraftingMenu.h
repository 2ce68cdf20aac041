#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/Group.h"
#include "engine/display/ScrollView.h"
#include "game/economy/Recipe.h"
#include "game/navigation/ScreenArgs.h"
#include "game/screens/KitScreen.h"

namespace game {

class Crafter;
class TutorialHand;
class TutorialPanel;

// The template list of one crafter: the unlocked templates of its specialty as a scrolling row of
// cards, with the crafter's level, experience, the gold and the specialty's resource. Args:
// CraftingMenuArgs. It scripts tutorial row 12.
class CraftingMenu : public KitScreen {
public:
    static constexpr const char* LABEL = "Crafting Menu";
    static constexpr float ROW_WIDTH = 675;
    static constexpr float ROW_HEIGHT = 200;

    CraftingMenu();
    void create(const engine::SceneEvent& e) override;
    ~CraftingMenu() override;
    void show(const engine::SceneEvent& e) override;
    void hide(const engine::SceneEvent& e) override;

    // The unlocked templates of the crafter's specialty, by template id, each at its skill level.
    static std::vector<RecipePtr> listTemplates(const Crafter& crafter);
    // The template row 12 guides to, by hero 1's class.
    static std::string tutorialTemplate();
    // Ends row 12: called by the craft overlay when the first craft is paid.
    void removeTutorialGraphics();

    const std::vector<RecipePtr>& recipeList() const { return _recipeList; }
    std::optional<int> tutorialID() const { return _tutorialID; }

private:
    void drawHeader(const Crafter& crafter);
    void drawCards();
    void tutorialSequence();

    std::shared_ptr<Crafter> _crafter;
    int _crafterID = 0;
    std::vector<RecipePtr> _recipeList;
    std::shared_ptr<engine::ScrollView> _row;
    engine::GroupPtr _figureLayer, _headerLayer, _tutorialLayer, _buttonLayer;
    std::optional<int> _tutorialID;
    std::shared_ptr<TutorialPanel> _panel;
    engine::DisplayObjectPtr _tutorialModal;
    std::unique_ptr<TutorialHand> _tutorialHand;
};

} // namespace game
