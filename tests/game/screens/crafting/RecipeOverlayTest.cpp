/*
 * Tests of the recipe list and of the screen that confirms a recipe craft: order of the cards,
 * held against needed materials, level arrows, cost and time, and where "Find" leads. The fixture
 * gives plenty of gold and ore, so materials and skill decide whether a craft can start. Most
 * tests open the confirmation directly over the crafting menu with openConfirm, while the list
 * test reaches it by tapping a card.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/content/RecipeData.h"
#include "game/economy/Worker.h"
#include "game/navigation/ScreenArgs.h"
#include "game/screens/crafting/CraftConfirmOverlay.h"
#include "game/screens/crafting/CraftingFixture.h"
#include "game/screens/crafting/RecipeConfirmOverlay.h"
#include "game/screens/crafting/RecipeOverlay.h"

namespace {

using game::RecipeConfirmOverlay;
using game::RecipeOverlay;

class RecipeTest : public gametest::CraftingFixture {
protected:
    // The base SetUp must run first: it starts the game that owns the player changed here.
    void SetUp() override {
        CraftingFixture::SetUp();
        player().gold = 100000;
        player().resourceList.at("Iron Ore")->amount = 1000;
    }
    // The menu is opened first so that the overlay has its usual screen beneath it. `templ` is the
    // base template and `type` the recipe's family; they can differ, as with "Dagger" and "Dirk".
    // The crafter is the one with id 1.
    void openConfirm(const std::string& templ, const std::string& recipe, const std::string& type) {
        open("CraftingMenu", {}, game::CraftingMenuArgs{1});
        open("RecipeConfirmOverlay", {.kind = game::ScreenKind::Overlay},
             RecipeConfirmOverlay::Args{templ, recipe, 1, type});
    }
    RecipeConfirmOverlay* confirm() { return overlay<RecipeConfirmOverlay>(); }
};

TEST_F(RecipeTest, TheListIsByRecipeLevelAndCardsOpenTheCraft) {
    auto c = crafter(1, "Blacksmithing");
    for (const char* r : {"Assassin's Blade", "Mandau", "Nemesis"})
        c->addRecipe(game::findRecipe(r));
    // Stored out of level order on purpose, so the expected order can only come from sorting.
    c->recipes["Dirk"] = {"Nemesis", "Assassin's Blade", "Mandau"};
    std::vector<std::string> order;
    for (const auto& e : RecipeOverlay::availableRecipes(*c, "Dirk"))
        order.push_back(e.name);
    EXPECT_EQ(order, (std::vector<std::string>{"Mandau", "Assassin's Blade", "Nemesis"}));

    open("CraftingMenu", {}, game::CraftingMenuArgs{1});
    open("RecipeOverlay", {.kind = game::ScreenKind::Overlay}, RecipeOverlay::Args{"Dirk", 1});
    EXPECT_TRUE(seesText("Recipes"));
    EXPECT_TRUE(seesText("Assass"));
    // A drag along the row opens nothing.
    const float x = RecipeOverlay::cardX(2), y = 0.5f * game::H_;
    // A move of 30 between press and release makes this a drag; without the move the same spot
    // would count as a tap on card 2.
    harness->press(x, y);
    harness->move(x - 30, y);
    harness->release(x - 30, y);
    rt->advance(300);
    EXPECT_EQ(scene(), "RecipeOverlay");
    // Card 1 is Mandau, the lowest level of the three.
    tapAt(RecipeOverlay::cardX(1), y);
    ASSERT_EQ(scene(), "RecipeConfirmOverlay");
    // The craft keeps the template's name, and the chosen recipe hangs on it as validRecipe.
    EXPECT_EQ(confirm()->recipe()->name, "Dagger");
    EXPECT_EQ(confirm()->recipe()->validRecipe->name, "Mandau");
    // Exit: back to the list for the recipe's own template.
    tapAt(0.955f * game::W_, 0.12f * game::H_);
    EXPECT_EQ(scene(), "RecipeOverlay");
    EXPECT_TRUE(seesText("Assass"));
    harness->back();
    rt->advance(300);
    EXPECT_EQ(scene(), "CraftingMenu");
}

TEST_F(RecipeTest, HeldOverNeededAndCraftOnlyWithEverything) {
    auto c = crafter(1, "Blacksmithing", 29);
    // Level and skills are ample here, so the missing talons (7 of 12) are what blocks the craft.
    c->skills.at("Sword").level = 29;
    c->addSkill("Dagger", 29);
    material("Apex Talon", 7);
    openConfirm("Dagger", "Harpe", "Dirk");
    EXPECT_TRUE(seesText("7/12"));
    EXPECT_FALSE(confirm()->canCraft());
    tap("Craft");
    EXPECT_EQ(scene(), "RecipeConfirmOverlay");
    EXPECT_FALSE(c->craftItem);
}

TEST_F(RecipeTest, ArrowsHoldBetweenTheRecipesLevelAndTheSkill) {
    auto c = crafter(1, "Blacksmithing", 4);
    c->skills.at("Sword").level = 4;
    // Exactly what Razor Saber needs, so a finished craft must leave none of either.
    material("Viper Fang", 3);
    material("Bat Fang", 1);
    openConfirm("Sword", "Razor Saber", "Sword");
    EXPECT_TRUE(seesText("3/3"));
    EXPECT_TRUE(seesText("1/1"));
    ASSERT_TRUE(confirm()->canCraft());
    const auto start = confirm()->recipe()->cost;
    // A tap on the card shows the level the craft starts at, which is the Sword skill's 4.
    tapAt(game::CraftConfirmOverlay::CARD.px(), game::CraftConfirmOverlay::CARD.py());
    EXPECT_TRUE(seesText("Lv 4"));
    const float left = 0.5f * game::W_, y = 0.175f * game::H_;
    // Three taps on the left arrow go 4, 3, 2 and then stay at 2, the recipe's own level. Two
    // levels at 10 gold each make the cost 20 lower.
    for (int i = 0; i < 3; ++i)
        tapAt(left, y);
    EXPECT_EQ(confirm()->level(), 2);
    EXPECT_EQ(confirm()->recipe()->cost, start - 20);
    EXPECT_TRUE(seesText("Lv 2"));
    const int64_t gold = player().gold;
    tap("Craft");
    EXPECT_EQ(scene(), "CrafterMenu");
    ASSERT_TRUE(c->craftItem);
    EXPECT_EQ(c->craftItem->level, 2) << "the fixed level, no level-up rise";
    // The price at the lowered level is charged, not the one first shown.
    EXPECT_EQ(player().gold, gold - (start - 20));
    EXPECT_FALSE(player().findMaterialID("Viper Fang"));
    EXPECT_FALSE(player().findMaterialID("Bat Fang"));
}

TEST_F(RecipeTest, TheRecipeCraftsNumbersAtALevel) {
    auto c = crafter(1, "Blacksmithing", 25);
    c->addSkill("Dagger", 25);
    c->skills.at("Dagger").level = 25;
    openConfirm("Dagger", "Mandau", "Dirk");
    const game::RecipeRow& row = *game::findRecipe("Mandau");
    int64_t unitCost = 0;
    double unitTime = 0;
    // `materials` and `amounts` run in parallel: entry i of one belongs to entry i of the other.
    for (size_t i = 0; i < row.materials.size(); ++i) {
        game::Material m(row.materials[i], 1);
        unitCost += int64_t(m.cost) * row.amounts[i];
        unitTime += double(m.time) * row.amounts[i];
    }
    const int L = 25;
    // At level 25 the level part of the cost is 10 * 24 = 240, on top of the recipe's and the
    // materials' cost.
    EXPECT_EQ(confirm()->recipe()->cost, row.cost + 10 * (L - 1) + unitCost);
    // The base time at level 25 is 30 + 750 = 780; the recipe's own time is multiplied by 60
    // before it is added.
    EXPECT_DOUBLE_EQ(confirm()->recipe()->time, 0.5 * 60 + 30 * L + row.time * 60.0 + unitTime);
}

TEST_F(RecipeTest, FindLeadsToTheQuestsOrToAFreeSkilledWorker) {
    crafter(1, "Blacksmithing");
    game::Material quest("Viper Fang", 1);
    ASSERT_EQ(quest.find.type, "Quest");
    // Parked rewards first.
    player().tempQuestRewards = std::vector<game::ItemPtr>{};
    // An empty but present reward list is enough to block the way to the quests; only reset()
    // clears it.
    EXPECT_EQ(RecipeConfirmOverlay::findFor(quest).message, "Collect Quest Rewards");
    player().tempQuestRewards.reset();
    EXPECT_EQ(RecipeConfirmOverlay::findFor(quest).scene, "QuestMenu");
    game::Material gathered("Whetstone", 1);
    ASSERT_EQ(gathered.find.type, "Work");
    EXPECT_EQ(RecipeConfirmOverlay::findFor(gathered).message, "No Worker's Available");

    // One fang of the three needed leaves the slot short, and tapping that slot brings up "Find".
    material("Viper Fang", 1);
    openConfirm("Sword", "Razor Saber", "Sword");
    tapAt(game::CraftConfirmOverlay::slotSpot(1).px(), game::CraftConfirmOverlay::slotSpot(1).py());
    ASSERT_TRUE(seesText("Find"));
    tap("Find");
    // The quest choice opens the material's quest's confirmation by itself.
    EXPECT_EQ(scene(), "QuestConfirmOverlay");
}

TEST_F(RecipeTest, AResourceHasNoFind) {
    crafter(1, "Blacksmithing");
    game::Material ore("Iron Ore", 1);
    EXPECT_TRUE(ore.find.type.empty());
    // No shipped recipe names a resource, so a recipe slot never shows one.
    for (const auto& row : game::recipeData())
        for (const auto& m : row.materials) {
            // Goes through every recipe's materials, so a new recipe that names a resource fails
            // here with both names in the message.
            game::Material material(m, 1);
            EXPECT_NE(material.itemType, "Resource") << row.name << " needs " << m;
        }
}

} // namespace
