/*
 * Follows a worker's job through its screens: choosing a region, confirming a tier, the finished
 * job's rewards, and repeating or saving it. Jobs are either started through the screens or made
 * by finishedJob, which skips the wait and sets the experience. Checks look at the visible texts,
 * at the screen objects and at the worker and purse behind them. Regions count from 1, here
 * Kuftal, Tuvale and Dunmor, and a swipe to the left moves to the next one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/display/Core.h"
#include "game/economy/Material.h"
#include "game/screens/workers/WorkConfirmOverlay.h"
#include "game/screens/workers/WorkFinishOverlay.h"
#include "game/screens/workers/WorkerFixture.h"
#include "game/screens/workers/WorkerQuestMenu.h"
#include "game/ui/Toast.h"
#include "game/views/ItemIconGroup.h"

namespace {

using game::ScreenKind;
using game::WorkerQuestMenuArgs;

class WorkerJobTest : public gametest::WorkerFixture {
protected:
    // Null unless the confirmation is on top, so tests call it once the overlay is known to be
    // open.
    game::WorkConfirmOverlay* confirm() { return screen<game::WorkConfirmOverlay>(); }
    // A tier icon of the job confirmation, by tier.
    void tapTier(int tier) {
        // The icons stand 80 apart: tier 1 at 0.28 of the width, tier 2 at 80 beyond it, tier 3 at
        // 160.
        harness->tapPoint(0.28f * game::W_ + 80 * float(tier - 1), 0.66f * game::H_);
        rt->advance(50);
    }
    // Worker 1 sent on "Woodland Logging" (Tuvale, tier 2) through the region choice.
    void sendToWoodland(game::Worker& worker) {
        // Level 5 unlocks tier 2; with a fresh worker "Go" would be refused.
        worker.skills["Logging"].level = 5;
        open("WorkerMenu");
        open("WorkerQuestMenu", ScreenKind::Scene, WorkerQuestMenuArgs{.id = 1});
        // One flip from region 1 to region 2, so the worker's last region must still be the first.
        harness->swipe(450, 210, 150, 210);
        rt->advance(300);
        tap("Select");
        tapTier(2);
        tap("Go");
    }
    // Leaves the resulting screen unchecked, because a find puts WorkConfirmOverlay over the
    // region choice. Passing through the hub first gives a fresh region choice on each call.
    void openRegions(WorkerQuestMenuArgs args) {
        open("WorkerMenu");
        ASSERT_TRUE(game::openScreen("WorkerQuestMenu", {}, args));
        rt->advance(400);
    }
    // The reward icons of the result, in the order drawn.
    static void iconsIn(const engine::Group& g, std::vector<const game::ItemIconGroup*>& out) {
        // Walks depth first and appends to out. An icon is taken whole and not searched further,
        // so its own parts add nothing to the list.
        for (const auto& child : g.children()) {
            if (auto* icon = dynamic_cast<const game::ItemIconGroup*>(child.get()))
                out.push_back(icon);
            else if (auto* sub = dynamic_cast<const engine::Group*>(child.get()))
                iconsIn(*sub, out);
        }
    }
};

// The worker's last region decides the starting slide, 1 for Kuftal and 3 for Dunmor, and a find
// overrides it. The header shows the level of the region's skill and the gold in short form,
// 123456 as "123k".
TEST_F(WorkerJobTest, TheRegionChoiceStartsOnTheLastRegionOrTheFind) {
    auto worker = hire();
    worker->skills["Tracking"].level = 4;
    purse().gold = 123456;
    openRegions({.id = 1});
    EXPECT_EQ(full<game::WorkerQuestMenu>()->questNum(), 1);
    EXPECT_TRUE(sees("Kuftal Mining"));
    EXPECT_TRUE(sees("123k"));
    EXPECT_FALSE(shell().globalGroup->isVisible);

    worker->questNum = 3;
    openRegions({.id = 1});
    EXPECT_TRUE(sees("Dunmor Tracking"));
    EXPECT_TRUE(sees("4"));

    // The last region is set back to 1 so that ending on region 3 can come from the find alone.
    // "Swamp Tracking" is the second tier there, hence questTier 2.
    worker->questNum = 1;
    openRegions({.id = 1, .matFind = game::FindRecord{"Work", "Dunmor", "Swamp Tracking", 1}});
    EXPECT_EQ(full<game::WorkerQuestMenu>()->questNum(), 3);
    ASSERT_EQ(harness->sceneName(), "WorkConfirmOverlay") << "opened by itself once shown";
    EXPECT_EQ(confirm()->questTier(), 2);
    EXPECT_FALSE(sees("Dunmor Tracking")) << "the header's caption is hidden under it";
    tapShade();
    EXPECT_EQ(harness->sceneName(), "WorkerQuestMenu");
    EXPECT_TRUE(sees("Dunmor Tracking")) << "and back when it closes";
    backKey();
    EXPECT_EQ(harness->sceneName(), "WorkerMenu") << "the find's back leads to the hub";
}

TEST_F(WorkerJobTest, AFlipChangesTheRegionAndSelectOpensItsJobs) {
    auto worker = hire();
    worker->skills["Logging"].level = 6;
    worker->questNum = 3;
    // Recording starts before the screen opens, so a swipe sound made while setting the start
    // slide would be counted.
    auto& sound = recordSounds();
    openRegions({.id = 1});
    EXPECT_EQ(plays(sound, "SFX/sfx_Swipe.wav"), 0) << "the start slide is set without a sound";
    worker->questNum = 1;
    openRegions({.id = 1});
    // A tap on the slide that is already in the middle is no flip: the region stays and no sound
    // plays.
    harness->tapPoint(game::W_ / 2, 0.56f * game::H_); // a tap on the middle slide
    rt->advance(300);
    EXPECT_TRUE(sees("Kuftal Mining"));
    EXPECT_EQ(plays(sound, "SFX/sfx_Swipe.wav"), 0);
    harness->swipe(450, 210, 150, 210);
    rt->advance(300);
    EXPECT_TRUE(sees("Tuvale Logging"));
    EXPECT_TRUE(sees("6"));
    // The recording has run since before the first opening, so this 1 covers the whole test: a
    // single sound, from the real flip.
    EXPECT_EQ(plays(sound, "SFX/sfx_Swipe.wav channel=3"), 1);
    tap("Select");
    ASSERT_EQ(harness->sceneName(), "WorkConfirmOverlay");
    EXPECT_TRUE(sees("Resource - Ashe Log"));
    backKey();
    EXPECT_EQ(harness->sceneName(), "WorkerQuestMenu");
    EXPECT_TRUE(sees("Tuvale Logging")) << "the header is back after the key";
    EXPECT_TRUE(sees("6"));
    // The back button leads to the hub with the title bar.
    harness->tapPoint(40, 335);
    rt->advance(400);
    EXPECT_EQ(harness->sceneName(), "WorkerMenu");
    EXPECT_TRUE(shell().globalGroup->isVisible);
}

TEST_F(WorkerJobTest, LockedTiersShowTheirRequirementAndCannotStart) {
    hire();
    openRegions({.id = 1});
    tap("Select");
    EXPECT_EQ(confirm()->questTier(), 1);
    EXPECT_TRUE(sees("Kuftal Mining"));
    EXPECT_TRUE(sees("Time - 10 mins"));
    EXPECT_TRUE(sees("Resource - Iron Ore"));
    tapTier(2);
    EXPECT_EQ(confirm()->questTier(), 2);
    EXPECT_TRUE(sees("???"));
    EXPECT_TRUE(sees("Requires Lv 5"));
    tap("Go");
    EXPECT_EQ(harness->sceneName(), "WorkConfirmOverlay") << "a locked tier does not start";
    // Checks the worker as well as the screen, since a job could have started while the overlay
    // stayed open.
    EXPECT_FALSE(w().workerList[0]->work);
    tapTier(1);
    EXPECT_TRUE(sees("Kuftal Mining"));
    tap("Go");
    EXPECT_EQ(harness->sceneName(), "WorkerMenu");
    const auto& worker = *w().workerList[0];
    ASSERT_TRUE(worker.work);
    EXPECT_EQ(worker.work->name, "Kuftal Mining");
    // Starting the job stores its region and tier, and the next region choice and confirmation
    // begin from them.
    EXPECT_EQ(worker.questNum, 1);
    EXPECT_EQ(worker.questTier, 1);
    EXPECT_TRUE(shell().globalGroup->isVisible);
    EXPECT_TRUE(sees("10:00"));
}

// Mining is at 10 but Logging still at 1, so the remembered tier 3 is locked in Tuvale. It is
// selected all the same and shows its requirement.
TEST_F(WorkerJobTest, TheLastTierOpensLockedElsewhereAndAFindPicksItsOwn) {
    auto worker = hire();
    worker->skills["Mining"].level = 10;
    worker->questNum = 1, worker->questTier = 3;
    open("WorkerMenu");
    open("WorkerQuestMenu", ScreenKind::Scene, WorkerQuestMenuArgs{.id = 1});
    harness->swipe(450, 210, 150, 210);
    rt->advance(300);
    tap("Select");
    EXPECT_EQ(confirm()->questTier(), 3);
    EXPECT_TRUE(sees("Requires Lv 10"));
    tapShade();
    // "Cavern Mining" is Kuftal's second tier, so the find wins over the remembered tier 3 while
    // its own region is shown.
    openRegions({.id = 1, .matFind = game::FindRecord{"Work", "Kuftal", "Cavern Mining", 1}});
    ASSERT_EQ(harness->sceneName(), "WorkConfirmOverlay");
    EXPECT_EQ(confirm()->questTier(), 2);
    // The find names no job of the region flipped to: the last tier stays.
    tapShade();
    harness->swipe(450, 210, 150, 210);
    rt->advance(300);
    tap("Select");
    EXPECT_EQ(confirm()->questTier(), 3);
}

// The first three numbers are the skill before and the job's experience, the two flags are the
// labels expected on the result, and the last two numbers are the skill after "Collect".
struct BarCase {
    int level, exp, jobExp;
    bool levelUp, maxLevel;
    int levelAfter, expAfter;
};

TEST_F(WorkerJobTest, TheSkillBarShowsTheExperienceTheJobAdds) {
    // From level 3, 250 + 200 = 450 leaves 50 on level 4, so that level takes 400; from level 1,
    // 200 leaves 100, so it takes 100. Level 29 is the top and gains nothing, and at level 2 an
    // added 100 is not enough to rise.
    const std::vector<BarCase> cases = {{3, 250, 200, true, false, 4, 50},
                                        {1, 0, 200, true, false, 2, 100},
                                        {29, 0, 200, false, true, 29, 0},
                                        {2, 0, 100, false, false, 2, 100}};
    for (const BarCase& c : cases) {
        SCOPED_TRACE(c.level);
        // Emptying the roster gives the next worker id 1 again and leaves a single "Done" on the
        // hub to tap.
        w().workerList.clear();
        auto worker = hire();
        worker->skills["Mining"] = {c.level, c.exp};
        finishedJob(*worker, "Kuftal Mining", "Kuftal", c.jobExp);
        open("WorkerMenu");
        tap("Done");
        EXPECT_EQ(sees("Max Level"), c.maxLevel);
        // "Max Level" is checked as soon as the overlay is open, while "Level Up" is given 1200 ms
        // for the bar to fill.
        rt->advance(1200);
        EXPECT_EQ(sees("Level Up"), c.levelUp);
        if (c.levelUp) {
            EXPECT_TRUE(sees(std::to_string(c.level + 1)));
        }
        tap("Collect");
        EXPECT_EQ(harness->sceneName(), "WorkerMenu");
        EXPECT_EQ(worker->skills["Mining"].level, c.levelAfter);
        EXPECT_EQ(worker->skills["Mining"].exp, c.expAfter);
        EXPECT_FALSE(worker->work);
        EXPECT_TRUE(sees("Work"));
    }
}

// Collecting is all or nothing: when the new stacks do not fit, the job and its rewards stay for a
// later try.
TEST_F(WorkerJobTest, CollectPaysWhenTheNewStacksFit) {
    auto worker = hire();
    finishedJob(*worker, "Kuftal Mining", "Kuftal", 10);
    auto& rewards = worker->work->rewardResults;
    // Replaces the job's own rewards with one resource and two materials, so the number of new
    // stacks is known.
    rewards.clear();
    rewards.push_back(std::make_shared<game::Material>("Iron Ore", 7));
    rewards.push_back(std::make_shared<game::Material>("Spider Fang", 2));
    rewards.push_back(std::make_shared<game::Material>("Enhancing Crystal", 1));
    const int ore = purse().getResourceAmount("Iron Ore");

    // Two new names with one free stack: nothing is paid.
    purse().inventorySize = purse().getInventoryTotal() + 1;
    open("WorkerMenu");
    tap("Done");
    tap("Collect");
    EXPECT_EQ(harness->sceneName(), "WorkFinishOverlay");
    // The refusal shows a toast and leaves the overlay open, with the ore unpaid although ore
    // itself needs no stack.
    EXPECT_TRUE(shell().errorMessage->displayingMessage);
    EXPECT_TRUE(sees("Inventory Full"));
    EXPECT_TRUE(worker->work);
    EXPECT_EQ(purse().getResourceAmount("Iron Ore"), ore);
    harness->tapPoint(0.88f * game::W_, 0.84f * game::H_); // "Repeat" is refused alike
    rt->advance(400);
    EXPECT_EQ(harness->sceneName(), "WorkFinishOverlay");

    // Held names stack, and the resource never takes a stack: a full inventory collects.
    purse().addMaterial(game::Material("Spider Fang", 1));
    purse().addMaterial(game::Material("Enhancing Crystal", 1));
    // No free stack at all now, but both materials are already held, so none of the rewards needs
    // a new one.
    purse().inventorySize = purse().getInventoryTotal();
    // Lets the toast of the refusals run out before the next attempt.
    rt->advance(3000);
    tap("Collect");
    EXPECT_EQ(harness->sceneName(), "WorkerMenu");
    EXPECT_EQ(purse().getResourceAmount("Iron Ore"), ore + 7);
    // One held plus two rewarded makes three; the crystal below goes from one to two.
    EXPECT_EQ(purse().getAmount("Spider Fang"), 3);
    EXPECT_EQ(purse().getAmount("Enhancing Crystal"), 2);
    EXPECT_FALSE(worker->work);
    EXPECT_TRUE(sees("Work"));
}

TEST_F(WorkerJobTest, RewardsPopInOneByOne) {
    auto worker = hire();
    finishedJob(*worker, "Kuftal Mining", "Kuftal", 10);
    worker->work->rewardResults.push_back(std::make_shared<game::Material>("Spider Fang", 2));
    open("WorkerMenu");
    // Taps through the harness and not through tap(), whose extra 400 ms would eat up most of the
    // wait before the first icon.
    harness->tapText("Done");
    auto* overlay = screen<game::WorkFinishOverlay>();
    ASSERT_NE(overlay, nullptr);
    std::vector<const game::ItemIconGroup*> icons;
    iconsIn(*overlay->view(), icons);
    ASSERT_EQ(icons.size(), worker->work->rewardResults.size());
    ASSERT_GE(icons.size(), 2u);
    // Reward n shows from 400 n + 50 ms on; the tap's frame has passed already.
    rt->advance(430);
    // Counting rewards from 1, the first is due at 450 ms and the second at 850. At 430 neither
    // shows, at 470 just the first does, and at 870 the second does too.
    EXPECT_EQ(icons[0]->alpha, 0.f);
    rt->advance(40);
    EXPECT_GT(icons[0]->alpha, 0.f);
    EXPECT_EQ(icons[1]->alpha, 0.f);
    rt->advance(400);
    EXPECT_GT(icons[1]->alpha, 0.f);
}

// Tells three touches on one icon apart: a release after 100 ms is a click, a move of 30 cancels
// the card however long the finger stays, and a still press of 300 ms brings the card.
TEST_F(WorkerJobTest, AHeldRewardShowsItsCardAndAQuickOneOnlyClicks) {
    auto worker = hire();
    finishedJob(*worker, "Kuftal Mining", "Kuftal", 10);
    // Keeps the first reward, the Iron Ore, so there is one icon to touch and one name to look
    // for.
    worker->work->rewardResults.resize(1);
    open("WorkerMenu");
    tap("Done");
    // Past the 450 ms at which the first icon appears.
    rt->advance(1000);
    auto* overlay = screen<game::WorkFinishOverlay>();
    std::vector<const game::ItemIconGroup*> icons;
    iconsIn(*overlay->view(), icons);
    ASSERT_EQ(icons.size(), 1u);
    const auto b = icons[0]->touchRect->contentBounds();
    const float x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
    // Starts after the screens are open, so the click on "Done" is not in the count.
    auto& sound = recordSounds();

    harness->press(x, y);
    rt->advance(100);
    harness->release(x, y);
    rt->advance(300);
    EXPECT_FALSE(sees("Iron Ore")) << "no card for a quick touch";
    EXPECT_EQ(plays(sound, "SFX/sfx_Click_Main.wav"), 1);

    harness->press(x, y);
    // The move comes before the hold has run its time, and the 300 ms that follow would otherwise
    // be enough for the card.
    harness->move(x + 30, y);
    rt->advance(300);
    harness->release(x + 30, y);
    rt->advance(100);
    EXPECT_FALSE(sees("Iron Ore")) << "a drag goes to the strip";

    harness->press(x, y);
    rt->advance(300);
    harness->release(x, y);
    rt->advance(100);
    EXPECT_TRUE(sees("Iron Ore")) << "the card of a held reward";
    tapShade(); // the card's own shade closes the card only
    EXPECT_FALSE(sees("Iron Ore"));
    EXPECT_EQ(harness->sceneName(), "WorkFinishOverlay");
}

// "Repeat" first collects the finished job, then opens the region choice on the stored region with
// the confirmation over it, at the stored tier.
TEST_F(WorkerJobTest, RepeatCollectsAndOpensTheLastRegionAndTier) {
    auto worker = hire();
    sendToWoodland(*worker);
    ASSERT_EQ(worker->questNum, 2);
    ASSERT_EQ(worker->questTier, 2);
    // The job's time is in minutes: 10 would skip 601 seconds. The extra second is needed because
    // a job is done strictly after its end time.
    rt->skipDeviceSeconds(int64_t(worker->work->time) * 60 + 1);
    rt->advance(50);
    tap("Done");
    harness->tapPoint(0.88f * game::W_, 0.84f * game::H_);
    rt->advance(600);
    ASSERT_EQ(harness->sceneName(), "WorkConfirmOverlay");
    EXPECT_FALSE(worker->work) << "collected first";
    // Reads the region choice that lies under the confirmation.
    EXPECT_EQ(full<game::WorkerQuestMenu>()->questNum(), 2);
    EXPECT_EQ(confirm()->questTier(), 2);
    EXPECT_TRUE(sees("Woodland Logging"));
}

// What the clock's save holds of worker 1.
engine::Json savedWorker(const std::string& dataDir) {
    std::ifstream in(std::filesystem::path(dataDir) / "PlayerData.txt");
    // With exceptions turned off, a missing or unreadable file gives a value that is no object.
    // The next line turns that into null, which the caller's ASSERT reports.
    const engine::Json record = engine::Json::parse(in, nullptr, false);
    if (!record.is_object() || !record.contains("worker") || record["worker"].empty()) return nullptr;
    return record["worker"][0];
}

// No save is asked for here: the test waits 600 ms after each step and reads what the running
// clock has written.
TEST_F(WorkerJobTest, TheClockSavesTheJobAfterGoAndItsEndAfterCollect) {
    auto worker = hire();
    sendToWoodland(*worker);
    rt->advance(600); // a save tick
    engine::Json saved = savedWorker(options().dataDir);
    ASSERT_TRUE(saved.is_object());
    EXPECT_EQ(saved["questNum"], 2);
    EXPECT_EQ(saved["questTier"], 2);
    ASSERT_TRUE(saved.contains("work"));
    EXPECT_EQ(saved["work"]["name"], "Woodland Logging");
    EXPECT_EQ(saved["work"]["workCompleteTime"], worker->work->workCompleteTime);
    EXPECT_EQ(saved["work"]["rewardResults"].size(), worker->work->rewardResults.size());

    // Copied now because collecting removes the job from the worker.
    const int exp = worker->work->exp;
    rt->skipDeviceSeconds(int64_t(worker->work->time) * 60 + 1);
    rt->advance(50);
    tap("Done");
    tap("Collect");
    rt->advance(600);
    saved = savedWorker(options().dataDir);
    EXPECT_FALSE(saved.contains("work"));
    // Logging started without experience and does not rise here, so the saved value is exactly
    // what the job gave.
    EXPECT_EQ(saved["skills"]["Logging"]["exp"], exp);
}

} // namespace
