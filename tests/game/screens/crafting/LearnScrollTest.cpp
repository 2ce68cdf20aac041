/*
 * Tests of teaching a recipe from a scroll held in the inventory, from the shop front to the
 * confirmation. Each test hires five crafters and fills the player's items in the lambda given to
 * openShop, then learnFromSlot walks through the inventory to the list of crafters. The smith's
 * Sword level decides whether anyone can learn Razor Saber. The remaining checks follow what each
 * way out does to the scrolls, the gold display and the screen returned to.
 */
#include <gtest/gtest.h>

#include "engine/display/Core.h"
#include "engine/scene/SceneLibrary.h"
#include "game/economy/Crafter.h"
#include "game/economy/Scroll.h"
#include "game/screens/crafting/CrafterEasyLearnOverlay.h"
#include "game/screens/shop/InventoryOverlay.h"
#include "game/screens/shop/ShopFixture.h"
#include "game/ui/TitleBar.h"

namespace {

using engine::Json;
using game::H_;
using game::W_;
using gametest::contains;

// The smith must stay first: smith() takes entry 0 of the crafter list.
const char* const SPECIALTIES[] = {"Blacksmithing", "Woodworking", "Armorsmithing", "Leatherworking",
                                   "Clothworking"};

class LearnScroll : public gametest::ShopFixture {
protected:
    // Five crafters, the smith's Sword skill at `swordLevel`.
    void hireFive(int swordLevel) {
        for (const char* s : SPECIALTIES) {
            // Ids count up from the list's size, so an empty list gives 1 to 5, each matching its
            // position plus one.
            auto c = std::make_shared<game::Crafter>(Json{{"name", std::string(s).substr(0, 4)},
                                                          {"id", int(app->world.crafterList.size()) + 1},
                                                          {"class", s}});
            c->setWorld(&app->world);
            app->world.crafterList.push_back(c);
        }
        smith().skills["Sword"].level = swordLevel;
    }
    game::Crafter& smith() { return *app->world.crafterList[0]; }
    // Icons lie seven to a row, 85 apart, with slot 4 in the centre. Slot 1 is at W_ / 2 - 255 and
    // slot 2 at W_ / 2 - 170; slot 8 has the x of slot 1 again.
    static float iconX(int slot) { return W_ / 2 + 85 * float((slot - 1) % 7 - 3); }
    // Holds for the first row only, so learnFromSlot reaches slots 1 to 7.
    static constexpr float ICON_Y = (H_ - 195) / 2 + 195 / 2 - 42;
    // From the shop front: the inventory, the stack in that slot, then "Learn".
    void learnFromSlot(int slot) {
        tapAt(0.5f * W_, 0.44f * H_);
        rt->advance(300);
        tapAt(iconX(slot), ICON_Y);
        harness->tapText("Learn");
        rt->advance(400);
    }
    // Five crafters who can learn, and a single Razor Saber in store.
    void openWithOneScroll() {
        openShop({}, [&] {
            hireFive(2);
            player().itemList = {std::make_shared<game::Scroll>("Razor Saber")};
            // With equipment and materials cleared, the scroll is the only item and sits in slot
            // 1.
            player().equipmentList.clear(), player().materialList.clear();
        });
    }
    int learnButtons() {
        int n = 0;
        // Matches the whole text, so the caption "Learn Recipe" is not counted as a button.
        for (const auto& t : harness->visibleTexts())
            n += t == "Learn";
        return n;
    }
};

TEST_F(LearnScroll, OnlyTheCrafterWithTheSkillReadsLearn) {
    struct Case {
        int swordLevel;
        bool learnable;
    };
    // Razor Saber needs Sword level 2: level 2 opens the list of crafters, while at level 1 the
    // tap on "Learn" leaves the inventory open.
    for (const Case& c : {Case{2, true}, Case{1, false}}) {
        SCOPED_TRACE(c.swordLevel);
        openShop({}, [&] {
            hireFive(c.swordLevel);
            player().itemList = {std::make_shared<game::Scroll>("Razor Saber")};
            player().equipmentList.clear(), player().materialList.clear();
        });
        learnFromSlot(1);
        EXPECT_EQ(harness->sceneName(), c.learnable ? "CrafterEasyLearnMenu" : "InventoryOverlay")
            << "the inventory's Learn follows canAnyoneLearn";
        if (c.learnable) {
            // Five crafters are hired but only the smith has the Sword skill, hence one button.
            EXPECT_EQ(learnButtons(), 1);
            EXPECT_TRUE(harness->isTextVisible("Learn Recipe"));
            EXPECT_FALSE(app->title->isGoldShown()) << "only the caption";
        }
        // Ends this pass's game so that the next openShop starts afresh; gtest calls TearDown once
        // more after the body.
        TearDown();
    }
}

TEST_F(LearnScroll, ConfirmingRemovesExactlyTheChosenCopy) {
    std::shared_ptr<game::Scroll> first, second;
    openShop({}, [&] {
        hireFive(2);
        first = std::make_shared<game::Scroll>("Razor Saber");
        second = std::make_shared<game::Scroll>("Razor Saber");
        // Two scrolls of the same name: only their pointers tell them apart, so the test keeps
        // both to see which one is removed.
        player().itemList = {first, second};
        player().equipmentList.clear(), player().materialList.clear();
        // A craft under way goes on.
        smith().hasCraft = true;
        smith().craftCompleteTime = now() + 600;
    });
    // Slot 2 holds the second copy. Choosing the first would not show a removal that goes by name
    // and takes the first match.
    learnFromSlot(2);
    ASSERT_EQ(harness->sceneName(), "CrafterEasyLearnMenu");
    harness->tapText("Learn");
    rt->advance(300);
    ASSERT_EQ(harness->sceneName(), "CrafterEasyLearnOverlay");
    EXPECT_TRUE(harness->isTextVisible("Learn Razor Saber recipe?"));
    harness->tapText("Confirm");
    rt->advance(400);
    EXPECT_EQ(harness->sceneName(), "MainMenu");
    ASSERT_EQ(player().itemList.size(), 1u);
    EXPECT_EQ(player().itemList[0], first) << "the copy chosen went, the other stays";
    EXPECT_TRUE(smith().isRecipeKnown("Sword", "Razor Saber"));
    EXPECT_TRUE(smith().hasCraft);
    EXPECT_TRUE(app->title->isGoldShown());
    // The other copy can no longer be learned.
    EXPECT_FALSE(player().canAnyoneLearn(*first).value_or(true));
    // A scroll no longer held teaches nothing.
    auto gone = std::make_shared<game::Scroll>("War Saber");
    // The scroll was never put in itemList, so learn refuses it and the smith's recipes stay as
    // they were.
    EXPECT_FALSE(game::CrafterEasyLearnOverlay::learn(smith(), gone));
    EXPECT_FALSE(smith().isRecipeKnown("Sword", "War Saber"));
}

TEST_F(LearnScroll, TheExitReturnsWithTheInventoryAndTheBackKeyWithout) {
    for (bool exit : {true, false}) {
        SCOPED_TRACE(exit ? "exit" : "back");
        openWithOneScroll();
        learnFromSlot(1);
        ASSERT_EQ(harness->sceneName(), "CrafterEasyLearnMenu");
        if (exit) {
            tapAt(0.07f * W_, 0.12f * H_);
        } else {
            harness->back();
        }
        rt->advance(600);
        EXPECT_EQ(harness->sceneName(), exit ? "InventoryOverlay" : "MainMenu");
        if (exit) {
            // The inventory is an overlay, so it is fetched from the overlay layer; it comes back
            // on page 1 with the "All" filter.
            auto* inv = dynamic_cast<game::InventoryOverlay*>(rt->core().scenes().overlay());
            ASSERT_NE(inv, nullptr);
            EXPECT_EQ(inv->page(), 1);
            EXPECT_EQ(inv->filter(), "All");
        }
        TearDown();
    }
}

TEST_F(LearnScroll, CancelBringsBackTheGoldAndTheBackdropDoesNot) {
    for (bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "Cancel" : "backdrop");
        openWithOneScroll();
        learnFromSlot(1);
        harness->tapText("Learn");
        rt->advance(300);
        ASSERT_EQ(harness->sceneName(), "CrafterEasyLearnOverlay");
        if (cancel) {
            harness->tapText("Cancel");
        } else {
            // Near the top edge, outside the confirmation's card, so the tap lands on the
            // backdrop.
            harness->tapPoint(0.5f * W_, 0.05f * H_);
        }
        rt->advance(300);
        EXPECT_EQ(harness->sceneName(), "CrafterEasyLearnMenu");
        // Both ways return to the list of crafters, but only "Cancel" shows the gold again; the
        // backdrop leaves the title bar as the list had it.
        EXPECT_EQ(app->title->isGoldShown(), cancel);
        // Neither way uses up the scroll.
        EXPECT_EQ(player().itemList.size(), 1u);
        TearDown();
    }
}

} // namespace
