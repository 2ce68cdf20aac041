/*
 * Tests of the screen that lists what a crafter can make, and of that crafter's details screen.
 * Tests put a crafter at a fixed id through the fixture, open the screen for that id, then check
 * both the model (recipeList, recipePage) and the texts on view. Crafters are changed directly
 * between openings, so a screen is opened again before its new content is checked. The row 12 test
 * first undoes the fixture's seen tutorial rows, since the guided step runs only while its row is
 * unseen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/content/RecipeData.h"
#include "game/navigation/ScreenArgs.h"
#include "game/screens/crafting/CraftConfirmOverlay.h"
#include "game/screens/crafting/CrafterStatsMenu.h"
#include "game/screens/crafting/CraftingFixture.h"
#include "game/screens/crafting/CraftingMenu.h"
#include "game/screens/crafting/RecipeOverlay.h"

namespace {

using game::CraftingMenu;

class CraftingMenuTest : public gametest::CraftingFixture {
protected:
    void openList(int id = 1) { open("CraftingMenu", {}, game::CraftingMenuArgs{id}); }
    // Name and skill level of each listed entry in list order, such as "Sword 1", so one
    // comparison covers content, order and levels.
    std::vector<std::string> listed() {
        std::vector<std::string> out;
        for (const auto& r : current<CraftingMenu>()->recipeList())
            out.push_back(r->name + " " + std::to_string(r->level));
        return out;
    }
};

TEST_F(CraftingMenuTest, UnlockedTemplatesByIdAtTheirSkillLevels) {
    auto c = crafter(1, "Blacksmithing");
    openList();
    EXPECT_EQ(listed(), (std::vector<std::string>{"Sword 1", "Hammer 1"}));
    // With no recipe known there is no "Recipe" button; the later tests add Razor Saber to get
    // one.
    EXPECT_FALSE(seesText("Recipe"));
    EXPECT_EQ(c->recipePage, 1);
    // Level 3 brings the other two families' base templates.
    c->level = 3;
    // Setting the level alone adds no templates, so the call that grants them follows it by hand.
    c->addExtraTemplates();
    open("MainMenu");
    openList();
    // The late families start at the crafter's level.
    EXPECT_EQ(listed(), (std::vector<std::string>{"Dagger 3", "Sword 1", "Axe 3", "Hammer 1"}));
}

TEST_F(CraftingMenuTest, TheHeaderAndCardsWriteTheirNumbersShort) {
    auto c = crafter(1, "Woodworking", 29);
    crafter(2, "Blacksmithing");
    player().gold = 123456;
    player().resourceList.at("Ashe Log")->amount = 2500;
    openList();
    EXPECT_EQ(c->recipePage, 2);
    // Short forms start above 1000: 123456 gold reads "123k" and 2500 logs "2.5k", while the 1000
    // ore further down stays "1000".
    EXPECT_TRUE(seesText("123k"));
    EXPECT_TRUE(seesText("2.5k"));
    EXPECT_TRUE(seesText("Max Level"));
    auto b = app->world.crafterList[1];
    b->addTemplate("Longsword");
    b->addRecipe(game::findRecipe("Razor Saber"));
    player().resourceList.at("Iron Ore")->amount = 1000;
    openList(2);
    EXPECT_TRUE(seesText("1000"));
    // Card names are cut to six characters: "Longsword" shows as "Longsw".
    EXPECT_TRUE(seesText("Longsw"));
    EXPECT_TRUE(seesText("Recipe"));
}

TEST_F(CraftingMenuTest, ACardOpensTheCraftAndRecipeOpensTheList) {
    auto c = crafter(1, "Blacksmithing");
    c->addRecipe(game::findRecipe("Razor Saber"));
    openList();
    tap("Hammer");
    ASSERT_EQ(scene(), "CraftConfirmOverlay");
    EXPECT_EQ(overlay<game::CraftConfirmOverlay>()->recipe()->name, "Hammer");
    // A tap near the corner, outside the card, closes the overlay, so that the menu's own "Recipe"
    // button can be reached.
    tapAt(20, 20);
    tap("Recipe");
    EXPECT_EQ(scene(), "RecipeOverlay");
    EXPECT_TRUE(seesText("Razor "));
    tapAt(20, 20);
    EXPECT_EQ(scene(), "CraftingMenu");
    harness->back();
    rt->advance(400);
    EXPECT_EQ(scene(), "CrafterMenu");
    EXPECT_TRUE(app->globalGroup->isVisible);
}

TEST_F(CraftingMenuTest, Row12ListsTheOneTemplateOfHeroOnesClass) {
    for (const auto& [heroClass, templ] :
         std::vector<std::pair<const char*, const char*>>{{"Marauder", "Sword"},
                                                          {"Stalker", "Sword"},
                                                          {"Shaman", "Stave"},
                                                          {"Dark Knight", "Club"},
                                                          {"Cleric", "Hammer"}}) {
        SCOPED_TRACE(heroClass);
        hero(1, heroClass, 1);
        // Staves and clubs need a woodworker, swords and hammers a smith; with the wrong crafter
        // the template would not be his to list.
        const bool wood = std::string(templ) == "Stave" || std::string(templ) == "Club";
        app->world.crafterList.clear();
        crafter(1, wood ? "Woodworking" : "Blacksmithing");
        // The fixture marks rows 1 to 35 as seen. They are cleared in each pass, so every class
        // starts at row 12 whatever the pass before it marked.
        for (int r = 12; r <= 35; ++r)
            game().tutorialViewed[size_t(r)] = 0;
        openList();
        auto* menu = current<CraftingMenu>();
        ASSERT_EQ(menu->tutorialID(), 12);
        EXPECT_TRUE(menu->disableBackBtn);
        // On page 1 nothing is listed yet; the single template comes with page 2.
        EXPECT_TRUE(menu->recipeList().empty());
        tapAt(0.5f * game::W_, 0.2f * game::H_); // page 2: the guided step
        EXPECT_FALSE(game().tutorialSeen(12)) << "marked only when the craft is paid";
        ASSERT_EQ(menu->recipeList().size(), 1u);
        EXPECT_EQ(menu->recipeList()[0]->name, templ);
        // Taps at two opposite corners must neither leave the menu nor end the guided step.
        tapAt(20, 20);
        tapAt(0.9f * game::W_, 0.9f * game::H_);
        EXPECT_EQ(scene(), "CraftingMenu");
        tap(templ);
        EXPECT_EQ(scene(), "CraftConfirmOverlay");
        // Leaves the craft overlay, so the next class does not start beneath it.
        open("MainMenu");
    }
}

// ---- Details ----

TEST_F(CraftingMenuTest, DetailsListTheSkillsInTheirOrderAndTheToolCard) {
    auto c = crafter(1, "Blacksmithing");
    open("CrafterStatsMenu", {}, game::CrafterStatsMenu::Args{1});
    EXPECT_TRUE(seesText("Blacksmithing Lv 1"));
    EXPECT_TRUE(seesText("Sword Lv 1"));
    EXPECT_TRUE(seesText("Hammer Lv 1"));
    // The "?" shows while the smith has two skills and neither mastery nor tool; it is gone once
    // all of these are filled in below.
    EXPECT_TRUE(seesText("?"));
    EXPECT_FALSE(seesText("Dagger Lv 1"));
    c->level = 3;
    c->addExtraTemplates();
    c->mastery = "Swords";
    c->addIapItem("Smithy Hammer");
    open("CrafterStatsMenu", {}, game::CrafterStatsMenu::Args{1});
    EXPECT_TRUE(seesText("Dagger Lv 3"));
    EXPECT_TRUE(seesText("Axe Lv 3"));
    EXPECT_TRUE(seesText("Mastery - Swords"));
    EXPECT_FALSE(seesText("?"));
    // The back key with the tool's card open leaves no card over the hub.
    harness->back();
    rt->advance(400);
    EXPECT_EQ(scene(), "CrafterMenu");
}

} // namespace
