// The quest table and the quest reward table: the rows the game is built around, the rules every row
// keeps, and the check that catches a broken row.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ProblemList.h"
#include "game/content/ContentCheck.h"
#include "game/content/ContentReferences.h"
#include "game/content/EnemyData.h"
#include "game/content/QuestData.h"
#include "game/content/QuestRewardData.h"

namespace game {
namespace {

using Enemies = std::vector<std::pair<std::string, double>>;
using Amounts = std::vector<std::pair<int, int>>;
using Bosses = std::vector<std::pair<std::string, int>>;

using contenttest::joined;

using contenttest::mentions;

TEST(QuestContent, BothTablesCheckClean) {
    // The check needs both tables at once, since a quest without a reward row of the same name is
    // itself a problem.
    const auto problems = questTableProblems(questData(), questRewardData());
    EXPECT_TRUE(problems.empty()) << joined(problems);
    // The start-up check runs it too; its problems are the only ones that begin this way.
    for (const auto& p : contentProblems())
        EXPECT_FALSE(p.rfind("quest \"", 0) == 0 || p.rfind("quest reward \"", 0) == 0) << p;
}

TEST(QuestContent, TheGivenQuestRowsAsListed) {
    // Holds the expected value of each compared field of a quest row. An empty optional is an
    // expectation too: the row must then have no such data, rather than simply going unchecked.
    struct Want {
        const char* region;
        const char* name;
        int levelReq, gold, exp, stages;
        std::pair<int, int> paths;
        // Each entry is an enemy name with its weight. The order counts, because the lists are
        // compared as vectors.
        Enemies enemies, elites;
        // Each pair is the fewest and the most enemies of a battle. Kuftal Cave lists three pairs
        // for its 2 stages and final battle; the other quests listed here expect an empty list,
        // which the table check accepts.
        Amounts amounts;
        std::pair<double, double> levels;
        std::optional<QuestChestData> chests;
        std::optional<QuestRareData> rare;
        // A boss battle is three enemies with the boss in the middle, such as Wood Widow, Serket,
        // Wood Widow. The tier test relies on that position to find the boss.
        std::optional<Bosses> bosses;
    };
    const std::vector<Want> cases = {
        {"Kuftal Cave",
         "Kuftal Cave",
         1,
         50,
         150,
         2,
         {2, 2},
         {{"Forest Spider", 70}, {"Cave Bat", 30}},
         {{"Forest Spider", 80}, {"Cave Bat", 20}},
         {{1, 1}, {1, 1}, {1, 1}},
         {1, 1},
         std::nullopt,
         std::nullopt,
         std::nullopt},
        {"Kuftal Cave",
         "Serket's Cavern",
         9,
         200,
         1500,
         3,
         {3, 4},
         {{"Wood Widow", 40},
          {"Spectre Bat", 20},
          {"Forest Spider", 20},
          {"Cave Bat", 10},
          {"Tuvale Viper", 10}},
         {{"Wood Widow", 70}, {"Spectre Bat", 30}},
         {},
         {20, 1.5},
         QuestChestData{3, 0, {100}},
         std::nullopt,
         Bosses{{"Wood Widow", 10}, {"Serket", 12}, {"Wood Widow", 10}}},
        {"Kuftal Cave",
         "Noxian's Grotto",
         16,
         500,
         3000,
         4,
         {3, 4},
         {{"Death Weaver", 40},
          {"Elder Bat", 20},
          {"Wood Widow", 20},
          {"Spectre Bat", 10},
          {"River Cobra", 10}},
         {{"Death Weaver", 70}, {"Elder Bat", 30}},
         {},
         {39, 2},
         QuestChestData{3, 0, {70, 30}},
         QuestRareData{"Arakas", 8},
         Bosses{{"Death Weaver", 15}, {"Noxian", 18}, {"Death Weaver", 15}}},
        {"Kuftal Cave",
         "Arachne's Lair",
         23,
         1000,
         5000,
         5,
         {3, 5},
         {{"Nightmare Tarantula", 40},
          {"Phantom Bat", 20},
          {"Death Weaver", 20},
          {"Elder Bat", 10},
          {"Death Adder", 10}},
         {{"Nightmare Tarantula", 70}, {"Phantom Bat", 30}},
         {},
         {55, 2},
         QuestChestData{3, 0, {60, 30, 10}},
         QuestRareData{"Maexna", 8},
         Bosses{{"Nightmare Tarantula", 23}, {"Arachne", 26}, {"Nightmare Tarantula", 23}}},
        {"Bohyada Temple",
         "Anzu's Altar+",
         30,
         1500,
         7500,
         6,
         {3, 5},
         {{"Corvik Seer", 45},
          {"Nightmare Tarantula", 15},
          {"Phantom Bat", 15},
          {"Corvik Acolyte", 15},
          {"Death Weaver", 5},
          {"Elder Bat", 5}},
         {{"Corvik Seer", 70}, {"Nightmare Tarantula", 15}, {"Phantom Bat", 15}},
         {},
         {75, 3},
         QuestChestData{3, 0, {50, 30, 20}},
         QuestRareData{"Rah", 12},
         Bosses{{"Corvik Seer", 35}, {"Anzu Prime", 32}, {"Corvik Seer", 35}}},
    };
    for (const auto& want : cases) {
        SCOPED_TRACE(want.name);
        const QuestRow* row = findQuest(want.region, want.name);
        // Stops the test on a missing row, because everything below reads through the pointer.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->region, want.region);
        EXPECT_EQ(row->name, want.name);
        EXPECT_EQ(row->levelReq, want.levelReq);
        EXPECT_EQ(row->gold, want.gold);
        EXPECT_EQ(row->exp, want.exp);
        EXPECT_EQ(row->stages, want.stages);
        EXPECT_EQ(row->paths, want.paths);
        EXPECT_EQ(row->enemyData, want.enemies);
        EXPECT_EQ(row->eliteData, want.elites);
        EXPECT_EQ(row->enemyAmount, want.amounts);
        EXPECT_EQ(row->levelData, want.levels);
        // Presence is asserted before the contents are read: if only one side had chest data,
        // going on would either read an empty optional or skip the comparison without a word.
        ASSERT_EQ(row->chestData.has_value(), want.chests.has_value());
        if (want.chests) {
            EXPECT_EQ(row->chestData->firstStage, want.chests->firstStage);
            EXPECT_EQ(row->chestData->threshold, want.chests->threshold);
            EXPECT_EQ(row->chestData->chestWeights, want.chests->chestWeights);
        }
        ASSERT_EQ(row->rareData.has_value(), want.rare.has_value());
        if (want.rare) {
            EXPECT_EQ(row->rareData->name, want.rare->name);
            EXPECT_EQ(row->rareData->percent, want.rare->percent);
        }
        // The whole optional is compared in one step, so this covers absent against absent as well
        // as the names, numbers and order of the three enemies.
        EXPECT_EQ(row->bossData, want.bosses);
    }
}

// What a chest entry must hold: the Scroll and Item ranges are never read, so they are not compared.
struct WantEntry {
    // Weights are compared as listed and need not add up to 100: the five entries of Kuftal Cave
    // do, while the three of Arachne's Lair+ add up to 60.
    double weight;
    std::string kind;
    // Nil and Material entries leave the pool out in the cases, and the default then demands an
    // empty pool in the table.
    std::string pool = "";
    int min = 0, max = 0;
};

TEST(QuestContent, TheGivenRewardRowsAsListed) {
    struct Want {
        const char* name;
        int rewardAmnt;
        std::vector<WantEntry> entries;
    };
    const std::vector<Want> cases = {
        {"Kuftal Cave",
         3,
         {{32, "Nil"},
          {20, "Material"},
          {20, "Gold", "", 25, 50},
          {18, "Scroll", "T1-1 Scroll"},
          {10, "Item", "T1-1 Item"}}},
        {"Serket's Cavern",
         7,
         {{30, "Nil"},
          {20, "Material"},
          {20, "Gold", "", 50, 80},
          {15, "Scroll", "T2-1 Scroll"},
          {15, "Item", "T2-1 Item"}}},
        {"Noxian's Grotto",
         9,
         {{25, "Nil"},
          {25, "Material"},
          {25, "Gold", "", 80, 120},
          {10, "Scroll", "T3-1 Scroll"},
          {15, "Item", "T3-1 Item"}}},
        {"Arachne's Lair",
         9,
         {{20, "Nil"},
          {28, "Material"},
          {28, "Gold", "", 120, 150},
          {8, "Scroll", "T4-1 Scroll"},
          {16, "Item", "T4-1 Item"}}},
        {"Arachne's Lair+", 10, {{20, "Nil"}, {20, "Material"}, {20, "Gold", "", 25, 50}}},
        {"Kuftal Mines",
         4,
         {{32, "Nil"},
          {20, "Material"},
          {20, "Gold", "", 25, 50},
          {18, "Scroll", "T1-1 Scroll"},
          {10, "Item", "T1-1 Item"}}},
        {"Helinsk's Tunnel",
         7,
         {{30, "Nil"},
          {20, "Material"},
          {20, "Gold", "", 50, 80},
          {15, "Scroll", "T2-1 Scroll"},
          {15, "Item", "T2-1 Item"}}},
        {"Sanguir's Passage",
         9,
         {{25, "Nil"},
          {25, "Material"},
          {25, "Gold", "", 80, 120},
          {10, "Scroll", "T3-1 Scroll"},
          {15, "Item", "T3-1 Item"}}},
    };
    for (const auto& want : cases) {
        SCOPED_TRACE(want.name);
        const QuestRewardRow* row = findQuestReward(want.name);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->name, want.name);
        EXPECT_EQ(row->rewardAmnt, want.rewardAmnt);
        // The loop below indexes the row by the expected entries, so a shorter row must stop the
        // test here. A longer one is an error as well.
        ASSERT_EQ(row->chestData.size(), want.entries.size());
        // Entries are compared by position, not looked up by kind, because the order has a
        // meaning: the check requires "Nil" first and "Material" second.
        for (std::size_t i = 0; i < want.entries.size(); ++i) {
            SCOPED_TRACE(i);
            const QuestChestEntry& got = row->chestData[i];
            const WantEntry& entry = want.entries[i];
            EXPECT_EQ(got.weight, entry.weight);
            EXPECT_EQ(got.kind, entry.kind);
            EXPECT_EQ(got.pool, entry.pool);
            // For the other kinds min and max are left out of the comparison, so a Scroll or Item
            // row may hold any range without failing.
            if (entry.kind == "Gold") {
                EXPECT_EQ(got.min, entry.min);
                EXPECT_EQ(got.max, entry.max);
            }
        }
    }
}

// Fixes the kinds, the gold range and the scroll's weight, but accepts either of the two T4 scroll
// pools. T4 is the top tier: the check has no pool "T5-1 Scroll".
TEST(QuestContent, TheTopAltarPaysGoldAndATopTierScroll) {
    const QuestRewardRow* row = findQuestReward("Anzu's Altar+");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->rewardAmnt, 10);
    ASSERT_EQ(row->chestData.size(), 4u);
    EXPECT_EQ(row->chestData[0].kind, "Nil");
    EXPECT_EQ(row->chestData[1].kind, "Material");
    EXPECT_EQ(row->chestData[2].kind, "Gold");
    EXPECT_EQ(row->chestData[2].min, 50);
    EXPECT_EQ(row->chestData[2].max, 75);
    EXPECT_EQ(row->chestData[3].kind, "Scroll");
    EXPECT_EQ(row->chestData[3].weight, 30);
    EXPECT_TRUE(row->chestData[3].pool == "T4-1 Scroll" || row->chestData[3].pool == "T4-2 Scroll")
        << row->chestData[3].pool;
}

