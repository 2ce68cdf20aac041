/*
 * Follows a worker's job from start to pay-out. startWork finds the job by name and region, rolls
 * its rewards at once into rewardResults and sets the end time; endWork gives the experience to
 * the job's skill and drops the job, so rewards must be collected before it. A save holds the
 * job's name, region, end time and rolled rewards, and loading looks up the rest of the row again.
 * Early tests use workers without a world, the roll tests script the random draws in order, and
 * the last group runs on a ModelWorld clock.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/system/Random.h"
#include "game/ModelWorld.h"
#include "game/content/MaterialData.h"
#include "game/economy/Consumable.h"
#include "game/economy/Material.h"
#include "game/economy/Player.h"
#include "game/economy/Work.h"
#include "game/economy/Worker.h"
#include "game/world/GameObject.h"

namespace {

using engine::Json;
using engine::Random;
using game::Work;
using game::Worker;

// What a roll left in rewardResults, in order.
struct Reward {
    std::string name;
    std::string type;
    int amount;
    // Lets a whole list of rewards be compared in one expectation, order included.
    bool operator==(const Reward&) const = default;
};

// Used by the test framework to print readable rewards when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Reward& r) {
    return os << r.name << " (" << r.type << ") x" << r.amount;
}

// The amount lives in the derived classes, so both casts are tried and at most one matches. An
// item of another class is listed with amount 0.
std::vector<Reward> rewardsOf(const Work& work) {
    std::vector<Reward> out;
    for (const auto& item : work.rewardResults) {
        int amount = 0;
        if (auto m = std::dynamic_pointer_cast<game::Material>(item)) amount = m->amount;
        if (auto c = std::dynamic_pointer_cast<game::Consumable>(item)) amount = c->amount;
        out.push_back({item->name, item->type, amount});
    }
    return out;
}

// A worker holding that job, without rolling anything.
std::shared_ptr<Worker> holding(const std::string& job, const std::string& region) {
    auto w = std::make_shared<Worker>();
    // Building the job copies its row but leaves rewardResults empty; the roll belongs to
    // startWorking.
    w->work = std::make_shared<Work>(job, region);
    // Set by hand because startWork, which sets it together with the job, is not called.
    w->isWorking = true;
    return w;
}

// Every random draw the test makes is scripted; anything else throws, and leftovers fail.
class ScriptedRandom : public testing::Test {
protected:
    void TearDown() override {
        // Must be read before the script is cleared, or leftovers would go unnoticed.
        EXPECT_EQ(Random::scriptRemaining(), 0u) << "a scripted draw was not made";
        Random::clearScript();
    }
};

// ---- Construction and tables -----------------------------------------------------------------

TEST(Worker, NewWorkerStartsAtLevelOneInEverySkill) {
    Worker w;
    EXPECT_EQ(w.id.value_or(0), 1);
    EXPECT_EQ(w.name, "Worker");
    EXPECT_EQ(w.type, "Worker");
    EXPECT_EQ(w.image, "Crafters/Crafter_512.png");
    EXPECT_EQ(w.level, 1);
    ASSERT_EQ(w.skills.size(), 3u);
    for (const char* skill : {"Mining", "Logging", "Tracking"}) {
        // Checked before the lookups below, because the index operator would insert a missing
        // skill and hide its absence.
        ASSERT_TRUE(w.skills.count(skill)) << skill;
        EXPECT_EQ(w.skills[skill].level, 1) << skill;
        EXPECT_EQ(w.skills[skill].exp, 0) << skill;
    }
    EXPECT_FALSE(w.work);
    EXPECT_FALSE(w.isWorking);
    EXPECT_FALSE(w.isComplete());
    EXPECT_FALSE(w.specialization);
    EXPECT_EQ(w.questNum, 1);
    EXPECT_EQ(w.questTier, 1);
    EXPECT_EQ(w.getHighestLevel(), 1);

    Worker hired(Json{{"id", 3}, {"name", "Jon"}});
    EXPECT_EQ(hired.id.value_or(0), 3);
    EXPECT_EQ(hired.name, "Jon");
    EXPECT_EQ(hired.skills["Tracking"].level, 1);
}

TEST(Worker, HireCostsAndExperienceSteps) {
    // Indexed by the number of workers already hired: the first is free, the fifth costs 15000,
    // and with five hired there is no price, so no sixth can be bought.
    const std::vector<std::optional<int64_t>> costs{0, 500, 2500, 5000, 15000, std::nullopt};
    for (std::size_t workers = 0; workers < costs.size(); ++workers)
        EXPECT_EQ(game::nextWorkerCost(workers), costs[workers]) << workers << " workers hired";
    // Thirty entries give indexes 0 to 29, and 29 is also the highest skill level a worker
    // reaches.
    EXPECT_EQ(game::workerSkillLevelReq.size(), 30u);
    EXPECT_EQ(game::workerSkillLevelReq[1], 100);
    EXPECT_EQ(game::workerSkillLevelReq[10], 3000);
    EXPECT_EQ(game::workerSkillLevelReq[20], 12000);
    EXPECT_EQ(game::workerSkillLevelReq[29], 25000);
}

TEST(Worker, HighestLevelIsTheBestSkillAndAtLeastOne) {
    Worker w;
    w.skills["Logging"].level = 7;
    w.skills["Tracking"].level = 4;
    EXPECT_EQ(w.getHighestLevel(), 7);
    // Zero lies below the normal starting level and is set here to show that the result has a
    // floor of 1.
    for (auto& [name, skill] : w.skills)
        skill.level = 0;
    EXPECT_EQ(w.getHighestLevel(), 1);
}

TEST(Work, CopiesItsRowAndUnknownJobsAreRefused) {
    // Building a job does not fail for an unknown name; hasRow tells whether the table held it.
    // startWork refuses such a job and leaves the worker idle.
    Work job("Grove Logging", "Tuvale");
    EXPECT_TRUE(job.hasRow());
    EXPECT_EQ(job.type, "Logging");
    EXPECT_EQ(job.lvReq, 15);
    EXPECT_EQ(job.time, 180);
    EXPECT_EQ(job.exp, 2400);
    EXPECT_EQ(job.defaultReward.name, "Ashe Log");
    EXPECT_EQ(job.defaultReward.min, 360);
    EXPECT_EQ(job.defaultReward.max, 480);
    EXPECT_EQ(job.rewards.size(), 8u);
    // The job is looked up within its own region.
    EXPECT_FALSE(Work("Grove Logging", "Kuftal").hasRow());

    Worker w;
    EXPECT_FALSE(w.startWork("Gold Panning", "Kuftal"));
    EXPECT_FALSE(w.work);
    EXPECT_FALSE(w.isWorking);
}

// ---- The single level-up rule ----------------------------------------------------------------

struct ExpCase {
    int level, exp, jobExp;
    int levelAfter, expAfter;
};

// Going from level 1 to 2 costs 100, from 2 to 3 costs 300 and from 28 to 29 costs 20000. So 19000
// + 3200 = 22200 reaches 29 with 2200 left. At level 1, 3200 pays 100 for one level and keeps
// 3100, although that would cover the next step as well.
TEST(Worker, EndWorkGivesTheJobsSkillAtMostOneLevel) {
    for (const ExpCase& c : {
             ExpCase{1, 0, 200, 2, 100},         // entry 2 is 100
             ExpCase{2, 100, 200, 3, 0},         // exactly entry 3
             ExpCase{1, 0, 99, 1, 99},           // one short
             ExpCase{1, 0, 3200, 2, 3100},       // never two levels from one job
             ExpCase{20, 0, 3200, 20, 3200},     // entry 21 is 12000
             ExpCase{28, 19000, 3200, 29, 2200}, // reaches the cap
             ExpCase{29, 500, 3200, 29, 0},      // at the cap nothing is gained, exp cleared
         }) {
        auto w = holding("Kuftal Mining", "Kuftal");
        // Replaces the row's own experience, so one mining job can serve all the cases.
        w->work->exp = c.jobExp;
        w->skills["Mining"] = {c.level, c.exp};
        w->endWork();
        SCOPED_TRACE("level " + std::to_string(c.level) + " exp " + std::to_string(c.exp) + " + " +
                     std::to_string(c.jobExp));
        EXPECT_EQ(w->skills["Mining"].level, c.levelAfter);
        EXPECT_EQ(w->skills["Mining"].exp, c.expAfter);
        EXPECT_EQ(w->skills["Logging"].exp, 0) << "only the job's skill learns";
        EXPECT_FALSE(w->work);
        EXPECT_FALSE(w->isWorking);
    }
}

// The first job gives 200, pays 100 for level 2 and keeps 100. The second brings that to 300,
// exactly the price of level 3, so 0 is left.
TEST(Worker, SurplusCarriesIntoTheNextJob) {
    Worker w;
    for (int job = 0; job < 2; ++job) {
        w.work = std::make_shared<Work>("Tuvale Logging", "Tuvale"); // 200 exp
        w.isWorking = true;
        w.endWork();
    }
    EXPECT_EQ(w.skills["Logging"].level, 3);
    EXPECT_EQ(w.skills["Logging"].exp, 0);
    w.endWork(); // idle: nothing to end
    EXPECT_EQ(w.skills["Logging"].level, 3);
}

// ---- Availability ----------------------------------------------------------------------------

TEST(Worker, IsAvailableNeedsAnIdleWorkerWithTheSkillLevel) {
    // The skill levels the worker gets, whether it is busy, and the answer expected for that job
    // in that region.
    struct Case {
        const char* region;
        const char* job;
        int mining, logging;
        bool working;
        bool available;
    };
    for (const Case& c : {
             Case{"Kuftal", "Grotto Mining", 9, 1, false, false}, // lvReq 10
             Case{"Kuftal", "Grotto Mining", 10, 1, false, true},
             Case{"Kuftal", "Kuftal Mining", 10, 1, true, false},    // busy
             Case{"Tuvale", "Thicket Logging", 20, 1, false, false}, // its own skill counts
             Case{"Tuvale", "Thicket Logging", 1, 10, false, true},
             Case{"Kuftal", "Gold Panning", 29, 29, false, false},  // no such job
             Case{"Tuvale", "Grotto Mining", 29, 29, false, false}, // wrong region
         }) {
        Worker w;
        w.skills["Mining"].level = c.mining;
        w.skills["Logging"].level = c.logging;
        // Both fields are set, as startWork leaves them, so the worker looks truly busy. Its
        // mining level of 10 would do for the job otherwise.
        if (c.working) w.work = std::make_shared<Work>("Kuftal Mining", "Kuftal"), w.isWorking = true;
        EXPECT_EQ(w.isAvailable({"Work", c.region, c.job, 1}), c.available) << c.job << " " << c.mining;
    }
}

// A material's find record names the job that yields it and can be passed to isAvailable as it is.
// The job for Sharpstone needs Mining 10, so 9 is one short.
TEST(Worker, IsAvailableForTheFindRecordOfAGatheredMaterial) {
    const game::MaterialRow* row = game::findMaterial("Sharpstone");
    // Stops the test before the optional find record is dereferenced below.
    ASSERT_TRUE(row && row->find);
    Worker w;
    w.skills["Mining"].level = 9;
    EXPECT_FALSE(w.isAvailable(*row->find));
    w.skills["Mining"].level = 10;
    EXPECT_TRUE(w.isAvailable(*row->find));
}

// ---- The reward roll -------------------------------------------------------------------------

class RewardRoll : public ScriptedRandom {};

// The resource amount is drawn first, then each of four slots. A slot draw of 0 to 75 is empty;
// from 76 on it takes one draw for the item in the pool and one for its amount. Here 76 leads to 2
// Tuvale Herbs, 75 to nothing, 100 to 1 Mana Berry and 90 to 1 more herb, which joins the first
// entry and makes 3.
TEST_F(RewardRoll, ResourceFirstThenFourSlotsMergedByName) {
    // Kuftal Mining: resource 40-50; slots {75 empty, 25 "T1-1 Item"} drawn from 0 to 100.
    Random::script({
        {40, 50, 47}, // Iron Ore
        {0, 100, 76},
        {0, 100, 30},
        {1, 2, 2},    // first number past the empty slot: pool, Tuvale Herb x2
        {0, 100, 75}, // still the empty slot (76 of 101 draws)
        {0, 100, 100},
        {0, 100, 51},
        {1, 2, 1}, // Mana Berry x1
        {0, 100, 90},
        {0, 100, 0},
        {1, 2, 1}, // Tuvale Herb again: merged
    });
    Work job("Kuftal Mining", "Kuftal");
    job.startWorking();
    EXPECT_EQ(rewardsOf(job), (std::vector<Reward>{{"Iron Ore", "Material", 47},
                                                   {"Tuvale Herb", "Consumable", 3},
                                                   {"Mana Berry", "Consumable", 1}}));
}

// The weights add up to the upper ends 40, 70, 85 and 100, and an end belongs to its own slot. So
// 71 and 85 both give Whetstone, 100 gives Kuftal Crystal and 40 is empty. A material slot makes a
// second draw for its amount even when there is a single amount to choose, and that draw must be
// in the script.
TEST_F(RewardRoll, MaterialSlotsDrawTheirAmountPosition) {
    // Cavern Mining: {40 empty, 30 "T1-2 Item", 15 Whetstone, 15 Kuftal Crystal}, total 100.
    Random::script({
        {60, 80, 80}, // Iron Ore, the top of the range
        {0, 100, 71},
        {0, 100, 100}, // Whetstone, its amount position out of {100}
        {0, 100, 100},
        {0, 100, 0}, // the last weighted slot: Kuftal Crystal
        {0, 100, 85},
        {0, 100, 42}, // Whetstone again
        {0, 100, 40}, // the empty slot
    });
    Work job("Cavern Mining", "Kuftal");
    job.startWorking();
    EXPECT_EQ(rewardsOf(job), (std::vector<Reward>{{"Iron Ore", "Material", 80},
                                                   {"Whetstone", "Material", 2},
                                                   {"Kuftal Crystal", "Material", 1}}));
}

TEST_F(RewardRoll, FourEmptyDrawsLeaveOnlyTheResource) {
    // The slot weights add up to 150 here, which sets the draw range. The empty slot reaches up to
    // 75, and the four draws stay within it, so no pool or amount draw follows.
    Random::script({{35, 45, 35}, {0, 150, 0}, {0, 150, 75}, {0, 150, 1}, {0, 150, 60}});
    Work job("Dunmor Tracking", "Dunmor"); // its item slot weighs 75
    job.startWorking();
    EXPECT_EQ(rewardsOf(job), (std::vector<Reward>{{"Thick Hide", "Material", 35}}));
}

TEST(RewardRollOdds, EveryRollHasTheJobsResourceFirstAndAtMostFiveEntries) {
    // Uses real draws instead of a script; the fixed seed makes a failure repeatable.
    Random::seed(20240611);
    for (int i = 0; i < 200; ++i) {
        Work job("Lair Mining+", "Kuftal");
        job.startWorking();
        ASSERT_GE(job.rewardResults.size(), 1u);
        // One resource and four slots give five at most. Empty slots and merged names make the
        // list shorter.
        ASSERT_LE(job.rewardResults.size(), 5u);
        auto first = rewardsOf(job).front();
        EXPECT_EQ(first.name, "Iron Ore");
        EXPECT_GE(first.amount, 600);
        EXPECT_LE(first.amount, 800);
        for (std::size_t k = 1; k < job.rewardResults.size(); ++k)
            EXPECT_NE(job.rewardResults[k]->name, "Iron Ore") << "no slot repeats the resource";
    }
}

// ---- Save records ----------------------------------------------------------------------------

TEST(Worker, SaveRecordKeysInOrder) {
    Worker w(Json{{"id", 2}, {"name", "Reed"}});
    w.questNum = 3;
    w.questTier = 4;
    w.skills["Logging"] = {5, 250};
    Json r = w.getSaveData();
    std::vector<std::string> keys;
    for (auto it = r.begin(); it != r.end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"name", "id", "level", "specialization", "questNum",
                                              "questTier", "skills"}))
        << "no work key while idle";
    EXPECT_EQ(r["name"], "Reed");
    EXPECT_EQ(r["id"], 2);
    EXPECT_EQ(r["specialization"], false);
    std::vector<std::string> skillKeys;
    for (auto it = r["skills"].begin(); it != r["skills"].end(); ++it)
        skillKeys.push_back(it.key());
    EXPECT_EQ(skillKeys, (std::vector<std::string>{"Mining", "Logging", "Tracking"}));
    EXPECT_EQ(r["skills"]["Logging"], (Json{{"level", 5}, {"exp", 250}}));

    // Loading the record and saving it again must give the same record, with no defaults written
    // over the changed fields.
    Worker back(r);
    EXPECT_EQ(back.getSaveData(), r);
}

// questNum 9 is held at 3 and questTier 0 is raised to 1. Of the four saved rewards, the unknown
// item and the one with amount 0 are dropped, and the other two keep their order.
TEST(Worker, LoadHoldsRegionAndTierInRangeAndSkipsUnknownRewards) {
    Json r = {{"name", "Asher"},
              {"id", 4},
              {"level", 1},
              {"specialization", true},
              {"questNum", 9},
              {"questTier", 0},
              {"skills", {{"Mining", {{"level", 12}, {"exp", 40}}}}},
              {"work",
               {{"name", "Kuftal Mining"},
                {"region", "Kuftal"},
                {"workCompleteTime", 1000},
                {"rewardResults",
                 Json::array({{{"name", "Iron Ore"}, {"amount", 44}, {"type", "Material"}},
                              {{"name", "Moon Cheese"}, {"amount", 1}, {"type", "Consumable"}},
                              {{"name", "Mana Berry"}, {"amount", 0}, {"type", "Consumable"}},
                              {{"name", "Mana Berry"}, {"amount", 2}, {"type", "Consumable"}}})}}}};
    Worker w(r);
    EXPECT_EQ(w.questNum, 3);
    EXPECT_EQ(w.questTier, 1);
    EXPECT_FALSE(w.specialization) << "always false";
    EXPECT_EQ(w.skills["Mining"].level, 12);
    EXPECT_EQ(w.skills["Mining"].exp, 40);
    EXPECT_EQ(w.skills["Logging"].level, 1) << "a missing skill starts at the worker's level";
    ASSERT_TRUE(w.work);
    // The record has no flag for this; a saved job is what makes the worker busy.
    EXPECT_TRUE(w.isWorking);
    EXPECT_EQ(rewardsOf(*w.work),
              (std::vector<Reward>{{"Iron Ore", "Material", 44}, {"Mana Berry", "Consumable", 2}}));
}

// Without a row there is no skill to credit, so ending the job gives no experience. The name,
// region, end time and rewards survive loading and saving, so the player does not lose what was
// rolled.
TEST(Worker, ASavedJobTheTableNoLongerHoldsKeepsItsRewards) {
    Json r = Worker().getSaveData();
    r["work"] = {
        {"name", "Old Quarry"},
        {"region", "Kuftal"},
        {"workCompleteTime", 1000},
        {"rewardResults", Json::array({{{"name", "Iron Ore"}, {"amount", 44}, {"type", "Material"}}})}};
    Worker w(r);
    ASSERT_TRUE(w.work);
    EXPECT_FALSE(w.work->hasRow());
    EXPECT_EQ(rewardsOf(*w.work), (std::vector<Reward>{{"Iron Ore", "Material", 44}}));
    EXPECT_EQ(w.getSaveData()["work"], r["work"]) << "saved again unchanged";
    w.endWork();
    EXPECT_FALSE(w.work);
    for (auto& [name, skill] : w.skills)
        EXPECT_EQ(skill.exp, 0) << name;
}

// ---- In a world: the clock, the notification, save and reload -----------------------------------

class WorkerInWorld : public testing::Test {
protected:
    // Some of these tests script their draws, and a script left behind would reach the next test.
    void TearDown() override { Random::clearScript(); }
    int64_t now() const { return model.now(); }
    // The model's clock advances in milliseconds.
    void skipDeviceSeconds(int64_t seconds) { model.advance(double(seconds) * 1000); }

    gametest::ModelWorld model;
};

TEST_F(WorkerInWorld, StartWorkRunsTheJobByTheDeviceClock) {
    auto w = std::make_shared<Worker>();
    w->setWorld(&model.world);
    // The game finds finished jobs through this list; without the entry isWorkComplete would not
    // see the worker.
    model.world.workerList.push_back(w);
    w->setWorld(&model.world);
    // Cleared last, after the worker has joined the world, so the flag seen below comes from
    // startWork.
    model.world.Game->saveDirty = false;
    const int64_t t = now();
    ASSERT_TRUE(w->startWork("Kuftal Mining", "Kuftal"));
    EXPECT_TRUE(w->isWorking);
    EXPECT_TRUE(model.world.Game->saveDirty);
    ASSERT_TRUE(w->work);
    EXPECT_EQ(w->work->workTime, 600);
    EXPECT_EQ(w->work->workStartTime, t);
    EXPECT_EQ(w->work->workCompleteTime, t + 600);
    EXPECT_FALSE(w->isComplete());
    // Lands exactly on the end time. A job counts as complete only once the end lies in the past,
    // hence the extra second further down.
    skipDeviceSeconds(600);
    EXPECT_FALSE(w->isComplete()) << "end minus now is 0, not below";
    EXPECT_FALSE(model.game().isWorkComplete());
    skipDeviceSeconds(1);
    EXPECT_TRUE(w->isComplete());
    EXPECT_TRUE(model.game().isWorkComplete()) << "the side tabs see the finished job";
}

TEST_F(WorkerInWorld, TheWorkingNotificationIsDueWhenTheJobEnds) {
    Worker w;
    w.setWorld(&model.world);
    ASSERT_TRUE(w.startWork("Swamp Tracking", "Dunmor")); // 30 minutes
    // Its text, and its rebuilding at start-up and resume, are the notification service's.
    EXPECT_EQ(model.notifier.asked, (gametest::Asked{{"Working", 30 * 60}}));
}

TEST_F(WorkerInWorld, ReloadMidJobKeepsTheJobItsEndTimeAndItsRewards) {
    Worker w(Json{{"id", 1}, {"name", "Mason"}});
    w.setWorld(&model.world);
    ASSERT_TRUE(w.startWork("Marsh Tracking", "Dunmor")); // 90 minutes
    w.questNum = 3;
    w.questTier = 3;
    // Twenty minutes into the 90, so a reload that started the clock afresh would show a different
    // end time.
    skipDeviceSeconds(1200);
    const Json record = w.getSaveData();
    ASSERT_TRUE(record.contains("work"));
    std::vector<std::string> keys;
    for (auto it = record["work"].begin(); it != record["work"].end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"name", "region", "workCompleteTime", "rewardResults"}));

    // With an empty script a new roll would fail the test at its first draw.
    Random::script({}); // a reload never rolls again
    // Goes through text, as a save on disk does, and not through the Json object in memory.
    Worker back(Json::parse(record.dump()));
    back.setWorld(&model.world);
    ASSERT_TRUE(back.work);
    EXPECT_TRUE(back.isWorking);
    EXPECT_EQ(back.work->name, "Marsh Tracking");
    EXPECT_EQ(back.work->region, "Dunmor");
    EXPECT_EQ(back.work->type, "Tracking") << "row data comes from the table again";
    EXPECT_EQ(back.work->exp, 1200);
    EXPECT_EQ(back.work->workCompleteTime, w.work->workCompleteTime);
    EXPECT_EQ(rewardsOf(*back.work), rewardsOf(*w.work));
    EXPECT_EQ(back.getSaveData(), record);
    EXPECT_FALSE(back.isComplete());
    EXPECT_FALSE(back.isAvailable({"Work", "Dunmor", "Dunmor Tracking", 1})) << "still working";
    // The job lasts 5400 seconds and 1200 have passed, so 4201 more reach one second beyond its
    // end.
    skipDeviceSeconds(90 * 60 - 1200 + 1);
    EXPECT_TRUE(back.isComplete());
}

TEST_F(WorkerInWorld, CollectedRewardsReachThePlayer) {
    // Gives 45 ore, then 80 picks the item slot, 10 the herb and 2 its amount. The other three
    // slots draw 0 and stay empty.
    Random::script({
        {40, 50, 45},
        {0, 100, 80},
        {0, 100, 10},
        {1, 2, 2}, // Tuvale Herb x2
        {0, 100, 0},
        {0, 100, 0},
        {0, 100, 0},
    });
    Worker w;
    w.setWorld(&model.world);
    ASSERT_TRUE(w.startWork("Kuftal Mining", "Kuftal"));
    auto& p = model.player();
    // Remembered first, so the check below measures what was added whatever the player already
    // held.
    const int ore = p.getResourceAmount("Iron Ore");
    // Refers into the worker's job, so it may be used only until endWork drops that job.
    const auto& rewards = w.work->rewardResults;
    // The ore is not counted as new. The herb counts as one unless the player already has it.
    EXPECT_EQ(p.getNumOfNewRewards(rewards, true), p.doesItemExist("Tuvale Herb") ? 0 : 1);
    // The first entry is the job's resource and goes to the resource store; the remaining entries
    // go through addWorkReward.
    p.addResource(*std::dynamic_pointer_cast<game::Material>(rewards[0]));
    for (std::size_t i = 1; i < rewards.size(); ++i)
        p.addWorkReward(rewards[i]);
    EXPECT_EQ(p.getResourceAmount("Iron Ore"), ore + 45);
    EXPECT_TRUE(p.doesItemExist("Tuvale Herb"));
    w.endWork();
    // The job gives 200 experience: 100 pays for level 2 and 100 remains.
    EXPECT_EQ(w.skills["Mining"].level, 2);
    EXPECT_EQ(w.skills["Mining"].exp, 100);
}

// The worker must be in a world for the lowered cap to apply. At level 10 the cap rule seen
// earlier at 29 takes effect: the job gives nothing and the saved 50 is cleared.
TEST_F(WorkerInWorld, LevelCapComesFromTheGame) {
    model.world.Game->levelCap = 10;
    auto w = holding("Kuftal Mining", "Kuftal");
    w->setWorld(&model.world);
    w->skills["Mining"] = {10, 50};
    w->endWork();
    EXPECT_EQ(w->skills["Mining"].level, 10);
    EXPECT_EQ(w->skills["Mining"].exp, 0);
}

} // namespace
