/*
 * Checks the training grounds in three ways: eight grounds against literal values, every ground
 * against the tier and level of its quest, and the table checker against tables broken on purpose.
 * Grounds and quests are matched by region and name together, so a rename has to be made on both
 * sides. The broken tables are altered copies of the real one, which leaves the shared data
 * unchanged for the other tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ProblemList.h"
#include "game/content/ContentCheck.h"
#include "game/content/ContentReferences.h"
#include "game/content/EnemyData.h"
#include "game/content/TrainingData.h"

namespace {

using namespace game;
using Enemies = std::vector<std::pair<std::string, double>>;

using contenttest::joined;

using contenttest::mentions;

TEST(TrainingData, ChecksClean) {
    const auto problems = trainingDataProblems();
    EXPECT_TRUE(problems.empty()) << joined(problems);
    // The combined content check is searched as well, but only for problems that speak of a
    // ground, so a fault in another table does not fail this test.
    EXPECT_FALSE(mentions(contentProblems(), "ground")) << joined(contentProblems());
}

TEST(TrainingData, TheGivenGroundsAsListed) {
    // Members are listed in the order of the braces below: region, name, level, gold, exp, time,
    // enemies, reward amount. The four integers in the middle share a type, so swapping two of
    // them would still compile.
    struct Want {
        const char* region;
        const char* name;
        int levelReq, gold, exp, time;
        Enemies enemies;
        int rewardAmnt;
    };
    const std::vector<Want> want = {
        {"Kuftal Cave", "Kuftal Cave", 1, 50, 200, 10, {{"Forest Spider", 70}, {"Cave Bat", 30}}, 6},
        {"Kuftal Cave",
         "Serket's Cavern",
         9,
         200,
         600,
         30,
         {{"Wood Widow", 40},
          {"Spectre Bat", 20},
          {"Forest Spider", 20},
          {"Cave Bat", 10},
          {"Tuvale Viper", 10}},
         8},
        {"Kuftal Cave",
         "Noxian's Grotto",
         16,
         400,
         1200,
         60,
         {{"Death Weaver", 40},
          {"Elder Bat", 20},
          {"Wood Widow", 20},
          {"Spectre Bat", 10},
          {"River Cobra", 10}},
         10},
        {"Kuftal Cave",
         "Arachne's Lair",
         23,
         800,
         2500,
         120,
         {{"Nightmare Tarantula", 40},
          {"Phantom Bat", 20},
          {"Death Weaver", 20},
          {"Elder Bat", 10},
          {"Death Adder", 10}},
         12},
        {"Kuftal Cave", "Kuftal Mines", 2, 50, 200, 10, {{"Cave Bat", 70}, {"Forest Spider", 30}}, 6},
        {"Kuftal Cave",
         "Helinsk's Tunnel",
         10,
         200,
         600,
         30,
         {{"Spectre Bat", 40},
          {"Wood Widow", 20},
          {"Cave Bat", 20},
          {"Forest Spider", 10},
          {"Tuvale Viper", 10}},
         8},
        {"Kuftal Cave",
         "Sanguir's Passage",
         17,
         400,
         1200,
         60,
         {{"Elder Bat", 40},
          {"Death Weaver", 20},
          {"Spectre Bat", 20},
          {"Wood Widow", 10},
          {"River Cobra", 10}},
         10},
        {"Bohyada Temple",
         "Anzu's Altar",
         29,
         800,
         2500,
         120,
         {{"Corvik Seer", 40},
          {"Nightmare Tarantula", 10},
          {"Phantom Bat", 10},
          {"Corvik Acolyte", 20},
          {"Death Weaver", 10},
          {"Elder Bat", 10}},
         12},
    };
    for (const auto& w : want) {
        SCOPED_TRACE(w.name);
        const TrainingRow* row = findTraining(w.region, w.name);
        // Stops here because the checks below read through the pointer.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->region, w.region);
        EXPECT_EQ(row->name, w.name);
        EXPECT_EQ(row->levelReq, w.levelReq);
        EXPECT_EQ(row->gold, w.gold);
        EXPECT_EQ(row->exp, w.exp);
        EXPECT_EQ(row->time, w.time);
        // A missing enemy list compares unequal to any list. Order counts as well as weight, so
        // sorting a ground's enemies would fail this even with the same odds.
        EXPECT_EQ(row->enemyData, w.enemies);
        EXPECT_EQ(row->rewardAmnt, w.rewardAmnt);
    }
}

// Every ground of a tier lasts, pays and rolls as that tier does, and asks for its quest's level.
TEST(TrainingData, EveryGroundFollowsItsTier) {
    struct Tier {
        int gold, exp, time, rewardAmnt;
    };
    // Indexed by tier minus one: a tier 3 quest reads tiers[2], which means 400 gold, 1200 exp, a
    // time of 60 and a reward amount of 10.
    const Tier tiers[] = {{50, 200, 10, 6}, {200, 600, 30, 8}, {400, 1200, 60, 10}, {800, 2500, 120, 12}};
    int grounds = 0;
    for (const auto& region : trainingData())
        for (const auto& row : region.grounds) {
            SCOPED_TRACE(row.name);
            const QuestReference* quest = findQuestReference(region.name, row.name);
            ASSERT_NE(quest, nullptr);
            // These two bounds keep the index below within 0 to 3. A ground tied to a fifth-tier
            // quest stops the test here.
            ASSERT_GE(quest->tier, 1);
            ASSERT_LE(quest->tier, 4);
            const Tier& t = tiers[quest->tier - 1];
            EXPECT_EQ(row.gold, t.gold);
            EXPECT_EQ(row.exp, t.exp);
            EXPECT_EQ(row.time, t.time);
            EXPECT_EQ(row.rewardAmnt, t.rewardAmnt);
            EXPECT_EQ(row.levelReq, quest->levelReq);
            ASSERT_TRUE(row.enemyData);
            // Serket's Cavern, for example, adds up as 40 + 20 + 20 + 10 + 10 = 100.
            double total = 0;
            for (const auto& [enemy, weight] : *row.enemyData)
                total += weight;
            EXPECT_DOUBLE_EQ(total, 100) << "weights read as percentages";
            ++grounds;
        }
    // The loop above showed that each ground has a quest of tier 1 to 4. Equal counts add the
    // other direction: as long as no ground is listed twice, no such quest is left without one.
    int questsWithGrounds = 0;
    for (const auto& quest : questReferences())
        if (quest.tier <= 4) ++questsWithGrounds;
    EXPECT_EQ(grounds, questsWithGrounds);
}

TEST(TrainingData, FifthTierQuestsHaveNoGround) {
    for (const auto& quest : questReferences()) {
        SCOPED_TRACE(quest.name);
        // Works both ways: a quest up to tier 4 must have a ground, and a higher one must not.
        EXPECT_EQ(findTraining(quest.region, quest.name) != nullptr, quest.tier <= 4);
    }
    EXPECT_EQ(findTraining("Kuftal Cave", "Arachne's Lair+"), nullptr);
    EXPECT_EQ(findTraining("Redoro Raredo", "Kuftal Cave"), nullptr) << "grounds belong to their region";
}

// The check finds each kind of fault in a table built for it.
TEST(TrainingData, TheCheckFindsBrokenGrounds) {
    // Returns a copy of the real table with one more ground at the end of the region the row
    // names. If no region has that name, nothing is added and the table stays sound.
    auto table = [](TrainingRow row) {
        std::vector<TrainingRegion> t = trainingData();
        for (auto& region : t)
            if (region.name == row.region) region.grounds.push_back(std::move(row));
        return t;
    };
    // Starts from a ground that is known to be good and changes only its region, name and enemies,
    // so its level, pay and time stay those of Kuftal Cave.
    auto withEnemies = [](const char* region, const char* name, Enemies enemies) {
        TrainingRow row = *findTraining("Kuftal Cave", "Kuftal Cave");
        row.region = region;
        row.name = name;
        row.enemyData = std::move(enemies);
        return row;
    };
    // Returns a copy of the real table with one named ground removed from one region.
    auto without = [](const char* region, const char* name) {
        std::vector<TrainingRegion> t = trainingData();
        for (auto& r : t)
            if (r.name == region)
                std::erase_if(r.grounds, [&](const TrainingRow& row) { return row.name == name; });
        return t;
    };
    // Kuftal Cave asks for level 1, so 5 disagrees with its quest. The altered row replaces the
    // first ground of the first region instead of being appended, which would list the ground
    // twice.
    TrainingRow lowLevel = *findTraining("Kuftal Cave", "Kuftal Cave");
    lowLevel.levelReq = 5;
    std::vector<TrainingRegion> relevelled = trainingData();
    relevelled[0].grounds[0] = lowLevel;
    // The last member is a piece of the expected message, not the whole of it.
    struct Case {
        const char* what;
        std::vector<TrainingRegion> table;
        const char* found;
    };
    // A case may raise more problems than the one it names. "Spider Hole" has no quest, so the
    // Gnoll case breaks that rule along with the unknown enemy. The check below therefore looks
    // for one message among several and does not count them.
    const std::vector<Case> cases = {
        {"a fifth-tier quest", table(withEnemies("Kuftal Cave", "Arachne's Lair+", {{"Forest Spider", 1}})),
         "tier 5"},
        {"no quest of that name", table(withEnemies("Kuftal Cave", "Spider Hole", {{"Forest Spider", 1}})),
         "no quest of that name"},
        {"a quest of another region",
         table(withEnemies("Redoro Raredo", "Kuftal Cave", {{"Forest Spider", 1}})), "no quest of that name"},
        {"a ground listed twice", table(*findTraining("Kuftal Cave", "Kuftal Mines")), "listed twice"},
        {"an unknown enemy", table(withEnemies("Kuftal Cave", "Spider Hole", {{"Gnoll", 1}})),
         "no enemy \"Gnoll\""},
        {"an enemy that drops nothing", table(withEnemies("Kuftal Cave", "Spider Hole", {{"Average", 1}})),
         "\"Average\" drops nothing"},
        {"a tier-1 quest without a ground", without("Duskfell Den", "Duskfell Den"),
         "quest \"Duskfell Den\""},
        {"a level other than the quest's", relevelled, "level 5"},
    };
    // The real table must pass first, otherwise a problem found below might not come from the
    // change made for the case.
    ASSERT_TRUE(trainingTableProblems(trainingData()).empty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto problems = trainingTableProblems(c.table);
        EXPECT_TRUE(mentions(problems, c.found)) << joined(problems);
    }
}

} // namespace