TEST(QuestContent, TheFirstQuestIsOneEnemyABattleWithNothingExtra) {
    // Region and quest share a name here, so the two arguments look like a repeat but are not.
    const QuestRow* row = findQuest("Kuftal Cave", "Kuftal Cave");
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->chestData);
    EXPECT_FALSE(row->rareData);
    EXPECT_FALSE(row->bossData); // so its final node is an elite battle
    // One entry per stage and one for the final battle.
    ASSERT_EQ(int(row->enemyAmount.size()), row->stages + 1);
    // With 2 stages the assertion above demands 3 entries, so this loop cannot pass merely by
    // having nothing to look at.
    for (const auto& amount : row->enemyAmount)
        EXPECT_EQ(amount, std::make_pair(1, 1));
}

TEST(QuestContent, SerketsCavernHasOneChestUnlessTheDrawIsZero) {
    const QuestRow* row = findQuest("Kuftal Cave", "Serket's Cavern");
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->chestData);
    // The draw runs from 0 to 100 and must exceed the threshold; one weight means one chest.
    EXPECT_EQ(row->chestData->threshold, 0);
    ASSERT_EQ(row->chestData->chestWeights.size(), 1u);
    EXPECT_GT(row->chestData->chestWeights[0], 0);
    // The first chest stage may be the last stage but not beyond it: here it is 3 of 3, and the
    // check reports a 4 for the same quest.
    EXPECT_LE(row->chestData->firstStage, row->stages);
}

