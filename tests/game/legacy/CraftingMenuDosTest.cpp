/*
 * Checks a crafting screen that builds a preview item from materials put into numbered slots.
 * open() scripts the two random placeholders, gold and ore, before it opens the screen, so the
 * texts on show can be compared exactly; set-up and later clock advances run inside unscripted().
 * The model registered in SetUp knows one crafter with one craft, and that decides whether the
 * screen has an item at all.
 */
#include <gtest/gtest.h>

#include "engine/system/Random.h"
#include "game/GameFixture.h"
#include "game/Readers.h"
#include "game/legacy/LegacyFixture.h"
#include "game/legacy/LegacyScreens.h"
#include "game/legacy/scenes/CraftingMenuDos.h"
#include "game/navigation/OpenScreen.h"
#include "game/navigation/Shell.h"

namespace {

using namespace game::legacy;

using legacytest::stubMaterial;

class CraftingMenuDosTest : public gametest::ScriptedGameFixture {
protected:
    void SetUp() override {
        ScriptedGameFixture::SetUp();
        unscripted([this] {
            for (int row = 1; row <= 35; ++row)
                game::Game().tutorialViewed[row] = 1;
            rt->advance(500);
        });
        LegacyModel model;
        // Id 1 is the one known crafter. Another id gets no name here and no crafts below, which
        // the test with crafter 7 relies on.
        model.crafterName = [](int id) -> std::optional<std::string> {
            if (id == 1) return "Brom";
            return std::nullopt;
        };
        model.unlockedCraft = [](int id) {
            return id == 1 ? std::vector<std::string>{"Dagger"} : std::vector<std::string>{};
        };
        registerLegacyScreens(rt->core().scenes(), model);
    }
    // Opens the screen for a crafter, the placeholders drawn with these numbers.
    CraftingMenuDos* open(int crafterID, int gold, int ore) {
        // Each entry holds the lower bound, the upper bound and the number to deliver. It has to
        // be set before openScreen(), because the screen draws its placeholders while being shown.
        engine::Random::script({{100, 500, gold}, {1, 24, ore}});
        EXPECT_TRUE(game::openScreen("Old.CraftingMenuDos", {}, crafterID));
        rt->advance(1000);
        return dynamic_cast<CraftingMenuDos*>(rt->core().scenes().current());
    }
    bool shows(const std::string& text) { return harness->isTextVisible(text); }
    void shot(const std::string& name) { legacytest::shot(*harness, name); }
};

TEST_F(CraftingMenuDosTest, SynergyOnTheDaggerPreview) {
    CraftingMenuDos* screen = open(1, 100, 1);
    ASSERT_NE(screen, nullptr);
    for (const char* text :
         {"Brom", "Lv 10", "Gold 100", "Iron Ore  1", "/ 30", "Craft", "Info", "Synergy", "Unique"})
        EXPECT_TRUE(shows(text)) << text;
    ASSERT_TRUE(screen->itemData());
    EXPECT_EQ(screen->itemData()->templateName, "Dagger");
    EXPECT_EQ(screen->itemData()->filledCount(), 0);

    // Spider Fang and Goblin Blade make the Fiery synergy, and the third material does not undo it
    // on this screen. In the ingredients overlay a third material does.
    screen->addMaterial(1, stubMaterial("Spider Fang", {{"matk", 1}}));
    screen->addMaterial(2, stubMaterial("Goblin Blade", {{"atk", 2}}));
    screen->addMaterial(3, stubMaterial("Iron Ore", {{"atk", 1}}));
    const auto* item = screen->itemData();
    EXPECT_EQ(item->rarity, 3);
    EXPECT_EQ(item->name, "Fiery Dagger");
    ASSERT_TRUE(item->skillBns);
    EXPECT_EQ(item->skillBns->name, "Slash");
    EXPECT_EQ(item->bonus.synergyEntries, (std::vector<StatEntry>{{"atk", 3}}));
    ASSERT_TRUE(screen->preview());
    EXPECT_EQ(screen->preview()->name, "Fiery Dagger");
    EXPECT_EQ(screen->preview()->rarity, 3);
    // Goblin Blade gives 2, Iron Ore as stubbed here gives 1 and the synergy adds 3, which makes
    // 6.
    EXPECT_EQ(screen->preview()->bonusStats.at("atk"), 6);
    EXPECT_TRUE(shows("Fiery Dagger"));
    shot("legacy-crafting-dos.png");
    for (const auto& missing : gametest::missingPictures(rt->core()))
        ADD_FAILURE() << "missing " << missing;

    // Every show leaves the slots empty; the placeholders are drawn anew.
    game::openScreen("MainMenu");
    unscripted([this] { rt->advance(1000); });
    // Fetches the pointer again after leaving the screen, and uses the upper bounds of both
    // ranges, 500 and 24.
    screen = open(1, 500, 24);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->itemData()->filledCount(), 0);
    EXPECT_TRUE(shows("Gold 500"));
    EXPECT_TRUE(shows("Iron Ore  24"));
    EXPECT_FALSE(shows("Gold 100"));
    EXPECT_EQ(screen->itemData()->name, "Fiery Dagger"); // kept until a later synergy
}

TEST_F(CraftingMenuDosTest, RequestsReachNothing) {
    CraftingMenuDos* screen = open(1, 200, 5);
    ASSERT_NE(screen, nullptr);
    const game::Spot first = CraftingMenuDos::FIRST_SLOT;
    harness->tapPoint(first.px(), first.py());
    unscripted([this] { rt->advance(500); });
    // The tap on a slot asks for a screen, yet nothing may open over this one or replace it.
    EXPECT_EQ(rt->core().scenes().overlay(), nullptr);
    EXPECT_EQ(rt->core().scenes().current(), screen);
    // The back button asks for a crafter hub of a name no screen has.
    harness->tapPoint(0.065f * game::W_, 0.885f * game::H_);
    unscripted([this] { rt->advance(500); });
    EXPECT_EQ(rt->core().scenes().current(), screen);
    // The lock stays free.
    EXPECT_TRUE(game::openScreen("MainMenu"));
    unscripted([this] { rt->advance(1000); });
}

TEST_F(CraftingMenuDosTest, AnUnknownCrafterShowsNoTitleAndNoPreview) {
    CraftingMenuDos* screen = open(7, 300, 3);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->itemData());
    EXPECT_FALSE(screen->preview());
    // The level text does not depend on the crafter being known.
    EXPECT_TRUE(shows("Lv 10"));
    // Without an unlocked craft there is no item to fill, so adding a material must neither fail
    // nor create one.
    screen->addMaterial(1, stubMaterial("Spider Fang", {}));
    EXPECT_FALSE(screen->itemData());
}

} // namespace
