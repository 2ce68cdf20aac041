/*
 * Follows a training from its construction out of a region and name, through startTraining, to its
 * save record and back. Construction fills in the ground's time, experience, enemies and roll
 * count; starting sets the end time, rolls the rewards, asks for a notification and marks the game
 * dirty. Random keeps its script outside the fixture, so tests share it: SetUp installs an empty
 * script, a test either scripts its draws or clears the script for real rolls, and the empty
 * script is put back before the test ends.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "engine/system/Json.h"
#include "engine/system/Random.h"
#include "game/Records.h"
#include "game/ModelWorld.h"
#include "game/adventure/Training.h"
#include "game/content/EnemyData.h"
#include "game/content/TrainingData.h"
#include "game/world/GameObject.h"

namespace {

using engine::Json;
using engine::Random;
using game::Training;
using game::TrainingRow;

using Draws = std::vector<Random::ScriptedDraw>;
using Stacks = std::vector<std::pair<std::string, int>>;
using Enemies = std::vector<std::pair<std::string, double>>;

// Keeps the order of the reward list, so comparing the result also checks the order in which the
// stacks stand.
Stacks stacksOf(const Training& training) {
    Stacks out;
    for (const auto& m : training.rewardResults)
        out.emplace_back(m->name, m->amount);
    return out;
}

Json ground(const std::string& region, const std::string& name) {
    return Json{{"region", region}, {"name", name}};
}

using Asked = std::vector<std::pair<std::string, int64_t>>;

// A world with its notifications on; every random draw is scripted, and a scripted draw left
// unmade fails the test.
class TrainingTest : public testing::Test {
protected:
    void SetUp() override {
        w.game().notifications = true;
        // Cleared here so that a set flag at the end of a test comes from what the test did.
        w.game().saveDirty = false;
        Random::script({});
    }
    void TearDown() override {
        EXPECT_EQ(Random::scriptRemaining(), 0u) << "a scripted draw was not made";
        // The script would otherwise outlive this fixture and reach tests that expect ordinary
        // random numbers.
        Random::clearScript();
    }
    int64_t now() const { return w.now(); }
    // Each entry pairs the text asked for with the delay in seconds, not with a time of day.
    const Asked& pending() const { return w.notifier.asked; }

    gametest::ModelWorld w;
};

TEST_F(TrainingTest, KuftalCaveTakesTenMinutesAndBringsSixFangs) {
    Training training(ground("Kuftal Cave", "Kuftal Cave"));
    EXPECT_EQ(training.name, "Kuftal Cave");
    EXPECT_EQ(training.region, "Kuftal Cave");
    EXPECT_EQ(training.enemyData, (Enemies{{"Forest Spider", 70}, {"Cave Bat", 30}}));
    EXPECT_EQ(training.rewardAmnt, 6);
    EXPECT_DOUBLE_EQ(training.time, 10);
    EXPECT_DOUBLE_EQ(training.exp, 200);
    EXPECT_TRUE(training.rewardResults.empty());
    EXPECT_EQ(training.trainingCompleteTime, 0) << "no end time before the start";

    // Whatever the rolls, each is one fang of one of the two enemies.
    for (std::uint64_t seed : {1u, 7u, 42u, 2026u, 99991u}) {
        SCOPED_TRACE(seed);
        // Real rolls replace the script here, and the fixed seed makes a failing run repeatable.
        Random::clearScript();
        Random::seed(seed);
        Training run(ground("Kuftal Cave", "Kuftal Cave"));
        // The exact comparisons below rely on the model world's clock standing still between this
        // read and the start.
        const int64_t start = now();
        run.startTraining(&w.world);
        EXPECT_EQ(run.trainingTime, 600);
        EXPECT_EQ(run.trainingStartTime, start);
        EXPECT_EQ(run.trainingCompleteTime, start + 600);
        const Stacks stacks = stacksOf(run);
        // These are assertions that stop the test, since the code below goes on to look at the
        // stacks by index.
        ASSERT_GE(stacks.size(), 1u);
        ASSERT_LE(stacks.size(), 2u);
        int total = 0;
        for (const auto& [material, amount] : stacks) {
            EXPECT_TRUE(material == "Spider Fang" || material == "Bat Fang") << material;
            EXPECT_GE(amount, 1);
            total += amount;
        }
        // Six rolls give one fang each, so the amounts add up to rewardAmnt however they are split
        // between the stacks.
        EXPECT_EQ(total, 6);
        if (stacks.size() == 2) {
            EXPECT_NE(stacks[0].first, stacks[1].first) << "one stack per material";
        }
    }
    Random::script({});
}

// Each roll draws the enemy, then (only for an enemy with drops) one of its drops.
TEST_F(TrainingTest, RewardRollsStackByMaterialName) {
    auto row = [](Enemies enemies, int amount) {
        TrainingRow r;
        r.region = "Kuftal Cave";
        r.name = "Test Ground";
        r.enemyData = std::move(enemies);
        r.rewardAmnt = amount;
        return r;
    };
    struct Case {
        const char* what;
        TrainingRow row;
        Draws draws;
        Stacks want;
    };
    // A scripted draw holds the lower bound, the upper bound and the result. The enemy draw runs
    // to the sum of the weights, 100 or 10 here, and picks the first enemy whose running total
    // reaches it. In the first case the enemy draws 70, 1, 0 and 69 are spiders and 71 and 100 are
    // bats, giving 4 and 2. In the second, the spider's roll gives 1 Spider Fang and the widow's
    // two rolls give 2 Spider Fangs and 1 Widow Fang, so the shared stack holds 3.
    const std::vector<Case> cases = {
        {"the Kuftal Cave row: spiders up to 70, bats above",
         *game::findTraining("Kuftal Cave", "Kuftal Cave"),
         {{0, 100, 70},
          {0, 100, 55},
          {0, 100, 71},
          {0, 100, 100},
          {0, 100, 1},
          {0, 100, 0},
          {0, 100, 100},
          {0, 100, 3},
          {0, 100, 0},
          {0, 100, 30},
          {0, 100, 69},
          {0, 100, 100}},
         {{"Spider Fang", 4}, {"Bat Fang", 2}}},
        {"the same material from two enemies in different amounts",
         row({{"Wood Widow", 40}, {"Forest Spider", 60}}, 3),
         {{0, 100, 1}, {0, 100, 41}, {0, 100, 100}, {0, 100, 100}, {0, 100, 40}, {0, 100, 40}},
         {{"Spider Fang", 3}, {"Widow Fang", 1}}},
        {"an enemy without drops gives nothing for its roll",
         row({{"Average", 50}, {"Forest Spider", 50}}, 3),
         {{0, 100, 10}, {0, 100, 90}, {0, 100, 0}, {0, 100, 50}},
         {{"Spider Fang", 1}}},
        {"an unknown enemy gives nothing either", row({{"Nobody", 10}}, 2), {{0, 10, 4}, {0, 10, 10}}, {}},
        {"no rolls at all", row({{"Forest Spider", 100}}, 0), {}, {}},
    };
    // Two of the cases depend on these enemies having no drops; if the table gains some, the test
    // stops here instead of failing on puzzling draw counts.
    ASSERT_EQ(game::findEnemyReward("Average"), nullptr);
    ASSERT_EQ(game::findEnemyReward("Nobody"), nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Training training(ground(c.row.region, c.row.name), &c.row);
        // Scripted after the construction, so the draws counted are those of startTraining.
        Random::script(c.draws);
        training.startTraining(&w.world);
        // Checked in each round because the next script replaces this one, and TearDown would not
        // see what was left over.
        EXPECT_EQ(Random::scriptRemaining(), 0u);
        EXPECT_EQ(stacksOf(training), c.want);
    }
    Random::script({});
}

TEST_F(TrainingTest, MissingColumnsTakeTheirDefaults) {
    TrainingRow bare;
    bare.region = "Kuftal Cave";
    bare.name = "Bare Ground";
    // Copied before time and exp are set, so bare keeps lacking them and the two rows differ in
    // nothing else.
    TrainingRow timed = bare;
    timed.time = 30;
    timed.exp = 600;
    struct Case {
        const char* what;
        const TrainingRow* row;
        double time, exp;
    };
    const std::vector<Case> cases = {
        {"a row without the four columns", &bare, 1, 1},
        {"a row with time and experience only", &timed, 30, 600},
        {"a ground the table lacks", nullptr, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The name is in no table row, so a null row cannot be filled in by a lookup and the
        // defaults show.
        Training training(ground("Kuftal Cave", "Bare Ground"), c.row);
        EXPECT_EQ(training.name, "Bare Ground");
        EXPECT_EQ(training.region, "Kuftal Cave");
        EXPECT_EQ(training.enemyData, (Enemies{{"Forest Spider", 100}}));
        EXPECT_EQ(training.rewardAmnt, 1);
        EXPECT_DOUBLE_EQ(training.time, c.time);
        EXPECT_DOUBLE_EQ(training.exp, c.exp);
        // One roll against the spider: one draw for the enemy, one for its only drop.
        Random::script({{0, 100, 37}, {0, 100, 80}});
        training.startTraining(&w.world);
        // Time is in minutes and trainingTime in seconds: 1 becomes 60 and 30 becomes 1800.
        EXPECT_EQ(training.trainingTime, static_cast<int64_t>(c.time * 60));
        EXPECT_EQ(stacksOf(training), (Stacks{{"Spider Fang", 1}}));
    }
    Random::script({});
    // Neither region nor name in the parameters: empty texts, no ground.
    Training nameless(Json::object());
    EXPECT_EQ(nameless.name, "");
    EXPECT_EQ(nameless.region, "");
    EXPECT_EQ(nameless.rewardAmnt, 1);
}

TEST_F(TrainingTest, StartingSchedulesTheNotificationAndMarksTheGameDirty) {
    // The rewards do not matter here, so they are left to real rolls. This ground takes 30
    // minutes, which is the 1800 seconds expected in the request.
    Random::clearScript();
    Training training(ground("Kuftal Cave", "Serket's Cavern"));
    training.startTraining(&w.world);
    EXPECT_TRUE(w.game().saveDirty);
    // The text the player reads and the notifications switch are the service's (see the assembly's
    // WorldPortsTest).
    EXPECT_EQ(pending(), (Asked{{"Training", 1800}}));
    Random::script({});
}

// The switch affects the telling alone: the end time, the rewards and the dirty flag come out as
// they do with notifications on.
TEST_F(TrainingTest, WithNotificationsOffTheTrainingStillEnds) {
    w.game().notifications = false;
    Random::clearScript();
    Training training(ground("Kuftal Cave", "Kuftal Mines"));
    const int64_t start = now();
    training.startTraining(&w.world);
    EXPECT_EQ(training.trainingCompleteTime, start + 600);
    EXPECT_TRUE(w.game().saveDirty);
    EXPECT_FALSE(training.rewardResults.empty());
    Random::script({});
}

TEST_F(TrainingTest, WithoutAWorldTheSystemClockRunsItAndNothingIsTold) {
    Random::clearScript();
    Training training(ground("Kuftal Cave", "Kuftal Mines"));
    // The system clock moves on its own, so the start is held between a reading before and one
    // after instead of being compared exactly.
    const int64_t before = int64_t(std::time(nullptr));
    training.startTraining(nullptr);
    EXPECT_GE(training.trainingStartTime, before);
    EXPECT_LE(training.trainingStartTime, int64_t(std::time(nullptr)));
    EXPECT_EQ(training.trainingCompleteTime, training.trainingStartTime + 600);
    EXPECT_TRUE(pending().empty());
    // The fixture's world exists but was not passed in, so neither its notifier nor its game may
    // show a trace of the start.
    EXPECT_FALSE(w.game().saveDirty);
    EXPECT_FALSE(training.rewardResults.empty());
    Random::script({});
}

TEST_F(TrainingTest, ASavedTrainingComesBackWithItsEndTimeAndRewards) {
    Random::clearScript();
    Training training(ground("Kuftal Cave", "Noxian's Grotto"));
    training.startTraining(&w.world);
    Random::script({}); // a rebuild rolls nothing

    const Json record = training.getSaveData();
    const std::vector<std::string> keys = gametest::keysOf(record);
    // Time, experience and enemies are not saved; a restored training takes them from the ground
    // again, so a change to the table also reaches trainings already saved.
    EXPECT_EQ(keys, (std::vector<std::string>{"name", "region", "trainingCompleteTime", "rewardResults"}));
    EXPECT_EQ(record["name"], "Noxian's Grotto");
    EXPECT_EQ(record["region"], "Kuftal Cave");
    EXPECT_EQ(record["trainingCompleteTime"], training.trainingCompleteTime);
    // Stops the test on a mismatch, since the loop indexes both lists by the same position.
    ASSERT_EQ(record["rewardResults"].size(), training.rewardResults.size());
    for (std::size_t i = 0; i < training.rewardResults.size(); ++i)
        EXPECT_EQ(record["rewardResults"][i], training.rewardResults[i]->getSaveData());

    // Through the text of a save file and back.
    Training restored(Json::parse(record.dump()));
    EXPECT_EQ(restored.name, training.name);
    EXPECT_EQ(restored.region, training.region);
    EXPECT_EQ(restored.trainingCompleteTime, training.trainingCompleteTime);
    EXPECT_EQ(stacksOf(restored), stacksOf(training));
    EXPECT_DOUBLE_EQ(restored.exp, 1200) << "experience comes from the ground, not the record";
    EXPECT_EQ(restored.getSaveData(), record);
}

TEST_F(TrainingTest, ASavedTrainingWhoseEndHasPassedIsOverAtOnce) {
    // The inner braces of the rewards make objects, as each holds pairs that begin with a text,
    // and the list around them becomes an array because its elements are objects.
    const Json record = {{"name", "Kuftal Cave"},
                         {"region", "Kuftal Cave"},
                         {"trainingCompleteTime", now() - 5},
                         {"rewardResults",
                          {{{"name", "Spider Fang"}, {"amount", 4}, {"type", "Material"}},
                           {{"name", "Bat Fang"}, {"amount", 2}, {"type", "Material"}}}}};
    Training restored(record);
    // The past end time is kept as saved and not moved up to the present, so the time left is -5
    // and a value below zero means the training is over.
    EXPECT_EQ(restored.trainingCompleteTime, now() - 5);
    EXPECT_LT(restored.trainingCompleteTime - now(), 0);
    EXPECT_EQ(stacksOf(restored), (Stacks{{"Spider Fang", 4}, {"Bat Fang", 2}}));
    EXPECT_TRUE(pending().empty()) << "a rebuild schedules nothing itself";
}

// An entry is dropped for its type, like the gold, or for a material name that is not known, like
// the last one. Neither keeps the valid entry before it from being restored.
TEST_F(TrainingTest, SavedRewardsThatAreNoMaterialsAreLeftOut) {
    const Json record = {{"name", "Kuftal Cave"},
                         {"region", "Kuftal Cave"},
                         {"trainingCompleteTime", now() + 100},
                         {"rewardResults",
                          {{{"name", "Spider Fang"}, {"amount", 3}, {"type", "Material"}},
                           {{"name", "Gold"}, {"goldAmount", 50}, {"type", "Gold"}},
                           {{"name", "No Such Fang"}, {"amount", 1}, {"type", "Material"}}}}};
    Training restored(record);
    EXPECT_EQ(stacksOf(restored), (Stacks{{"Spider Fang", 3}}));
}

} // namespace