TEST(QuestContent, ArachnesLairPlusChestsHoldOnlyGoldAndMaterials) {
    const QuestRewardRow* row = findQuestReward("Arachne's Lair+");
    ASSERT_NE(row, nullptr);
    // Sorts the entries into two chests by position: the map chest leaves out entry 0, "Nil", and
    // the end chest leaves out entry 1, "Material". From Nil, Material, Gold this gives Material
    // and Gold for the one, Nil and Gold for the other. Reordering the row would change both sets.
    std::set<std::string> mapChest, endChest;
    for (std::size_t i = 0; i < row->chestData.size(); ++i) {
        if (i != 0) mapChest.insert(row->chestData[i].kind);
        if (i != 1) endChest.insert(row->chestData[i].kind);
    }
    EXPECT_EQ(mapChest, (std::set<std::string>{"Material", "Gold"}));
    EXPECT_EQ(endChest, (std::set<std::string>{"Nil", "Gold"}));
}

TEST(QuestContent, NameTablesFollowTheQuestList) {
    // The expected names are rebuilt from the quest references, zone by zone and by tier within a
    // zone, so the result does not depend on the order in which the references are listed.
    for (const auto& region : questRegions()) {
        SCOPED_TRACE(region);
        std::vector<std::string> want;
        for (int zone = 1; zone <= 2; ++zone)
            for (int tier = 1; tier <= 5; ++tier)
                for (const auto& ref : questReferences())
                    if (ref.region == region && ref.zone == zone && ref.tier == tier)
                        want.push_back(ref.name);
        EXPECT_EQ(nameTable(region), want);
        const QuestRegionTable* rows = findQuestRegion(region);
        ASSERT_NE(rows, nullptr);
        // Together with the name comparison this shows up a surplus row: a quest filed in the
        // region without a reference makes the table larger than the list of names.
        EXPECT_EQ(rows->size(), want.size());
    }
    // The loop only visits listed regions, so this count is what catches a region in the table
    // that the list does not have.
    EXPECT_EQ(questData().size(), questRegions().size());
    // Tier t of a second zone sits at t + 5, counting from 1.
    ASSERT_EQ(nameTable("Aldur Highlands").size(), 10u);
    // Tier 2 of the second zone is number 2 + 5 = 7, and the 1 is taken off because the vector
    // counts from 0, which makes it index 6.
    EXPECT_EQ(nameTable("Aldur Highlands")[2 + 5 - 1], "Roc's Bluff");
    EXPECT_TRUE(nameTable("Nowhere").empty());
    EXPECT_EQ(findQuestRegion("Nowhere"), nullptr);
    // The quest exists, but under another region. A lookup must not find it by its name alone.
    EXPECT_EQ(findQuest("Redoro Raredo", "Kuftal Cave"), nullptr);
    EXPECT_EQ(findQuestReward("Nowhere"), nullptr);
}

