#include <gtest/gtest.h>

#include <string>

#include "game/screens/crafting/CraftConfirmOverlay.h"
#include "game/screens/crafting/CrafterMenu.h"
#include "game/screens/crafting/CraftingFixture.h"
#include "game/screens/crafting/CraftingMenu.h"

namespace {

using game::CraftConfirmOverlay;

// The first run from the crafter hub: rows 1 to 9 seen, hero 1 a Marauder, no crafter.
class FirstRunTutorialTest : public gametest::CraftingFixture {
protected:
    void SetUp() override {
        CraftingFixture::SetUp();
        for (int r = 10; r <= 35; ++r)
            game().tutorialViewed[size_t(r)] = 0;
    }
    void page() { tapAt(0.5f * game::W_, 0.2f * game::H_); }
    // Through rows 10, 11 and 12 to the craft overlay of row 13.
    void toTheCraft() {
        open("CrafterMenu");
        page();
        tap("Hire");
        tap("Confirm");
        page();
        tap("Craft");
        ASSERT_EQ(scene(), "CraftingMenu");
        page();
        tap("Sword");
        ASSERT_EQ(scene(), "CraftConfirmOverlay");
    }
    CraftConfirmOverlay* craft() { return overlay<CraftConfirmOverlay>(); }
};

TEST_F(FirstRunTutorialTest, Rows10To15WithAMaterial) {
    material("Spider Fang", 2);
    toTheCraft();
    ASSERT_EQ(craft()->tutorialID(), 13);
    EXPECT_TRUE(craft()->disableBackBtn);
    // Before page 2 only the panel reacts: "Craft" is covered.
    tap("Craft");
    EXPECT_EQ(scene(), "CraftConfirmOverlay");
    EXPECT_FALSE(app->world.crafterList[0]->craftItem);
    page();
    // The guided step: only the strip; "Craft" is under the blocking backdrop.
    tap("Craft");
    EXPECT_FALSE(app->world.crafterList[0]->craftItem);
    const auto b = craft()->stripIcons().at(0)->contentBounds();
    tapAt((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    EXPECT_TRUE(game().tutorialSeen(12));
    EXPECT_TRUE(game().tutorialSeen(13));
    EXPECT_EQ(craft()->tutorialID(), std::nullopt);
    EXPECT_EQ(craft()->recipe()->materialList.size(), 1u);
    tap("Craft");
    ASSERT_EQ(scene(), "CrafterMenu");
    EXPECT_TRUE(app->world.crafterList[0]->craftItem);

    // Row 14's three pages, then row 15's hand on the same showing.
    auto* hub = current<game::CrafterMenu>();
    ASSERT_EQ(hub->tutorialID(), 14);
    page();
    page();
    EXPECT_TRUE(game().tutorialSeen(14));
    EXPECT_EQ(hub->tutorialID(), 15);
    harness->back();
    rt->advance(300);
    EXPECT_EQ(scene(), "CrafterMenu");
    harness->swipe(400, 200, 200, 200);
    rt->advance(400);
    EXPECT_EQ(scene(), "MainMenu");
}

// With nothing to add the guided step would lock the player in: it ends at once.
TEST_F(FirstRunTutorialTest, Row13WithoutMaterialsEndsAtOnceAndCraftsTheGenericItem) {
    toTheCraft();
    page();
    EXPECT_TRUE(game().tutorialSeen(12));
    EXPECT_TRUE(game().tutorialSeen(13));
    EXPECT_EQ(craft()->tutorialID(), std::nullopt);
    tap("Craft");
    ASSERT_EQ(scene(), "CrafterMenu");
    const auto& c = app->world.crafterList[0];
    ASSERT_TRUE(c->craftItem);
    EXPECT_EQ(c->craftItem->name, "Iron Sword");
    EXPECT_EQ(current<game::CrafterMenu>()->tutorialID(), 14);
}

} // namespace
