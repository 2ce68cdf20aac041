/*
 * Exercises the shop front as a player meets it: sale slots that count down, taps and swipes told
 * apart by distance, the back key, the bounty board and the tutorial rows that take over the
 * screen. Other screens are mostly replaced by recording ones, so a test sees what was asked for,
 * and with which slot and customer, without running them. Time moves only through the virtual
 * clock, which makes countdowns and changes of screen exact. State set before the shop front is
 * shown goes into the prepare step of openShop, because tutorial rows are picked when the screen
 * comes on show.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/display/Core.h"
#include "engine/scene/SceneLibrary.h"
#include "game/adventure/Hero.h"
#include "game/screens/shop/ShopFixture.h"
#include "game/ui/TitleBar.h"

namespace {

using game::H_;
using game::W_;
using gametest::contains;

// The screens a swipe or the quest board leads to. Passed to openShop, they are replaced by
// recording screens whose creation fills `opened`.
const std::vector<std::string> NEIGHBOURS = {"HeroMenu", "CrafterMenu", "DailyQuestOverlay"};
// What opens over the shop front from a slot or the shopkeeper, recorded the same way.
const std::vector<std::string> SALE_OVERLAYS = {"CancelSaleOverlay", "CustomerOverlay", "InventoryOverlay"};

// Takes the first list by value, so the shared constants stay as they are.
std::vector<std::string> join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class ShopFront : public gametest::ShopFixture {
protected:
    // The start of the next device second, so a countdown read now shows what a player reads.
    void toSecondStart() {
        // At 12250 ms the remainder is 250, so the clock goes on 751 ms to 13001. The extra
        // millisecond puts it just inside the new second. Called at 13001, it moves exactly 1000
        // ms.
        const double ms = rt->virtualClock()->millis();
        rt->advance(1000 - std::fmod(ms, 1000) + 1);
    }
    std::vector<std::string> slotTexts(int n) {
        auto icon = shop().sellSlot(n);
        // An empty slot has no icon; an empty list lets the callers search the texts without a
        // null check.
        return icon ? gametest::visibleTexts(*icon) : std::vector<std::string>{};
    }
    // The change of screen under way: where the incoming view starts, and that it ends in time.
    struct Change {
        std::string scene;
        float side = 0; // +1: it comes from the right (slides left)
        bool doneBy200 = false;
    };
    // Call it straight after the swipe. One frame lets the change begin, and the sign of the
    // incoming view's x then tells its side: above 0 it enters from the right. The side stays 0 if
    // the target is not found or no change is running. The change must be over 200 ms after that
    // frame.
    Change watchChange(const std::string& target) {
        auto& scenes = rt->core().scenes();
        rt->advance(engine::Runtime::FRAME_MS);
        Change c;
        if (const engine::Scene* in = scenes.find(target); in && scenes.isTransitioning())
            c.side = in->view()->x > 0 ? 1.f : (in->view()->x < 0 ? -1.f : 0.f);
        rt->advance(200);
        c.doneBy200 = !scenes.isTransitioning();
        c.scene = harness->sceneName();
        return c;
    }
    game::ItemPtr herb(int amount = 5) { return std::make_shared<game::Consumable>("Tuvale Herb", amount); }
};

TEST_F(ShopFront, EachSlotShowsItsSaleAndATapOpensWhatItShows) {
    openShop({}, {}, SALE_OVERLAYS);
    // Starting at the top of a second leaves almost all of it for the reads and taps below, before
    // the countdowns drop by one.
    toSecondStart();
    // 4503 seconds are 75 minutes and 3 seconds, shown as "75:03": the minutes run past 60 and are
    // not turned into hours.
    putOnSale(2, herb(), 5, 4503, 4);
    // With 0 seconds left the sale still counts as running and shows "0:00". It is sold only once
    // the clock has passed that second.
    putOnSale(3, herb(), 5, 0, 6);
    redraw();

    // "Empty": the frame over its black shadow, and a tap opens nothing.
    EXPECT_EQ(shop().sellSlot(1), nullptr);
    EXPECT_EQ(gametest::picturesIn(*shop().saleLayer()).front(), "UI/Empty Frame.png");
    tapAt(slotX(1), SLOT_Y);
    EXPECT_TRUE(opened.empty());

    struct Case {
        int slot;
        std::string shows;
        std::string opens;
        std::optional<int> customer;
    };
    const Case cases[] = {{2, "75:03", "CancelSaleOverlay", {}}, {3, "0:00", "CancelSaleOverlay", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        EXPECT_TRUE(contains(slotTexts(c.slot), c.shows)) << testing::PrintToString(slotTexts(c.slot));
        EXPECT_FALSE(shop().sellSlot(c.slot)->exclaim->isVisible);
    }
    tapAt(slotX(2), SLOT_Y);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].name, "CancelSaleOverlay");
    EXPECT_EQ(opened[0].slotID, 2);
    // The overlay must go, or it would lie over slot 3 when that is tapped.
    app->sceneManager.closeOverlay();

    // The first frame of the next second: "Sold" with its mark, and the buyer's payment.
    toSecondStart();
    EXPECT_TRUE(contains(slotTexts(3), "Sold"));
    EXPECT_FALSE(contains(slotTexts(3), "0:00"));
    EXPECT_TRUE(shop().sellSlot(3)->exclaim->isVisible);
    EXPECT_TRUE(contains(slotTexts(2), "75:02")) << "the running sale goes on counting";
    tapAt(slotX(3), SLOT_Y);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1].name, "CustomerOverlay");
    EXPECT_EQ(opened[1].slotID, 3);
    EXPECT_EQ(opened[1].customerID, 6);
}

TEST_F(ShopFront, TheRefreshRunsUnderAnOverlayAndAddsNothing) {
    openShop({}, {}, SALE_OVERLAYS);
    putOnSale(1, herb(), 5, 3);
    redraw();
    game::openScreen("InventoryOverlay", {.kind = game::ScreenKind::Overlay});
    rt->advance(300);
    ASSERT_EQ(harness->sceneName(), "InventoryOverlay");
    // Counts everything below the sale layer at any depth, so an object added inside a slot's icon
    // shows up as well.
    const auto count = [this] {
        size_t n = 0;
        std::function<void(const engine::Group&)> walk = [&](const engine::Group& g) {
            for (const auto& child : g.children()) {
                ++n;
                if (auto* sub = dynamic_cast<const engine::Group*>(child.get())) walk(*sub);
            }
        };
        walk(*shop().saleLayer());
        return n;
    };
    const size_t before = count();
    // A refresh that added even one object per run would show after a hundred frames.
    rt->advance(100 * engine::Runtime::FRAME_MS);
    EXPECT_EQ(count(), before);
    rt->advance(3000);
    EXPECT_TRUE(contains(slotTexts(1), "Sold")) << "under the open inventory";
    // Turning to "Sold" must not add objects either; the slot changes the ones it already has.
    EXPECT_EQ(count(), before);
}

TEST_F(ShopFront, ATouchIsATapUntilItMovesFortyUnitsSideways) {
    openShop({}, {}, join(NEIGHBOURS, SALE_OVERLAYS));
    putOnSale(1, herb(), 5, 600);
    redraw();
    const float kx = 0.5f * W_, ky = 0.44f * H_, bx = 0.8f * W_, by = 0.4f * H_;
    struct Case {
        std::string name;
        float x, y, dx, dy;
        std::string opens; // "" nothing; the scene on show after
        std::string scene;
    };
    // For the shopkeeper and the slots only the sideways distance counts: 39 is a tap, 40 a swipe
    // to the neighbour on that side. The board adds both directions: 15 + 10 = 25 is still a tap,
    // 16 + 10 = 26 is not, and it is too short for a swipe.
    const Case cases[] = {
        {"shopkeeper, 39 sideways", kx, ky, 39, 0, "InventoryOverlay", "InventoryOverlay"},
        {"shopkeeper, 40 sideways and 40 to one side", kx, ky, -40, 0, "HeroMenu", "HeroMenu"},
        // Given up at 45 and ending 20 aside: no tap and no swipe.
        {"shopkeeper, 45 sideways, back to 20", kx, ky, 20, 0, "", "MainMenu"},
        {"a sale slot, 39 sideways", slotX(1), SLOT_Y, 39, 0, "CancelSaleOverlay", "CancelSaleOverlay"},
        {"a sale slot, 40 to the right", slotX(1), SLOT_Y, 40, 0, "CrafterMenu", "CrafterMenu"},
        {"board, moved 25", bx, by, 15, 10, "DailyQuestOverlay", "DailyQuestOverlay"},
        {"board, moved 26", bx, by, 16, 10, "", "MainMenu"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        harness->press(c.x, c.y);
        // The detour to 45 comes before the last move. It shows that a tap once given up does not
        // come back when the finger returns.
        if (c.name.find("back to 20") != std::string::npos) harness->move(c.x + 45, c.y);
        harness->move(c.x + c.dx, c.y + c.dy);
        harness->release(c.x + c.dx, c.y + c.dy);
        rt->advance(400);
        if (c.opens.empty()) {
            EXPECT_TRUE(opened.empty());
        } else {
            ASSERT_EQ(opened.size(), 1u);
            EXPECT_EQ(opened[0].name, c.opens);
        }
        EXPECT_EQ(harness->sceneName(), c.scene);
        // Back to the plain shop front for the next case: first any overlay is closed, then a
        // neighbour is left. Each case relies on starting from MainMenu.
        if (rt->core().scenes().overlay()) app->sceneManager.closeOverlay();
        if (harness->sceneName() != "MainMenu") game::openScreen("MainMenu");
        rt->advance(400);
        ASSERT_EQ(harness->sceneName(), "MainMenu");
    }
}

TEST_F(ShopFront, SwipesGoToTheNeighbourHubsWithTheSwipeSound) {
    openShop({}, {}, NEIGHBOURS);
    // Set up after the shop is open, and its lines are cleared once the sounds are loaded, so the
    // first line recorded belongs to the swipe.
    auto& sound = recordSounds();
    // The finger goes left, from 500 to 300, so the next screen follows it in from the right.
    harness->swipe(500, 150, 300, 150);
    const Change left = watchChange("HeroMenu");
    EXPECT_EQ(left.scene, "HeroMenu");
    EXPECT_EQ(left.side, 1.f) << "slideLeft";
    EXPECT_TRUE(left.doneBy200);
    ASSERT_GE(sound.lines().size(), 2u);
    EXPECT_EQ(sound.lines()[0], "stop channel=3");
    // Only the start of the line is compared; what follows the channel is left open.
    EXPECT_EQ(sound.lines()[1].rfind("play SFX/sfx_Swipe.wav channel=3", 0), 0u) << sound.lines()[1];

    game::openScreen("MainMenu");
    rt->advance(400);
    harness->swipe(300, 150, 500, 150);
    const Change right = watchChange("CrafterMenu");
    EXPECT_EQ(right.scene, "CrafterMenu");
    EXPECT_EQ(right.side, -1.f) << "slideRight";
    EXPECT_TRUE(right.doneBy200);
}

TEST_F(ShopFront, TheBackKeyAsksBeforeQuittingOnceRowFourteenIsSeen) {
    // Before row 14 nothing happens.
    openShop({14});
    harness->back();
    rt->advance(300);
    EXPECT_EQ(harness->sceneName(), "MainMenu");
    // Marked seen in the running game, with no new show of the screen: the back key looks at the
    // row when it is pressed.
    app->world.Game->tutorialViewed[14] = 1;

    // "Cancel" changes nothing; "Confirm" quits, though the shop front is the run's first screen.
    for (const char* answer : {"Cancel", "Confirm"}) {
        SCOPED_TRACE(answer);
        harness->back();
        rt->advance(300);
        ASSERT_EQ(harness->sceneName(), "ConfirmOverlay");
        EXPECT_TRUE(harness->isTextVisible(game::MainMenu::EXIT_QUESTION));
        harness->tapText(answer);
        rt->advance(300);
        EXPECT_EQ(rt->quitRequested(), std::string(answer) == "Confirm");
        if (!rt->quitRequested()) {
            EXPECT_EQ(harness->sceneName(), "MainMenu");
        }
    }
}

TEST_F(ShopFront, TheShopkeeperAndTheBoardComeWithTheirRows) {
    struct Case {
        std::vector<int> unseen;
        bool keeper, board;
    };
    for (const Case& c : {Case{{23}, true, false}, Case{{}, true, true}}) {
        SCOPED_TRACE(c.board);
        // The rows are unset in the prepare step because openShop takes its unseen rows as an
        // initializer list, which a vector cannot be turned into. It runs before the welcome is
        // left, so the shop front is first drawn with them unseen.
        openShop({}, [&] {
            for (int row : c.unseen)
                app->world.Game->tutorialViewed[static_cast<size_t>(row)] = 0;
        });
        const auto texts = gametest::visibleTexts(*shop().mainLayer());
        EXPECT_EQ(contains(texts, "Inventory"), c.keeper);
        EXPECT_EQ(contains(texts, "Quests"), c.board);
        // Without the board there is no notification object at all, not just a hidden one.
        EXPECT_EQ(bool(shop().dailyQuestNotification()), c.board);
        TearDown();
    }
    // A new game: no shopkeeper before row 1 (row 1 is on show).
    startGame();
    rt->advance(200);
    passWelcome();
    rt->advance(300);
    EXPECT_FALSE(contains(gametest::visibleTexts(*shop().mainLayer()), "Inventory"));
}

TEST_F(ShopFront, TheExclaimMarkShowsWhileABountyIsComplete) {
    openShop();
    struct Case {
        std::string name;
        bool complete;
        bool shown;
    };
    // Both conditions are needed: a bounty other than "Empty", and complete. The last case shows
    // that an empty entry marked complete brings up no mark.
    for (const Case& c : {Case{"Empty", false, false}, Case{"Reach Lv 3", false, false},
                          Case{"Reach Lv 3", true, true}, Case{"Empty", true, false}}) {
        SCOPED_TRACE(c.name + (c.complete ? " complete" : ""));
        // Every entry is cleared so that only entry 1 can decide the mark.
        for (auto& q : player().dailyQuestList)
            q.name = "Empty", q.isComplete = false;
        player().dailyQuestList[1].name = c.name;
        player().dailyQuestList[1].isComplete = c.complete;
        shop().checkDailyQuests();
        if (c.name == "Reach Lv 3" && !c.complete) player().dailyQuestList[1].isComplete = false;
        shop().checkDailyQuests();
        EXPECT_EQ(shop().dailyQuestNotification()->isVisible, c.shown);
    }
}

TEST_F(ShopFront, HidingEmptiesItsLayersAndStopsItsTimers) {
    openShop({}, {}, NEIGHBOURS);
    putOnSale(1, herb(), 5, 600);
    redraw();
    rt->advance(500);
    // What the game runs without the shop front: measured on a stand-in screen before.
    game::openScreen("HeroMenu", {.time = std::chrono::milliseconds(0)});
    rt->advance(300);
    ASSERT_EQ(harness->sceneName(), "HeroMenu");
    // The level to return to. After a second visit the counts must be the same again, so a timer
    // or transition left behind by either visit would show.
    const size_t timersAway = rt->core().timers().activeCount();
    const size_t transitionsAway = rt->core().transitions().activeCount();
    // The scene is still found while another is on show, so its layers can be looked at after
    // hiding.
    for (const auto& layer :
         {shop().mainLayer(), shop().saleLayer(), shop().swipeLayer(), shop().tutorialLayer()})
        EXPECT_EQ(layer->numChildren(), 0);
    EXPECT_GT(shop().backgroundLayer()->numChildren(), 0) << "the background and the lights stay";

    game::openScreen("MainMenu");
    // Lets the shop front come on show and its refresh start; otherwise the last comparison would
    // hold even if nothing had ever run.
    rt->advance(600);
    EXPECT_GT(rt->core().timers().activeCount(), timersAway) << "the refresh runs while shown";
    game::openScreen("HeroMenu", {.time = std::chrono::milliseconds(0)});
    rt->advance(300);
    EXPECT_EQ(rt->core().timers().activeCount(), timersAway);
    EXPECT_EQ(rt->core().transitions().activeCount(), transitionsAway);
}

TEST_F(ShopFront, ArrivingWithTheInventoryWantedOpensItOnceShown) {
    openShop({}, {}, SALE_OVERLAYS);
    game::openScreen("HeroMenu");
    rt->advance(300);
    // The wish for the inventory travels as an argument of this one opening. The overlay may come
    // only after the 200 ms slide, and exactly once.
    ASSERT_TRUE(game::openScreen(
        "MainMenu", {.effect = game::SceneEffect::SlideRight, .time = std::chrono::milliseconds(200)},
        game::MainMenu::Args{.openInventory = true}));
    rt->advance(400);
    EXPECT_EQ(harness->sceneName(), "InventoryOverlay");
    ASSERT_EQ(opened.size(), 1u);
    app->sceneManager.closeOverlay();
    game::openScreen("HeroMenu");
    rt->advance(300);
    // Opened without arguments, which shows that the earlier wish was not kept.
    game::openScreen("MainMenu");
    rt->advance(400);
    EXPECT_EQ(harness->sceneName(), "MainMenu") << "a plain return opens nothing";
}

// ---- Tutorial rows ----------------------------------------------------------------------------

class ShopTutorial : public ShopFront {
protected:
    // Each tap in the middle of the screen turns one page and lets 300 ms pass.
    void turnPages(int n) {
        for (int i = 0; i < n; ++i)
            tapAt(0.5f * W_, 0.5f * H_);
    }
    bool titleShown() { return app->globalGroup->isVisible; }
    // Clears the flag first, so the answer reflects only what `act` did and not an earlier change.
    bool dirtyAfter(const std::function<void()>& act) {
        app->world.Game->saveDirty = false;
        act();
        return app->world.Game->saveDirty;
    }
};

// Follows row 1 from the welcome to the swipe that ends it. Until then the title bar is hidden,
// and neither the back key nor a swipe to the right has an effect. The right swipe leads nowhere
// and does not mark the row; the left one marks it at once, before the change of screen has run.
TEST_F(ShopTutorial, RowOneSendsANewPlayerToTheHeroesWithASwipeLeft) {
    startGame();
    record(NEIGHBOURS);
    // With row 14 seen the back key would normally ask about quitting. Nothing happening below is
    // therefore the work of row 1.
    app->world.Game->tutorialViewed[14] = 1;
    rt->advance(200);
    passWelcome();
    rt->advance(300);
    ASSERT_EQ(shop().tutorialID(), 1);
    EXPECT_FALSE(titleShown());
    EXPECT_TRUE(harness->isTextVisible("Welcome to Brannock, friend!"));
    EXPECT_FALSE(contains(harness->visibleTexts(), "Inventory"));
    harness->back();
    rt->advance(300);
    EXPECT_EQ(harness->sceneName(), "MainMenu") << "back is disabled";
    turnPages(3);
    EXPECT_TRUE(harness->isTextVisible("Swipe your finger left to go and meet them."));
    rt->advance(300); // the hand starts after 250 ms
    harness->swipe(300, 150, 500, 150);
    rt->advance(400);
    EXPECT_EQ(harness->sceneName(), "MainMenu") << "a swipe to the right does nothing";
    EXPECT_FALSE(app->world.Game->tutorialSeen(1));
    // Recording starts just before the left swipe, so the loop below sees the sounds of that swipe
    // alone.
    auto& sound = recordSounds();
    bool dirty = dirtyAfter([&] { harness->swipe(500, 150, 300, 150); });
    EXPECT_TRUE(app->world.Game->tutorialSeen(1));
    EXPECT_FALSE(dirty) << "marking a row seen does not mark the game dirty";
    const Change c = watchChange("HeroMenu");
    EXPECT_EQ(c.scene, "HeroMenu");
    EXPECT_EQ(c.side, 1.f);
    EXPECT_TRUE(c.doneBy200);
    for (const auto& line : sound.lines())
        EXPECT_EQ(line.find("Swipe"), std::string::npos) << "no swipe sound: " << line;
    EXPECT_EQ(shop().tutorialLayer()->numChildren(), 0);
}

TEST_F(ShopTutorial, RowSixteenShowsItsHandAtEveryShowAndHoldsTheLaterRows) {
    openShop(
        {16, 24, 26, 33},
        [this] {
            // Both triggers are set, so rows 24 and 33 have what they wait for. Row 16 must still
            // come first.
            app->world.Game->addTutorialTrigger("Quest Board Intro");
            app->world.Game->addTutorialTrigger("Sell Tutorial");
        },
        join(NEIGHBOURS, SALE_OVERLAYS));
    // Two rounds, because showing row 16 does not mark it seen: leaving and returning brings the
    // same row and a new hand.
    for (int show = 1; show <= 2; ++show) {
        SCOPED_TRACE(show);
        ASSERT_EQ(shop().tutorialID(), 16);
        EXPECT_TRUE(titleShown()) << "no panel: the title bar stays";
        ASSERT_GT(shop().tutorialLayer()->numChildren(), 0);
        // The hand is the last child, on top of the layer. It is fetched in each round because the
        // layer is emptied when the screen is hidden.
        const auto hand = shop().tutorialLayer()->child(shop().tutorialLayer()->numChildren() - 1);
        // It sweeps from 0.9 W toward 0.8 W.
        const float first = hand->x;
        rt->advance(100);
        EXPECT_LT(hand->x, first);
        // Both readings must lie on the path, with one unit to spare for rounding at its ends.
        for (float x : {first, hand->x}) {
            EXPECT_LE(x, 0.9f * W_ + 1);
            EXPECT_GE(x, 0.8f * W_ - 1);
        }
        game::openScreen("HeroMenu");
        rt->advance(300);
        game::openScreen("MainMenu");
        rt->advance(300);
    }
    // Nothing blocked: the shopkeeper still opens the inventory.
    tapAt(0.5f * W_, 0.44f * H_);
    EXPECT_EQ(harness->sceneName(), "InventoryOverlay");
}

TEST_F(ShopTutorial, RowTwentyFourPutsTheFirstBountyOnTheBoard) {
    openShop(
        {24, 26, 33}, [this] { app->world.Game->addTutorialTrigger("Quest Board Intro"); }, NEIGHBOURS);
    ASSERT_EQ(shop().tutorialID(), 24);
    EXPECT_FALSE(titleShown());
    EXPECT_TRUE(harness->isTextVisible("Folk post bounties on the quest board,"));
    turnPages(1);
    // Turning the page is what puts the bounty on the board, in its first entry.
    EXPECT_EQ(player().dailyQuestList[0].name, "Reach Lv 3");
    EXPECT_FALSE(contains(harness->visibleTexts(), "Folk post bounties on the quest board,"));
    // Only the board copy answers.
    tapAt(0.5f * W_, 0.44f * H_);
    tapAt(slotX(1), SLOT_Y);
    EXPECT_TRUE(opened.empty());
    harness->back();
    rt->advance(300);
    EXPECT_EQ(harness->sceneName(), "MainMenu");
    tapAt(0.8f * W_, 0.4f * H_);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].name, "DailyQuestOverlay");
    EXPECT_TRUE(app->world.Game->tutorialSeen(24));
    app->sceneManager.closeOverlay();
    rt->advance(100);
    // Rows 24 and 14 are both seen by now, so the quit question would open if the row's hold on
    // the back key ended with the row.
    harness->back();
    rt->advance(300);
    EXPECT_EQ(harness->sceneName(), "MainMenu") << "back stays swallowed all show long";
}

TEST_F(ShopTutorial, RowTwentySixStartsOnTheShowAtWhichTheBountyIsDone) {
    openShop(
        {26, 33},
        [this] {
            auto hero = std::make_shared<game::Hero>();
            // Level 3 meets the bounty "Reach Lv 3". Since this is set up before the shop front is
            // first shown, that very show finds the bounty done and starts row 26.
            hero->level = 3;
            hero->heroID = 1;
            app->world.heroList.push_back(hero);
            player().dailyQuestList = {};
            player().addDailyQuest("Reach Lv 3");
        },
        NEIGHBOURS);
    ASSERT_EQ(shop().tutorialID(), 26);
    EXPECT_FALSE(titleShown());
    // The board copy carries the exclaim mark.
    const auto texts = gametest::visibleTexts(*shop().tutorialLayer());
    EXPECT_TRUE(contains(texts, "Quests"));
    bool exclaim = false;
    // Checks the picture and its visibility together, because a mark that is present but hidden
    // would not reach the player.
    for (const auto& child : shop().tutorialLayer()->children())
        if (auto img = std::dynamic_pointer_cast<engine::ImageObject>(child))
            exclaim = exclaim || (img->path() == "UI/Exclaim.png" && img->isVisible);
    EXPECT_TRUE(exclaim);
    tapAt(0.8f * W_, 0.4f * H_);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].name, "DailyQuestOverlay");
    EXPECT_TRUE(app->world.Game->tutorialSeen(26));
    // The tap on the board does two things: it marks row 26 seen and leaves this trigger behind.
    EXPECT_TRUE(app->world.Game->doesTriggerExist("Free Hero 1"));
}

TEST_F(ShopTutorial, RowThirtyThreeSendsThePlayerToSell) {
    openShop(
        {33, 34}, [this] { app->world.Game->addTutorialTrigger("Sell Tutorial"); },
        join(NEIGHBOURS, SALE_OVERLAYS));
    ASSERT_EQ(shop().tutorialID(), 33);
    EXPECT_TRUE(harness->isTextVisible("Our purse is getting light, friend."));
    // Two taps lead to the last page of words. The third removes them and leaves the shopkeeper to
    // be tapped.
    turnPages(2);
    EXPECT_TRUE(harness->isTextVisible("sends them off. Tap me for the inventory."));
    turnPages(1);
    EXPECT_FALSE(harness->isTextVisible("sends them off. Tap me for the inventory."))
        << "no words under the guided shopkeeper";
    // The posterized shopkeeper over the panel.
    bool posterized = false;
    // The picture alone is not enough; the posterize effect and its parameter 9 must be on the
    // copy in the tutorial layer.
    for (const auto& child : shop().tutorialLayer()->children())
        if (auto img = std::dynamic_pointer_cast<engine::ImageObject>(child))
            posterized =
                posterized || (img->path() == "UI/brannock_white.png" &&
                               img->effect == engine::FillEffect::Posterize && img->effectParam == 9);
    EXPECT_TRUE(posterized);
    tapAt(slotX(1), SLOT_Y);
    EXPECT_TRUE(opened.empty());
    // This tap ends the row: it opens the inventory, marks row 33 seen, sets the "Sell Item"
    // trigger and brings the title bar back.
    tapAt(0.5f * W_, 0.44f * H_);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].name, "InventoryOverlay");
    EXPECT_TRUE(app->world.Game->tutorialSeen(33));
    EXPECT_TRUE(app->world.Game->doesTriggerExist("Sell Item"));
    EXPECT_TRUE(titleShown());
}

} // namespace
