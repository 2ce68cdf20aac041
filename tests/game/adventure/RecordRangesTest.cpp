/*
 * Builds heroes, enemies, buffs and quest runs from extreme JSON and checks what comes out.
 * Numbers beyond a range end at its nearest bound, and unreadable values fall back to a default or
 * leave the earlier value. A quest record takes two separate paths: recordProblem judges it and
 * returns a text that is empty when it fits, while the QuestMap constructor reads even a refused
 * record and has to stay within its bounds.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/system/Json.h"
#include "game/adventure/Buff.h"
#include "game/adventure/Enemy.h"
#include "game/adventure/Hero.h"
#include "game/ModelWorld.h"
#include "game/adventure/QuestMap.h"
#include "game/content/HeroClassData.h"
#include "game/content/QuestData.h"

// What the numbers and shapes of a saved hero and quest run read as out of range, of a wrong type
// and not finite, and which runs are refused as not fitting their quest.

namespace {

using engine::Json;
using gametest::ModelWorld;

// The text must be valid JSON, because the result is dereferenced without a check.
Json parsed(const std::string& text) {
    return *engine::parseJson(text).value;
}

// The level is spliced into the record as raw JSON, so a case that wants a string brings its own
// quotes.
struct LevelCase {
    const char* level;
    int expected;
};

class HeroLevels : public testing::TestWithParam<LevelCase> {};

// The stats grow with the level: a level past the cap would overflow them.
TEST_P(HeroLevels, StayWithinTheCapAndTheStatsStayInts) {
    ModelWorld m;
    const auto hero =
        m.addHero(parsed(std::string(R"({"heroID":1e300,"exp":1e300,"subclassResets":-1e300,"level":)") +
                         GetParam().level + "}"));
    EXPECT_EQ(hero->level, GetParam().expected);
    EXPECT_GT(hero->hp, 0);
    EXPECT_EQ(hero->heroID, 1000);
    EXPECT_GE(hero->exp, 0);
    EXPECT_EQ(hero->subclassResets, 0);
}

// 1e9 still fits an int yet lies past the cap, whereas 18446744073709551615 is 2^64 - 1 and fits
// no signed 64-bit integer; both end at the cap.
INSTANTIATE_TEST_SUITE_P(Hero, HeroLevels,
                         testing::Values(LevelCase{"12", 12}, LevelCase{"1e300", game::HERO_LEVEL_CAP},
                                         LevelCase{"1e9", game::HERO_LEVEL_CAP}, LevelCase{"-1e300", 1},
                                         LevelCase{"\"x\"", 1},
                                         LevelCase{"18446744073709551615", game::HERO_LEVEL_CAP}));

TEST(BattleRecords, EnemyLevelsAndBuffsStayInRange) {
    game::Enemy enemy(parsed(R"({"name":"Forest Spider","level":1e300})"));
    EXPECT_EQ(enemy.level, game::Enemy::LEVEL_BOUND);
    game::Buff buff(parsed(R"({"type":7,"tier":1e300,"duration":-1e300})"));
    EXPECT_EQ(buff.tier, 2);
    EXPECT_EQ(buff.duration, -1000000);
    EXPECT_EQ(buff.type, "");
    // This record is applied over the first: the tier moves from 2 to its lower bound -2, while a
    // duration of a wrong type leaves the earlier -1000000.
    buff.compileBuff(parsed(R"({"tier":-1e300,"duration":"x"})"));
    EXPECT_EQ(buff.tier, -2);
    EXPECT_EQ(buff.duration, -1000000);
}

// A run of the first quest as the game saves it, changed by each case.
Json savedRun(ModelWorld& m) {
    m.addHero();
    game::QuestMap run("Kuftal Cave", "Kuftal Cave", {1}, &m.world);
    return run.getSaveData();
}

struct ShapeCase {
    const char* name;
    const char* patch; // merged into the saved run
    bool fits;
};

class QuestShapes : public testing::TestWithParam<ShapeCase> {};

TEST_P(QuestShapes, AreCheckedAgainstTheQuestRowAndTheMapRules) {
    const auto& c = GetParam();
    ModelWorld m;
    Json record = savedRun(m);
    // A merge patch goes into objects key by key but replaces arrays whole, so a combat patch
    // keeps the sibling keys of questEnemies, while a pointArray patch drops the saved rows.
    record.merge_patch(parsed(c.patch));
    const std::string problem = game::QuestMap::recordProblem(record);
    EXPECT_EQ(problem.empty(), c.fits) << problem;
    // Read anyway, as a test of the reader alone: it never builds more than the map rules allow.
    game::QuestMap run(record, &m.world);
    EXPECT_LE(run.stages, game::QuestMap::STAGE_BOUND);
    // Two rows are allowed beyond the stages, so 8 stages permit at most 10 rows.
    EXPECT_LE(run.pointArray.size(), std::size_t(run.stages) + 2);
    for (const auto& row : run.pointArray)
        EXPECT_LE(row.size(), std::size_t(game::QuestMap::MAX_COLUMNS));
    // A few bytes such as a stage count of 100000000 must not swell into a huge run when it is
    // written again.
    EXPECT_LE(run.getSaveData().dump().size(), 4 * record.dump().size() + 4096)
        << "the written run stays small";
}

// The unpatched case shows that the saved run fits by itself, so a refusal elsewhere comes from
// the patch. The name ends up in the test's name and has to be unique, made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Quest, QuestShapes,
    testing::Values(ShapeCase{"asSaved", "{}", true},
                    ShapeCase{"stagesHuge", R"({"stages":100000000})", false},
                    ShapeCase{"stagesInfinite", R"({"stages":1e300})", false},
                    ShapeCase{"stagesOther", R"({"stages":3})", false},
                    ShapeCase{"stagesText", R"({"stages":"8"})", true},
                    ShapeCase{"currStagePast", R"({"currStage":1e300})", false},
                    ShapeCase{"pathsWide", R"({"paths":[1,1e9]})", false},
                    ShapeCase{"nodeFar", R"({"startPoint":{"row":1e300,"col":1}})", false},
                    ShapeCase{"rowsMany", R"({"pointArray":[[],[],[],[],[],[],[],[],[],[],[],[],[]]})",
                              false},
                    ShapeCase{"rowWide", R"({"pointArray":[[{},{},{},{},{},{}]]})", false},
                    ShapeCase{"heroesMany", R"({"heroIDs":[1,2,3,4]})", false},
                    ShapeCase{"enemiesMany", R"({"combat":{"questEnemies":[{},{},{},{}]}})", false},
                    ShapeCase{"enemyPlaceFar", R"({"combat":{"questEnemies":[{"id":1e300}]}})", false},
                    ShapeCase{"unknownQuest", R"({"name":"No Such Cave"})", false}),
    [](const testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

TEST(QuestRecord, WrongTypesReadAsAbsentAndListsAreBounded) {
    ModelWorld m;
    Json record = savedRun(m);
    record["currStage"] = "x";
    record["questComplete"] = 3;
    record["elitesDefeated"] = 1e300;
    record["totalEnemyLevel"] = "x";
    // The oversized id is clamped and keeps its place, then the list is cut after three: 1, 1e300,
    // 2, 3, 4 becomes 1, 1000, 2.
    record["heroIDs"] = Json::array({1, 1e300, 2, 3, 4});
    game::QuestMap run(record, &m.world);
    EXPECT_EQ(run.currStage, 0);
    EXPECT_FALSE(run.questComplete);
    EXPECT_EQ(run.elitesDefeated, 1000);
    EXPECT_EQ(run.heroIDs, (std::vector<int>{1, 1000, 2}));
}

} // namespace
