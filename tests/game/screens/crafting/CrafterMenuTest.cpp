/*
 * Tests the crafters' hub: its slots, the live state of crafts, the ways out of it, hiring, and
 * the tutorial rows that run over it. Most tests set heroes, crafters and tutorial flags in the
 * model first and open the hub afterwards, because the slots and the tutorial row are settled when
 * it is shown. The state of a craft is different: it must follow the clock on an open hub.
 * Crafters live in a list indexed by id - 1, in which a missing crafter leaves a gap, and such a
 * gap is a Hire slot.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/display/ImageObject.h"
#include "game/economy/Recipe.h"
#include "game/navigation/ScreenArgs.h"
#include "game/screens/crafting/CraftFinishOverlay.h"
#include "game/screens/crafting/CrafterMenu.h"
#include "game/screens/crafting/CrafterStatsMenu.h"
#include "game/screens/crafting/CraftingFixture.h"
#include "game/screens/crafting/CraftingMenu.h"
#include "game/screens/crafting/NewCrafterOverlay.h"
#include "game/ui/CrafterStatus.h"

namespace {

using game::CrafterMenu;
using State = game::CrafterStatus::State;

class CrafterMenuTest : public gametest::CraftingFixture {
protected:
    // Counts exact matches among the visible texts, so longer texts that contain the word do not
    // add to it.
    int hireCount() {
        const auto texts = harness->visibleTexts();
        return int(std::count(texts.begin(), texts.end(), "Hire"));
    }
    // A craft of the crafter that ends `seconds` from now.
    void startCraft(const std::shared_ptr<game::Crafter>& c, double seconds) {
        // Only the recipe's cost is used. The craft starts directly on the crafter, past every
        // crafting screen, so the hub gets no notice from a screen and has to see the change
        // itself.
        game::Recipe recipe("Sword", 1);
        game::CraftSpec spec;
        spec.name = "Sword";
        spec.subType = "Sword";
        spec.itemType = "Weapon";
        spec.level = 1;
        spec.cost = recipe.cost;
        spec.time = seconds;
        spec.isNew = true;
        c->startCraft(spec);
    }
};

// Hero 2 at level 2 opens the second slot, and hero 3 at level 2 opens all five, even while hero 2
// is still at 1. A slot without its crafter offers a hire wherever it stands: with crafters 1, 3,
// 4 and 5 present, it is slot 2.
TEST_F(CrafterMenuTest, SlotsFollowHeroesTwoAndThreeAndHoldsAreHireSlots) {
    struct Case {
        const char* what;
        int hero2, hero3; // levels, 0 for none
        std::vector<int> crafters;
        int slots;
        std::vector<int> hireSlots;
    };
    const std::vector<Case> cases = {
        {"new game", 0, 0, {}, 1, {1}},
        {"hero 2 at 2", 2, 0, {1}, 2, {2}},
        {"hero 2 below 2", 1, 0, {1}, 1, {}},
        {"hero 3 at 2, all five", 2, 2, {1, 2, 3, 4, 5}, 5, {}},
        {"hero 3 at 2 before hero 2", 1, 2, {1, 2, 3, 4, 5}, 5, {}},
        {"crafter 2 missing", 2, 2, {1, 3, 4, 5}, 5, {2}},
    };
    const char* specialties[] = {"Blacksmithing", "Woodworking", "Armorsmithing", "Leatherworking",
                                 "Clothworking"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Keeps hero 1 and drops the heroes of the previous case, whose levels would otherwise go
        // on opening slots.
        app->world.heroList.resize(1);
        app->world.crafterList.clear();
        if (c.hero2) hero(2, "Shaman", c.hero2);
        if (c.hero3) hero(3, "Cleric", c.hero3);
        for (int id : c.crafters)
            crafter(id, specialties[id - 1]);
        player().gold = 0; // every price is 0, so every Hire slot stays live
        open("CrafterMenu");
        auto* hub = current<CrafterMenu>();
        ASSERT_NE(hub, nullptr);
        EXPECT_EQ(hub->crafterNum(), c.slots);
        EXPECT_EQ(hireCount(), int(c.hireSlots.size()));
        for (int k = 1; k <= c.slots; ++k) {
            const bool hire = std::find(c.hireSlots.begin(), c.hireSlots.end(), k) != c.hireSlots.end();
            // A Hire slot has no status widget, so a null pointer is what marks it. Slots count
            // from 1 here.
            EXPECT_EQ(hub->statusOf(k) == nullptr, hire) << "slot " << k;
            if (!hire) {
                EXPECT_EQ(hub->statusOf(k)->state(), State::Ready) << "slot " << k << " refreshed";
            }
        }
        if (!c.hireSlots.empty()) {
            EXPECT_TRUE(seesText("0"));
            // The number of slots goes along with the slot itself, since the positions depend on
            // how many share the screen.
            tapSlot(c.slots, c.hireSlots.front());
            EXPECT_EQ(scene(), "NewCrafterOverlay");
            // The wait lets the overlay and the hub go before the next case clears the lists.
            game::openScreen("MainMenu");
            rt->advance(400);
        }
    }
}

// A Hire slot between crafters stands level with their frames, its button with theirs.
TEST_F(CrafterMenuTest, AHireSlotStandsLevelWithThePortraits) {
    // Both heroes at level 2 give five slots. Crafters 1 and 3 leave Hire slots at 2, 4 and 5, so
    // the two kinds stand between each other.
    hero(2, "Shaman", 2);
    hero(3, "Cleric", 2);
    for (int id : {1, 3})
        crafter(id, id == 1 ? "Blacksmithing" : "Armorsmithing");
    open("CrafterMenu");
    std::vector<float> tops, buttons;
    for (const auto& image : gametest::visibleOfKind<engine::ImageObject>(rt->core().stage())) {
        const std::string& path = image->path();
        // Portraits are told by the ending of their image path and Hire slots by their one frame
        // image. Two portraits and three hire frames make the five tops expected below.
        if (path == CrafterMenu::HIRE_FRAME || path.ends_with("_Framed.png"))
            tops.push_back(image->contentBounds().yMin);
        // Idle crafters and Hire slots share this button image, which again gives five.
        if (path == game::JobStatusWidget::READY_IMAGE) buttons.push_back(image->contentBounds().yMin);
    }
    ASSERT_EQ(tops.size(), 5u);
    ASSERT_EQ(buttons.size(), 5u);
    // Each row is measured against its own first entry; frames and buttons are not compared with
    // each other.
    for (const auto& row : {tops, buttons})
        for (float y : row)
            EXPECT_NEAR(y, row.front(), 0.01f);
}
// The hub is never reopened between the start of a craft and its end, so each state read here
// comes from the hub's own update on a frame.
TEST_F(CrafterMenuTest, ACraftEndingShowsDoneOnTheNextFrameEvenUnderAnOverlay) {
    auto c = crafter(1, "Blacksmithing");
    open("CrafterMenu");
    auto* hub = current<CrafterMenu>();
    ASSERT_NE(hub, nullptr);
    startCraft(c, 10);
    frame();
    EXPECT_EQ(hub->statusOf(1)->state(), State::Crafting);
    // The very second it ends it still counts.
    rt->skipDeviceSeconds(c->craftCompleteTime - now());
    frame();
    EXPECT_EQ(hub->statusOf(1)->state(), State::Crafting);
    rt->skipDeviceSeconds(1);
    frame();
    EXPECT_EQ(hub->statusOf(1)->state(), State::Done);
    EXPECT_TRUE(seesText("Done"));

    // Under an overlay too.
    auto c2 = crafter(2, "Woodworking");
    hero(2, "Shaman", 2);
    open("CrafterMenu");
    // Fetched again after the reopening, which also gives crafter 2 its slot now that hero 2 is at
    // level 2.
    hub = current<CrafterMenu>();
    startCraft(c2, 5);
    frame();
    open("NewCrafterOverlay", {.kind = game::ScreenKind::Overlay});
    // Six seconds pass a craft of five, while the overlay is on top and the hub is no longer the
    // front screen.
    rt->skipDeviceSeconds(6);
    frame();
    EXPECT_EQ(hub->statusOf(2)->state(), State::Done);
}

// The right swipe is tried twice with only row 21 changed in between, so the flag alone accounts
// for the different outcome.
TEST_F(CrafterMenuTest, SwipesLeadToTheShopFrontAndToTheWorkersOnlyAfterRow21) {
    crafter(1, "Blacksmithing");
    open("CrafterMenu");
    // The finger moving right wants the screen to the left: the workers, not before row 21.
    game().tutorialViewed[21] = 0;
    harness->swipe(200, 200, 400, 200);
    rt->advance(400);
    EXPECT_EQ(scene(), "CrafterMenu");
    game().tutorialViewed[21] = 1;
    harness->swipe(200, 200, 400, 200);
    rt->advance(400);
    EXPECT_EQ(scene(), "WorkerMenu");
    open("CrafterMenu");
    harness->swipe(400, 200, 200, 200);
    rt->advance(400);
    EXPECT_EQ(scene(), "MainMenu");
}

TEST_F(CrafterMenuTest, APortraitTapZoomsThenOpensTheDetailsAndADragOpensNothing) {
    crafter(1, "Blacksmithing");
    hero(2, "Shaman", 2);
    crafter(2, "Woodworking");
    open("CrafterMenu");
    // A point on the portrait of slot 2 of 2, a little left of the slot's own x.
    const float x = game::uiData.xLoc(2, 2) - 0.07f * game::W_, y = 0.4f * game::H_;
    // Dragged 40 units sideways: no tap (and, before row 21, no swipe to the workers either).
    game().tutorialViewed[21] = 0;
    harness->press(x, y);
    harness->move(x + 40, y);
    harness->release(x + 40, y);
    rt->advance(400);
    EXPECT_EQ(scene(), "CrafterMenu");
    // The same drag the other way turns into the swipe to the shop front.
    harness->press(x, y);
    harness->move(x - 40, y);
    harness->release(x - 40, y);
    rt->advance(400);
    EXPECT_EQ(scene(), "MainMenu");
    open("CrafterMenu");
    // A press without movement. At 100 the hub must still be there because the zoom is running;
    // the details come within the next 400.
    harness->press(x, y);
    harness->release(x, y);
    rt->advance(100);
    EXPECT_EQ(scene(), "CrafterMenu") << "the zoom runs first";
    rt->advance(400);
    EXPECT_EQ(scene(), "CrafterStatsMenu");
    EXPECT_TRUE(seesText("Woodworking Lv 1"));
    // Back: the hub at rest, its title bar shown.
    harness->back();
    rt->advance(400);
    EXPECT_EQ(scene(), "CrafterMenu");
    // Opening the details zoomed this view. If the return left its alpha, scale or position
    // changed, the hub would come back faded or out of place.
    auto& view = *rt->core().scenes().current()->view();
    EXPECT_FLOAT_EQ(view.alpha, 1);
    EXPECT_FLOAT_EQ(view.xScale, 1);
    EXPECT_FLOAT_EQ(view.x, 0);
    EXPECT_TRUE(app->globalGroup->isVisible);
}

// The first crafter's specialty depends on hero 1's class: Blacksmithing for Marauder, Stalker and
// Cleric, Woodworking for Shaman and Dark Knight. Crafter 2 gets whichever of the two crafter 1
// does not have. The last case has a gap at 2 below three higher ids, and the gap is filled first.
TEST_F(CrafterMenuTest, HiringGivesTheSpecialtyOfTheLowestFreeId) {
    struct Case {
        const char* heroClass;
        std::vector<std::pair<int, const char*>> before;
        int id;
        const char* specialty;
    };
    const std::vector<Case> cases = {
        {"Marauder", {}, 1, "Blacksmithing"},
        {"Stalker", {}, 1, "Blacksmithing"},
        {"Cleric", {}, 1, "Blacksmithing"},
        {"Shaman", {}, 1, "Woodworking"},
        {"Dark Knight", {}, 1, "Woodworking"},
        {"Marauder", {{1, "Blacksmithing"}}, 2, "Woodworking"},
        {"Marauder", {{1, "Woodworking"}}, 2, "Blacksmithing"},
        {"Shaman",
         {{1, "Blacksmithing"}, {3, "Armorsmithing"}, {4, "Leatherworking"}, {5, "Clothworking"}},
         2,
         "Woodworking"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.heroClass) + " -> " + c.specialty);
        app->world.crafterList.clear();
        app->world.heroList.resize(1);
        // Hero 1 carries the class under test, while heroes 2 and 3 at level 2 open all five
        // slots, so every case has a slot left to hire in.
        hero(1, c.heroClass, 16);
        hero(2, "Shaman", 2);
        hero(3, "Cleric", 2);
        for (const auto& [id, spec] : c.before)
            crafter(id, spec);
        open("CrafterMenu");
        tap("Hire");
        ASSERT_EQ(scene(), "NewCrafterOverlay");
        tap("Confirm");
        EXPECT_EQ(scene(), "CrafterMenu");
        const auto& list = app->world.crafterList;
        // The list can hold null entries for missing ids, so its length alone proves nothing; the
        // entry at id - 1 is checked as well.
        ASSERT_GE(list.size(), size_t(c.id));
        ASSERT_TRUE(list[size_t(c.id - 1)]);
        EXPECT_EQ(list[size_t(c.id - 1)]->className, c.specialty);
        EXPECT_EQ(list[size_t(c.id - 1)]->id.value_or(0), c.id);
        EXPECT_NE(current<CrafterMenu>()->statusOf(c.id), nullptr) << "the hub redrew with it";
    }
}

TEST_F(CrafterMenuTest, ConfirmTappedAgainBeforeTheHubReturnsHiresOnce) {
    app->world.crafterList.clear();
    app->world.heroList.resize(1);
    hero(1, "Marauder", 16);
    hero(2, "Shaman", 16);
    hero(3, "Cleric", 16);
    open("CrafterMenu");
    // Confirm within the overlay's fade-in, while the hub's return is refused, and again.
    ASSERT_EQ(harness->tapText("Hire"), "");
    // Short enough that the overlay is still fading in when the taps arrive.
    rt->advance(60);
    EXPECT_EQ(tapTextTimes("Confirm", 3), "");
    rt->advance(400);
    const auto& list = app->world.crafterList;
    // Counts the crafters that exist and not the entries, because the list may contain gaps.
    EXPECT_EQ(std::count_if(list.begin(), list.end(), [](const auto& c) { return c != nullptr; }), 1);
}

// ---- Tutorial rows ----

class CrafterTutorialTest : public gametest::CraftingFixture {
protected:
    // Both ends are included. A row at 0 is unseen and may show again on the hub's next opening.
    void unsee(int from, int to) {
        for (int r = from; r <= to; ++r)
            game().tutorialViewed[size_t(r)] = 0;
    }
    // Each tap lands on the same point in the upper middle of the screen and turns one page.
    void turnPages(int n) {
        for (int i = 0; i < n; ++i)
            tapAt(0.5f * game::W_, 0.2f * game::H_);
    }
};

// The first hire cannot be escaped: until "Confirm", the cancel button, the backdrop and the back
// key all leave the overlay open. The row counts as seen from the tap on "Hire", before anyone is
// hired, and row 11 takes over once the hub returns.
TEST_F(CrafterTutorialTest, Row10GuidesTheFirstHireWithCancelAndBackdropInert) {
    unsee(10, 35);
    open("CrafterMenu");
    // The pointer is taken again after the hire, since the hub is redrawn with the new crafter.
    auto* hub = current<CrafterMenu>();
    ASSERT_EQ(hub->tutorialID(), 10);
    EXPECT_TRUE(hub->disableBackBtn);
    EXPECT_FALSE(app->globalGroup->isVisible);
    // Before the trigger page the slot's own Hire is covered by the panel.
    tapSlot(1, 1);
    EXPECT_EQ(scene(), "CrafterMenu");
    turnPages(1);
    tap("Hire");
    EXPECT_TRUE(game().tutorialSeen(10));
    ASSERT_EQ(scene(), "NewCrafterOverlay");
    tap("Cancel");
    tapAt(20, 20);
    harness->back();
    rt->advance(300);
    EXPECT_EQ(scene(), "NewCrafterOverlay");
    tap("Confirm");
    EXPECT_EQ(scene(), "CrafterMenu");
    ASSERT_EQ(app->world.crafterList.size(), 1u);
    // Row 11 follows on the redrawn hub.
    hub = current<CrafterMenu>();
    EXPECT_EQ(hub->tutorialID(), 11);
    turnPages(1);
    tap("Craft");
    EXPECT_TRUE(game().tutorialSeen(11));
    EXPECT_EQ(scene(), "CraftingMenu");
}

TEST_F(CrafterTutorialTest, Row28WaitsForRow15AndItsCancelHiresNoOne) {
    hero(2, "Shaman", 2);
    crafter(1, "Blacksmithing");
    unsee(15, 15);
    unsee(28, 28);
    // Row 28 needs its trigger as well as being unseen. With both given, row 15 still goes first
    // as long as it is unseen.
    game().addTutorialTrigger("2nd Crafter");
    open("CrafterMenu");
    EXPECT_EQ(current<CrafterMenu>()->tutorialID(), 15);
    // The flag alone does not change the row on an open hub. Leaving for the main menu and coming
    // back makes it choose again.
    game().tutorialViewed[15] = 1;
    open("MainMenu");
    open("CrafterMenu");
    ASSERT_EQ(current<CrafterMenu>()->tutorialID(), 28);
    turnPages(1);
    // The guide button stands over slot 2's own Hire.
    tapSlot(2, 2);
    EXPECT_TRUE(game().tutorialSeen(28));
    ASSERT_EQ(scene(), "NewCrafterOverlay");
    // Unlike in the first hire, "Cancel" works here. The row stays seen all the same, so it will
    // not guide the player a second time.
    tap("Cancel");
    EXPECT_EQ(scene(), "CrafterMenu");
    EXPECT_EQ(app->world.crafterList.size(), 1u);
    EXPECT_TRUE(game().tutorialSeen(28));
    // The slot's own Hire then hires crafter 2.
    open("MainMenu");
    open("CrafterMenu");
    tapSlot(2, 2);
    tap("Confirm");
    ASSERT_EQ(app->world.crafterList.size(), 2u);
    // Crafter 1 has Blacksmithing, so the second gets the other of the first two specialties.
    EXPECT_EQ(app->world.crafterList[1]->className, "Woodworking");
}

TEST_F(CrafterTutorialTest, Row30AtPage2BringsTheTitleBarBack) {
    hero(2, "Shaman", 2);
    hero(3, "Cleric", 2);
    crafter(1, "Blacksmithing");
    crafter(2, "Woodworking");
    unsee(30, 30);
    game().tutorialViewed[30] = 0;
    // This check does more than raise the row: with hero 3 at level 2 it also adds the missing
    // crafters to the list, before the hub opens.
    game().checkTutorialTriggers();
    ASSERT_EQ(app->world.crafterList.size(), 5u) << "the model hired crafters 3 to 5";
    open("CrafterMenu");
    ASSERT_EQ(current<CrafterMenu>()->tutorialID(), 30);
    EXPECT_FALSE(app->globalGroup->isVisible);
    turnPages(1);
    EXPECT_TRUE(game().tutorialSeen(30));
    EXPECT_TRUE(app->globalGroup->isVisible);
    // No further row follows, so the hub is left without a tutorial and with its title bar.
    EXPECT_EQ(current<CrafterMenu>()->tutorialID(), std::nullopt);
}

TEST_F(CrafterTutorialTest, Row14GoesOnAsRow15WhoseHandSwallowsTheBackKeyButNotTheSwipe) {
    crafter(1, "Blacksmithing");
    unsee(14, 35);
    open("CrafterMenu");
    ASSERT_EQ(current<CrafterMenu>()->tutorialID(), 14);
    // The second page turn ends row 14, and row 15 starts without the hub being opened again. Its
    // hand leaves the title bar visible.
    turnPages(2);
    EXPECT_TRUE(game().tutorialSeen(14));
    EXPECT_EQ(current<CrafterMenu>()->tutorialID(), 15) << "in the same showing";
    EXPECT_TRUE(app->globalGroup->isVisible);
    harness->back();
    rt->advance(400);
    EXPECT_EQ(scene(), "CrafterMenu");
    // The swipe leaves the hub but does not mark row 15 as seen, which is why the hand is back on
    // the next opening.
    harness->swipe(400, 200, 200, 200);
    rt->advance(400);
    EXPECT_EQ(scene(), "MainMenu");
    // The hand comes back on every showing until row 15 is seen.
    open("CrafterMenu");
    EXPECT_EQ(current<CrafterMenu>()->tutorialID(), 15);
}

} // namespace
