/*
 * Tests the daily bounty table against literal rows and against one shared pattern of levels, gold
 * and kills per enemy family. It also expects the table checker to report nothing on the real
 * rows, then feeds it hand-made broken ones, so a checker that stays silent is caught too.
 * Bounties are joined to enemies by name, and through that join the tests reach an enemy's family
 * and its find record. A last test takes rewards to JSON text and back.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/content/ContentCheck.h"
#include "game/content/DailyQuestData.h"
#include "game/content/EnemyData.h"

namespace {

using game::DailyQuestReward;
using game::DailyQuestRow;

// The text stays empty because rewards are compared whole: a gold reward with any text in it would
// not equal the row's.
DailyQuestReward gold(int64_t n) {
    return {"Gold", n, ""};
}
// A hero reward has no amount at all, which is different from an amount of 0; its JSON form
// carries the text in place of the number.
const DailyQuestReward FREE_HERO{"Special", std::nullopt, "Free Hero"};

TEST(DailyContent, NamedRowsHaveTheirValues) {
    struct Case {
        const char* name;
        int level;
        const char* type;
        DailyQuestReward reward;
        int requirements;
    };
    const Case cases[] = {
        {"Reach Lv 3", 1, "Tutorial", FREE_HERO, 0},
        {"Reach Lv 5", 1, "Tutorial", FREE_HERO, 0},
        {"Forest Spider", 1, "Slay", gold(200), 8},
        {"Wood Widow", 9, "Slay", gold(400), 8},
        {"Serket", 9, "Slay", gold(600), 2},
        {"Death Weaver", 16, "Slay", gold(500), 8},
        {"Noxian", 16, "Slay", gold(800), 2},
        {"Nightmare Tarantula", 23, "Slay", gold(700), 8},
        {"Arachne", 23, "Slay", gold(1000), 2},
        {"Cave Bat", 2, "Slay", gold(200), 8},
        {"Spectre Bat", 10, "Slay", gold(400), 8},
        {"Helinsk", 10, "Slay", gold(600), 2},
        {"Elder Bat", 17, "Slay", gold(500), 8},
        {"Sanguir", 17, "Slay", gold(800), 2},
        {"Phantom Bat", 24, "Slay", gold(700), 8},
        {"Vampyr", 24, "Slay", gold(1000), 2},
        {"Highpriest Anzu", 29, "Slay", gold(1000), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DailyQuestRow* row = game::findDailyQuest(c.name);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->name, c.name);
        EXPECT_EQ(row->level, c.level);
        EXPECT_EQ(row->type, c.type);
        EXPECT_EQ(row->reward, c.reward);
        EXPECT_EQ(row->requirements, c.requirements);
    }
    EXPECT_EQ(game::dailyQuestData().back().name, "Highpriest Anzu");
    // Neither name may be a bounty: "Empty" is the free slot's name, and "Average" is the AI's
    // reference line in the enemy table.
    EXPECT_FALSE(game::findDailyQuest("Empty"));
    EXPECT_FALSE(game::findDailyQuest("Average"));
}

// Every enemy family has its bounties: the first common at the family's base level, then a common and
// the boss at each of three later steps.
TEST(DailyContent, EveryEnemyFamilyFollowsTheBountyPattern) {
    struct Step {
        int levelOverBase;
        int64_t gold;
        int kills;
        bool operator==(const Step&) const = default;
    };
    // Levels are counted from the family's first row. The spiders start at 1 and have 9, 16 and
    // 23, giving 8, 15 and 22; the bats start at 2 and have 10, 17 and 24, giving the same steps.
    const std::vector<Step> pattern = {{0, 200, 8},  {8, 400, 8},  {8, 600, 2},  {15, 500, 8},
                                       {15, 800, 2}, {22, 700, 8}, {22, 1000, 2}};
    // Rows keep their table order within a family, and the comparison below depends on it: the
    // first row must be the lowest common, and each common must come just before its boss.
    std::map<std::string, std::vector<const DailyQuestRow*>> byFamily;
    for (const auto& row : game::dailyQuestData()) {
        if (row.type != "Slay") continue;
        const game::EnemyRow* enemy = game::findEnemy(row.name);
        ASSERT_TRUE(enemy) << row.name;
        byFamily[enemy->type].push_back(&row);
    }
    // The loop over families further down sees only those that have a bounty, so a family with
    // none has to be caught here.
    for (const auto& enemy : game::enemyData()) {
        if (enemy.type == "Average") continue;
        EXPECT_TRUE(byFamily.count(enemy.type)) << "no bounties on " << enemy.type;
    }

    for (const auto& [family, rows] : byFamily) {
        SCOPED_TRACE(family);
        ASSERT_EQ(rows.size(), pattern.size());
        const int base = rows.front()->level;
        std::vector<Step> steps;
        // A row without an amount becomes -1, which equals no step of the pattern and so fails the
        // comparison.
        for (const auto* row : rows)
            steps.push_back({row->level - base, row->reward.amount.value_or(-1), row->requirements});
        EXPECT_EQ(steps, pattern);
        // The bosses are the bosses of their quests, met where the common of the same step is met.
        for (size_t i = 1; i < rows.size(); i += 2) {
            // Index 0 is the lone first common, so the pairs are 1 and 2, 3 and 4, 5 and 6. The
            // size assertion above keeps i + 1 in range.
            const auto& common = game::findEnemy(rows[i]->name)->find;
            const auto& boss = game::findEnemy(rows[i + 1]->name)->find;
            EXPECT_EQ(common.name, boss.name) << rows[i]->name << " and " << rows[i + 1]->name;
            EXPECT_FALSE(game::findEnemy(rows[i + 1]->name)->rare);
        }
    }
}

TEST(DailyContent, TableHoldsTogether) {
    EXPECT_EQ(game::dailyQuestDataProblems(), std::vector<std::string>{});
    // A search for the prefix that may start only at 0 gives 0 exactly when the line begins with
    // "bounty ", so problems of other tables do not fail this test.
    for (const auto& problem : game::contentProblems())
        EXPECT_NE(problem.rfind("bounty ", 0), 0u) << problem;
}

// Each row is checked as a table of its own and must give exactly one problem, so a new case may
// break only one rule.
TEST(DailyContent, CheckFindsBrokenRows) {
    struct Case {
        const char* what;
        DailyQuestRow row;
        const char* problem;
    };
    const Case cases[] = {
        {"an unknown enemy", {"Cave Dragon", 3, "Slay", gold(200), 8}, "no enemy of that name"},
        {"the AI's reference line", {"Average", 3, "Slay", gold(200), 8}, "no enemy of that name"},
        {"no kills needed", {"Cave Bat", 2, "Slay", gold(200), 0}, "needs no kills"},
        {"a slay bounty paying Silver", {"Cave Bat", 2, "Slay", {"Silver", 7, ""}, 8}, "pays no gold"},
        {"a tutorial bounty paying gold", {"Reach Lv 9", 1, "Tutorial", gold(10), 0}, "pays no hero"},
        {"a tutorial bounty counting kills", {"Reach Lv 9", 1, "Tutorial", FREE_HERO, 3}, "counts kills"},
        {"an unknown type", {"Cave Bat", 2, "Gather", gold(200), 8}, "type \"Gather\""},
        {"the free slot's name", {"Empty", 1, "Tutorial", FREE_HERO, 0}, "not a bounty name"},
        {"a level below 1", {"Cave Bat", 0, "Slay", gold(200), 8}, "level below 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto problems = game::dailyQuestTableProblems({c.row});
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    }
    const DailyQuestRow bat{"Cave Bat", 2, "Slay", gold(200), 8};
    const auto twice = game::dailyQuestTableProblems({bat, bat});
    // The repeat is reported once for the pair, not once for each of the two rows.
    ASSERT_EQ(twice.size(), 1u);
    EXPECT_NE(twice[0].find("listed twice"), std::string::npos);
}

TEST(DailyContent, RewardsKeepTheirSavedForm) {
    struct Case {
        DailyQuestReward reward;
        const char* json;
    };
    const Case cases[] = {
        {gold(400), R"(["Gold",400])"},
        {{"Silver", 8, ""}, R"(["Silver",8])"},
        {FREE_HERO, R"(["Special","Free Hero"])"},
    };
    // Both directions are checked against the same text, so a change of the written form fails
    // even if reading and writing still agree with each other.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(c.reward.toJson().dump(), c.json);
        EXPECT_EQ(DailyQuestReward::fromJson(engine::Json::parse(c.json)), c.reward);
    }
    for (const char* bad : {R"("Gold")", R"([])", R"([400, "Gold"])", R"({"Gold": 400})"})
        EXPECT_FALSE(DailyQuestReward::fromJson(engine::Json::parse(bad))) << bad;
    // A pair without its amount pays nothing.
    EXPECT_EQ(DailyQuestReward::fromJson(engine::Json::parse(R"(["Gold"])"))->amount, std::nullopt);
}

} // namespace
