/*
 * Checks the rules of a quest run one at a time: enemy levels and rare enemies, chests, victory
 * rewards, defeat and abandoning, and restoring from a save. Most tests start a seeded run, set
 * its public state by hand and call a single step instead of playing up to it. Where chance
 * matters, the draws are scripted as low bound, high bound and result, in the order the code asks
 * for them, and an empty remainder proves that all were used. A script therefore belongs after
 * start(), which clears it and draws the map from the seed. The run works on the world's own
 * heroes, so changes to them take effect at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/system/Json.h"
#include "engine/system/Random.h"
#include "game/Records.h"
#include "game/adventure/Combat.h"
#include "game/adventure/Enemy.h"
#include "game/adventure/Hero.h"
#include "game/ModelWorld.h"
#include "game/adventure/QuestFixture.h"
#include "game/adventure/QuestMap.h"
#include "game/base/Utilities.h"
#include "game/content/EnemyData.h"
#include "game/content/QuestRewardData.h"
#include "game/content/ScrollPools.h"
#include "game/economy/Consumable.h"
#include "game/economy/Material.h"
#include "game/economy/Player.h"
#include "game/economy/Scroll.h"
#include "game/world/GameObject.h"

namespace {

using engine::Json;
using engine::Random;
using game::QuestMap;
using game::QuestPoint;

using Draws = std::vector<Random::ScriptedDraw>;
using Enemies = std::vector<std::pair<std::string, int>>;

// Keeps the battle order, so one comparison covers names, levels and positions.
Enemies namesAndLevels(const std::vector<std::shared_ptr<game::Enemy>>& enemies) {
    Enemies out;
    for (const auto& enemy : enemies)
        out.emplace_back(enemy->name, enemy->level);
    return out;
}

// The damage is negative because it is added to hp; one tick is more than enough to kill a hero
// left with 1 hp.
Json poison() {
    return Json{{"type", "Status Effect"}, {"status", "Poison"}, {"duration", 3}, {"magicalDmg", -500}};
}

// A world outside its first quest, with three heroes of level 30.
class QuestTest : public testing::Test {
protected:
    void SetUp() override {
        w.world.firstQuest = false;
        gametest::hireMarauderTeam(w.world);
    }
    // A test that stops with its draws still scripted leaves none to the next.
    void TearDown() override { Random::clearScript(); }

    gametest::ModelWorld w;

    game::Hero& hero(int id) { return *w.world.heroList[std::size_t(id) - 1]; }
    // The quest uses the sum over its team, so only the total matters when all three are in it.
    // The run shares these heroes, so luck set after start() still counts.
    void setLuck(double a, double b, double c) {
        hero(1).luck = a;
        hero(2).luck = b;
        hero(3).luck = c;
    }
    // The first recipe of a scroll pool.
    static std::string someScroll() {
        // Gives an empty name when the pool is missing or has no recipes, rather than reading past
        // its end.
        const auto* pool = game::findScrollRewardPool("T1-1 Scroll");
        return pool && !pool->recipes.empty() ? pool->recipes[0] : std::string();
    }

    // A new run made current, as the quest screens make it; its map drawn from the seed.
    std::shared_ptr<QuestMap> start(const std::string& region, const std::string& name,
                                    std::vector<int> team = {1, 2, 3}, std::uint64_t seed = 1) {
        // Leftover scripted draws would otherwise be used up by the map, so the script is cleared
        // before the seed is set and the map is built.
        Random::clearScript();
        Random::seed(seed);
        auto map = std::make_shared<QuestMap>(region, name, team, &w.world);
        w.world.currentQuest = map;
        return map;
    }
    std::shared_ptr<QuestMap> kuftal(std::vector<int> team = {1, 2, 3}) {
        return start("Kuftal Cave", "Kuftal Cave", std::move(team));
    }

    // Puts the heroes on a node of that type in the given stage without a move.
    static void standOn(QuestMap& map, int stage, const std::optional<std::string>& type) {
        // Sets the stage, the current point and the node type together, since the quest reads all
        // of them. No battle is built and the enemy pool does not grow. The row is held to the
        // last one, stages + 1, and no type means a normal node. A failed assertion here leaves
        // only this helper, not the test that called it.
        map.currStage = stage;
        QuestPoint* point = map.getPoint(std::min(stage, map.stages + 1), 1);
        ASSERT_NE(point, nullptr);
        point->specialType = type;
        map.player.currPoint = point;
        map.currPointType = type.value_or("Normal");
    }
};

// ---- Enemy levels ------------------------------------------------------------------------------------

struct LevelCase {
    const char* what;
    const char* type;
    // Becomes totalEnemyLevel, the sum of levels the enemies of one battle share.
    double pool;
    int number;
    Draws draws;
    std::vector<int> levels;
};

// Each enemy but the last draws its level and the last takes what is left, so a single enemy needs
// no draw. Normal, pool 20: 8 and 6 are drawn, leaving 6. Elites share the pool times 1.1 and each
// gets 1 more, which also comes off the total: 22 - 7 - 7 leaves 8, plus 1 is 9. With two elites,
// 13 + 1 = 14 leaves 8, again 9.
TEST_F(QuestTest, EnemyLevelsShareTheStagePool) {
    const LevelCase cases[] = {
        {"one enemy takes the pool", "Normal", 1, 1, {}, {1}},
        {"the second stage of a growth of 1", "Normal", 2, 1, {}, {2}},
        {"an elite of pool 3: 3.3 rounds to 3, plus 1", "Elite", 3, 1, {}, {4}},
        {"three of pool 20", "Normal", 20, 3, {{6, 8, 8}, {6, 6, 6}}, {8, 6, 6}},
        {"three elites of pool 20", "Elite", 20, 3, {{6, 8, 6}, {6, 8, 6}}, {7, 7, 9}},
        {"a pool with a fraction", "Normal", 21.5, 3, {{6, 8, 7}, {6, 8, 8}}, {7, 8, 7}},
        {"two of pool 100: a high of 56", "Normal", 100, 2, {{45, 56, 56}}, {56, 44}},
        {"two elites: total 22, average 11", "Elite", 20, 2, {{9, 13, 13}}, {14, 9}},
        {"levels below 1 become 1", "Normal", 1, 3, {{0, 0, 0}, {0, 1, 1}}, {1, 1, 1}},
        {"an empty pool", "Normal", 0, 2, {{0, 0, 0}}, {1, 1}},
    };
    auto map = kuftal();
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.what);
        map->totalEnemyLevel = c.pool;
        Random::script(c.draws);
        EXPECT_EQ(map->determineEnemyLevels(c.type, c.number), c.levels);
        // An unused draw would mean that fewer enemies drew a level than expected.
        EXPECT_EQ(Random::scriptRemaining(), 0u);
        Random::clearScript();
    }
}

TEST_F(QuestTest, ThePoolGrowsFromTheSecondStageOnChestNodesIncluded) {
    auto map = start("Kuftal Cave", "Serket's Cavern");
    EXPECT_DOUBLE_EQ(map->totalEnemyLevel, 20);
    std::vector<double> pools;
    // The pool is 20 + 1.5 x (stage - 1): the first stage uses the starting value as it is, and a
    // chest node raises it like any other.
    for (int stage = 1; stage <= 3; ++stage) {
        map->generateNewStage("Chest");
        pools.push_back(map->totalEnemyLevel);
    }
    EXPECT_EQ(pools, (std::vector<double>{20, 21.5, 23}));
    EXPECT_EQ(map->currStage, 3);
}

// The pool grows by 1 a stage here, so a normal enemy has the level of its row. An elite on row 2
// has 2 x 1.1 = 2.2, rounded to 2, plus 1, which makes 3.
TEST_F(QuestTest, KuftalCaveBattlesRiseFromLevelOneToAnEliteOfFour) {
    auto map = kuftal({1});
    std::vector<int> levels;
    // Each pass moves one row on, so the last one starts from row stages and ends on the final
    // row, stages + 1.
    while (!map->questComplete && map->currStage <= map->stages) {
        QuestPoint* next = nullptr;
        for (const auto& point : map->pointArray[std::size_t(map->currStage) + 1])
            if (map->checkPlayerMove(*point)) next = point.get();
        ASSERT_NE(next, nullptr);
        ASSERT_TRUE(map->moveToNewPoint(*next));
        ASSERT_TRUE(map->combat);
        const auto enemies = map->combat->getEnemies();
        ASSERT_EQ(enemies.size(), 1u) << "one enemy in every Kuftal Cave battle";
        levels.push_back(enemies[0]->level);
        const bool elite = map->currPointType == "Elite";
        EXPECT_EQ(levels.back(), elite ? int(game::mathRound(map->currStage * 1.1)) + 1 : map->currStage);
        // The battle is dropped unfought, so no result of a fight can touch the heroes or end the
        // run early.
        map->combat.reset();
    }
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels.back(), 4) << "the final elite node: 3 x 1.1 = 3.3, rounded 3, + 1";
}

// ---- The rare enemy -----------------------------------------------------------------------------------

TEST_F(QuestTest, TheRareChanceAddsTheTeamLuckAndFourAtAnElite) {
    auto map = start("Kuftal Cave", "Noxian's Grotto");
    // The quest's own chance is 8 and the luck adds 3, which gives 11; an elite node adds 4 more,
    // 15. A boss node gives no value at all rather than 0, because no roll is made there.
    setLuck(1, 2, 0);
    struct Case {
        const char* node;
        std::optional<double> chance;
    };
    for (const Case& c :
         {Case{"Elite", 15}, Case{"Normal", 11}, Case{"Chest", 11}, Case{"Boss", std::nullopt}}) {
        SCOPED_TRACE(c.node);
        EXPECT_EQ(map->rareChance(c.node), c.chance);
    }
    // The flag lasts for the whole run, so after one rare enemy the later nodes make no roll
    // either.
    map->rareFound = true;
    EXPECT_EQ(map->rareChance("Normal"), std::nullopt) << "one rare enemy a run";
    EXPECT_EQ(kuftal()->rareChance("Normal"), std::nullopt) << "a quest without a rare enemy";
}

// Chance 8 + luck 3 + 4 for the elite node is 15, and the two cases sit on either side of it: a
// roll of 15 still spawns, 16 does not.
TEST_F(QuestTest, ARareRollAtOrBelowTheChanceTakesTheSecondPlace) {
    struct Case {
        const char* what;
        std::optional<std::string> node;
        std::int64_t roll;
        Enemies enemies;
        bool spawn;
    };
    // Elite pool 20: levels 7, 7, 9; picks Death Weaver, Elder Bat, Death Weaver.
    const Case cases[] = {
        {"elite, roll at the chance",
         "Elite",
         15,
         {{"Death Weaver", 7}, {"Arakas", 9}, {"Death Weaver", 9}},
         true},
        {"elite, roll above it",
         "Elite",
         16,
         {{"Death Weaver", 7}, {"Elder Bat", 7}, {"Death Weaver", 9}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto map = start("Kuftal Cave", "Noxian's Grotto");
        setLuck(3, 0, 0);
        standOn(*map, 1, c.node);
        map->totalEnemyLevel = 20;
        // In order: the rare roll, two level draws with the third level left over, and three name
        // picks. The second pick is made even when the rare enemy takes that place, so both cases
        // use the same six draws. The rare enemy builds on the level of the one it replaces: at an
        // elite node 7 + 2 = 9.
        Random::script({{1, 100, c.roll}, {6, 8, 6}, {6, 8, 6}, {0, 100, 0}, {0, 100, 100}, {0, 100, 0}});
        const auto enemies = map->generateEnemies();
        EXPECT_EQ(Random::scriptRemaining(), 0u);
        EXPECT_EQ(namesAndLevels(enemies), c.enemies);
        EXPECT_EQ(map->rareSpawn, c.spawn);
        EXPECT_EQ(map->rareFound, c.spawn);
        ASSERT_EQ(enemies.size(), 3u);
        EXPECT_EQ(enemies[0]->id, 4) << "ids follow the three heroes";
        EXPECT_EQ(enemies[2]->id, 6);
    }
}

// On a normal node the rare enemy gets 3 levels instead of 2: the second place had 6, so Arakas
// comes at 9. The boss node has its names and levels fixed by the quest, which is why its script
// is empty.
TEST_F(QuestTest, ANormalRareIsThreeLevelsUpAndTheBossNodeMakesNoDraw) {
    auto map = start("Kuftal Cave", "Noxian's Grotto");
    setLuck(0, 0, 0);
    standOn(*map, 2, std::nullopt);
    map->totalEnemyLevel = 20;
    // Chance 8: a roll of 8 spawns. Levels 8, 6, 6; all picks land on the first name.
    Random::script({{1, 100, 8}, {6, 8, 8}, {6, 6, 6}, {0, 100, 0}, {0, 100, 0}, {0, 100, 0}});
    EXPECT_EQ(namesAndLevels(map->generateEnemies()),
              (Enemies{{"Death Weaver", 8}, {"Arakas", 9}, {"Death Weaver", 6}}));
    Random::clearScript();

    // Cleared so that the missing rare enemy is due to the boss node and not to the one already
    // found.
    map->rareFound = false;
    standOn(*map, map->stages + 1, "Boss");
    Random::script({});
    EXPECT_EQ(namesAndLevels(map->generateEnemies()),
              (Enemies{{"Death Weaver", 15}, {"Noxian", 18}, {"Death Weaver", 15}}));
    // rareSpawn speaks of the battle just built and goes back to false, whereas rareFound stays
    // set for the run.
    EXPECT_FALSE(map->rareSpawn);
}

TEST_F(QuestTest, ARareEnemyInABattleOfOneReplacesThatEnemy) {
    auto map = kuftal();
    setLuck(0, 0, 0);
    // This quest has no rare enemy of its own, so one is set by hand; the chance of 50 lets the
    // scripted roll of 1 succeed on both nodes.
    map->rareEnemy = "Arakas";
    map->rarePercent = 50;
    struct Case {
        std::optional<std::string> node;
        Enemies enemies;
    };
    // Pool 3: a normal enemy of 3, an elite of 4. The replaced enemy's pick is still drawn.
    for (const Case& c : {Case{std::nullopt, {{"Arakas", 6}}}, Case{"Elite", {{"Arakas", 6}}}}) {
        SCOPED_TRACE(c.node.value_or("Normal"));
        // Without this the second case would make no roll, as the first has already found the rare
        // enemy.
        map->rareFound = false;
        standOn(*map, 2, c.node);
        map->totalEnemyLevel = 3;
        Random::script({{1, 1, 1}, {1, 100, 1}, {0, 100, 0}});
        const auto enemies = map->generateEnemies();
        EXPECT_EQ(Random::scriptRemaining(), 0u);
        EXPECT_EQ(namesAndLevels(enemies), c.enemies);
        EXPECT_TRUE(map->rareSpawn);
        Random::clearScript();
    }
}

// ---- Chests
// ------------------------------------------------------------------------------------------------

TEST_F(QuestTest, AMapChestPicksAllItsEntriesBeforeAnyAmount) {
    // The weights add up to 70, so picks 0 to 20 are Material, 21 to 40 Gold and 41 to 55 Scroll.
    // The script starts with the number of entries, 3, then their three kinds, and only then the
    // draws that fill each one in turn: two for the material, one for the gold and one for the
    // scroll.
    auto map = start("Kuftal Cave", "Serket's Cavern");
    const auto* widow = game::findEnemyReward("Wood Widow");
    ASSERT_NE(widow, nullptr);
    const auto scrollWeights = w.player().scrollDropWeights("T2-1 Scroll");
    ASSERT_FALSE(scrollWeights.empty());
    // Without "Nil": Material 20, Gold 20, Scroll 15, Item 15.
    Random::script({{2, 4, 3},
                    {0, 70, 0},
                    {0, 70, 21},
                    {0, 70, 41},
                    {1, 2, 1},
                    {0, game::weightedTotal(widow->materialPercents), 0},
                    {50, 80, 66},
                    {0, game::weightedTotal(scrollWeights), 0}});
    map->generateChest();
    EXPECT_EQ(Random::scriptRemaining(), 0u);
    ASSERT_EQ(map->chestRewards.size(), 3u);
    EXPECT_EQ(map->chestRewards[0]->type, "Material");
    EXPECT_EQ(map->chestRewards[0]->name, widow->materialTypes[0]);
    EXPECT_EQ(map->chestRewards[1]->type, "Gold");
    EXPECT_EQ(map->chestRewards[1]->goldAmount, 66);
    EXPECT_EQ(map->chestRewards[2]->type, "Scroll");
    EXPECT_EQ(map->questChestRewards.size(), 3u);

    // A second chest adds to the run's list; the chest screen shows only the new one.
    Random::script({{2, 4, 2}, {0, 70, 30}, {0, 70, 35}, {50, 80, 50}, {50, 80, 80}});
    // Picks 30 and 35 are both Gold, with amounts at the two ends of the range. They stay two
    // entries, giving 3 + 2 = 5 in the run's list; merging waits until the victory.
    map->generateChest();
    EXPECT_EQ(map->chestRewards.size(), 2u);
    EXPECT_EQ(map->questChestRewards.size(), 5u);
}

// The weights add up to 80 and each upper bound belongs to its own entry: 0 to 32 is nothing, 33
// to 52 Gold, 53 to 70 Scroll. There is one pick and no draw for a count, unlike a map chest.
TEST_F(QuestTest, TheEndChestHoldsOneRewardOrNothingAndNeverAMaterial) {
    auto map = kuftal();
    // Without "Material": Nil 32, Gold 20, Scroll 18, Item 10.
    struct Case {
        std::int64_t pick;
        Draws amounts;
        std::optional<std::string> type;
    };
    const auto scrollWeights = w.player().scrollDropWeights("T1-1 Scroll");
    const Case cases[] = {{0, {}, std::nullopt},
                          {32, {}, std::nullopt},
                          {33, {{25, 50, 40}}, "Gold"},
                          {53, {{0, game::weightedTotal(scrollWeights), 0}}, "Scroll"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pick);
        // The run's list would otherwise grow from case to case and no longer match the size of
        // this one chest.
        map->questChestRewards.clear();
        Draws draws{{0, 80, c.pick}};
        draws.insert(draws.end(), c.amounts.begin(), c.amounts.end());
        Random::script(draws);
        map->generateChest(true);
        EXPECT_EQ(Random::scriptRemaining(), 0u);
        ASSERT_EQ(map->chestRewards.size(), c.type ? 1u : 0u);
        if (c.type) {
            EXPECT_EQ(map->chestRewards[0]->type, *c.type);
        }
        EXPECT_EQ(map->questChestRewards.size(), map->chestRewards.size());
        Random::clearScript();
    }
}

// The first draw must be above the threshold, so 0 gives no chest and no second draw, while 1 goes
// on to the weights. There a pick up to 70 means one chest and 71 or more means two.
TEST_F(QuestTest, TheChestCountIsDrawnOnlyAboveTheThreshold) {
    struct Case {
        std::int64_t draw;
        std::optional<std::int64_t> pick;
        int chests;
    };
    // Noxian's Grotto: threshold 0, weights 70 for one chest and 30 for two; chests from row 3 on.
    for (const Case& c : {Case{0, std::nullopt, 0}, Case{1, 70, 1}, Case{100, 71, 2}, Case{50, 100, 2}}) {
        SCOPED_TRACE(c.draw);
        // The constructor settles the number of chests before it lays out the map, so these draws
        // come first.
        Draws draws{{0, 100, c.draw}};
        if (c.pick) draws.push_back({0, 100, *c.pick});
        // Four rows of 3 unjittered points, the 3 elites along row 1, chests down row 3.
        for (int row = 1; row <= 4; ++row) {
            // The first row has no draw for its number of points; the later ones draw 3 or 4. Each
            // point then takes two draws for its offset.
            if (row > 1) draws.push_back({3, 4, 3});
            for (int point = 0; point < 3; ++point) {
                draws.push_back({-20, 20, 0});
                draws.push_back({-10, 10, 0});
            }
        }
        // Each special node draws a row and then a column. The elites fill row 1 and the chests
        // use separate columns of row 3, so no two of them fall on the same point.
        for (int col = 1; col <= 3; ++col) {
            draws.push_back({1, 4, 1});
            draws.push_back({1, 3, col});
        }
        for (int chest = 1; chest <= c.chests; ++chest) {
            draws.push_back({3, 4, 3});
            draws.push_back({1, 3, chest});
        }
        Random::script(draws);
        QuestMap map("Kuftal Cave", "Noxian's Grotto", {1}, &w.world);
        EXPECT_EQ(Random::scriptRemaining(), 0u);
        Random::clearScript();
        EXPECT_EQ(map.numberOfChests, c.chests);
        EXPECT_EQ(map.totalChests, c.chests);
        EXPECT_EQ(map.chestMinStage, 3);
        int chests = 0;
        for (const auto& point : map.pointArray[3])
            chests += point->specialType == "Chest";
        EXPECT_EQ(chests, c.chests);
    }
    EXPECT_EQ(kuftal()->numberOfChests, 0) << "no chest data, no draw";
}

// ---- The victory ---------------------------------------------------------------------------------------

TEST_F(QuestTest, NamesAreDrawnFromTheDeathListAndTheLastOneCanComeAgain) {
    auto map = kuftal({1});
    // Luck is added to a drop weight and would widen the range of the draw; at 0 the range matches
    // the plain total scripted below.
    setLuck(0, 0, 0);
    map->deathList = {"Forest Spider", "Cave Bat", "Wood Widow"};
    map->elitesDefeated = 1; // 3 drops + 1
    // The positions count from 1 in a shrinking list: 2 of 3 takes Cave Bat, 1 of 2 Forest Spider,
    // and then only Wood Widow is left. The last name is never removed, so the fourth drop can
    // draw it again and it is still in the list at the end.
    Draws draws{{1, 3, 2}, {1, 2, 1}, {1, 1, 1}, {1, 1, 1}};
    for (const char* enemy : {"Cave Bat", "Forest Spider", "Wood Widow", "Wood Widow"}) {
        const auto* drops = game::findEnemyReward(enemy);
        ASSERT_NE(drops, nullptr) << enemy;
        // All names are drawn before the first material, so these draws follow as a block, one for
        // each drop.
        draws.push_back({0, game::weightedTotal(drops->materialPercents), 0});
    }
    draws.push_back({0, 80, 0}); // the end chest: nothing
    Random::script(draws);
    map->getRewards();
    EXPECT_EQ(Random::scriptRemaining(), 0u);
    EXPECT_EQ(map->enemyRewardList,
              (std::vector<std::string>{"Cave Bat", "Forest Spider", "Wood Widow", "Wood Widow"}));
    EXPECT_EQ(map->deathList, (std::vector<std::string>{"Wood Widow"}));

    // The two Wood Widow drops share one stack.
    const auto* widow = game::findEnemyReward("Wood Widow");
    int widowUnits = 0, stacks = 0;
    for (const auto& reward : map->rewardList) {
        if (reward->name == widow->materialTypes[0]) {
            ++stacks;
            // The cast to a reference throws if the reward is not a material, so a wrong kind
            // fails the test instead of being skipped.
            widowUnits = dynamic_cast<game::Material&>(*reward).amount;
        }
    }
    EXPECT_EQ(stacks, 1);
    EXPECT_EQ(widowUnits, 2 * widow->materialAmounts[0]);
}

TEST_F(QuestTest, TheTeamLuckGoesOnTheFirstDropWeightOnly) {
    // The team's luck is 4 + 6 + 0 = 10, so 40 becomes 50 and 60 stays. An empty list has no first
    // weight to raise and must come back empty.
    auto map = kuftal();
    setLuck(4, 6, 0);
    EXPECT_EQ(map->getLuckPercents({40, 60}), (std::vector<double>{50, 60}));
    EXPECT_EQ(map->getLuckPercents({}), std::vector<double>{});
}

// The number of drops comes from the quest plus one for each elite, not from the length of the
// death list: 7 + 1 = 8 for Serket's Cavern, 9 + 0 and 9 + 2 for Noxian's Grotto. The certain
// names are part of that number, so they take places at the end instead of adding to it. In the
// last case three kills supply all 11 drops, as the last name left can repeat.
TEST_F(QuestTest, TheBossAndAFoundRareEnemyDropForCertain) {
    struct Case {
        const char* quest;
        std::vector<std::string> deathList;
        int elites;
        bool rareFound;
        std::size_t drops;
        std::vector<std::string> last; // the certain names, in order, at the end
    };
    const Case cases[] = {
        {"Serket's Cavern",
         {"Wood Widow", "Cave Bat", "Wood Widow", "Spectre Bat", "Wood Widow", "Serket", "Wood Widow"},
         1,
         false,
         8,
         {"Serket"}},
        {"Noxian's Grotto",
         {"Death Weaver", "Arakas", "Elder Bat", "Death Weaver", "Noxian", "Death Weaver"},
         0,
         true,
         9,
         {"Arakas", "Noxian"}},
        {"Noxian's Grotto", {"Death Weaver", "Noxian", "Death Weaver"}, 2, false, 11, {"Noxian"}},
    };
    for (const Case& c : cases) {
        // The names are drawn from the seeded generator here, so several seeds check that the rule
        // does not hang on one lucky order.
        for (std::uint64_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(std::string(c.quest) + " seed " + std::to_string(seed));
            auto map = start("Kuftal Cave", c.quest, {1, 2, 3}, seed);
            map->deathList = c.deathList;
            map->elitesDefeated = c.elites;
            map->rareFound = c.rareFound;
            map->getRewards();
            ASSERT_EQ(map->enemyRewardList.size(), c.drops);
            const std::vector<std::string> tail(map->enemyRewardList.end() - std::ptrdiff_t(c.last.size()),
                                                map->enemyRewardList.end());
            EXPECT_EQ(tail, c.last);
            // Written as a sum because the sizes are unsigned and a subtraction could wrap round.
            // The loop covers the drops before the certain ones.
            for (std::size_t i = 0; i + c.last.size() < c.drops; ++i)
                for (const auto& certain : c.last) {
                    if (std::count(c.deathList.begin(), c.deathList.end(), certain) == 1) {
                        EXPECT_NE(map->enemyRewardList[i], certain) << "its only entry was taken out first";
                    }
                }
        }
    }
}

// Equal kinds are added to the first one found, which also fixes the order: Gold 40 + 30 = 70, Key
// 1 + 2 = 3, herbs 2 + 3 = 5. The two scrolls have the same name and still remain two entries.
TEST_F(QuestTest, ChestRewardsMergeIntoTheVictoryRewardsButScrollsStayApart) {
    auto map = kuftal();
    map->questChestRewards = {
        std::make_shared<game::Item>(Json{{"type", "Gold"}, {"goldAmount", 40}}),
        std::make_shared<game::Scroll>(someScroll()),
        std::make_shared<game::Item>(Json{{"type", "Gold"}, {"goldAmount", 30}}),
        std::make_shared<game::Item>(Json{{"type", "Key"}, {"keyAmount", 1}}),
        std::make_shared<game::Scroll>(someScroll()),
        std::make_shared<game::Item>(Json{{"type", "Key"}, {"keyAmount", 2}}),
        std::make_shared<game::Consumable>("Tuvale Herb", 2),
        std::make_shared<game::Consumable>("Tuvale Herb", 3),
    };
    Random::script({{0, 80, 0}}); // no names to draw; the end chest holds nothing
    map->getRewards();
    EXPECT_EQ(Random::scriptRemaining(), 0u);
    std::vector<std::pair<std::string, std::int64_t>> rewards;
    for (const auto& reward : map->rewardList) {
        // A scroll has neither gold, keys nor a count of its own and so stands as 1.
        std::int64_t amount = 1;
        if (reward->goldAmount) amount = *reward->goldAmount;
        if (reward->keyAmount) amount = *reward->keyAmount;
        if (auto* consumable = dynamic_cast<game::Consumable*>(reward.get())) amount = consumable->amount;
        rewards.emplace_back(reward->name, amount);
    }
    EXPECT_EQ(rewards,
              (std::vector<std::pair<std::string, std::int64_t>>{
                  {"Gold", 70}, {someScroll(), 1}, {"Key", 3}, {someScroll(), 1}, {"Tuvale Herb", 5}}));
    EXPECT_EQ(map->questChestRewards[0]->goldAmount, 40) << "the chest's own record is left as found";
}

// The quest's experience is split over the size of the team: 150 goes whole to one hero, as 75
// each to two and 50 each to three. A share that is not whole is rounded, so the parts need not
// add up to the total.
TEST_F(QuestTest, ExperienceIsSharedEvenlyAndRounded) {
    struct Case {
        const char* quest;
        std::vector<int> team;
        int each;
    };
    const Case cases[] = {{"Kuftal Cave", {1, 2}, 75},
                          {"Kuftal Cave", {1}, 150},
                          {"Kuftal Cave", {1, 2, 3}, 50},
                          {"Arachne's Lair", {1, 2, 3}, 1667},
                          {"Serket's Cavern", {1, 2, 3}, 500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.quest) + " " + std::to_string(c.team.size()));
        auto map = start("Kuftal Cave", c.quest, c.team);
        EXPECT_EQ(map->rewardExp, 0) << "worked out at the victory";
        map->getExperience();
        EXPECT_EQ(map->rewardExp, c.each);
    }
}

// endQuest() is called directly on a made-up death list, with no battle fought. It works out
// rewards and experience and marks the game for saving, but leaves the run current and the heroes
// on it, because collecting and resetting are separate later steps.
TEST_F(QuestTest, AVictoryPaysOutAndWaitsForTheResults) {
    auto map = kuftal({1, 2});
    map->deathList = {"Forest Spider", "Cave Bat", "Forest Spider"};
    w.game().saveDirty = false;
    const auto gold = w.player().gold;
    map->endQuest();
    EXPECT_TRUE(map->questComplete);
    EXPECT_EQ(map->rewardExp, 75);
    EXPECT_EQ(map->enemyRewardList.size(), 3u);
    EXPECT_FALSE(map->rewardList.empty());
    EXPECT_TRUE(w.game().saveDirty);
    EXPECT_EQ(w.world.currentQuest, map) << "the results screen takes it from here";
    EXPECT_EQ(w.player().gold, gold) << "the results screen pays";
    EXPECT_TRUE(hero(1).onQuest);
}

TEST_F(QuestTest, AVictoryCountsEveryKillOfTheDeathListForSlayBounties) {
    auto map = start("Kuftal Cave", "Serket's Cavern");
    // The slots are emptied first, so that the two bounties added next take slots 1 and 2, where
    // the checks look for them.
    for (int slot = 1; slot <= 3; ++slot)
        w.player().removeDailyQuest(slot);
    w.player().addDailyQuest("Forest Spider");
    w.player().addDailyQuest("Serket");
    // The reward draws take names out of the death list: the bounties must see it whole.
    map->deathList = {"Forest Spider", "Serket", "Forest Spider", "Cave Bat", "Forest Spider"};
    map->endQuest();
    ASSERT_EQ(w.player().dailyQuest(1)->name, "Forest Spider");
    EXPECT_EQ(w.player().dailyQuest(1)->progress, 3);
    ASSERT_EQ(w.player().dailyQuest(2)->name, "Serket");
    EXPECT_EQ(w.player().dailyQuest(2)->progress, 1);
}

TEST_F(QuestTest, ADefeatCountsNoKills) {
    auto map = kuftal();
    for (int slot = 1; slot <= 3; ++slot)
        w.player().removeDailyQuest(slot);
    w.player().addDailyQuest("Forest Spider");
    map->deathList = {"Forest Spider", "Forest Spider"};
    // The argument true marks the loss in both calls: the stage is closed first and the quest
    // after it.
    map->endStage(true);
    map->endQuest(true);
    EXPECT_EQ(w.player().dailyQuest(1)->progress, 0);
}

// ---- Defeat, abandoning, the heroes ----------------------------------------------------------------------

TEST_F(QuestTest, ADefeatDropsTheRunAtOnceAndPaysNothing) {
    // The local pointer keeps the lost run alive for the checks, since the world lets go of it in
    // endQuest(true).
    auto map = kuftal({1, 2});
    map->questChestRewards = {std::make_shared<game::Item>(Json{{"type", "Gold"}, {"goldAmount", 40}})};
    map->deathList = {"Forest Spider"};
    hero(2).hp = 0;
    hero(2).dead = true;
    // Cleared by hand so that a set flag afterwards can only come from the defeat itself.
    w.game().saveDirty = false;
    const auto gold = w.player().gold;
    const auto items = w.player().getInventoryTotal();
    map->endStage(true);
    map->endQuest(true);
    EXPECT_EQ(w.world.currentQuest, nullptr);
    EXPECT_TRUE(map->questLost);
    EXPECT_FALSE(map->questComplete);
    EXPECT_TRUE(map->rewardList.empty());
    EXPECT_EQ(map->rewardExp, 0);
    EXPECT_TRUE(w.game().saveDirty);
    EXPECT_EQ(w.player().gold, gold);
    EXPECT_EQ(w.player().getInventoryTotal(), items);
    EXPECT_TRUE(hero(1).onQuest) << "the heroes wait for the defeat screen's Return";
    EXPECT_EQ(hero(2).hp, 0);

    map->resetHeroes();
    for (int id : {1, 2}) {
        EXPECT_FALSE(hero(id).onQuest);
        EXPECT_EQ(hero(id).hp, hero(id).maxHP);
    }
    EXPECT_TRUE(hero(2).dead) << "the next battle revives it";
}

// Unlike a defeat, this drops the run and rests its heroes in the same call, as no screen follows
// to call resetHeroes().
TEST_F(QuestTest, AbandoningRefundsNothingAndRestsTheHeroes) {
    auto map = kuftal({1, 3});
    const auto gold = w.player().gold;
    const auto keys = w.player().key;
    hero(1).hp = 1;
    hero(1).mp = 0;
    hero(1).applyStatusEffect(poison());
    w.game().saveDirty = false;
    map->adbandonQuest();
    EXPECT_EQ(w.world.currentQuest, nullptr);
    EXPECT_TRUE(w.game().saveDirty);
    EXPECT_EQ(w.player().gold, gold);
    EXPECT_EQ(w.player().key, keys);
    EXPECT_EQ(hero(1).hp, hero(1).maxHP);
    EXPECT_EQ(hero(1).mp, hero(1).maxMP);
    EXPECT_TRUE(hero(1).statusList.empty());
    EXPECT_FALSE(hero(1).onQuest);
    EXPECT_FALSE(hero(3).onQuest);
}

// The attack is raised directly and the defence through a buff, so the test covers both ways a run
// can change a hero: the stats return to the values stored at the start, and the buff list is
// emptied.
TEST_F(QuestTest, ResettingTheHeroesPutsThemBackAsOutsideAQuest) {
    auto map = kuftal({1, 2});
    EXPECT_TRUE(hero(1).onQuest);
    EXPECT_FALSE(hero(3).onQuest) << "not in the team";
    const int atk = hero(1).atk;
    hero(1).hp = 3;
    hero(1).mp = 1;
    hero(1).atk = atk + 50;
    hero(1).applyStatBuff(Json{{"type", "Stat Buff"}, {"stat", "def"}, {"tier", 1}, {"duration", 2}});
    hero(1).turnSpd = 42;
    hero(1).focusAvailable = 3;
    w.game().saveDirty = false;
    map->resetHeroes();
    EXPECT_EQ(hero(1).hp, hero(1).maxHP);
    EXPECT_EQ(hero(1).mp, hero(1).maxMP);
    EXPECT_EQ(hero(1).atk, atk);
    EXPECT_TRUE(hero(1).buffList.empty());
    EXPECT_FALSE(hero(1).onQuest);
    EXPECT_EQ(hero(1).turnSpd, 42) << "left for the next run";
    EXPECT_EQ(hero(1).focusAvailable, 3);
    EXPECT_TRUE(w.game().saveDirty);
}

// No quest is started here: the method finds the heroes by their onQuest flag alone, as there is
// no run left to name them. It also clears dead, which resetHeroes() leaves set. Hero 2 has lost
// hp but lacks the flag, so nothing changes for it.
TEST_F(QuestTest, HeroesLeftOnAQuestThatNoLongerExistsAreRested) {
    hero(1).onQuest = true;
    hero(1).hp = 0;
    hero(1).dead = true;
    hero(1).applyStatusEffect(poison());
    hero(2).hp = 5;
    game::Quest::resetStrandedHeroes(w.world);
    EXPECT_FALSE(hero(1).onQuest);
    EXPECT_FALSE(hero(1).dead);
    EXPECT_EQ(hero(1).hp, hero(1).maxHP);
    EXPECT_TRUE(hero(1).statusList.empty());
    EXPECT_EQ(hero(2).hp, 5) << "a hero outside quests is left as it is";
}

// The constructor clears the turn progress and focus that resetHeroes() leaves behind, and stores
// the stats in origStats for the later reset. The quest holds the very heroes of the world's list,
// not copies.
TEST_F(QuestTest, ANewRunStartsItsHeroesAfresh) {
    hero(1).turnSpd = 80;
    hero(1).focusAvailable = 3;
    auto map = kuftal({1, 2});
    ASSERT_EQ(map->questHeroes.size(), 2u);
    EXPECT_EQ(map->questHeroes[0].get(), &hero(1));
    EXPECT_EQ(hero(1).turnSpd, 0);
    EXPECT_EQ(hero(1).focusAvailable, 1);
    EXPECT_TRUE(hero(1).onQuest);
    EXPECT_TRUE(hero(1).origStats.has_value());
    EXPECT_EQ(map->name, "Kuftal Cave");
    EXPECT_EQ(map->region, "Kuftal Cave");
    EXPECT_EQ(map->currStage, 0);
    EXPECT_FALSE(map->combat);
    EXPECT_FALSE(map->questComplete);
}

// ---- A battle lost while it is built ---------------------------------------------------------------------

TEST_F(QuestTest, ATickThatKillsTheLastHeroAsTheBattleIsBuiltLosesTheRunCleanly) {
    const Json bleed{{"type", "Status Effect"}, {"status", "Bleed"}, {"duration", 3}, {"physicalDmg", -500}};
    for (const Json& status : {poison(), bleed}) {
        SCOPED_TRACE(status["status"].get<std::string>());
        auto map = kuftal({1});
        // The hero acts first and its tick kills it.
        hero(1).spd = 5000;
        hero(1).hp = 1;
        hero(1).applyStatusEffect(status);
        // Watches the run without keeping it alive, so it can tell when the last owner has let go.
        std::weak_ptr<QuestMap> watch = map;
        QuestPoint* next = map->pointArray[1][0].get();
        // A normal node builds its battle within the move; a chest would put it off until
        // startCombat().
        next->specialType.reset();
        // The move is called through a plain pointer while the world is the only owner. The defeat
        // clears currentQuest in the middle of that call, so the quest has to keep itself alive
        // until the move returns. After that neither raw nor next may be used, as both point into
        // the freed run.
        game::QuestMap* raw = map.get();
        map.reset(); // only the game holds the run now, as in play
        ASSERT_TRUE(raw->moveToNewPoint(*next));

        EXPECT_EQ(w.world.currentQuest, nullptr) << "the defeat stands";
        EXPECT_TRUE(watch.expired()) << "nothing holds the lost run once the move has returned";
        EXPECT_TRUE(hero(1).dead);
        // The run is gone and cannot reset its heroes, so this revives the hero and clears its
        // status for the second pass.
        game::Quest::resetStrandedHeroes(w.world);
    }
}

TEST_F(QuestTest, ALostBuildLeavesTheFinishedBattleForTheDefeatScreen) {
    auto map = kuftal({1});
    hero(1).spd = 5000;
    hero(1).hp = 1;
    hero(1).applyStatusEffect(poison());
    QuestPoint* next = map->pointArray[1][0].get();
    next->specialType.reset();
    w.game().saveDirty = false;
    // The move counts as made and returns true even though its battle is already lost; only
    // questLost and the battle itself tell of the defeat. Here the test still owns the run, so
    // both can be read.
    ASSERT_TRUE(map->moveToNewPoint(*next));
    EXPECT_EQ(w.world.currentQuest, nullptr);
    EXPECT_TRUE(map->questLost);
    ASSERT_TRUE(map->combat) << "the defeat is shown from the battle";
    EXPECT_TRUE(map->combat->isOver());
    EXPECT_TRUE(map->combat->checkHeroLoss());
    EXPECT_TRUE(w.game().saveDirty);
    EXPECT_TRUE(hero(1).dead);
    EXPECT_FALSE(map->moveToNewPoint(*map->pointArray[2][0])) << "a lost run takes no more moves";

    // The defeat screen's Return.
    map->resetHeroes();
    EXPECT_FALSE(hero(1).onQuest);
    EXPECT_EQ(hero(1).hp, hero(1).maxHP);
    EXPECT_TRUE(hero(1).statusList.empty());
}

// With no battle at hand, endStage() goes by the type of the current node. The count builds up
// over the four stages as 0, 1, 1, 2.
TEST_F(QuestTest, AWonStageCountsAnEliteAndDropsTheBattle) {
    auto map = kuftal({1});
    struct Case {
        std::optional<std::string> node;
        int elites;
    };
    int expected = 0;
    for (const Case& c : {Case{std::nullopt, 0}, Case{"Elite", 1}, Case{"Chest", 0}, Case{"Elite", 1}}) {
        standOn(*map, 1, c.node);
        map->combat = std::shared_ptr<game::Combat>();
        map->endStage();
        expected += c.elites;
        EXPECT_EQ(map->elitesDefeated, expected);
        EXPECT_FALSE(map->combat);
    }
}

// The node type is not restored with the run, so the elite can only be recognised by the type
// stored in the battle. endStage() must therefore look at the battle before dropping it.
TEST_F(QuestTest, AnEliteBattleRestoredFromASaveStillCountsWhenWon) {
    auto map = kuftal({1});
    QuestPoint* elite = map->pointArray[1][0].get();
    elite->specialType = "Elite";
    ASSERT_TRUE(map->moveToNewPoint(*elite));
    ASSERT_TRUE(map->combat);
    auto restored = std::make_shared<QuestMap>(map->getSaveData(), &w.world);
    w.world.currentQuest = restored;
    ASSERT_TRUE(restored->combat);
    EXPECT_EQ(restored->combat->type, "Elite");
    EXPECT_EQ(restored->currPointType, "Start") << "until the next move";
    restored->endStage();
    EXPECT_EQ(restored->elitesDefeated, 1);
}

// A name the game does not know must not make the save unreadable: only the battle is lost, while
// the position and stage are kept. The node reached is the first of row 1, index 0 in pointArray
// but column 1 for getPoint().
TEST_F(QuestTest, ASavedBattleNamingAnUnknownEnemyIsDroppedAndTheRunGoesOn) {
    auto map = kuftal({1});
    QuestPoint* next = map->pointArray[1][0].get();
    ASSERT_TRUE(map->moveToNewPoint(*next));
    Json record = map->getSaveData();
    ASSERT_TRUE(record.contains("combat"));
    record["combat"]["questEnemies"][0]["name"] = "Nobody At All";
    QuestMap restored(record, &w.world);
    EXPECT_FALSE(restored.combat);
    EXPECT_EQ(restored.player.currPoint, restored.getPoint(1, 1));
    EXPECT_EQ(restored.currStage, 1);
}

// Only names are stored, one for each kill and with repeats, and a later battle is appended after
// the earlier ones. Both the reward draws and the bounty counts rely on the repeats.
TEST_F(QuestTest, TheDeathListKeepsEachBattleInPositionOrder) {
    auto map = kuftal({1});
    game::Enemy a(Json{{"name", "Forest Spider"}, {"level", 1}, {"id", 2}});
    game::Enemy b(Json{{"name", "Cave Bat"}, {"level", 1}, {"id", 3}});
    map->addToDeathList({&a, &b});
    map->addToDeathList({&b});
    EXPECT_EQ(map->deathList, (std::vector<std::string>{"Forest Spider", "Cave Bat", "Cave Bat"}));
}

TEST_F(QuestTest, ARestoredRunRebuildsItsRewardsByKind) {
    auto map = start("Kuftal Cave", "Serket's Cavern");
    map->rewardList = {std::make_shared<game::Item>(Json{{"type", "Gold"}, {"goldAmount", 70}}),
                       std::make_shared<game::Scroll>(someScroll()),
                       std::make_shared<game::Consumable>("Tuvale Herb", 2)};
    map->questChestRewards = {std::make_shared<game::Item>(Json{{"type", "Key"}, {"keyAmount", 2}})};
    map->questComplete = true;
    map->rareFound = true;
    const Json record = map->getSaveData();
    // An empty script, as rebuilding from a record should need no draws: the map and rewards come
    // from the save.
    Random::script({});
    QuestMap restored(record, &w.world);
    Random::clearScript();
    ASSERT_EQ(restored.rewardList.size(), 3u);
    EXPECT_EQ(restored.rewardList[0]->goldAmount, 70);
    // Each reward must come back as its own class and not as a plain Item, because the code that
    // merges or collects rewards tells them apart by class.
    EXPECT_NE(dynamic_cast<game::Scroll*>(restored.rewardList[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<game::Consumable*>(restored.rewardList[2].get()), nullptr);
    EXPECT_EQ(restored.questChestRewards[0]->keyAmount, 2);
    EXPECT_TRUE(restored.questComplete);
    EXPECT_TRUE(restored.rareFound);
    EXPECT_FALSE(restored.rareSpawn);
    // The first run never worked out its experience, so the rebuilt one does so because the quest
    // is marked complete.
    EXPECT_EQ(restored.rewardExp, 500);
    EXPECT_TRUE(hero(1).onQuest);
}

} // namespace
