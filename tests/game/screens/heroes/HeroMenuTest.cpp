// The hero hall: slots, hiring slots, status widgets, swipes, the zoom and tutorial rows 2, 17, 29, 31.
#include <gtest/gtest.h>

#include "game/screens/ConfirmOverlay.h"
#include "game/screens/heroes/HeroHallFixture.h"
#include "game/screens/heroes/HeroMenu.h"
#include "game/screens/heroes/HeroStatsMenu.h"
#include "game/ui/SideTabs.h"

namespace {

using game::HeroMenu;

// Drives the hero hall through a started game: each screen test prepares heroes, gold and tutorial
// rows, opens the hall, sends taps, drags or the back key through the harness, and checks the
// scene, the visible texts and the game state. An exit to a real screen shows in the harness's
// scene name, while one to a recorded neighbour also adds an entry with its arguments to `opened`.
// The roster, tutorial rows and triggers are set before the hall opens, so tests that change them
// between rounds leave for MainMenu and open the hall again.
class HeroMenuTest : public gametest::HeroHallFixture {
protected:
    // Looked up anew on each call and valid only while the scene library holds the hall, so call
    // it after openRoster.
    HeroMenu& roster() { return *dynamic_cast<HeroMenu*>(rt->core().scenes().find("HeroMenu")); }
    void openRoster() { open("HeroMenu"); }
    // A drag from (x, y) by dx, in steps.
    void drag(float x, float y, float dx) {
        // Eight equal moves at a constant y, so a dx of 120 goes in steps of 15 and the drag is
        // purely sideways. The 400 ms after the release let a scene change finish.
        harness->press(x, y);
        for (int i = 1; i <= 8; ++i)
            harness->move(x + dx * float(i) / 8, y);
        harness->release(x + dx, y);
        rt->advance(400);
    }
    // A missing text is reported with EXPECT, since ASSERT cannot be used in a function that
    // returns a value; the caller then goes on with (0, 0).
    std::pair<float, float> middleOf(const std::string& text) {
        auto obj = harness->findText(text);
        EXPECT_TRUE(obj) << text;
        if (!obj) return {0, 0};
        auto b = obj->contentBounds();
        return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    }
    void unsee(std::initializer_list<int> rows) {
        for (int r : rows)
            world().Game->tutorialViewed[r] = 0;
    }
};

// The levels lie on both sides of each step: 9 still gives three slots and 10 gives four. No level
// at all still leaves one slot.
TEST_F(HeroMenuTest, SlotsFollowHeroOnesLevel) {
    const std::vector<std::pair<std::optional<int>, int>> cases = {
        {std::nullopt, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {9, 3}, {10, 4}, {14, 4}, {15, 5}};
    for (const auto& [level, slots] : cases)
        EXPECT_EQ(HeroMenu::slotCount(level), slots) << level.value_or(0);
}

TEST_F(HeroMenuTest, HireSlotsShowTheNextPriceAndGreyWhenUnaffordable) {
    struct Case {
        int heroes;
        int64_t gold;
        std::optional<std::string> price; // none: no hire slot
        bool enabled;
    };
    // The price follows the number of heroes, and gold only decides whether the slot reacts: with
    // three heroes 4999 is one short of 5000 and exactly 5000 is enough. The first hero costs 0,
    // so it can be hired with no gold.
    const std::vector<Case> cases = {{0, 0, "0", true},
                                     {3, 4999, "5000", false},
                                     {3, 5000, "5000", true},
                                     {4, 20000, "15000", true},
                                     {5, 99999, std::nullopt, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heroes);
        world().heroList.clear();
        // Level 15 on the first hero opens all five slots, so the number of hire slots depends
        // only on how many heroes there are.
        for (int i = 0; i < c.heroes; ++i)
            addHero("Marauder", i == 0 ? 15 : 1);
        player().gold = c.gold;
        openRoster();
        shot("roster-" + std::to_string(c.heroes) + "-" + std::to_string(c.gold));
        if (!c.price) {
            EXPECT_FALSE(sees("Hire"));
        } else {
            const auto texts = harness->visibleTexts();
            // Every free slot repeats the same price: three heroes leave 5 - 3 = 2 of them. An
            // empty roster has no hero one to raise the count, so it shows one slot.
            EXPECT_EQ(std::count(texts.begin(), texts.end(), *c.price), c.heroes == 0 ? 1 : 5 - c.heroes);
            // Greyed slots are tapped too; with too little gold the hall must stay.
            tap("Hire");
            EXPECT_EQ(harness->sceneName(), c.enabled ? "NewHeroMenu" : "HeroMenu");
        }
        open("MainMenu");
    }
}

TEST_F(HeroMenuTest, TrainWithThreeHeroesReadyBelow) {
    // Hero one is level 5, which gives three slots, room for the third hero added later.
    addHero("Marauder", 5, "Ada");
    addHero("Cleric", 1, "Bo");
    openRoster();
    const auto texts = harness->visibleTexts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Ready"), 2);
    tap("Ready");
    EXPECT_EQ(harness->sceneName(), "HeroMenu");
    open("MainMenu");
    addHero("Shaman", 1, "Cy");
    openRoster();
    ASSERT_TRUE(sees("Train"));
    tap("Train");
    // `opened` is not cleared between the two visits, so a size of one also proves that the
    // earlier tap on "Ready" opened no recorded neighbour.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].name, "QuestMenu");
    ASSERT_TRUE(opened[0].quest);
    EXPECT_TRUE(opened[0].quest->isTraining);
    EXPECT_GE(opened[0].quest->heroID, 1);
}

// Countdowns read whole minutes, not hours: the longest ground's two hours start at "120:00", and
// that text stays within its hero's frame in a full row.
TEST_F(HeroMenuTest, ATwoHourCountdownReadsInMinutesWithinItsFrame) {
    for (int n = 1; n <= 5; ++n)
        addHero("Marauder", 24, "Hero" + std::to_string(n));
    // Only the first and last of the five train, so the countdowns stand at the two ends of the
    // row, where the screen edge can be the tighter limit.
    for (int n : {1, 5})
        gametest::train(*world().heroList[std::size_t(n - 1)], now() + 2 * 3600);
    openRoster();
    shot("roster-two-hour-countdowns");
    int counting = 0;
    for (const auto& status : gametest::visibleOfKind<game::HeroStatus>(rt->core().stage())) {
        // Heroes that are not training have no visible countdown and are skipped; the count below
        // makes sure that the two trainings were really checked.
        if (!gametest::shown(status->timeText)) continue;
        ++counting;
        EXPECT_EQ(status->timeText->text(), "120:00");
        const auto time = status->timeText->contentBounds();
        const auto frame = status->parent()->contentBounds();
        EXPECT_GE(time.xMin, std::max(frame.xMin, 0.0f));
        EXPECT_LE(time.xMax, std::min(frame.xMax, game::W_));
    }
    EXPECT_EQ(counting, 2);
    // 40 minutes in milliseconds, leaving 120 - 40 = 80 minutes.
    rt->advance(40 * 60 * 1000);
    EXPECT_TRUE(sees("80:00"));
}

TEST_F(HeroMenuTest, ATrainingEndingWhileShownShowsDoneWithinAFrame) {
    auto hero = addHero("Marauder", 5, "Ada");
    gametest::train(*hero, now() + 2);
    openRoster();
    EXPECT_FALSE(sees("Done"));
    // Under an overlay too: the refresh keeps running.
    open("ConfirmOverlay", game::ConfirmOverlay::Args{"Sure?", [] {}}, game::ScreenKind::Overlay);
    // Opening the hall and the overlay took 400 ms each, so 2100 more brings the clock to 2900 ms,
    // past the training's end at 2 seconds.
    rt->advance(2100);
    rt->advance(engine::Runtime::FRAME_MS);
    EXPECT_EQ(harness->sceneName(), "ConfirmOverlay");
    EXPECT_TRUE(sees("Done"));
    shot("roster-done-under-overlay");
    app->sceneManager.closeOverlay();
    rt->advance(100);
    tap("Done");
    EXPECT_EQ(harness->sceneName(), "TrainingFinishOverlay");
}

TEST_F(HeroMenuTest, SwipesLeadToTheShopFrontAndTheQuests) {
    addHero();
    openRoster();
    drag(200, 200, 120); // the finger goes right
    EXPECT_EQ(harness->sceneName(), "MainMenu");
    openRoster();
    drag(400, 200, -120);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.back().name, "QuestMenu");
    ASSERT_TRUE(opened.back().quest);
    EXPECT_FALSE(opened.back().quest->isTraining);
    openRoster();
    // A list that is set but empty is enough to turn the same swipe to the reward screen.
    player().tempQuestRewards = std::vector<game::ItemPtr>{};
    drag(400, 200, -120);
    EXPECT_EQ(opened.back().name, "QuestTempRewardMenu");
}

TEST_F(HeroMenuTest, APortraitTapZoomsThenOpensTheSheetAndADragIsASwipe) {
    addHero("Marauder", 1, "Ada");
    openRoster();
    // The name's middle is the anchor, and 60 units above it lies the portrait. The point is
    // reused after the hall is reopened, as the roster has not changed.
    const auto [x, y] = middleOf("Ada");
    // 40 units sideways from the portrait: no sheet, the swipe happens.
    drag(x, y - 60, 60);
    EXPECT_EQ(harness->sceneName(), "MainMenu");
    openRoster();
    ASSERT_EQ(harness->tapPoint(x, y - 60), "");
    rt->advance(100);
    EXPECT_LT(roster().view()->alpha, 1.f) << "the zoom runs";
    rt->advance(400);
    ASSERT_EQ(harness->sceneName(), "HeroStatsMenu");
    EXPECT_EQ(dynamic_cast<game::HeroStatsMenu*>(rt->core().scenes().current())->heroID(), 1);
    harness->back();
    rt->advance(400);
    ASSERT_EQ(harness->sceneName(), "HeroMenu");
    // The zoom works on the hall's own view, so scale and alpha must be back at 1 when the player
    // returns.
    EXPECT_FLOAT_EQ(roster().view()->xScale, 1.f);
    EXPECT_FLOAT_EQ(roster().view()->alpha, 1.f);
}

// Rows 2 and 29: the panel, then a guided "Hire" that leads to hiring; nothing else reacts.
TEST_F(HeroMenuTest, HireRowsGuideToHiring) {
    struct Case {
        int row;
        int heroes;
    };
    // Row 2 is tested with an empty roster and row 29 with two heroes, whose first, at level 5,
    // leaves a third slot to hire into.
    for (const Case c : {Case{2, 0}, Case{29, 2}}) {
        SCOPED_TRACE(c.row);
        world().heroList.clear();
        for (int i = 0; i < c.heroes; ++i)
            addHero("Marauder", 5);
        unsee({c.row});
        // Row 29 needs its trigger as well as being unseen. Row 2 was marked as seen by the first
        // round's tap on "Hire", so it does not take over this round.
        if (c.row == 29) world().Game->addTutorialTrigger("3rd Hero");
        openRoster();
        EXPECT_EQ(roster().tutorialID(), c.row);
        EXPECT_TRUE(roster().disableBackBtn);
        EXPECT_TRUE(sees("Heroes"));
        harness->back();
        drag(200, 200, 120);
        EXPECT_EQ(harness->sceneName(), "HeroMenu");
        shot("roster-row" + std::to_string(c.row));
        const int pages = c.row == 2 ? 2 : 1;
        for (int p = 0; p < pages; ++p)
            tap("Heroes", 300); // any release on the panel's backdrop turns a page
        ASSERT_TRUE(sees("Hire"));
        shot("roster-row" + std::to_string(c.row) + "-guided");
        // Turning the pages does not mark the row as seen; only the guided tap on "Hire" does.
        EXPECT_FALSE(world().Game->tutorialSeen(c.row));
        tap("Hire");
        EXPECT_TRUE(world().Game->tutorialSeen(c.row));
        EXPECT_EQ(harness->sceneName(), "NewHeroMenu");
        open("MainMenu");
    }
}

TEST_F(HeroMenuTest, RowThirtyOneGuidesToHeroOnesSheet) {
    addHero("Marauder", 2, "Ada");
    // Row 32 is cleared as well because the guided tap hands over to it, by adding the trigger
    // "Hero Skill Intro" that the row on the sheet waits for.
    unsee({31, 32});
    world().Game->addTutorialTrigger("Hero Stats Intro");
    openRoster();
    EXPECT_EQ(roster().tutorialID(), 31);
    tap("Heroes", 300);
    EXPECT_TRUE(sees("Tap your first hero's portrait to see it."));
    tap("Heroes", 300);
    shot("roster-row31-guided");
    EXPECT_FALSE(sees("Tap your first hero's portrait to see it.")) << "no words under the guided portrait";
    auto [x, y] = middleOf("Ada");
    ASSERT_EQ(harness->tapPoint(x, y - 60), "");
    rt->advance(400);
    EXPECT_TRUE(world().Game->tutorialSeen(31));
    EXPECT_TRUE(world().Game->doesTriggerExist("Hero Skill Intro"));
    EXPECT_EQ(harness->sceneName(), "HeroStatsMenu");
}

TEST_F(HeroMenuTest, RowSeventeenHintsTheSwipeAndOnlySwallowsTheBackKey) {
    addHero("Marauder", 5, "Ada");
    // Rows 17 and 29 are both due here, each with its trigger, so the lower number has to win.
    unsee({17, 29});
    world().Game->addTutorialTrigger("Stats Finished");
    world().Game->addTutorialTrigger("3rd Hero");
    openRoster();
    EXPECT_EQ(roster().tutorialID(), 17) << "row order decides";
    EXPECT_FALSE(sees("This is the hero hall.")) << "no panel";
    rt->advance(700);
    shot("roster-row17");
    harness->back();
    rt->advance(300);
    EXPECT_EQ(harness->sceneName(), "HeroMenu");
    // Unlike the panel rows, this one lets swipes through. Following the hint does not mark the
    // row as seen.
    drag(400, 200, -120);
    EXPECT_EQ(opened.back().name, "QuestMenu");
    EXPECT_FALSE(world().Game->tutorialSeen(17));
}

} // namespace