// The authored rows keep the shape of the given ones: a quest of a higher tier of the same zone
// costs and pays more and starts its enemies higher; bosses and rare enemies are what their names say.
TEST(QuestContent, RowsGrowByTierAndNameFittingEnemies) {
    for (const auto& region : questRegions()) {
        const auto& names = nameTable(region);
        // Names come in blocks of five tiers per zone, so each step of 5 lands on a tier 1. A name
        // table with a gap inside a zone would shift the tiers after it.
        for (std::size_t zoneStart = 0; zoneStart < names.size(); zoneStart += 5) {
            // Starts afresh in each zone, so the first quest of a second zone is not compared with
            // the top quest of the first one.
            const QuestRow* previous = nullptr;
            // The second condition lets the last zone have fewer than five quests without reading
            // past the end of the names.
            for (int tier = 1; tier <= 5 && zoneStart + tier - 1 < names.size(); ++tier) {
                const QuestRow* row = findQuest(region, names[zoneStart + tier - 1]);
                ASSERT_NE(row, nullptr);
                SCOPED_TRACE(row->name);
                // The middle enemy is read only when there are exactly three. Any other boss list
                // gives null, which fails the assertion for tiers 2 to 5 instead of reading out of
                // range.
                const EnemyReference* boss = row->bossData && row->bossData->size() == 3
                                                 ? findEnemyReference((*row->bossData)[1].first)
                                                 : nullptr;
                if (tier == 1) {
                    // A tier 1 quest must have no boss data, so it ends in an elite battle like
                    // the first quest.
                    EXPECT_FALSE(row->bossData);
                } else {
                    ASSERT_NE(boss, nullptr);
                    EXPECT_TRUE(boss->boss);
                    // Being a boss is not enough: the enemy must also belong to the region whose
                    // quest it ends.
                    EXPECT_EQ(boss->region, region);
                }
                // Rare enemies are demanded from tier 3 up. A rare enemy in tier 1 or 2 would not
                // fail here, because the lower tiers are not looked at.
                if (tier >= 3) {
                    ASSERT_TRUE(row->rareData);
                    const EnemyReference* rare = findEnemyReference(row->rareData->name);
                    ASSERT_NE(rare, nullptr);
                    EXPECT_TRUE(rare->rare);
                }
                if (tier == 5) {
                    // Reading through boss needs no test of its own, as tier 5 has passed the null
                    // assertion above.
                    EXPECT_EQ(boss->quest, row->name); // the prime of the zone's family
                }
                // No common or elite battle brings out a boss or a rare enemy.
                for (const auto* list : {&row->enemyData, &row->eliteData})
                    for (const auto& [enemy, weight] : *list) {
                        const EnemyReference* ref = findEnemyReference(enemy);
                        ASSERT_NE(ref, nullptr) << enemy;
                        EXPECT_FALSE(ref->boss || ref->rare) << enemy;
                    }
                // Level, gold, experience and starting enemy level must rise strictly, while
                // stages may stay equal. In Kuftal Cave the first four tiers need levels 1, 9, 16,
                // 23 and pay 50, 200, 500, 1000 gold over 2, 3, 4, 5 stages.
                if (previous) {
                    EXPECT_GT(row->levelReq, previous->levelReq);
                    EXPECT_GT(row->gold, previous->gold);
                    EXPECT_GT(row->exp, previous->exp);
                    EXPECT_GT(row->levelData.first, previous->levelData.first);
                    EXPECT_GE(row->stages, previous->stages);
                }
                previous = row;
            }
        }
    }
}

