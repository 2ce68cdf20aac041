/*
 * Checks how an enemy is built from a Json record, how its stats, abilities and AI level follow
 * from its data row and level, and how it is saved and loaded. makeEnemy and battleEnemy supply
 * the subjects: the first passes a minimal record, the second brings the enemy into a quest with
 * its original stats kept. The same constructor takes a new enemy's parameters and a saved record,
 * so the last tests feed getSaveData back into it and compare what comes out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Records.h"
#include "game/adventure/Enemy.h"
#include "game/base/Switches.h"
#include "game/content/EnemyData.h"

namespace {

using engine::Json;
using game::Enemy;

Enemy makeEnemy(const std::string& name, int level, int id = 3) {
    return Enemy(Json{{"name", name}, {"level", level}, {"id", id}});
}

TEST(Enemy, StatsGrowWithTheLevelRoundedHalfUp) {
    struct Case {
        const char* name;
        int level;
        int hp, mp, atk, matk, spd, def, mdef;
        double evade, deflect, resist;
    };
    for (const Case& t : {Case{"Forest Spider", 1, 34, 25, 15, 17, 22, 17, 25, 0, 0, 10},
                          Case{"Wood Widow", 10, 128, 52, 40, 46, 53, 49, 77, 0, 0, 10}}) {
        SCOPED_TRACE(t.name);
        Enemy e = makeEnemy(t.name, t.level);
        EXPECT_EQ(e.level, t.level);
        EXPECT_EQ(e.maxHP, t.hp);
        // A debug build starts enemies at 1 point, so only maxHP can be compared directly.
        EXPECT_EQ(e.hp, game::DEBUG_MODE ? 1 : t.hp);
        EXPECT_EQ(e.mp, t.mp);
        EXPECT_EQ(e.maxMP, t.mp);
        EXPECT_EQ(e.atk, t.atk);
        EXPECT_EQ(e.matk, t.matk);
        EXPECT_EQ(e.spd, t.spd);
        EXPECT_EQ(e.def, t.def);
        EXPECT_EQ(e.mdef, t.mdef);
        EXPECT_DOUBLE_EQ(e.evade, t.evade);
        EXPECT_DOUBLE_EQ(e.deflect, t.deflect);
        EXPECT_DOUBLE_EQ(e.resist, t.resist);
    }
}

TEST(Enemy, TakesItsRowAndFixedBattleValues) {
    Enemy e = makeEnemy("Forest Spider", 1, 4);
    const game::EnemyRow* row = game::findEnemy("Forest Spider");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(e.name, "Forest Spider");
    // A missing id would read as 0 here and fail the comparison instead of throwing.
    EXPECT_EQ(e.id.value_or(0), 4);
    EXPECT_EQ(e.type, "Enemy");
    EXPECT_EQ(e.enemyType, "Spider");
    EXPECT_EQ(e.tier, row->tier);
    EXPECT_DOUBLE_EQ(e.size, row->size);
    EXPECT_DOUBLE_EQ(e.yPad, row->yPad);
    EXPECT_DOUBLE_EQ(e.xPad, row->xPad);
    EXPECT_DOUBLE_EQ(e.hpPlv, row->hpPlv);
    EXPECT_DOUBLE_EQ(e.mdefPlv, row->mdefPlv);
    EXPECT_EQ(e.sheet, "Enemies/Spiders/Forest Spider_Sheet.png");
    EXPECT_TRUE(e.passiveList.empty());
    EXPECT_TRUE(e.buffList.empty());
    EXPECT_TRUE(e.statusList.empty());
    for (double zero :
         {e.crit, e.critDmg, e.hpPct, e.mpPct, e.atkPct, e.matkPct, e.spdPct, e.defPct, e.mdefPct})
        EXPECT_EQ(zero, 0);
    for (double one : {e.amrPen, e.magPen, e.healPotency})
        EXPECT_EQ(one, 1);
    EXPECT_FALSE(e.onQuest);
    EXPECT_FALSE(e.origStats);
}

TEST(Enemy, AbilitiesAreAttackThenTheRowsInOrder) {
    struct Case {
        const char* name;
        std::vector<std::string> abilities;
    };
    for (const Case& t : {Case{"Serket", {"Attack", "Noxious Touch II", "Web Spray", "Poison Bite"}},
                          Case{"Average", {"Attack"}}}) {
        Enemy e = makeEnemy(t.name, 5);
        std::vector<std::string> names;
        for (const auto& ability : e.abilityList)
            names.push_back(ability->name);
        EXPECT_EQ(names, t.abilities) << t.name;
    }
}

TEST(Enemy, AILevelIsTheTierAtMostFour) {
    bool sawTier[6] = {};
    for (const auto& row : game::enemyData()) {
        // The range test has to come first, since it keeps the tier within the six entries of
        // sawTier. Only the first row of each tier is built.
        if (row.tier < 1 || row.tier > 5 || sawTier[row.tier]) continue;
        sawTier[row.tier] = true;
        Enemy e = makeEnemy(row.name, 1);
        // Tiers 1 to 4 carry over unchanged and tier 5 is held at 4.
        EXPECT_EQ(e.AILv, row.tier == 5 ? 4 : row.tier) << row.name;
        EXPECT_EQ(e.sheet, "Enemies/" + row.type + "s/" + row.name + "_Sheet.png");
    }
    // Without rows of these tiers the loop could pass without ever testing the cap, so their
    // presence is required.
    EXPECT_TRUE(sawTier[3]);
    EXPECT_TRUE(sawTier[5]);
}

TEST(Enemy, UnknownNameIsAControlledError) {
    EXPECT_THROW(makeEnemy("Nobody Spider", 1), game::UnknownEnemyError);
    EXPECT_THROW(Enemy(Json{{"level", 1}}), game::UnknownEnemyError);
    // Braces are needed here: as a statement, Enemy(Json()) would declare a function named Json
    // and construct nothing.
    EXPECT_THROW(Enemy{Json()}, game::UnknownEnemyError);
    // EXPECT_THROW checks only the type, so the error is raised again to read its message.
    try {
        makeEnemy("Nobody Spider", 1);
    } catch (const game::UnknownEnemyError& error) {
        EXPECT_STREQ(error.what(), "No data for enemy named Nobody Spider");
    }
}

TEST(Enemy, RecordOfANewEnemy) {
    Enemy e = makeEnemy("Forest Spider", 2, 5);
    // Comparing the dumped text also fixes the key order and shows that no battle fields are
    // written for a new enemy.
    EXPECT_EQ(e.getSaveData().dump(), R"({"name":"Forest Spider","level":2,"id":5,"onQuest":false})");
}

Enemy battleEnemy() {
    Enemy e = makeEnemy("Wood Widow", 10, 4);
    e.onQuest = true;
    e.turnSpd = 0;
    // The original stats are taken before a test applies buffs, so origStats holds unbuffed values
    // such as atk 40.
    e.setOrigStats();
    return e;
}

TEST(Enemy, BattleRecordKeysInOrder) {
    Enemy e = battleEnemy();
    e.applyStatBuff(Json{{"type", "Stat Buff"}, {"stat", "atk"}, {"tier", 1}, {"duration", 2}});
    e.applyStatusEffect(Json{{"type", "Status Effect"}, {"status", "Taunt"}, {"duration", 2}});
    e.hp = 60;
    e.mp = 12;
    e.turnSpd = 42.5;
    const Json record = e.getSaveData();
    const std::vector<std::string> keys = gametest::keysOf(record);
    EXPECT_EQ(keys, (std::vector<std::string>{"name", "level", "id", "onQuest", "buffList", "statusList",
                                              "origStats", "hp", "mp", "focusAvailable", "turnSpd", "dead"}));
    // The attack buff is already active, yet atk stays 40 here, because the buff is saved apart in
    // buffList.
    EXPECT_EQ(record["origStats"].dump(), R"({"atk":40,"matk":46,"spd":53,"def":49,"mdef":77})");
    EXPECT_EQ(record["buffList"].size(), 1u);
    EXPECT_EQ(record["buffList"][0]["stat"], "atk");
    EXPECT_EQ(record["statusList"][0]["status"], "Taunt");
    EXPECT_EQ(record["hp"], 60);
    EXPECT_EQ(record["focusAvailable"], 1);
    EXPECT_EQ(record["turnSpd"], 42.5);
    EXPECT_EQ(record["dead"], false);
}

TEST(Enemy, RestoredFromItsRecord) {
    Json record = battleEnemy().getSaveData();
    record["origStats"]["atk"] = 40;
    record["buffList"] =
        Json::array({Json{{"type", "Stat Buff"}, {"stat", "atk"}, {"tier", 1}, {"duration", 2}}});
    record["statusList"] = Json::array({Json{{"status", "Poison"}, {"duration", 2}, {"magicalDmg", -9}}});
    record["hp"] = 33;
    record["mp"] = 7;
    record["turnSpd"] = 77;
    record["dead"] = true;
    Enemy e(record);
    // The record has no current attack of its own. It comes from the original 40 with the saved
    // tier 1 buff on top, which gives 50.
    EXPECT_EQ(e.atk, 50);
    EXPECT_EQ(e.hp, 33);
    // The maximum follows from row and level again, while the current 33 points come from the
    // record.
    EXPECT_EQ(e.maxHP, 128);
    EXPECT_EQ(e.mp, 7);
    EXPECT_DOUBLE_EQ(e.turnSpd, 77);
    EXPECT_TRUE(e.dead);
    EXPECT_TRUE(e.onQuest);
    EXPECT_EQ(e.id.value_or(0), 4);
    ASSERT_EQ(e.statusList.size(), 1u);
    EXPECT_EQ(e.statusList[0].name, "Poison");
    // Saving and restoring again changes nothing.
    Enemy again(e.getSaveData());
    // The edited record is not the yardstick, since loading may complete its entries. Two
    // successive saves must agree.
    EXPECT_EQ(again.getSaveData(), e.getSaveData());
}

} // namespace
