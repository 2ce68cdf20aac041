/*
 * Checks what a recipe card shows at and below the level cap, and that the card and its Recipe
 * button pass touches to separate listeners. The fixture puts the cards into a layer made after
 * the game has started, where the harness can find and tap them by their text.
 */
#include <gtest/gtest.h>

#include "engine/display/Display.h"
#include "game/GameFixture.h"
#include "game/economy/Recipe.h"
#include "game/views/ItemDraw.h"
#include <string>
#include <vector>

namespace {

using game::Recipe;

class RecipeCardTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        startGame();
        layer = engine::display::newGroup(nullptr);
    }
    // Looks at direct children, not at groups inside them, and keeps their order.
    static std::vector<engine::DisplayObjectPtr> withKey(const engine::Group& group, const std::string& key) {
        std::vector<engine::DisplayObjectPtr> out;
        for (const auto& child : group.children())
            if (child->has(key)) out.push_back(child);
        return out;
    }
    // Compares the whole text of direct children, so "Longsw" matches the shortened title but
    // "Longsword" would not.
    static bool shows(const engine::Group& group, const std::string& text) {
        for (const auto& child : group.children())
            if (child->shownText() == text) return true;
        return false;
    }
    engine::GroupPtr layer;
};

TEST_F(RecipeCardTest, ACardAtTheCapShowsAFullBarAndMaxLevel) {
    // 29 is the level cap that a new GameObject starts with, so the bar has no next level to count
    // towards.
    Recipe recipe("Longsword", 29);
    auto card = game::newRecipeCard(recipe, 200, 150, layer.get(), nullptr, nullptr, false, nullptr);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->parent(), layer.get());
    EXPECT_TRUE(shows(*card, "Max Level"));
    EXPECT_TRUE(shows(*card, "Longsw"));
    // The trailing space is part of the text, and the match is exact.
    EXPECT_TRUE(shows(*card, "Lv 29 "));
    EXPECT_FALSE(shows(*card, "Recipe"));
    EXPECT_TRUE(harness->isTextVisible("Max Level"));
}

TEST_F(RecipeCardTest, TheCardAndItsRecipeButtonHandTouchesOn) {
    Recipe recipe("Longsword", 10);
    std::vector<std::string> cardTouches, recipeTouches;
    // Both listeners write to the vectors above by reference, so those must outlive the taps.
    auto onCard = [&](engine::TouchEvent& e) {
        cardTouches.push_back(e.phase);
        return true;
    };
    auto onRecipe = [&](engine::TouchEvent& e) {
        recipeTouches.push_back(e.phase);
        return true;
    };
    auto card = game::newRecipeCard(recipe, 300, 180, layer.get(), onCard, onRecipe, true, nullptr);
    EXPECT_FALSE(shows(*card, "Max Level"));
    EXPECT_TRUE(shows(*card, "Recipe"));

    const auto names = withKey(*card, "name");
    // Exactly one child may carry the key; both "name" and "type" hold the recipe's name.
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0]->getOr<std::string>("name", ""), "Longsword");
    const auto types = withKey(*card, "type");
    ASSERT_EQ(types.size(), 1u);
    EXPECT_EQ(types[0]->getOr<std::string>("type", ""), "Longsword");

    EXPECT_EQ(harness->tapText("Recipe"), "");
    EXPECT_EQ(recipeTouches, (std::vector<std::string>{"began", "ended"}));
    // This must come before the second tap, which fills cardTouches. It shows that a touch on the
    // button does not fall through to the card.
    EXPECT_TRUE(cardTouches.empty());
    EXPECT_EQ(harness->tapText("Longsw"), "");
    EXPECT_EQ(cardTouches, (std::vector<std::string>{"began", "ended"}));
}

} // namespace