// Daily bounties send the player to an enemy's find record, so that quest must field the enemy.
TEST(QuestContent, EveryEnemyIsMetWhereItsFindRecordSays) {
    for (const auto& enemy : enemyData()) {
        // "Average" is a line of the enemy table that no quest fields, so it is left out.
        if (enemy.name == "Average") continue;
        SCOPED_TRACE(enemy.name);
        const QuestRow* row = findQuest(enemy.find.region, enemy.find.name);
        ASSERT_NE(row, nullptr) << enemy.find.region << " / " << enemy.find.name;
        // One appearance is enough, whether as the rare enemy, in a normal or elite battle, or in
        // the boss battle. All four places are searched because bosses and rare enemies are kept
        // out of the first two lists.
        bool met = row->rareData && row->rareData->name == enemy.name;
        for (const auto* list : {&row->enemyData, &row->eliteData})
            for (const auto& entry : *list)
                met = met || entry.first == enemy.name;
        if (row->bossData)
            for (const auto& entry : *row->bossData)
                met = met || entry.first == enemy.name;
        EXPECT_TRUE(met);
    }
}

// A fixture of the real tables with one row broken; the check must name what broke.
TEST(QuestContent, TheCheckCatchesABrokenRow) {
    using Break = std::function<void(QuestTable&, QuestRewardTable&)>;
    // The return type is spelled out as a reference. Without it the lambda would return a copy of
    // the row, and the breaks would not reach the table under test.
    auto quest = [](QuestTable& q, const char* region, const char* name) -> QuestRow& {
        return q[region][name];
    };
    // The problem is only a part of the expected message, so a case can name as much of the text
    // as it needs to be told apart from the others.
    struct Case {
        const char* what;
        Break apply;
        const char* problem;
    };
    const std::vector<Case> cases = {
        {"an unknown normal enemy",
         [&](QuestTable& q, QuestRewardTable&) {
             quest(q, "Kuftal Cave", "Kuftal Cave").enemyData[1].first = "Cave Rat";
         },
         "quest \"Kuftal Cave\": no enemy \"Cave Rat\""},
        {"an unknown elite",
         [&](QuestTable& q, QuestRewardTable&) {
             quest(q, "Kuftal Cave", "Kuftal Cave").eliteData[0].first = "Cave Rat";
         },
         "no enemy \"Cave Rat\""},
        {"no elites",
         [&](QuestTable& q, QuestRewardTable&) { quest(q, "Kuftal Cave", "Kuftal Cave").eliteData.clear(); },
         "no eliteData"},
        {"an enemy without drops",
         [&](QuestTable& q, QuestRewardTable&) {
             // Unlike "Cave Rat", "Average" is a known name, so this reaches the rule about drops
             // instead of the one about unknown enemies.
             quest(q, "Kuftal Cave", "Serket's Cavern").enemyData[0].first = "Average";
         },
         "\"Average\" drops nothing"},
        {"an unknown rare enemy",
         [&](QuestTable& q, QuestRewardTable&) {
             quest(q, "Kuftal Cave", "Noxian's Grotto").rareData->name = "Arakis";
         },
         "no enemy \"Arakis\""},
        {"an unknown boss",
         [&](QuestTable& q, QuestRewardTable&) {
             (*quest(q, "Kuftal Cave", "Noxian's Grotto").bossData)[1].first = "Noxia";
         },
         "no enemy \"Noxia\""},
        {"a boss battle of two",
         [&](QuestTable& q, QuestRewardTable&) {
             // Takes the third enemy away and leaves the boss in place, so only the count is
             // wrong.
             quest(q, "Kuftal Cave", "Noxian's Grotto").bossData->pop_back();
         },
         "not three enemies"},
        {"no enemy in a battle",
         [&](QuestTable& q, QuestRewardTable&) {
             quest(q, "Kuftal Cave", "Kuftal Cave").enemyAmount[0] = {0, 1};
         },
         "enemyAmount {0, 1}"},
        {"four enemies in a battle",
         [&](QuestTable& q, QuestRewardTable&) {
             // The range is broken at its upper end here and at its lower end in the case before.
             // Index 2 is the entry of the final battle, so that one is checked like the stages.
             quest(q, "Kuftal Cave", "Kuftal Cave").enemyAmount[2] = {2, 4};
         },
         "enemyAmount {2, 4}"},
        {"a chest stage past the map",
         [&](QuestTable& q, QuestRewardTable&) {
             // One past the limit: the quest has 3 stages, and 3 itself is allowed.
             quest(q, "Kuftal Cave", "Serket's Cavern").chestData->firstStage = 4;
         },
         "first chest stage 4 outside its 3 stages"},
        {"no chest count",
         [&](QuestTable& q, QuestRewardTable&) {
             quest(q, "Kuftal Cave", "Serket's Cavern").chestData->chestWeights.clear();
         },
         "no chest count"},
        {"no path",
         [&](QuestTable& q, QuestRewardTable&) {
             quest(q, "Kuftal Cave", "Kuftal Cave").paths = {0, 2};
         },
         "paths {0, 2}"},
        {"paths the wrong way round",
         [&](QuestTable& q, QuestRewardTable&) {
             quest(q, "Kuftal Cave", "Serket's Cavern").paths = {4, 3};
         },
         "paths {4, 3}"},
        {"a level requirement off the quest list",
         [&](QuestTable& q, QuestRewardTable&) { quest(q, "Kuftal Cave", "Serket's Cavern").levelReq = 8; },
         "levelReq 8 instead of 9"},
        {"a quest filed under another region",
         [](QuestTable& q, QuestRewardTable&) {
             // The copy has to come before the erase, which destroys the source row. The expected
             // problem is about the old region, where the quest list still looks for the quest.
             q["Redoro Raredo"]["Kuftal Mines"] = q["Kuftal Cave"]["Kuftal Mines"];
             q["Kuftal Cave"].erase("Kuftal Mines");
         },
         "quest \"Kuftal Mines\" of region \"Kuftal Cave\": no quest row"},
        {"a row whose region differs from its key",
         [&](QuestTable& q, QuestRewardTable&) {
             // The row stays under its key and only its own region field changes, so the check
             // must compare the two rather than trust either.
             quest(q, "Kuftal Cave", "Kuftal Mines").region = "Kuftal Mines";
         },
         "region \"Kuftal Mines\""},
        {"a missing reward row", [](QuestTable&, QuestRewardTable& r) { r.erase("Naga's Grove"); },
         "quest \"Naga's Grove\": no reward row"},
        {"chests beginning with the material",
         [](QuestTable&, QuestRewardTable& r) {
             // Bound by reference so that the swap changes the table's own list. The same entries
             // remain, and only their order is wrong.
             auto& chests = r["Kuftal Cave"].chestData;
             std::swap(chests[0], chests[1]);
         },
         "do not begin with \"Nil\" and then \"Material\""},
        {"a scroll from an item pool",
         [](QuestTable&, QuestRewardTable& r) { r["Kuftal Cave"].chestData[3].pool = "T1-1 Item"; },
         "no scroll pool \"T1-1 Item\""},
        {"consumables from a scroll pool",
         [](QuestTable&, QuestRewardTable& r) { r["Kuftal Cave"].chestData[4].pool = "T1-1 Scroll"; },
         "no item pool \"T1-1 Scroll\""},
        {"a pool past the top tier",
         [](QuestTable&, QuestRewardTable& r) { r["Anzu's Altar+"].chestData[3].pool = "T5-1 Scroll"; },
         "no scroll pool \"T5-1 Scroll\""},
        {"gold the wrong way round",
         [](QuestTable&, QuestRewardTable& r) {
             // Turns the row's real range of 25 to 50 around, so both numbers are ordinary and
             // only their order is at fault.
             r["Kuftal Cave"].chestData[2].min = 50;
             r["Kuftal Cave"].chestData[2].max = 25;
         },
         "gold 50 to 25"},
        {"keys that cannot be counted",
         [](QuestTable&, QuestRewardTable& r) {
             // The row already has five entries, so the added one is number 6: the message counts
             // from 1, not from 0.
             r["Kuftal Cave"].chestData.push_back({5, "Key", "", 0, 0, {}});
         },
         "entry 6: no key count"},
        {"an unknown chest kind",
         [](QuestTable&, QuestRewardTable& r) { r["Kuftal Cave"].chestData[4].kind = "Potion"; },
         "unknown kind \"Potion\""},
    };

    // The real tables are copied once, and the cases change further copies of these, so no break
    // reaches the data that other tests read.
    const QuestTable cleanQuests = questData();
    const QuestRewardTable cleanRewards = questRewardData();
    // Without this a problem already in the real tables could be taken for the one a case is meant
    // to cause.
    ASSERT_TRUE(questTableProblems(cleanQuests, cleanRewards).empty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case gets new copies. Sharing them would let breaks pile up: after "no elites" the
        // list is empty, and a later case could pass on an earlier case's message.
        QuestTable quests = cleanQuests;
        QuestRewardTable rewards = cleanRewards;
        c.apply(quests, rewards);
        const auto problems = questTableProblems(quests, rewards);
        // Asks only that the expected problem is among those found, because one break may cause
        // several, as when a quest is moved to another region.
        EXPECT_TRUE(mentions(problems, c.problem)) << joined(problems);
    }
}

TEST(QuestContent, ARowWithoutAMapShapeHasEightStagesOfTwoPaths) {
    // Reads the defaults of the type itself, not a row of the table. A row that leaves out its
    // stages and paths gets these values, so changing them reshapes the maps of all such rows.
    const QuestRow row;
    EXPECT_EQ(row.stages, 8);
    EXPECT_EQ(row.paths, std::make_pair(2, 2));
}

} // namespace
} // namespace game
