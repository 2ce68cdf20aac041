/*
 * Tests how a fighter's AI scores abilities and picks one, from the weight formula up through
 * candidate targets and effect values to whole decisions. The builders make fighters whose attack
 * and defence equal the average for their level, so a neutral hit scores 1 and a case shows the
 * effect of just the fields it changes. Effect values multiply into one value per target,
 * finalCompile turns that value into a weight, one weighted draw picks a target for each ability
 * and a last one picks the ability. Tests that draw script the generator first and then check that
 * no scripted draw is left over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/system/Console.h"
#include "engine/system/Random.h"
#include "game/adventure/AI.h"
#include "game/adventure/Ability.h"
#include "game/adventure/Combatant.h"
#include "game/adventure/Effects.h"
#include "game/adventure/Enemy.h"
#include "game/content/EnemyData.h"
#include "game/base/GlobalLoggers.h"

namespace {

using engine::Json;
using engine::Random;
using game::Ability;
using game::AIContext;
using game::AIDecision;
using game::AIValueList;
using game::Combatant;

using Draw = Random::ScriptedDraw;

// Averages at these levels (base + growth x level of the two "Average" rows).
constexpr int ENEMY_LEVEL = 4; // enemy row: atk 30, matk 30, def 34, mdef 34
constexpr int HERO_LEVEL = 2;  // hero row: atk 38, matk 38, def 45, mdef 45

// A fighter with exactly the average stats of its level and 100 of 100 hp, 50 of 50 mp, so every
// ratio the AI forms is 1 until a case changes a field.
Combatant averageFighter(const std::string& type, int id) {
    Combatant c;
    c.type = type;
    c.name = type + std::to_string(id);
    c.id = id;
    if (type == "Hero") {
        c.level = HERO_LEVEL;
        c.atk = c.matk = 38;
        c.def = c.mdef = 45;
    } else {
        c.level = ENEMY_LEVEL;
        c.atk = c.matk = 30;
        c.def = c.mdef = 34;
    }
    // Speed is the same for both kinds and is not tied to the level average, which is 20 + 3.5 x 4
    // = 34 for these enemies; the one case that scores speed sets its own value.
    c.spd = 30;
    c.hp = c.maxHP = 100;
    c.mp = c.maxMP = 50;
    return c;
}

// The key decides which stats the AI compares, while the size of the modifier does not enter the
// score: a Lifesteal with 0.5 in its table below scores the same 2 as a basic attack with 1.0 on a
// target at half health.
Json hit(const std::string& kind, const std::string& modKey) {
    return Json{{"type", kind}, {modKey, 1.0}, {"baseDamage", 10}};
}
Json basicAttack() {
    return hit("Basic Attack", "physicalMod");
}
// The AI's tests give statuses two turns and buffs three.
Json statusEffect(const std::string& name) {
    return gametest::status(name, 2);
}
Json statBuff(const std::string& stat, int tier) {
    return gametest::buff(stat, tier, 3);
}
Json healEffect() {
    return Json{{"type", "Heal Skill"}, {"magicalMod", 1.0}};
}

// Builds an ability whose effects are fully chosen by the test. Both effect lists are taken in
// order, which matters to the rule that drops a strike standing before a defence debuff.
std::shared_ptr<Ability> makeAbility(const std::string& name, const std::string& target,
                                     std::vector<Json> targetEffects, std::vector<Json> selfEffects = {},
                                     bool aoe = false, int mana = 0) {
    // Starts from the game's own "Attack"; whatever is not overwritten below keeps the value that
    // constructor gave it.
    auto a = std::make_shared<Ability>("Attack");
    a->name = name;
    a->target = target;
    a->aoe = aoe;
    a->mana = mana;
    // An empty list becomes an absent one, so an ability without effects on one side has no list
    // there at all rather than a list of length 0.
    a->targetEffects = targetEffects.empty() ? std::nullopt : std::optional(targetEffects);
    a->selfEffects = selfEffects.empty() ? std::nullopt : std::optional(selfEffects);
    return a;
}

void give(Combatant& c, const std::string& statusName) {
    c.applyStatusEffect(statusEffect(statusName));
}

// Turns fighters into ids so that expected targets can be written as plain numbers; a fighter
// without an id shows as -1, which no builder call here hands out.
std::vector<int> idsOf(const std::vector<Combatant*>& side) {
    std::vector<int> ids;
    for (const Combatant* c : side)
        ids.push_back(c->id.value_or(-1));
    return ids;
}

// The default context stands for an enemy's turn, where the mana multiplier is 1. In the filled
// form below the order is hero flag, stage, stage count, boss, elite.
const AIContext ENEMY_TURN{};
const AIContext HERO_NORMAL_STAGE_2_OF_8{true, 2, 8, false, false};

// Every test starts from empty loggers and leaves the generator unscripted.
class AIDecisionTest : public ::testing::Test {
protected:
    // The script belongs to the generator class and not to a test, so leftover draws would feed
    // the next test. This also runs after an ASSERT has ended a test early, before its own
    // clearScript call.
    void TearDown() override { Random::clearScript(); }

    // Keeps just the event text of each record, in the order logged, so tests can compare whole
    // sequences of steps.
    std::vector<std::string> aiLog() const {
        std::vector<std::string> lines;
        for (const auto& record : loggers.aiLogger.getEvents())
            lines.push_back(record.event);
        return lines;
    }

    // No test hands this to a fighter, yet the AI's lines turn up in it, so it has to exist while
    // a fighter decides. The tests that call checkAbilityValues or checkDecision therefore use
    // this fixture.
    game::GlobalLoggers loggers;
};

// ---- Weights ---------------------------------------------------------------------------------

TEST(AIWeight, ValueRaisedToTheLevelHeldWithinTheCapAndRoundedHalfUp) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        int aiLv;
        double value;
        double weight;
    };
    // The weight is 100 x value^AILv, so a higher level widens the gap between good and poor
    // options: 0.5 weighs 50 at level 1 but 25 at level 2, while 1.5 goes from 150 to 338 at level
    // 3. Infinity ends at the cap, but a NaN compares false with everything and cannot be caught
    // by ordinary limits, hence its own row.
    const std::vector<Case> cases = {
        {3, 1.5, 338},   // 337.5 goes up
        {1, 1.5, 150},   //
        {4, 5, 10000},   // 62500 is capped
        {4, 1.9, 1303},  // 1303.21
        {2, 0.5, 25},    //
        {1, 0, 0},       //
        {1, 0.005, 1},   // 0.5 goes up
        {1, 0.004, 0},   //
        {1, -2, 0},      // never below 0
        {1, inf, 10000}, //
        {1, nan, 0},     // no number is no chance
    };
    for (const auto& c : cases) {
        Combatant ai;
        ai.AILv = c.aiLv;
        // An exact comparison works on these doubles because the result has already been rounded
        // to a whole number.
        EXPECT_EQ(ai.finalCompile(c.value), c.weight) << "AILv " << c.aiLv << " value " << c.value;
    }
}

// The AI level of an enemy is min(tier, 4). Tier 5 shows the limit: 100 x 1.5^4 = 506.25 gives
// 506, where a fifth power would give 759.
TEST(AIWeight, EnemyTierIsTheLevelUpToFour) {
    struct Case {
        int tier;
        int aiLv;
        double weightOf1_5;
    };
    const std::vector<Case> cases = {{1, 1, 150}, {3, 3, 338}, {5, 4, 506}};
    for (const auto& c : cases) {
        const game::EnemyRow* row = nullptr;
        // Takes the first enemy of the wanted tier from the game's own data, so the test does not
        // depend on a particular name. The "Average" row is passed over because it holds the stats
        // that scores are measured against.
        for (const auto& candidate : game::enemyData())
            if (candidate.tier == c.tier && candidate.name != "Average") {
                row = &candidate;
                break;
            }
        // Stops here when the data has no such tier, since the next lines read through the
        // pointer.
        ASSERT_NE(row, nullptr) << "no enemy of tier " << c.tier;
        // Each enemy gets the same level 3, so the differing AILv values can come only from the
        // rows and not from the fighter's level.
        game::Enemy enemy(Json{{"name", row->name}, {"level", 3}});
        EXPECT_EQ(enemy.AILv, c.aiLv) << row->name;
        EXPECT_EQ(enemy.finalCompile(1.5), c.weightOf1_5) << row->name;
    }
}

// ---- Mana multiplier -------------------------------------------------------------------------

TEST(AIManaMod, EnemiesOneHeroesByBattleAndStage) {
    struct Case {
        const char* what;
        AIContext context;
        double manaMod;
    };
    // The normal rows fit stage / stages + 0.25: 2/8 + 0.25 = 0.5 and 8/8 + 0.25 = 1.25. A stage
    // count of 0 gives the same result as the last stage instead of a division by zero. The elite
    // row lies 0.25 higher, and boss wins over elite when both are set.
    const std::vector<Case> cases = {
        {"hero, normal, stage 2 of 8", {true, 2, 8, false, false}, 0.5},
        {"hero, elite, stage 2 of 8", {true, 2, 8, false, true}, 0.75},
        {"hero, boss", {true, 2, 8, true, false}, 1.5},
        {"hero, boss that is also elite", {true, 8, 8, true, true}, 1.5},
        {"hero, normal, last stage", {true, 8, 8, false, false}, 1.25},
        {"hero, no stage count", {true, 1, 0, false, false}, 1.25},
        {"enemy", {false, 2, 8, false, false}, 1},
        {"enemy, flags set anyway", {false, 2, 8, true, true}, 1},
    };
    // The enemy rows use this same hero, so they show that the flag in the context decides and not
    // the fighter's type.
    Combatant actor = averageFighter("Hero", 0);
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(actor.getManaMod(c.context), c.manaMod) << c.what;
}

TEST(AIManaMod, EntersOncePerEffect) {
    // Each "Block" effect is worth 1 to an actor without Block, so the value is the multiplier to the
    // power of the number of effects.
    Combatant actor = averageFighter("Hero", 0);
    Combatant friendOf = averageFighter("Hero", 1);
    actor.allies = {&actor, &friendOf};
    struct Case {
        std::vector<Json> targetEffects;
        std::vector<Json> selfEffects;
        double value;
    };
    // Target and self effects go into one product: two target effects and one self effect give 0.5
    // x 0.5 x 0.5 = 0.125. Below a multiplier of 1, an ability therefore loses value with each
    // further effect.
    const std::vector<Case> cases = {
        {{statusEffect("Block")}, {}, 0.5},
        {{statusEffect("Block"), statusEffect("Block")}, {}, 0.25},
        {{statusEffect("Block")}, {statusEffect("Block")}, 0.25},
        {{statusEffect("Block"), statusEffect("Block")}, {statusEffect("Block")}, 0.125},
    };
    for (const auto& c : cases) {
        const auto ability = makeAbility("Guard", "Self", c.targetEffects, c.selfEffects);
        EXPECT_DOUBLE_EQ(actor.getValues(*ability, actor, 0.5), c.value)
            << c.targetEffects.size() << " target and " << c.selfEffects.size() << " self effects";
    }
}

// ---- Candidate targets -----------------------------------------------------------------------

TEST(AITargets, TauntFirstThenFade) {
    struct Case {
        const char* what;
        std::vector<std::vector<std::string>> statuses; // per enemy, ids 10, 11, 12
        std::vector<int> targets;
    };
    // If anyone taunts, only the taunters remain, and their own Fade is not looked at. Otherwise
    // those who fade drop out, unless that would leave nobody: with all three fading the full list
    // comes back, so an attack still has a target.
    const std::vector<Case> cases = {
        {"nothing held", {{}, {}, {}}, {10, 11, 12}},
        {"one taunts", {{}, {"Taunt"}, {}}, {11}},
        {"two taunt, in list order", {{"Taunt"}, {}, {"Taunt"}}, {10, 12}},
        {"one fades", {{"Fade"}, {}, {}}, {11, 12}},
        {"all but one fade", {{"Fade"}, {}, {"Fade"}}, {11}},
        {"all fade", {{"Fade"}, {"Fade"}, {"Fade"}}, {10, 11, 12}},
        {"all fade, one taunts", {{"Fade"}, {"Fade", "Taunt"}, {"Fade"}}, {11}},
        {"a fading taunter still draws", {{}, {"Taunt", "Fade"}, {}}, {11}},
    };
    for (const auto& c : cases) {
        Combatant actor = averageFighter("Enemy", 0);
        std::vector<Combatant> enemies;
        for (int i = 0; i < 3; ++i)
            enemies.push_back(averageFighter("Hero", 10 + i));
        for (std::size_t i = 0; i < enemies.size(); ++i)
            for (const auto& s : c.statuses[i])
                give(enemies[i], s);
        // The addresses are taken only after the last push_back, because a growing vector may move
        // its elements and leave earlier pointers dangling.
        const std::vector<Combatant*> side = {&enemies[0], &enemies[1], &enemies[2]};
        actor.allies = {&actor};
        const auto attack = makeAbility("Attack", "Enemy", {basicAttack()});
        EXPECT_EQ(idsOf(actor.getTargets(*attack, side)), c.targets) << c.what;
    }
}

TEST(AITargets, ByTheAbilitysTargetKind) {
    Combatant actor = averageFighter("Enemy", 1);
    Combatant mate = averageFighter("Enemy", 2);
    Combatant foe = averageFighter("Hero", 0);
    give(mate, "Fade"); // the own side has no fade rule
    // The actor stands second on purpose: "Ally" must return {2, 1}, which shows that the list
    // order is kept and that the actor counts as its own ally.
    actor.allies = {&mate, &actor};
    const std::vector<Combatant*> enemies = {&foe};
    struct Case {
        const char* target;
        std::vector<int> ids;
    };
    // "All" and "None" yield no candidates. A later test shows what follows from an empty list:
    // the ability scores a single 0 without a target.
    const std::vector<Case> cases = {
        {"Self", {1}}, {"Ally", {2, 1}}, {"Enemy", {0}}, {"All", {}}, {"None", {}},
    };
    for (const auto& c : cases) {
        const auto ability = makeAbility("Any", c.target, {statusEffect("Block")});
        EXPECT_EQ(idsOf(actor.getTargets(*ability, enemies)), c.ids) << c.target;
    }
}

// ---- Effect values ---------------------------------------------------------------------------

TEST(AIDamageValue, PowerTimesDefenceTimesHealth) {
    struct Case {
        const char* what;
        Json effect;
        // A plain function pointer, so the lambdas in the table cannot capture anything and may
        // change only the two fighters they are given.
        void (*setUp)(Combatant& actor, Combatant& target);
        double value;
    };
    // The value is attack / average attack x average defence / defence x maxHP / hp. With def 17
    // the middle factor is 34 / 17 = 2, and with hp 50 the last is 100 / 50 = 2. For missingHpMod
    // the first factor is the actor's maxHP / hp - 1, so an actor at a quarter of its health gets
    // 4 - 1 = 3 and one at full health gets 0.
    const std::vector<Case> cases = {
        {"physical, all average", basicAttack(), [](Combatant&, Combatant&) {}, 1},
        {"physical, target at half health", basicAttack(), [](Combatant&, Combatant& t) { t.hp = 50; }, 2},
        {"physical, target with half its def", basicAttack(), [](Combatant&, Combatant& t) { t.def = 17; },
         2},
        {"physical, mdef plays no part", basicAttack(), [](Combatant&, Combatant& t) { t.mdef = 17; }, 1},
        {"physical, actor with double atk", basicAttack(), [](Combatant& a, Combatant&) { a.atk = 60; }, 2},
        {"physical skill", hit("Physical Skill", "physicalMod"), [](Combatant& a, Combatant&) { a.atk = 15; },
         0.5},
        {"magical, target with half its mdef", hit("Magical Skill", "magicalMod"),
         [](Combatant&, Combatant& t) { t.mdef = 17; }, 2},
        {"magical, def plays no part", hit("Magical Skill", "magicalMod"),
         [](Combatant&, Combatant& t) { t.def = 17; }, 1},
        {"magical, actor matk", hit("Magical Skill", "magicalMod"),
         [](Combatant& a, Combatant&) { a.matk = 45; }, 1.5},
        {"true physical ignores def", hit("True Physical Skill", "truePhysicalMod"),
         [](Combatant& a, Combatant& t) {
             // Twice the average attack gives 2; if the defence of 1 counted, it would add a
             // factor of 34.
             a.atk = 60;
             t.def = 1;
         },
         2},
        {"true magical ignores mdef", hit("True Magical Skill", "trueMagicalMod"),
         [](Combatant& a, Combatant& t) {
             // Half the average matk times a health factor of 4 gives 0.5 x 4 = 2, again without
             // the factor of 34 that mdef 1 would bring.
             a.matk = 15;
             t.mdef = 1;
             t.hp = 25;
         },
         2},
        {"missing hp, actor at full health", hit("Physical Skill", "missingHpMod"),
         [](Combatant&, Combatant&) {}, 0},
        {"missing hp, actor at a quarter", hit("Physical Skill", "missingHpMod"),
         [](Combatant& a, Combatant&) { a.hp = 25; }, 3},
        {"missing hp uses the def part", hit("Physical Skill", "missingHpMod"),
         [](Combatant& a, Combatant& t) {
             // At half health the missing-hp factor is just 2 - 1 = 1, so the expected 2 comes
             // from the halved def alone.
             a.hp = 50;
             t.def = 17;
         },
         2},
        {"physical before magical", Json{{"type", "Physical Skill"}, {"physicalMod", 1}, {"magicalMod", 1}},
         [](Combatant&, Combatant& t) { t.mdef = 17; }, 1},
        {"no modifier: health alone", Json{{"type", "Physical Skill"}},
         [](Combatant& a, Combatant& t) {
             // Three times the average attack would lift the value to 12 if it were read; without
             // a modifier key only 100 / 25 = 4 remains.
             a.atk = 90;
             t.hp = 25;
         },
         4},
        {"lifesteal scores as damage", Json{{"type", "Lifesteal"}, {"physicalMod", 0.5}},
         [](Combatant&, Combatant& t) { t.hp = 50; }, 2},
    };
    for (const auto& c : cases) {
        Combatant actor = averageFighter("Enemy", 0);
        // The target is built as an enemy as well, so its defences are measured against the enemy
        // average of 34, which the def 17 rows rely on.
        Combatant target = averageFighter("Enemy", 1);
        c.setUp(actor, target);
        EXPECT_DOUBLE_EQ(actor.getValueMod(c.effect, target), c.value) << c.what;
    }
}

TEST(AIDamageValue, EachSideMeasuredAgainstItsOwnAverageRow) {
    // A hero with enemy-average stats is weak for a hero; an enemy with hero-average defence is tough.
    Combatant hero = averageFighter("Hero", 0);
    hero.atk = 19;
    Combatant enemy = averageFighter("Enemy", 1);
    enemy.def = 68;
    // 19 / 38 for the hero's attack and 34 / 68 for the enemy's defence. Swapping the rows would
    // give 19 / 30 and 45 / 68 instead, so the product catches a mix-up on either side.
    EXPECT_DOUBLE_EQ(hero.checkDmgValue(basicAttack(), enemy), 0.5 * 0.5);
    EXPECT_DOUBLE_EQ(Combatant::getStatAverage(hero, "atk"), 38);
    EXPECT_DOUBLE_EQ(Combatant::getStatAverage(enemy, "def"), 34);
    // The average hp of 90 differs from the 100 the fighters have, which does not disturb the
    // other tests: the health factor compares a target's hp with its own maxHP.
    EXPECT_DOUBLE_EQ(Combatant::getStatAverage(enemy, "hp"), 90);
    // A key without an average reports 0. The buff test below shows that such a stat is then worth
    // a neutral 1.
    EXPECT_DOUBLE_EQ(Combatant::getStatAverage(hero, "crit"), 0);
}

TEST(AIDamageValue, PunishIsTwoTrueDamageValuesAndIgnoresDefence) {
    Combatant hero = averageFighter("Hero", 0);
    hero.atk = 76;  // twice the average
    hero.matk = 19; // half the average
    Combatant enemy = averageFighter("Enemy", 1);
    enemy.hp = 50; // health factor 2
    hero.allies = {&hero};
    // Uses the game's own ability and not a built one, so this test also fails when the effects of
    // Punish change in the data.
    const Ability punish("Punish");
    // The expected product assumes exactly two effects, and the list must exist before its size
    // can be read.
    ASSERT_TRUE(punish.targetEffects);
    ASSERT_EQ(punish.targetEffects->size(), 2u);
    // (0.5 x 2 x 2) x (0.5 x 0.5 x 2) at stage 2 of 8 of a normal battle.
    for (int defence : {1, 34, 1000}) {
        // The true physical effect is worth 0.5 x 2 x 2 = 2 and the true magical one 0.5 x 0.5 x 2
        // = 0.5, product 1. If either one read a defence, a value of 1 would multiply its share by
        // 34.
        enemy.def = enemy.mdef = defence;
        EXPECT_DOUBLE_EQ(hero.getValues(punish, enemy, hero.getManaMod(HERO_NORMAL_STAGE_2_OF_8)), 1.0)
            << "target def and mdef " << defence;
    }
}

TEST(AIDamageValue, AStrikeBeforeADefenceDebuffIsLeftOut) {
    // The strike is worth 2 (target at half health), the debuff 1 (target stat at its average) and a
    // poison 0.5 (hp share): the product shows which effects were scored.
    struct Case {
        std::vector<Json> effects;
        bool omitted;
        double value;
    };
    // The strike is dropped only when a skill comes before a debuff of the defence it works
    // against: physical with def, magical with mdef. A basic attack, the other defence or the
    // reverse order keeps it. In the third row the poison is still scored, 1 x 0.5 = 0.5, where
    // keeping the strike would give 1.
    const std::vector<Case> cases = {
        {{hit("Physical Skill", "physicalMod"), statBuff("def", -1)}, true, 1},
        {{hit("Magical Skill", "magicalMod"), statBuff("mdef", -1)}, true, 1},
        {{hit("Physical Skill", "physicalMod"), statBuff("def", -1), statusEffect("Poison")}, true, 0.5},
        {{hit("Physical Skill", "physicalMod"), statBuff("mdef", -1)}, false, 2},
        {{hit("Magical Skill", "magicalMod"), statBuff("def", -1)}, false, 2},
        {{basicAttack(), statBuff("def", -1)}, false, 2},
        {{statBuff("def", -1), hit("Physical Skill", "physicalMod")}, false, 2},
        {{hit("Physical Skill", "physicalMod")}, false, 2},
    };
    Combatant actor = averageFighter("Enemy", 0);
    Combatant target = averageFighter("Hero", 1);
    target.hp = 50;
    actor.allies = {&actor};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto ability = makeAbility("Sunder", "Enemy", cases[i].effects);
        // Called without a fighter, so the answer depends on the ability's effects alone and is
        // the same for each target.
        EXPECT_EQ(Combatant::checkForAttackDebuff(*ability), cases[i].omitted) << "case " << i;
        EXPECT_DOUBLE_EQ(actor.getValues(*ability, target, 1), cases[i].value) << "case " << i;
    }
}

TEST(AIDamageValue, AllyAbilitiesScoreNoSelfEffects) {
    // The self effect is a Block the actor already holds (worth 0); the heal on a half-health ally is
    // worth 2.8 / 0.99 x 0.5 + 0.2.
    const double healOfHalf = 2.8 / 0.99 * 0.5 + 0.2;
    struct Case {
        const char* target;
        double value;
    };
    // A factor of 0 wipes out the whole product, so "Enemy" and "Self" end at 0 although the heal
    // itself is worth about 1.614. "Ally" keeps that value because the self effects are left out.
    const std::vector<Case> cases = {{"Ally", healOfHalf}, {"Enemy", 0}, {"Self", 0}};
    Combatant actor = averageFighter("Hero", 0);
    give(actor, "Block");
    Combatant mate = averageFighter("Hero", 1);
    mate.hp = 50;
    actor.allies = {&actor, &mate};
    for (const auto& c : cases) {
        const auto ability = makeAbility("Mend Wounds", c.target, {healEffect()}, {statusEffect("Block")});
        // The mate is passed for all three kinds. getValues scores the target it is given, and
        // choosing candidates by kind is the work of getTargets.
        EXPECT_DOUBLE_EQ(actor.getValues(*ability, mate, 1), c.value) << c.target;
    }
}

TEST(AIHealValue, NothingAtFullHealthThenRisingAsHealthRunsOut) {
    struct Case {
        int hp;
        int maxHP;
        double value;
    };
    // Any loss of health earns at least 0.2, and the rest grows with the missing share: at 1 of
    // 100 it is 2.8 / 0.99 x 0.99 + 0.2 = 3.0. Full health is a case of its own, so the value
    // jumps from 0 to about 0.228 at 99 of 100. The 0/0 row has no share to compute and counts as
    // nothing to heal.
    const std::vector<Case> cases = {
        {100, 100, 0},
        {120, 100, 0}, // above the maximum is full
        {99, 100, 2.8 / 0.99 * 0.01 + 0.2},
        {50, 100, 2.8 / 0.99 * 0.5 + 0.2},
        {1, 100, 3.0},
        {0, 0, 0},
    };
    for (const auto& c : cases) {
        Combatant target = averageFighter("Hero", 1);
        target.hp = c.hp;
        target.maxHP = c.maxHP;
        // A tolerance is used because the expected values come from fractions that may differ from
        // the computed ones in the last bits.
        EXPECT_NEAR(Combatant::checkHealValue(target), c.value, 1e-12) << c.hp << "/" << c.maxHP;
    }
}

TEST(AIBuffValue, StatAgainstItsAverageUnlessTheBuffIsAtItsLimit) {
    struct Case {
        const char* what;
        std::string targetType;
        std::string stat;
        int statValue;
        std::vector<std::pair<std::string, int>> held; // stat, tier
        double value;
    };
    // The value is stat / average, so buffing a strong stat is worth more: 60 / 30 = 2. A buff
    // already held at tier +2 or -2 on the same stat makes it 0, while one at tier 1 either way,
    // or any on another stat, changes nothing. A stat without an average falls back to 1.
    const std::vector<Case> cases = {
        {"average def", "Enemy", "def", 34, {}, 1},
        {"twice the average atk", "Enemy", "atk", 60, {}, 2},
        {"hero row for a hero", "Hero", "matk", 19, {}, 0.5},
        {"spd", "Enemy", "spd", 59, {}, 59 / (20 + 3.5 * ENEMY_LEVEL)},
        {"held at +1", "Enemy", "def", 34, {{"def", 1}}, 1},
        {"held at -1", "Enemy", "def", 34, {{"def", -1}}, 1},
        {"held at +2", "Enemy", "def", 34, {{"def", 2}}, 0},
        {"held at -2", "Enemy", "def", 34, {{"def", -2}}, 0},
        {"another stat at +2", "Enemy", "def", 34, {{"atk", 2}}, 1},
        {"a stat without an average", "Enemy", "crit", 0, {}, 1},
    };
    for (const auto& c : cases) {
        Combatant target = averageFighter(c.targetType, 1);
        // The lookup can return null for a key that names no stat, in which case the row's
        // statValue is not used.
        if (int* stat = target.statByKey(c.stat)) *stat = c.statValue;
        // Puts buffs straight into the list, so the stat keeps the number the row asked for and
        // only the held tier influences the score.
        for (const auto& [stat, tier] : c.held)
            target.buffList.emplace_back(Json{{"stat", stat}, {"tier", tier}, {"duration", 2}});
        EXPECT_DOUBLE_EQ(Combatant::checkBuffValue(statBuff(c.stat, 1), target), c.value) << c.what;
    }
    Combatant target = averageFighter("Enemy", 1);
    // No buff is reported as an empty optional, and a held one with its signed tier, so -1 must
    // stay distinct from "none".
    EXPECT_EQ(Combatant::lookForBuff(target, "def"), std::nullopt);
    target.buffList.emplace_back(Json{{"stat", "def"}, {"tier", -1}, {"duration", 2}});
    EXPECT_EQ(Combatant::lookForBuff(target, "def"), -1);
}

TEST(AIManaStealValue, DrainWhenShortOfManaStealWhenTheTargetHasIt) {
    struct Case {
        const char* what;
        Json effect;
        int actorMp;  // of 50
        int targetMp; // of 50
        double value;
    };
    // Drain is worth 8 x missing / maximum, but only if the amount is below what is missing: 30
    // missing of 50 gives 8 x 0.6 = 4.8, while draining exactly 30 gives 0. Stealing 10 counts in
    // full from a target with 9 and as 0.25 from one with 8. When both keys are present the parts
    // add up, 4.8 + 1 = 5.8, unlike separate effects, which multiply.
    const std::vector<Case> cases = {
        {"drain below the missing", {{"type", "Mana Steal"}, {"manaDrained", 10}}, 20, 50, 8 * 30.0 / 50},
        {"drain equal to the missing mana", {{"type", "Mana Steal"}, {"manaDrained", 30}}, 20, 50, 0},
        {"drain at full mana", {{"type", "Mana Steal"}, {"manaDrained", 10}}, 50, 50, 0},
        {"steal from a target with enough", {{"type", "Mana Steal"}, {"manaStolen", 10}}, 50, 9, 1},
        {"steal from a target with too little", {{"type", "Mana Steal"}, {"manaStolen", 10}}, 50, 8, 0.25},
        {"both", {{"type", "Mana Steal"}, {"manaDrained", 10}, {"manaStolen", 10}}, 20, 9, 8 * 30.0 / 50 + 1},
        {"from damage only", {{"type", "Mana Steal"}, {"physicalMod", 0.5}}, 20, 50, 0},
    };
    for (const auto& c : cases) {
        Combatant actor = averageFighter("Enemy", 0);
        Combatant target = averageFighter("Hero", 1);
        actor.mp = c.actorMp;
        target.mp = c.targetMp;
        EXPECT_DOUBLE_EQ(actor.getValueMod(c.effect, target), c.value) << c.what;
    }
}

TEST(AIStatusValue, ByStatusActorTargetAndSide) {
    struct Case {
        const char* what;
        std::string status;
        // Defend, Block and Protect are checked against this list even though the scored target is
        // someone else; the Protect row with only the target holding it still gives 1.
        std::vector<std::string> actorHolds;
        // For Poison, Bleed, Stun and Silence a second helping is worth 0, but another status does
        // not count: Silence keeps its 0.3 on a poisoned target.
        std::vector<std::string> targetHolds;
        // Taunt and Fade lose their worth as soon as anyone on the actor's side holds them, be it
        // a mate or, as the Taunt row shows, the actor.
        std::vector<std::string> mateHolds;
        bool alone;   // the actor's side is the actor alone
        int targetHp; // of 100
        double value;
    };
    // Poison, Stun and Silence score the target's hp share rounded to one decimal, so 45 gives 0.5
    // and 44 gives 0.4; they favour healthy targets, the opposite of damage. Fade fits 2 x the
    // missing share, 2 x 0.75 = 1.5 at hp 25. An actor alone on its side gets a fifth of the
    // Defend value, 0.08 for 0.4, and nothing for Taunt or Fade. A status without a rule stays at
    // a neutral 1.
    const std::vector<Case> cases = {
        {"Defend", "Defend", {}, {}, {}, false, 50, 0.4},
        {"Defend, last of its side", "Defend", {}, {}, {}, true, 50, 0.08},
        {"Defend, already held", "Defend", {"Defend"}, {}, {}, false, 50, 0},
        {"Block", "Block", {}, {}, {}, false, 100, 1},
        {"Block, held by the actor", "Block", {"Block"}, {}, {}, false, 100, 0},
        {"Protect, held by the target only", "Protect", {}, {"Protect"}, {}, false, 100, 1},
        {"Protect, held by the actor", "Protect", {"Protect"}, {}, {}, false, 100, 0},
        {"Poison, hp share rounds half up", "Poison", {}, {}, {}, false, 45, 0.5},
        {"Poison, hp share rounds down", "Poison", {}, {}, {}, false, 44, 0.4},
        {"Poison, already held", "Poison", {}, {"Poison"}, {}, false, 100, 0},
        {"Bleed", "Bleed", {}, {}, {}, false, 100, 1},
        {"Bleed, already held", "Bleed", {}, {"Bleed"}, {}, false, 100, 0},
        {"Stun", "Stun", {}, {}, {}, false, 72, 0.7},
        {"Stun, already held", "Stun", {}, {"Stun"}, {}, false, 72, 0},
        {"Silence", "Silence", {}, {"Poison"}, {}, false, 30, 0.3},
        {"Silence, already held", "Silence", {}, {"Silence"}, {}, false, 30, 0},
        {"Taunt", "Taunt", {}, {}, {}, false, 100, 1},
        {"Taunt, a mate taunts", "Taunt", {}, {}, {"Taunt"}, false, 100, 0},
        {"Taunt, the actor taunts", "Taunt", {"Taunt"}, {}, {}, false, 100, 0},
        {"Taunt, last of its side", "Taunt", {}, {}, {}, true, 100, 0},
        {"Fade", "Fade", {}, {}, {}, false, 25, 1.5},
        {"Fade at full health", "Fade", {}, {}, {}, false, 100, 0},
        {"Fade, a mate fades", "Fade", {}, {}, {"Fade"}, false, 25, 0},
        {"Fade, last of its side", "Fade", {}, {}, {}, true, 25, 0},
        {"a status without a rule", "Mend", {}, {}, {}, false, 50, 1},
    };
    for (const auto& c : cases) {
        Combatant actor = averageFighter("Enemy", 0);
        Combatant mate = averageFighter("Enemy", 1);
        Combatant target = averageFighter("Hero", 2);
        target.hp = c.targetHp;
        for (const auto& s : c.actorHolds)
            give(actor, s);
        for (const auto& s : c.targetHolds)
            give(target, s);
        for (const auto& s : c.mateHolds)
            give(mate, s);
        // The side includes the actor itself in both forms, so "alone" means a list of one and not
        // an empty list.
        actor.allies = c.alone ? std::vector<Combatant*>{&actor} : std::vector<Combatant*>{&actor, &mate};
        EXPECT_DOUBLE_EQ(actor.getValueMod(statusEffect(c.status), target), c.value) << c.what;
    }
}

TEST(AIValue, UnscoredKindsAreWorthOneAndWarn) {
    Combatant actor = averageFighter("Enemy", 0);
    Combatant target = averageFighter("Hero", 1);
    // At hp 10 a kind scored as damage would come out at 100 / 10 = 10, so the expected 1 proves
    // that the modifier was not scored.
    target.hp = 10;
    for (const std::string kind : {"Physical Damage", "Magical Damage", "Reflect", "Dmg Mod", "Heal Mod"}) {
        // A new capture for each kind, so the comparison below sees exactly one warning and none
        // from the previous round.
        engine::ConsoleCapture console;
        EXPECT_DOUBLE_EQ(actor.getValueMod(Json{{"type", kind}, {"physicalMod", 1}}, target), 1) << kind;
        EXPECT_EQ(console.lines(), std::vector<std::string>{"warning: UNKNOWN ABILITY TYPE\t'" + kind +
                                                            "'\tFix this for AI!"});
    }
    // The counterpart: a kind that has a rule must not write anything to the console.
    engine::ConsoleCapture quiet;
    actor.getValueMod(basicAttack(), target);
    EXPECT_TRUE(quiet.lines().empty());
}

TEST(AIValue, ZeroStatsGiveFiniteScores) {
    struct Case {
        const char* what;
        void (*setUp)(Combatant& actor, Combatant& target);
        double attackValue; // basic attack on the target
    };
    // A divisor of 0 is replaced by 1: def 0 gives 45 / 1, hp 0 gives 100 / 1, and an attack
    // average of 0 gives 30 / 1. With hp and maxHP both 0 the health factor is 0 / 1, which makes
    // the value 0.
    const std::vector<Case> cases = {
        {"target def 0 counts as 1", [](Combatant&, Combatant& t) { t.def = 0; }, 45},
        {"target mdef 0", [](Combatant&, Combatant& t) { t.mdef = 0; }, 1},
        {"target hp 0 counts as 1", [](Combatant&, Combatant& t) { t.hp = 0; }, 100},
        {"target hp and maxHP 0", [](Combatant&, Combatant& t) { t.hp = t.maxHP = 0; }, 0},
        {"actor hp 0", [](Combatant& a, Combatant&) { a.hp = 0; }, 1},
        {"actor mp and maxMP 0", [](Combatant& a, Combatant&) { a.mp = a.maxMP = 0; }, 1},
        {"averages of 0 (level -8)", [](Combatant& a, Combatant&) { a.level = -8; }, 30},
        {"everything 0",
         [](Combatant& a, Combatant& t) {
             // Replaces the whole fighter, including its id, type and allies, with a default one.
             a = Combatant();
             t = Combatant();
         },
         0},
    };
    // One effect for each rule that divides by a stat, an average or a maximum. The negative
    // manaDrained is deliberate: with no mana missing, only an amount below 0 is still "below the
    // missing", so the drain part is reached even with maxMP 0.
    const std::vector<Json> effects = {
        basicAttack(),
        hit("Magical Skill", "magicalMod"),
        hit("True Physical Skill", "truePhysicalMod"),
        hit("Physical Skill", "missingHpMod"),
        healEffect(),
        statBuff("def", -1),
        Json{{"type", "Mana Steal"}, {"manaDrained", -5}, {"manaStolen", 5}},
        statusEffect("Defend"),
        statusEffect("Poison"),
        statusEffect("Fade"),
    };
    for (const auto& c : cases) {
        Combatant actor = averageFighter("Enemy", 0);
        Combatant mate = averageFighter("Enemy", 1);
        Combatant target = averageFighter("Hero", 2);
        c.setUp(actor, target);
        // Set after setUp, because the row that replaces the actor would otherwise wipe the side
        // again.
        actor.allies = {&actor, &mate};
        EXPECT_DOUBLE_EQ(actor.getValueMod(basicAttack(), target), c.attackValue) << c.what;
        for (const auto& effect : effects) {
            const double value = actor.getValueMod(effect, target);
            // Finiteness is checked on the value itself, since finalCompile turns infinity into
            // the cap and NaN into 0 and so would hide either one.
            EXPECT_TRUE(std::isfinite(value)) << c.what << ": " << effect.dump();
            const double weight = actor.finalCompile(value);
            EXPECT_TRUE(weight >= 0 && weight <= 10000) << c.what << ": " << effect.dump();
        }
    }
}

// ---- Value lists and draws -------------------------------------------------------------------

TEST_F(AIDecisionTest, AreaAbilityWeighsTheMeanFirstAndKeepsTheRawValuesBehindIt) {
    Combatant actor = averageFighter("Enemy", 0);
    // At AI level 2 values are squared, which makes a weight easy to tell from a raw value: 2
    // would weigh 400.
    actor.AILv = 2;
    Combatant a = averageFighter("Hero", 1), b = averageFighter("Hero", 2), c = averageFighter("Hero", 3);
    a.hp = 100; // value 1
    b.hp = 50;  // value 2
    c.hp = 25;  // value 4
    actor.allies = {&actor};
    const std::vector<Combatant*> enemies = {&a, &b, &c};
    const auto quake = makeAbility("Quake", "Enemy", {basicAttack()}, {}, true);
    const AIValueList list = actor.checkAbilityValues(*quake, enemies, ENEMY_TURN);
    // The mean 7/3 weighs 100 x (7/3)^2 = 544.4; the rest stay 2 and 4.
    EXPECT_EQ(list.values, (std::vector<double>{544, 2, 4}));
    // The places still belong to the single targets, so the chosen place yields that target's id
    // even though the ability hits the whole side.
    EXPECT_EQ(list.targetIds, (std::vector<std::optional<int>>{1, 2, 3}));

    // The same ability on one target is an ordinary weight.
    const auto single = makeAbility("Quake", "Enemy", {basicAttack()});
    // Without the area flag each target is weighed by itself: 100 x 1, 100 x 2^2 and 100 x 4^2.
    EXPECT_EQ(actor.checkAbilityValues(*single, enemies, ENEMY_TURN).values,
              (std::vector<double>{100, 400, 1600}));

    // 550 in 0..550 lies past the mean's 544 and lands on the raw 2 of the second target.
    Random::script({Draw{0, 550, 545}, Draw{0, 550, 547}});
    // The draw is compared with running sums 544, 546 and 550, and the first sum that is not below
    // it wins. So 545 falls to the second place and 547 to the third.
    const AIDecision past = actor.sortAbilityValues(list);
    EXPECT_EQ(past.abilityValue, 2);
    EXPECT_EQ(past.targetID, 2);
    const AIDecision further = actor.sortAbilityValues(list);
    EXPECT_EQ(further.abilityValue, 4);
    EXPECT_EQ(further.targetID, 3);
    EXPECT_EQ(Random::scriptRemaining(), 0u);
}

TEST_F(AIDecisionTest, HealOnAFullHealthSideWeighsNothingAndDrawsTheFirstAlly) {
    // The healer comes last in its own side, so the expected target 0 shows that the first in the
    // list is taken and not the healer itself.
    Combatant healer = averageFighter("Hero", 2);
    Combatant first = averageFighter("Hero", 0), second = averageFighter("Hero", 1);
    Combatant foe = averageFighter("Enemy", 3);
    healer.allies = {&first, &second, &healer};
    const auto heal = makeAbility("Heal", "Ally", {healEffect()});
    const AIValueList list = healer.checkAbilityValues(*heal, {&foe}, HERO_NORMAL_STAGE_2_OF_8);
    EXPECT_EQ(list.values, (std::vector<double>{0, 0, 0}));
    // A total of 0 still takes one draw, from 0 to 0. The number of draws thus does not depend on
    // the weights, and a draw of 0 is not above the first sum of 0, so the first ally is picked.
    Random::script({Draw{0, 0, 0}});
    const AIDecision drawn = healer.sortAbilityValues(list);
    EXPECT_EQ(drawn.targetID, 0);
    EXPECT_EQ(drawn.abilityValue, 0);
    EXPECT_EQ(Random::scriptRemaining(), 0u);
}

TEST_F(AIDecisionTest, UnaffordableOrTargetlessAbilitiesScoreASingleZero) {
    Combatant actor = averageFighter("Enemy", 0);
    actor.mp = 9;
    Combatant foe = averageFighter("Hero", 1);
    actor.allies = {&actor};
    // One value and one empty target: both lists stay the same length and are not empty, so the
    // ability still takes its turn in the draws but can add no weight.
    const AIValueList nothing{{0}, {std::nullopt}};
    const auto costly = makeAbility("Costly", "Enemy", {basicAttack()}, {}, false, 10);
    // Costs exactly the mana the actor has, which is enough; "Costly" is one point over.
    const auto payable = makeAbility("Payable", "Enemy", {basicAttack()}, {}, false, 9);
    const auto aimless = makeAbility("Aimless", "None", {basicAttack()});
    EXPECT_FALSE(actor.checkMana(*costly));
    EXPECT_TRUE(actor.checkMana(*payable));
    const auto costlyList = actor.checkAbilityValues(*costly, {&foe}, ENEMY_TURN);
    EXPECT_EQ(costlyList.values, nothing.values);
    EXPECT_EQ(costlyList.targetIds, nothing.targetIds);
    // The weight of 100 confirms that the same fighters score normally once the price is met, so
    // the zero above comes from the mana alone.
    EXPECT_EQ(actor.checkAbilityValues(*payable, {&foe}, ENEMY_TURN).values, std::vector<double>{100});
    const auto aimlessList = actor.checkAbilityValues(*aimless, {&foe}, ENEMY_TURN);
    EXPECT_EQ(aimlessList.values, nothing.values);
    EXPECT_EQ(aimlessList.targetIds, nothing.targetIds);
    // An unaffordable ability is not even thought about.
    EXPECT_EQ(aiLog(), (std::vector<std::string>{"ai thinking about Payable", "ai thinking about Aimless"}));
}

// ---- Whole decisions -------------------------------------------------------------------------

TEST_F(AIDecisionTest, OneDrawPerCandidateAbilityThenOneForTheAbility) {
    Combatant actor = averageFighter("Enemy", 2);
    actor.name = "Spider";
    // One short of the price of Web, which keeps its place in the list and so its index.
    actor.mp = 5;
    Combatant mate = averageFighter("Enemy", 3);
    Combatant first = averageFighter("Hero", 0), second = averageFighter("Hero", 1);
    actor.abilityList = {
        makeAbility("Attack", "Enemy", {basicAttack()}),                   // 100 on each hero
        makeAbility("Harden", "Self", {statusEffect("Block")}),            // 100 on itself
        makeAbility("Web", "Enemy", {statusEffect("Stun")}, {}, false, 6), // unaffordable: [0]
    };
    const std::vector<Combatant*> enemies = {&first, &second};
    const std::vector<Combatant*> own = {&actor, &mate};

    // Collects the numbers a decision could alter by mistake, for all four fighters, to be
    // compared before and after.
    const auto before = [&] {
        std::vector<int> state;
        for (const Combatant* c : {&actor, &mate, &first, &second})
            state.insert(state.end(), {c->hp, c->mp, c->atk, c->def, static_cast<int>(c->statusList.size()),
                                       static_cast<int>(c->buffList.size())});
        return state;
    };
    const std::vector<int> stateBefore = before();

    struct Case {
        std::int64_t attackDraw, hardenDraw, webDraw, finalDraw;
        std::size_t abilityID;
        std::optional<int> targetID;
        double abilityValue;
    };
    // Attack weighs {100, 100}, so 150 passes the first hero's sum and picks the second. The
    // chosen weights then form {100, 100, 0}: a final 100 is still Attack, 101 is Harden, and 200,
    // the top of the range, is Harden as well, since Web adds nothing beyond it. Target 2 is the
    // actor's own id.
    const std::vector<Case> cases = {
        {0, 0, 0, 0, 0, 0, 100},       // first of everything
        {150, 0, 0, 100, 0, 1, 100},   // second hero; 100 is still the attack
        {150, 100, 0, 101, 1, 2, 100}, // Harden on itself
        {200, 37, 0, 200, 1, 2, 100},  //
    };
    for (const auto& c : cases) {
        // The draws must stand in the order of abilityList, with the final one last. Web takes a
        // draw from 0 to 0 although it cannot be paid, so leaving it out would shift the final
        // draw.
        Random::script({Draw{0, 200, c.attackDraw}, Draw{0, 100, c.hardenDraw}, Draw{0, 0, c.webDraw},
                        Draw{0, 200, c.finalDraw}});
        const AIDecision decision = actor.checkDecision(enemies, own, ENEMY_TURN);
        EXPECT_EQ(Random::scriptRemaining(), 0u);
        EXPECT_EQ(decision.abilityID, c.abilityID) << "final draw " << c.finalDraw;
        EXPECT_EQ(decision.targetID, c.targetID) << "final draw " << c.finalDraw;
        EXPECT_EQ(decision.abilityValue, c.abilityValue);
        Random::clearScript();
    }
    // The test does not set allies itself; checkDecision stores the side it is given there, where
    // the Taunt, Fade and Defend rules look for it.
    EXPECT_EQ(actor.allies, own);
    // Deciding only chooses: no mana is paid and no status or buff is applied yet.
    EXPECT_EQ(before(), stateBefore);

    const auto log = aiLog();
    // Without at least four lines, log.end() - 4 would point before the start of the list.
    ASSERT_GE(log.size(), 4u);
    // The log runs over all four cases, so the tail belongs to the last one, which chose Harden.
    const std::vector<std::string> lastDecision(log.end() - 4, log.end());
    EXPECT_EQ(lastDecision,
              (std::vector<std::string>{"ai check decisions Spider", "ai thinking about Attack",
                                        "ai thinking about Harden", "ai check decisions - selected Harden"}));
}

TEST_F(AIDecisionTest, SilencedActorAttacksTheTaunter) {
    Combatant actor = averageFighter("Enemy", 2);
    give(actor, "Silence");
    Combatant first = averageFighter("Hero", 0), taunter = averageFighter("Hero", 1);
    give(taunter, "Taunt");
    actor.abilityList = {makeAbility("Attack", "Enemy", {basicAttack()}),
                         makeAbility("Harden", "Self", {statusEffect("Block")})};
    // The result is a list of indices into abilityList, not abilities, and for this silenced actor
    // only the attack at index 0 is left.
    EXPECT_EQ(actor.silenceCheck(), std::vector<std::size_t>{0});
    // Just two draws are scripted, one for the attack's target and one for the ability. Both run
    // to 100, because the taunter is the only target and Harden is no longer a candidate.
    for (std::int64_t finalDraw : {0, 60, 100}) {
        Random::script({Draw{0, 100, 100}, Draw{0, 100, finalDraw}});
        const AIDecision decision = actor.checkDecision({&first, &taunter}, {&actor}, ENEMY_TURN);
        EXPECT_EQ(Random::scriptRemaining(), 0u);
        EXPECT_EQ(decision.abilityID, 0u);
        EXPECT_EQ(decision.targetID, 1);
        Random::clearScript();
    }
    const auto log = aiLog();
    // Harden is taken out before scoring, unlike an ability that cannot be paid, which stays in
    // the list with weight 0.
    EXPECT_EQ(std::count(log.begin(), log.end(), "ai thinking about Harden"), 0);
}

TEST_F(AIDecisionTest, AnAbilityThatCannotBePaidIsNeverChosen) {
    Combatant actor = averageFighter("Enemy", 1);
    actor.mp = 0;
    Combatant foe = averageFighter("Hero", 0);
    actor.abilityList = {
        makeAbility("Attack", "Enemy", {basicAttack()}),
        makeAbility("Fireball", "Enemy", {hit("Magical Skill", "magicalMod")}, {}, false, 1)};
    // Weights {100, 0}: every outcome of the final draw names the attack.
    for (std::int64_t finalDraw = 0; finalDraw <= 100; ++finalDraw) {
        // Fireball uses up the middle draw. The final draw includes its upper end, and 100 is the
        // value to watch: it equals the attack's sum and must not slip on to the weight of 0
        // behind it.
        Random::script({Draw{0, 100, 50}, Draw{0, 0, 0}, Draw{0, 100, finalDraw}});
        const AIDecision decision = actor.checkDecision({&foe}, {&actor}, ENEMY_TURN);
        // Ends at the first wrong outcome instead of repeating the failure up to 101 times.
        ASSERT_EQ(decision.abilityID, 0u) << "final draw " << finalDraw;
        Random::clearScript();
    }
}

TEST_F(AIDecisionTest, AHeroScoresWithItsManaMultiplierAndLevel) {
    Combatant hero = averageFighter("Hero", 0);
    // Level 1 leaves values unpowered, so the multiplier shows directly: 100 x 0.5 x 4 = 200 in
    // the normal battle and 100 x 1.5 x 4 = 600 against the boss.
    hero.AILv = 1;
    Combatant foe = averageFighter("Enemy", 1);
    foe.hp = 25; // damage value 4
    hero.abilityList = {makeAbility("Attack", "Enemy", {basicAttack()})};
    struct Case {
        AIContext context;
        double weight;
    };
    // Weight 100 x m x 4.
    const std::vector<Case> cases = {{HERO_NORMAL_STAGE_2_OF_8, 200}, {{true, 2, 8, true, false}, 600}};
    for (const auto& c : cases) {
        const auto w = static_cast<double>(c.weight);
        // With one target and one ability both draws cover the same range, which moves with the
        // weight.
        Random::script({Draw{0, w, 0}, Draw{0, w, 0}});
        const AIDecision decision = hero.checkDecision({&foe}, {&hero}, c.context);
        EXPECT_EQ(decision.abilityValue, c.weight);
        EXPECT_EQ(Random::scriptRemaining(), 0u);
        Random::clearScript();
    }
}

TEST_F(AIDecisionTest, NothingToChooseFromDrawsNothing) {
    // No abilityList is set, so there is nothing to score even though a foe is present.
    Combatant empty = averageFighter("Enemy", 0);
    Combatant foe = averageFighter("Hero", 1);
    Random::script({});
    const AIDecision none = empty.checkDecision({&foe}, {&empty}, ENEMY_TURN);
    // Both fields come back empty, so a caller has to test abilityID before using it as an index.
    EXPECT_FALSE(none.abilityID);
    EXPECT_FALSE(none.targetID);
    // The decision also works on a plain AI that is not a Combatant, and with an empty own side.
    game::AI bare;
    EXPECT_FALSE(bare.checkDecision({&foe}, {}, ENEMY_TURN).abilityID);
    EXPECT_EQ(Random::scriptRemaining(), 0u);
}

} // namespace
