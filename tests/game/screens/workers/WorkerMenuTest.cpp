/*
 * Checks the worker hub and the screens it leads to: hire slots and prices, the hire dialog, jobs
 * turning to done, swipes, the zoom to the details and the tutorial. Each test fills the rosters
 * and the purse, opens the hub and then compares the visible texts and buttons with the world's
 * state. The first hero's level sets how many slots are open, and the number of workers sets the
 * price of the next hire. Where a roster changes behind an open hub, the test leaves and reopens
 * it before reading it.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/display/Core.h"
#include "engine/display/TextObject.h"
#include "game/base/UIData.h"
#include "game/economy/Crafter.h"
#include "game/screens/workers/NewWorkerOverlay.h"
#include "game/screens/workers/WorkerFixture.h"
#include "game/screens/workers/WorkerMenu.h"
#include "game/screens/workers/WorkerQuestMenu.h"
#include "game/screens/workers/WorkerStatsMenu.h"
#include "game/ui/ButtonBase.h"
#include "game/ui/SideTabs.h"
#include "game/ui/WorkerStatus.h"

namespace {

using game::ScreenKind;

class WorkerMenuTest : public gametest::WorkerFixture {
protected:
    // The "Hire" buttons shown, with their grey state.
    std::vector<const game::ButtonBase*> hireButtons() {
        // Searches the scene and not an overlay, so call it while the hub is the current scene.
        std::vector<const game::ButtonBase*> out;
        collect(*rt->core().scenes().current()->view(), out);
        return out;
    }
    // Descends into every group that is not a match itself; a matching button is added without
    // searching its inside.
    void collect(const engine::Group& g, std::vector<const game::ButtonBase*>& out) {
        for (const auto& child : g.children()) {
            if (auto* b = dynamic_cast<const game::ButtonBase*>(child.get());
                b && b->label && b->label->text() == "Hire")
                out.push_back(b);
            else if (auto* sub = dynamic_cast<const engine::Group*>(child.get()))
                collect(*sub, out);
        }
    }
    // Compares whole strings and counts each drawn copy, so a text drawn with a shadow counts
    // twice.
    int countText(const std::string& text) {
        int n = 0;
        for (const auto& t : harness->visibleTexts())
            n += t == text;
        return n;
    }
};

// Slots open at levels 4, 7, 15 and 20, and one is there from the start, even without a hero. The
// last case has two heroes at 20 behind a first one at 3 and still gets a single slot.
TEST_F(WorkerMenuTest, SlotsFollowHeroOnesLevelAlone) {
    struct Case {
        std::vector<int> heroes;
        int slots;
    };
    for (const Case& c :
         std::vector<Case>{{{}, 1}, {{3}, 1}, {{4}, 2}, {{7}, 3}, {{15}, 4}, {{20}, 5}, {{3, 20, 20}, 1}}) {
        w().heroList.clear();
        for (int level : c.heroes)
            heroAt(level);
        EXPECT_EQ(game::WorkerMenu::getWorkerNum(w()), c.slots) << c.heroes.size();
    }
    heroAt(15); // hero 1 stays at 3
    // Raising the first hero itself to 15 opens four slots. There are no workers yet, so each of
    // them shows "Hire".
    w().heroList.front()->level = 15;
    open("WorkerMenu");
    EXPECT_EQ(countText("Hire"), 4);
}

// The price depends on how many workers there are: 0 for the first, 500 for the second, 2500 for
// the third. The buttons fill the open slots that have no worker, so level 20 with two workers
// leaves 5 - 2 = 3, each with the same price. Gold equal to the price is enough.
TEST_F(WorkerMenuTest, HireSlotsShowTheNextPriceAndGreyWhenItExceedsTheGold) {
    struct Case {
        int workers;
        int64_t gold;
        int heroLevel;
        std::string price;
        int slots;
        bool enabled;
    };
    const std::vector<Case> cases = {{0, 0, 1, "0", 1, true},         {1, 500, 4, "500", 1, true},
                                     {1, 499, 4, "500", 1, false},    {2, 5000, 20, "2500", 3, true},
                                     {2, 2499, 20, "2500", 3, false}, {5, 100000, 20, "", 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price + " with " + std::to_string(c.gold));
        w().workerList.clear();
        w().heroList.clear();
        heroAt(c.heroLevel);
        for (int i = 0; i < c.workers; ++i)
            hire(std::string("W") + char('A' + i));
        purse().gold = c.gold;
        open("WorkerMenu");
        const auto buttons = hireButtons();
        ASSERT_EQ(int(buttons.size()), c.slots);
        // An empty price stands for the full roster, where there is no button to carry one.
        if (!c.price.empty()) {
            EXPECT_EQ(countText(c.price), c.slots);
        }
        for (const auto* b : buttons) {
            EXPECT_EQ(b->isEnabled(), c.enabled);
            EXPECT_EQ(b->image->fill.r, c.enabled ? 1.f : 0.5f);
        }
        if (!c.enabled) {
            // Tapping a grey button must open nothing, so the hub is still on top afterwards.
            harness->tapText("Hire");
            rt->advance(400);
            EXPECT_EQ(harness->sceneName(), "WorkerMenu");
        }
        // Leaves the hub so that the next round opens it anew with its own roster.
        open("MainMenu");
    }
}

TEST_F(WorkerMenuTest, TheFirstHireIsFreeAndALaterOnePaysItsPrice) {
    open("WorkerMenu");
    tap("Hire");
    ASSERT_EQ(harness->sceneName(), "NewWorkerOverlay");
    EXPECT_TRUE(sees("Hire Worker"));
    EXPECT_TRUE(sees("Hire a new Worker?"));
    // The free hire asks in one sentence; a paid one splits it into the opening words, the price
    // and a separate question mark.
    EXPECT_FALSE(sees("Hire a new Worker for"));
    tap("Confirm");
    // The starting gold of 2000 is untouched, as the first worker costs nothing.
    EXPECT_EQ(purse().gold, 2000);
    ASSERT_EQ(w().workerList.size(), 1u);

    // This is hero 1, and level 15 gives four slots. With "Mason" added there are two workers, so
    // the next hire costs 2500.
    heroAt(15);
    hire("Mason");
    purse().gold = 3000;
    open("MainMenu");
    open("WorkerMenu");
    tap("Hire");
    EXPECT_TRUE(sees("Hire a new Worker for"));
    EXPECT_TRUE(sees("2500"));
    EXPECT_TRUE(sees("?"));
    tap("Confirm");
    EXPECT_EQ(harness->sceneName(), "WorkerMenu");
    // 3000 - 2500 = 500, which is below the next price of 5000 and turns the remaining button
    // grey.
    EXPECT_EQ(purse().gold, 500);
    ASSERT_EQ(w().workerList.size(), 3u);
    const auto& third = *w().workerList[2];
    EXPECT_EQ(third.id, 3);
    for (const char* skill : game::WORKER_SKILLS)
        EXPECT_EQ(third.getSkillLevel(skill), 1);
    EXPECT_EQ(third.questNum, 1);
    EXPECT_EQ(third.questTier, 1);
    EXPECT_TRUE(sees(third.name)) << "the hub shows the new worker";
    EXPECT_TRUE(sees("5000")) << "and the next price";
    EXPECT_FALSE(hireButtons().front()->isEnabled());
}

// Names are gathered in a set, where a repeated one would leave fewer than five entries. The
// prices add up to 0 + 500 + 2500 + 5000 + 15000 = 23000, so 77000 of the gold remains.
TEST_F(WorkerMenuTest, FiveHiresNeverRepeatAName) {
    heroAt(20);
    purse().gold = 100000;
    for (int i = 0; i < 5; ++i) {
        open("WorkerMenu");
        tap("Hire");
        tap("Confirm");
    }
    std::set<std::string> names;
    for (const auto& worker : w().workerList)
        names.insert(worker->name);
    EXPECT_EQ(names.size(), 5u);
    EXPECT_EQ(purse().gold, 100000 - 500 - 2500 - 5000 - 15000);
    // All five slots of level 20 are taken, so no button is left.
    EXPECT_TRUE(hireButtons().empty());
}

TEST_F(WorkerMenuTest, CancelTheShadeAndTheBackKeyLeaveTheHireUndone) {
    open("WorkerMenu");
    // Every way out is tried on the same empty roster, which also shows that the dialog can be
    // opened again after each.
    for (int way = 0; way < 3; ++way) {
        tap("Hire");
        ASSERT_EQ(harness->sceneName(), "NewWorkerOverlay");
        if (way == 0) tap("Cancel");
        if (way == 1) tapShade();
        if (way == 2) backKey();
        EXPECT_EQ(harness->sceneName(), "WorkerMenu") << way;
        EXPECT_TRUE(w().workerList.empty());
        EXPECT_EQ(purse().gold, 2000);
    }
}

// One worker makes the price 500, so 600 gold leaves 100 after a single hire. Both the roster and
// the gold are checked.
TEST_F(WorkerMenuTest, ConfirmTappedAgainBeforeTheHubReturnsHiresOnce) {
    heroAt(15);
    hire();
    purse().gold = 600;
    open("WorkerMenu");
    // Confirm during the overlay's fade-in: the hub's return is refused while the
    // fade runs, so the overlay stays and takes the next tap too.
    ASSERT_EQ(harness->tapText("Hire"), "");
    // Still inside the fade-in; tap() would have waited 400 ms and missed this state.
    rt->advance(60);
    EXPECT_EQ(tapTextTimes("Confirm", 3), "");
    rt->advance(400);
    EXPECT_EQ(w().workerList.size(), 2u);
    EXPECT_EQ(purse().gold, 100);
}

TEST_F(WorkerMenuTest, AJobEndingWhileTheHubShowsTurnsToDoneWithinAFrame) {
    auto worker = hire();
    ASSERT_TRUE(worker->startWork("Kuftal Mining", "Kuftal"));
    open("WorkerMenu");
    EXPECT_TRUE(sees("10:00"));
    // Moves the clock to the exact end second, where the job still counts as running. One second
    // more, skipped below under the overlay, makes it done.
    rt->skipDeviceSeconds(worker->work->workCompleteTime - now());
    rt->advance(20);
    EXPECT_FALSE(sees("Done")) << "a job ending this very second is not done";
    // An overlay over the hub does not stop the refresh.
    open("NewWorkerOverlay", ScreenKind::Overlay);
    rt->skipDeviceSeconds(1);
    rt->advance(20);
    tapShade();
    EXPECT_TRUE(sees("Done"));
    EXPECT_FALSE(shell().questNotifications->isLeftShown()) << "the worker hub has no left tab";
}

TEST_F(WorkerMenuTest, TheRightTabShowsOnceACraftCompletesWhileTheHubShows) {
    hire();
    auto crafter = std::make_shared<game::Crafter>(
        engine::Json{{"id", 1}, {"name", "Cole"}, {"class", "Blacksmithing"}});
    w().crafterList.push_back(crafter);
    w().adopt();
    crafter->hasCraft = true;
    // Due in 5 seconds; skipping 6 puts the clock clearly past the end.
    crafter->craftCompleteTime = now() + 5;
    open("WorkerMenu");
    auto& tabs = *shell().questNotifications;
    EXPECT_FALSE(tabs.isRightShown());
    rt->skipDeviceSeconds(6);
    rt->advance(20);
    EXPECT_TRUE(tabs.isRightShown());
    // Touching the tab answers with the name of the screen it leads to, and the left tab stays
    // away.
    EXPECT_EQ(tabs.touchRight(), "CrafterMenu");
    EXPECT_FALSE(tabs.isLeftShown());
}

// The hub is at one end of the row, so a finger moving right finds no neighbour. Moving left, or
// the back key, leads to the crafters.
TEST_F(WorkerMenuTest, SwipeAndBackKeyLeadToTheCrafterHubOnly) {
    open("WorkerMenu");
    harness->swipe(200, 200, 450, 200); // the finger moves right: the end of the row
    rt->advance(400);
    EXPECT_EQ(harness->sceneName(), "WorkerMenu");
    auto& sound = recordSounds();
    harness->swipe(450, 200, 200, 200);
    rt->advance(400);
    EXPECT_EQ(harness->sceneName(), "CrafterMenu");
    EXPECT_EQ(plays(sound, "SFX/sfx_Swipe.wav channel=3"), 1);
    open("WorkerMenu");
    backKey();
    EXPECT_EQ(harness->sceneName(), "CrafterMenu");
}

TEST_F(WorkerMenuTest, APortraitTapZoomsToTheDetailsAndADragOpensNothing) {
    hire();
    open("WorkerMenu");
    // Aims left of the first slot's location by 7% of the width, where the portrait is.
    const float x = game::uiData.xLoc(1, 1) - 0.07f * game::W_, y = 0.45f * game::H_;
    harness->press(x, y);
    // A move of 40 between press and release makes it a drag, which must not open the details.
    harness->move(x + 40, y);
    harness->release(x + 40, y);
    rt->advance(400);
    EXPECT_EQ(harness->sceneName(), "WorkerMenu");
    harness->tapPoint(x, y);
    rt->advance(100);
    EXPECT_EQ(harness->sceneName(), "WorkerMenu") << "the zoom runs first";
    // After 100 ms the hub is still shown and already enlarged; the scene changes when the zoom is
    // through.
    EXPECT_GT(full<game::WorkerMenu>()->view()->xScale, 1.f);
    rt->advance(400);
    ASSERT_EQ(harness->sceneName(), "WorkerStatsMenu");
    EXPECT_TRUE(sees("Sawyer"));
    backKey();
    ASSERT_EQ(harness->sceneName(), "WorkerMenu");
    const auto& view = *full<game::WorkerMenu>()->view();
    // The zoom altered the hub's view, so scale, alpha and position have to be at their resting
    // values on return.
    EXPECT_EQ(view.xScale, 1.f);
    EXPECT_EQ(view.alpha, 1.f);
    EXPECT_EQ(view.y, 0.f);
    EXPECT_TRUE(shell().globalGroup->isVisible) << "the title bar is back";
}

TEST_F(WorkerMenuTest, WorkAndDoneOpenTheirScreens) {
    auto first = hire();
    // Level 4 opens the second slot, giving one idle worker with "Work" and one finished worker
    // with "Done".
    heroAt(4);
    auto second = hire("Mason");
    finishedJob(*second, "Tuvale Logging", "Tuvale", 100);
    open("WorkerMenu");
    tap("Done");
    ASSERT_EQ(harness->sceneName(), "WorkFinishOverlay");
    EXPECT_TRUE(sees("Tuvale Logging"));
    tapShade();
    EXPECT_TRUE(sees("Done")) << "closed without collecting";
    tap("Work");
    ASSERT_EQ(harness->sceneName(), "WorkerQuestMenu");
    EXPECT_TRUE(sees("Sawyer"));
}

// Rows 21 and 22 on the hub, and row 23 on the region choice after them.
TEST_F(WorkerMenuTest, TutorialRowsGuideTheFirstHireAndTheFirstJob) {
    // Sets row 21 and those after it back to unseen, undoing the fixture's default.
    seenUpTo(20);
    open("WorkerMenu");
    EXPECT_TRUE(full<game::WorkerMenu>()->disableBackBtn);
    EXPECT_TRUE(sees("Workers"));
    EXPECT_FALSE(shell().globalGroup->isVisible);
    harness->swipe(450, 200, 200, 200);
    backKey();
    EXPECT_EQ(harness->sceneName(), "WorkerMenu") << "swipe and back key are inert";
    harness->tapPoint(400, 200); // page 2
    rt->advance(400);
    tap("Hire");
    EXPECT_EQ(w().Game->tutorialViewed[21], 1);
    ASSERT_EQ(harness->sceneName(), "NewWorkerOverlay");
    // Shade, "Cancel" and back key are tried in turn, and the dialog must still be there after all
    // three.
    tapShade();
    // Goes through the harness without checking its result, as the tap is expected to lead
    // nowhere.
    harness->tapText("Cancel");
    rt->advance(400);
    backKey();
    ASSERT_EQ(harness->sceneName(), "NewWorkerOverlay") << "only Confirm leads on";
    tap("Confirm");
    ASSERT_EQ(harness->sceneName(), "WorkerMenu");
    ASSERT_EQ(full<game::WorkerMenu>()->tutorialID(), 22);
    EXPECT_TRUE(sees("A worker goes out on a job for a while"));
    harness->tapPoint(400, 200);
    rt->advance(400);
    tap("Work");
    EXPECT_EQ(w().Game->tutorialViewed[22], 1);
    ASSERT_EQ(harness->sceneName(), "WorkerQuestMenu");

    // Row 23: no back button, "Select" inert until the first flip.
    auto* menu = full<game::WorkerQuestMenu>();
    EXPECT_TRUE(menu->disableBackBtn);
    harness->tapText("Select");
    rt->advance(400);
    backKey();
    EXPECT_EQ(harness->sceneName(), "WorkerQuestMenu");
    harness->swipe(450, 210, 150, 210);
    // Gives the flip and the tutorial step that follows it time to finish before the row is read.
    rt->advance(800);
    EXPECT_TRUE(sees("Tuvale Logging"));
    EXPECT_EQ(w().Game->tutorialViewed[23], 1);
    EXPECT_TRUE(w().Game->doesTriggerExist("Quest Board Intro"));
    EXPECT_TRUE(menu->disableBackBtn) << "the key stays swallowed until the screen is left";
    tap("Select");
    EXPECT_EQ(harness->sceneName(), "WorkConfirmOverlay");
}

TEST_F(WorkerMenuTest, DetailsShowTheSkillLevelsAndLeadBack) {
    auto worker = hire();
    open("WorkerStatsMenu", ScreenKind::Scene, game::WorkerStatsMenu::Args{1});
    for (const char* skill : game::WORKER_SKILLS)
        EXPECT_TRUE(sees(skill));
    // Three skills at level 1, each drawn twice, make 6 texts. With Mining at 2 the split becomes
    // 2 and 4.
    EXPECT_EQ(countText("1"), 2 * 3); // each with its shadow
    worker->skills["Mining"].level = 2;
    // Passes through the hub so that the details are opened again with the new level.
    open("WorkerMenu");
    open("WorkerStatsMenu", ScreenKind::Scene, game::WorkerStatsMenu::Args{1});
    EXPECT_EQ(countText("2"), 2 * 1);
    EXPECT_EQ(countText("1"), 2 * 2);
    EXPECT_FALSE(shell().globalGroup->isVisible);
    // The back button, bottom left, with the back click.
    auto& sound = recordSounds();
    harness->tapPoint(40, 335);
    rt->advance(400);
    EXPECT_EQ(harness->sceneName(), "WorkerMenu");
    EXPECT_EQ(plays(sound, "SFX/sfx_Click_Back.wav"), 1);
}

} // namespace
