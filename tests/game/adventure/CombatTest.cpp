/*
 * Plays small, controlled battles to pin down the turn gauge, status ticks, focus, commands,
 * items, AI turns, endings and saving. Most tests build a ScriptedCombat, which keeps the battle's
 * own flow but takes action results and AI choices from the test. FakeQuest stands on the other
 * side, logs the calls it gets and drops its hold on the battle when the stage ends. Positions
 * count from 1, heroes first and then enemies, and a command both applies its results and moves
 * the turn on, so expected values are those after the next turn has started. Many tests set turn,
 * spdIndex and gauges by hand to choose who acts next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/system/Console.h"
#include "engine/system/Random.h"
#include "game/Records.h"
#include "game/adventure/Combat.h"
#include "game/adventure/Combatant.h"
#include "game/adventure/Effects.h"
#include "game/adventure/Enemy.h"
#include "game/content/EnemyData.h"
#include "game/economy/Consumable.h"
#include "game/economy/Inventory.h"

namespace {

using engine::Json;
using game::Ability;
using game::ActionRecord;
using game::AIContext;
using game::AIDecision;
using game::Combat;
using game::Combatant;
using game::CombatTextEntry;
using gametest::buff;

using CombatantPtr = std::shared_ptr<Combatant>;

// A fighter with round numbers: hp 100/100, mp 50/50, and only "Attack".
CombatantPtr fighter(const std::string& type, int spd = 10, int level = 1) {
    auto c = std::make_shared<Combatant>();
    c->type = type;
    c->name = type;
    c->level = level;
    c->hp = c->maxHP = 100;
    c->mp = c->maxMP = 50;
    c->atk = c->matk = 20;
    c->spd = spd;
    c->def = c->mdef = 10;
    // Taken after the stats are set and before any buff: this copy is what a stat returns to when
    // its buff runs out.
    c->setOrigStats();
    // Attack sits in slot 1, so a move a test appends is chosen with selectSkill(2).
    c->abilityList = {std::make_shared<Ability>("Attack")};
    return c;
}

CombatantPtr hero(int spd = 10, int level = 1) {
    return fighter("Hero", spd, level);
}
CombatantPtr monster(int spd = 10, int level = 1) {
    return fighter("Enemy", spd, level);
}

// An "Attack" turned into another move.
std::shared_ptr<Ability> madeMove(const std::string& name, bool aoe, const std::string& target = "Enemy",
                                  int mana = 0) {
    // Starting from Attack leaves the other fields as they are. With a scripted resolver, these
    // four decide how the battle picks targets, shares results and charges mana, not how much
    // damage is done.
    auto a = std::make_shared<Ability>("Attack");
    a->name = name;
    a->aoe = aoe;
    a->target = target;
    a->mana = mana;
    return a;
}

// Negative amounts hurt and positive ones heal. Statuses without an amount, such as Stun, leave
// amountKey null so that no such key enters the entry.
Json status(const std::string& name, double duration, const char* amountKey = nullptr, double amount = 0) {
    Json entry{{"type", "Status Effect"}, {"status", name}, {"duration", duration}};
    if (amountKey) entry[amountKey] = amount;
    return entry;
}

// Only queues a pending result, with a negative amount for a loss. hp changes when the battle
// applies the results after resolving the action.
void damage(Combatant& c, int amount) {
    c.results.dmg.push_back(Json{{"magicalDmg", amount}});
}
void healing(Combatant& c, int amount) {
    c.results.heal.push_back(Json{{"healAmnt", amount}});
}

std::vector<std::string> texts(const std::vector<CombatTextEntry>& lines) {
    std::vector<std::string> out;
    for (const auto& line : lines)
        out.push_back(line.displayText());
    return out;
}

// The quest side of a battle, recording what the battle tells it. Like the quest run, it lets go of
// the battle when the stage ends.
class FakeQuest : public game::CombatQuest {
public:
    int currStage = 1;
    int stages = 3;
    std::vector<std::string> calls;
    // Can be the battle's last owner. Tests that drop their own pointer use this to let endStage
    // release the battle while one of its methods is still running.
    std::shared_ptr<Combat> combat;

    int currentStage() const override { return currStage; }
    int stageCount() const override { return stages; }
    void setAutoBattle(bool on) override {
        calls.push_back(on ? "setAutoBattle(true)" : "setAutoBattle(false)");
    }
    void addToDeathList(const std::vector<Combatant*>& enemies) override {
        std::string call = "addToDeathList";
        // Positions are joined to the name in the order received, so one string such as
        // "addToDeathList 2 3" checks both the members and their order.
        for (const Combatant* enemy : enemies)
            call += " " + std::to_string(enemy->id.value_or(0));
        calls.push_back(call);
    }
    void endStage(bool lost) override {
        calls.push_back(lost ? "endStage(true)" : "endStage()");
        combat.reset();
    }
    void endQuest(bool lost) override { calls.push_back(lost ? "endQuest(true)" : "endQuest()"); }
};

// A battle whose action resolution and AI are scripted by the test.
class ScriptedCombat : public Combat {
public:
    using Resolver = std::function<void(Combatant& attacker, const std::vector<Combatant*>& defenders)>;

    explicit ScriptedCombat(const Params& params) : Combat(params) {}
    // The first actor's turn starts during creation, before a test can set the resolver or the
    // decision. Anything those should affect has to happen after this returns.
    static std::shared_ptr<ScriptedCombat> make(const Params& params) {
        return createAs<ScriptedCombat>(params);
    }

    // Real actions only; previews are counted.
    Resolver resolver;
    // A preview reaches resolveAction too, but it is only counted, so a test can tell a preview
    // from a played action.
    int previews = 0;
    std::vector<std::vector<int>> resolvedDefenders;

    AIDecision decision;
    // One entry per call to decide, holding positions instead of pointers so that the sides can be
    // compared with plain lists.
    struct AICall {
        int actor = 0;
        std::vector<int> enemies, allies;
        AIContext context;
    };
    std::vector<AICall> aiCalls;

protected:
    void resolveAction(const Ability&, Combatant& attacker, const std::vector<Combatant*>& defenders,
                       bool isPreview) override {
        if (isPreview) {
            ++previews;
            return;
        }
        // Recorded before the resolver runs, in the order the battle passes the targets. Without a
        // resolver the action has no effect, but the command still runs its course.
        std::vector<int> ids;
        for (const Combatant* d : defenders)
            ids.push_back(d->id.value_or(0));
        resolvedDefenders.push_back(ids);
        if (resolver) resolver(attacker, defenders);
    }
    AIDecision decide(Combatant& actor, const std::vector<Combatant*>& enemies,
                      const std::vector<Combatant*>& allies, const AIContext& context) override {
        AICall call{actor.id.value_or(0), {}, {}, context};
        for (const Combatant* c : enemies)
            call.enemies.push_back(c->id.value_or(0));
        for (const Combatant* c : allies)
            call.allies.push_back(c->id.value_or(0));
        aiCalls.push_back(call);
        // Returned unchecked, so a test can hand the battle an impossible choice and see it
        // refused.
        return decision;
    }
};

std::shared_ptr<ScriptedCombat> build(const std::vector<CombatantPtr>& heroes,
                                      const std::vector<CombatantPtr>& enemies, FakeQuest* quest = nullptr,
                                      game::Inventory* backpack = nullptr,
                                      const std::string& type = "Normal") {
    // The lists are joined with heroes first: two heroes and three enemies take positions 1 to 5.
    Combat::Params params;
    params.questHeroes = heroes;
    params.questEnemies = enemies;
    params.newCombat = true;
    params.quest = quest;
    params.type = type;
    params.backpack = backpack;
    auto battle = ScriptedCombat::make(params);
    // Set only after creation. If the first turn already ends the battle, endStage finds nothing
    // to release and the quest holds the finished battle afterwards.
    if (quest) quest->combat = battle;
    return battle;
}

// Ends the turn of `from` so that `to` acts next: every gauge empty but that of `to`, one step from full.
void passTurn(Combat& battle, int from, int to) {
    // Both are set: turn names the combatant whose turn ends, and spdIndex is the position after
    // which the gauge walk resumes.
    battle.turn = from;
    battle.spdIndex = from;
    for (const auto& c : battle.combatants)
        c->turnSpd = 0;
    // The smallest gain in the tables is 0.5, so 99.99 passes 100 at the next visit, while the
    // gauges at 0 stay far below it.
    battle.getCharacter(to)->turnSpd = 99.99;
    // This runs the turn-end countdown of the old actor as well as the turn-start ticks of the new
    // one, so tests can use it to observe either.
    battle.endTurn();
}

// ---- The gauge ----------------------------------------------------------------------------------

struct GainCase {
    int spd, level;
    double gain;
};

class Gain : public testing::TestWithParam<GainCase> {};

TEST_P(Gain, MapsSpeedOntoHalfToFivePerStep) {
    auto c = monster(GetParam().spd, GetParam().level);
    EXPECT_DOUBLE_EQ(Combat::calcRealSpeed(*c), GetParam().gain);
}

// The rows fit 0.5 + 4.5 * spd / (50 + 15 * level). Speed 100 at level 10 gives 0.5 + 450 / 200 =
// 2.75, and speed 20 at level 2 gives 0.5 + 90 / 80 = 1.625. Speed 130 at level 1 gives 9.5, so 5
// is not an upper limit.
INSTANTIATE_TEST_SUITE_P(Table, Gain,
                         testing::Values(GainCase{0, 1, 0.5}, GainCase{0, 25, 0.5}, GainCase{65, 1, 5},
                                         GainCase{100, 10, 2.75}, GainCase{130, 1, 9.5},
                                         GainCase{20, 2, 1.625}));

struct SequenceCase {
    std::vector<std::pair<int, int>> spdLevel; // position 1 is the hero, the rest enemies
    std::vector<int> turns;
};

class TurnOrder : public testing::TestWithParam<SequenceCase> {};

TEST_P(TurnOrder, FollowsTheGaugeOneCombatantPerStep) {
    std::vector<CombatantPtr> heroes, enemies;
    for (std::size_t i = 0; i < GetParam().spdLevel.size(); ++i) {
        auto [spd, level] = GetParam().spdLevel[i];
        (i == 0 ? heroes : enemies).push_back(fighter(i == 0 ? "Hero" : "Enemy", spd, level));
    }
    auto battle = build(heroes, enemies);
    // The first entry comes from building the battle; each endTurn adds one more.
    std::vector<int> turns{battle->getTurn()};
    while (turns.size() < GetParam().turns.size()) {
        ASSERT_TRUE(battle->endTurn());
        turns.push_back(battle->getTurn());
    }
    EXPECT_EQ(turns, GetParam().turns);
}

// In the third row position 3 gains 5 and acts at steps 20, 40, 60 and so on. Position 1 gains
// 2.75, reaches 101.75 at step 37 and keeps 1.75, which brings its second turn at step 73 and not
// 74. In the first row both gauges fill at step 200, and position 1 goes first because it is
// visited first.
INSTANTIATE_TEST_SUITE_P(
    Table, TurnOrder,
    testing::Values(
        // Ten turns of gain 5 for one of gain 0.5.
        SequenceCase{{{65, 1}, {0, 1}}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1}},
        // Equal speeds: the first in position order gets there first, then they alternate.
        SequenceCase{{{65, 1}, {65, 1}}, {1, 2, 1, 2, 1, 2}},
        // Fractional gains of 2.75 keep their excess.
        SequenceCase{{{100, 10}, {0, 5}, {65, 1}}, {3, 1, 3, 3, 1, 3, 3, 1, 3, 3, 1, 3}},
        // The same spd is slower at a higher level.
        SequenceCase{{{40, 2}, {40, 6}, {40, 12}}, {1, 2, 1, 3, 1, 2, 1, 3, 2, 1}},
        SequenceCase{{{30, 3}, {60, 3}, {0, 1}, {90, 3}}, {4, 2, 4, 1, 2, 4, 4, 2, 1, 4, 2, 4}}));

// A gauge at 97 gains 5 and reaches 102. Acting costs 100, so 2 remain for the next round instead
// of the gauge being emptied.
TEST(CombatGauge, AFullGaugeActsAndKeepsTheExcess) {
    auto a = hero(65, 1); // gain 5
    auto b = monster(0, 1);
    auto battle = build({a}, {b});
    battle->turn = 2;
    battle->spdIndex = 2;
    a->turnSpd = 97;
    b->turnSpd = 0;
    ASSERT_TRUE(battle->endTurn());
    EXPECT_EQ(battle->getTurn(), 1);
    EXPECT_DOUBLE_EQ(a->turnSpd, 2);
    EXPECT_DOUBLE_EQ(b->turnSpd, 0); // the walk began after b, with a
}

TEST(CombatGauge, TheTurnMeterBonusStaysOnTheGauge) {
    engine::Random::seed(7);
    auto a = hero(65, 1);
    auto b = monster(0, 1);
    // The real action rules run here, so the target gets enough hp that the blow cannot end the
    // battle before the gauge is checked.
    b->hp = b->maxHP = 10000;
    auto boosted = std::make_shared<Ability>("Attack");
    boosted->turnMeter = 30;
    a->abilityList = {boosted};
    Combat::Params params;
    params.questHeroes = {a};
    params.questEnemies = {b};
    params.newCombat = true;
    // A plain Combat is needed because the scripted one replaces resolveAction, and the bonus
    // comes from the ability itself.
    auto battle = Combat::create(params);
    battle->turn = 2;
    battle->spdIndex = 2;
    a->turnSpd = 97;
    b->turnSpd = 0;
    ASSERT_TRUE(battle->endTurn());
    ASSERT_EQ(battle->getTurn(), 1);
    EXPECT_DOUBLE_EQ(a->turnSpd, 2);
    b->turnSpd = 99.9; // acts at its next step, before a gains again
    ASSERT_TRUE(battle->combatantSelect(2));
    EXPECT_EQ(battle->getTurn(), 2);
    // The 2 left after acting plus the bonus of 30. The walk resumes at b, which fills up at once
    // (99.9 + 0.5), so a gains nothing in between and the sum stays exact.
    EXPECT_DOUBLE_EQ(a->turnSpd, 32);
}

struct WalkCase {
    int actor;
    std::vector<int> dead;
    int next;
};

class GaugeWalk : public testing::TestWithParam<WalkCase> {};

TEST_P(GaugeWalk, ResumesAfterTheActorAndPassesTheFallen) {
    auto battle = build({hero(), hero()}, {monster(), monster(), monster()});
    // A death set by hand needs both fields, since hp and the dead flag are expected to agree.
    for (int position : GetParam().dead) {
        battle->getCharacter(position)->hp = 0;
        battle->getCharacter(position)->dead = true;
    }
    battle->turn = GetParam().actor;
    battle->spdIndex = GetParam().actor;
    // Every gauge one step from full, the fallen ones too: the first living one after the actor acts.
    for (const auto& c : battle->combatants)
        c->turnSpd = 99.9;
    ASSERT_TRUE(battle->endTurn());
    EXPECT_EQ(battle->getTurn(), GetParam().next);
    EXPECT_EQ(battle->spdIndex, GetParam().next);
}

// In the row for actor 4 with 5 and 1 fallen, the walk passes 5, wraps round to 1, passes that too
// and stops at 2. A full gauge gives a fallen combatant no turn.
INSTANTIATE_TEST_SUITE_P(Table, GaugeWalk,
                         testing::Values(WalkCase{2, {}, 3}, WalkCase{2, {3}, 4}, WalkCase{2, {3, 4}, 5},
                                         WalkCase{5, {}, 1}, WalkCase{5, {1}, 2}, WalkCase{4, {5, 1}, 2},
                                         WalkCase{1, {2}, 3}));

// Building the battle marks a hero with 0 hp as dead and gives focus to the living ones. The third
// hero already has 3 and stays there, so the gain stops at three.
TEST(CombatGauge, AStartingHeroAtZeroHpIsDeadAndNeverActsWhileTheOthersGainFocus) {
    auto fallen = hero(200, 1); // the fastest: it would act first
    fallen->hp = 0;
    auto second = hero(10, 1);
    auto third = hero(10, 1);
    third->focusAvailable = 3;
    auto battle = build({fallen, second, third}, {monster()});
    EXPECT_TRUE(fallen->dead);
    EXPECT_EQ(fallen->hp, 0);
    EXPECT_EQ(second->focusAvailable, 2);
    EXPECT_EQ(third->focusAvailable, 3);
    // Forty turns are enough for the fastest gauge to fill many times over if it were still
    // counted.
    for (int i = 0; i < 40; ++i) {
        EXPECT_NE(battle->getTurn(), 1);
        ASSERT_TRUE(battle->endTurn());
    }
}

// A new battle clears gauges and focus level but leaves hp alone: the hero enters with 50 and has
// 60 only because its first turn start ticks the Mend.
TEST(CombatGauge, ANewBattleStartsWithEmptyGaugesAndTheFirstActorsTurnStarted) {
    auto a = hero(65, 1);
    a->turnSpd = 80; // left over from the last battle
    a->focusLv = 2;
    auto b = monster(0, 1);
    a->applyStatusEffect(status("Mend", 3, "healAmnt", 10));
    a->hp = 50;
    auto battle = build({a}, {b});
    EXPECT_EQ(battle->getTurn(), 1);
    EXPECT_DOUBLE_EQ(a->turnSpd, 0); // 20 steps of 5, less the 100 spent
    // Nineteen gains of 0.5, not twenty: in the twentieth round position 1 fills up first and acts
    // before b is visited.
    EXPECT_DOUBLE_EQ(b->turnSpd, 9.5);
    EXPECT_EQ(a->focusLv, 0);
    EXPECT_EQ(a->hp, 60); // one tick of Mend
    EXPECT_EQ(b->id, 2);
    EXPECT_TRUE(b->onQuest);
    EXPECT_FALSE(b->dead);
    // The base stats of an enemy are taken when the battle starts, and its position becomes its
    // id.
    ASSERT_TRUE(b->origStats);
    EXPECT_EQ(b->origStats->spd, 0);
    EXPECT_TRUE(battle->skillSelected);
    EXPECT_EQ(battle->skillID, 1);
    EXPECT_EQ(battle->itemID, 1);
}

// ---- Ticks and countdowns -------------------------------------------------------------------------

struct TickCase {
    std::string what;
    Json entry;
    bool isBuff;
    bool atTurnStart; // else at the turn end
    int hp, mp;
    // An empty value means that the entry is gone from its list, which differs from an entry still
    // present with a low count.
    std::optional<double> durationLeft; // none: removed
};

class Countdown : public testing::TestWithParam<TickCase> {};

TEST_P(Countdown, TicksAndCountsDownAtItsTrigger) {
    const TickCase& tc = GetParam();
    auto h = hero();
    auto e = monster();
    auto battle = build({h}, {e});
    // Set after building, because the battle has already started one turn by then and a tick there
    // would shift the expected values.
    h->hp = 50;
    h->mp = 20;
    if (tc.isBuff)
        h->applyStatBuff(tc.entry);
    else
        h->applyStatusEffect(tc.entry);
    // With the hero at position 1 and the enemy at 2, passing from 2 to 1 shows what a turn start
    // does to the hero, and passing from 1 to 2 shows what a turn end does.
    if (tc.atTurnStart)
        passTurn(*battle, 2, 1);
    else
        passTurn(*battle, 1, 2);
    EXPECT_EQ(h->hp, tc.hp);
    EXPECT_EQ(h->mp, tc.mp);
    if (tc.isBuff) {
        const std::string stat = tc.entry["stat"];
        if (tc.durationLeft) {
            ASSERT_EQ(h->buffList.size(), 1u);
            EXPECT_EQ(h->buffList[0].duration, *tc.durationLeft);
        } else {
            EXPECT_TRUE(h->buffList.empty());
            // Dropping the buff from the list is not enough; the stat it changed has to be back at
            // its base value.
            EXPECT_EQ(*h->statByKey(stat), *h->origStats->get(stat));
        }
    } else if (tc.durationLeft) {
        ASSERT_EQ(h->statusList.size(), 1u);
        EXPECT_EQ(h->statusList[0].duration, tc.durationLeft);
    } else {
        EXPECT_TRUE(h->statusList.empty());
    }
}

// Statuses that tick, and Taunt, count down at the turn start; Stun, Fade and stat buffs count
// down at the turn end. The last turn of a Poison still hurts: duration 1 takes 12 hp from 50, and
// only then is the status removed. Stun waits for the turn end because it has to be in place
// during the turn it blocks.
INSTANTIATE_TEST_SUITE_P(
    Table, Countdown,
    testing::Values(TickCase{"poison", status("Poison", 3, "magicalDmg", -12), false, true, 38, 20, 2},
                    TickCase{"lastPoison", status("Poison", 1, "magicalDmg", -12), false, true, 38, 20, {}},
                    TickCase{"bleed", status("Bleed", 2, "physicalDmg", -7), false, true, 43, 20, 1},
                    TickCase{"mend", status("Mend", 2, "healAmnt", 30), false, true, 80, 20, 1},
                    TickCase{"refresh", status("Refresh", 2, "refreshAmnt", 10), false, true, 50, 30, 1},
                    TickCase{"taunt", status("Taunt", 1), false, true, 50, 20, {}},
                    TickCase{"stunAtStart", status("Stun", 1), false, true, 50, 20, 1},
                    TickCase{"stunAtEnd", status("Stun", 1), false, false, 50, 20, {}},
                    TickCase{"fadeAtEnd", status("Fade", 2), false, false, 50, 20, 1},
                    TickCase{"poisonAtEnd", status("Poison", 2, "magicalDmg", -12), false, false, 50, 20, 2},
                    TickCase{"buffAtEnd", buff("atk", 1, 2), true, false, 50, 20, 1},
                    TickCase{"lastBuffAtEnd", buff("atk", 1, 1), true, false, 50, 20, {}},
                    TickCase{"buffAtStart", buff("def", -1, 1), true, true, 50, 20, 1}),
    [](const auto& info) { return info.param.what; });

// The poisoned enemy is the one whose turn ends here. Neither its own turn end nor the hero's turn
// start may touch the Poison.
TEST(CombatTicks, OnlyTheActorsStatusesCountDown) {
    auto h = hero();
    auto e = monster();
    auto battle = build({h}, {e});
    e->applyStatusEffect(status("Poison", 3, "magicalDmg", -5));
    passTurn(*battle, 2, 1);
    EXPECT_EQ(e->hp, 100);
    EXPECT_EQ(e->statusList[0].duration, 3);
}

// ---- A fatal tick in the middle of a turn start -----------------------------------------------------

TEST(CombatFatalTick, AnEnemyAmongTheLivingLosesItsTurnAndTheNextActorsTurnStarts) {
    FakeQuest quest;
    auto h = hero();
    auto poisoned = monster();
    auto next = monster();
    auto battle = build({h}, {poisoned, next}, &quest);
    // Far more damage than the enemy has hp, so hp must stop at 0. The order of the two statuses
    // matters too, because they are handled in the order they were applied.
    poisoned->applyStatusEffect(status("Poison", 3, "magicalDmg", -500));
    poisoned->applyStatusEffect(status("Mend", 3, "healAmnt", 5)); // after the Poison: never ticks
    next->applyStatusEffect(status("Mend", 3, "healAmnt", 5));
    next->hp = 50;
    // Ends the hero's turn; the poisoned enemy acts next and the other one right after it.
    battle->turn = 1;
    battle->spdIndex = 1;
    for (const auto& c : battle->combatants)
        c->turnSpd = 0;
    // Both enemies are one step from full, so the second is ready as soon as the first falls and
    // no extra round of gains blurs the result.
    poisoned->turnSpd = 99.99;
    next->turnSpd = 99.99;
    ASSERT_TRUE(battle->endTurn());
    EXPECT_TRUE(poisoned->dead);
    EXPECT_EQ(poisoned->hp, 0);
    EXPECT_TRUE(poisoned->statusList.empty());
    EXPECT_EQ(battle->getTurn(), 3);
    // The fall of the first enemy starts the next turn from inside its own turn start. If the
    // outer call carried on afterwards, the Mend would tick twice and give 60.
    EXPECT_EQ(next->hp, 55); // its turn started exactly once
    EXPECT_EQ(next->statusList[0].duration, 2);
    EXPECT_FALSE(battle->isOver());
    // One enemy still stands, so a death during a tick must not be reported to the quest yet.
    EXPECT_TRUE(quest.calls.empty());
}

// Shows two things at once: a fall that ends the battle stops before the statuses are cleared, and
// endTurn completes even though the quest drops the last pointer to the battle on the way.
TEST(CombatFatalTick, TheLastEnemyFallingWinsAndKeepsItsStatuses) {
    FakeQuest quest;
    auto h = hero();
    auto poisoned = monster();
    auto battle = build({h}, {poisoned}, &quest);
    poisoned->applyStatusEffect(status("Poison", 3, "magicalDmg", -500));
    poisoned->applyStatusEffect(status("Mend", 1, "healAmnt", 5));
    std::weak_ptr<Combat> watch = battle;
    // Usable only for the one call below; once endStage has run and the call has returned, the
    // battle no longer exists.
    Combat* raw = battle.get();
    battle.reset(); // only the quest holds it now, and it lets go in endStage
    raw->turn = 1;
    raw->spdIndex = 1;
    h->turnSpd = 0;
    poisoned->turnSpd = 99.99;
    EXPECT_FALSE(raw->endTurn());
    EXPECT_EQ(quest.calls, (std::vector<std::string>{"addToDeathList 2", "endStage()"}));
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(poisoned->dead);
    // The pass stopped at the Poison: counted down but nothing removed, the Mend never ticked.
    ASSERT_EQ(poisoned->statusList.size(), 2u);
    EXPECT_EQ(poisoned->statusList[0].name, "Poison");
    EXPECT_EQ(poisoned->statusList[0].duration, 2);
    EXPECT_EQ(poisoned->statusList[1].duration, 1);
}

// Two turn starts are nested here: the first enemy dies by Poison, which begins the turn of the
// last one, which dies by Bleed and wins the battle. Each outer level has to notice that the
// battle is over and stop, or the quest would be told twice or another turn would begin.
TEST(CombatFatalTick, AChainOfKillingTicksEndsInTheNestedCallAndNothingRunsAfterIt) {
    FakeQuest quest;
    auto h = hero();
    auto first = monster();
    auto last = monster();
    auto battle = build({h}, {first, last}, &quest);
    first->applyStatusEffect(status("Poison", 3, "magicalDmg", -500));
    last->applyStatusEffect(status("Bleed", 3, "physicalDmg", -500));
    last->applyStatusEffect(status("Mend", 2, "healAmnt", 5)); // after the Bleed: never ticks
    battle->turn = 1;
    battle->spdIndex = 1;
    for (const auto& c : battle->combatants)
        c->turnSpd = 0;
    first->turnSpd = 99.99;
    last->turnSpd = 99.99;
    // The first enemy falls at its turn start, which starts the last one's turn, whose tick wins.
    EXPECT_FALSE(battle->endTurn());
    EXPECT_TRUE(battle->isOver());
    EXPECT_EQ(quest.calls, (std::vector<std::string>{"addToDeathList 2 3", "endStage()"}));
    // The turn stays with the last to fall, since no further actor is looked for.
    EXPECT_EQ(battle->getTurn(), 3);
    // The first enemy died while another still stood, so its statuses were cleared; the one whose
    // fall ended the battle keeps its own.
    EXPECT_TRUE(first->statusList.empty());
    ASSERT_EQ(last->statusList.size(), 2u);
    EXPECT_EQ(last->statusList[0].duration, 2);
    EXPECT_EQ(last->statusList[1].duration, 2);
    EXPECT_EQ(h->hp, 100);
}

TEST(CombatFatalTick, TheLastHeroFallingLosesTheQuest) {
    FakeQuest quest;
    auto h = hero();
    auto e = monster();
    auto battle = build({h}, {e}, &quest);
    h->applyStatusEffect(status("Bleed", 2, "physicalDmg", -500));
    passTurn(*battle, 2, 1);
    EXPECT_TRUE(h->dead);
    EXPECT_TRUE(battle->checkHeroLoss());
    EXPECT_TRUE(battle->isOver());
    // On a loss the quest gets no death list, and it ends with the stage whatever the stage number
    // is.
    EXPECT_EQ(quest.calls, (std::vector<std::string>{"endStage(true)", "endQuest(true)"}));
    // Nothing more is played on a finished battle.
    EXPECT_FALSE(battle->endTurn());
    EXPECT_FALSE(battle->aiDecision());
    EXPECT_FALSE(battle->combatantSelect(2));
    EXPECT_EQ(quest.calls.size(), 2u);
}

// The first turn starts during creation, so a fatal tick can finish the battle before the caller
// holds it. The quest must already be connected at that point to hear of the loss.
TEST(CombatFatalTick, AFirstActorKilledWhileTheBattleIsBuiltEndsItThere) {
    FakeQuest quest;
    auto h = hero(200, 1);
    h->applyStatusEffect(status("Poison", 2, "magicalDmg", -500));
    auto battle = build({h}, {monster()}, &quest);
    EXPECT_TRUE(battle->isOver());
    EXPECT_TRUE(battle->checkHeroLoss());
    EXPECT_EQ(quest.calls, (std::vector<std::string>{"endStage(true)", "endQuest(true)"}));
}

// ---- Focus ----------------------------------------------------------------------------------------

struct FocusCase {
    int available;
    std::vector<int> levels; // after each press
};

class Focus : public testing::TestWithParam<FocusCase> {};

TEST_P(Focus, PressesCycleUpToWhatIsAvailable) {
    auto h = hero(200, 1);
    auto battle = build({h}, {monster()});
    ASSERT_EQ(battle->getTurn(), 1);
    // Set after building, because a new battle itself adds to the available focus.
    h->focusAvailable = GetParam().available;
    std::vector<int> levels;
    for (std::size_t i = 0; i < GetParam().levels.size(); ++i) {
        battle->useFocus();
        levels.push_back(h->focusLv);
    }
    EXPECT_EQ(levels, GetParam().levels);
    battle->resetFocus();
    EXPECT_EQ(h->focusLv, 0);
}

// One press past the available amount returns to 0. With 2 available the levels run 1, 2, 0, 1,
// and with none available a press leaves the level at 0.
INSTANTIATE_TEST_SUITE_P(Table, Focus,
                         testing::Values(FocusCase{2, {1, 2, 0, 1}}, FocusCase{0, {0, 0}},
                                         FocusCase{3, {1, 2, 3, 0, 1}}, FocusCase{1, {1, 0, 1}}));

// Raising the level costs nothing by itself; the command pays for it, here taking the available
// focus from 2 to 0. The record keeps the level used, although the hero's own state has moved on.
TEST(CombatFocus, AnAbilityUsedAtFocusTwoSpendsBoth) {
    auto h = hero(200, 1);
    auto battle = build({h}, {monster()});
    h->focusAvailable = 2;
    battle->useFocus();
    battle->useFocus();
    auto record = battle->combatantSelect(2);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->focusLv, 2);
    EXPECT_EQ(h->focusAvailable, 0);
}

// ---- Commands -------------------------------------------------------------------------------------

TEST(CombatCommand, AnAttackAppliesBothSidesAndResetsTheirResults) {
    auto h = hero(200, 1);
    auto e = monster();
    auto battle = build({h}, {e});
    // The resolver leaves one result on each side. The battle has to apply both and sort the lines
    // into attackerText and defenderText.
    battle->resolver = [](Combatant& attacker, const std::vector<Combatant*>& defenders) {
        damage(*defenders[0], -30);
        damage(attacker, -4); // a reflected hit
    };
    auto record = battle->combatantSelect(2);
    ASSERT_TRUE(record);
    EXPECT_EQ(e->hp, 70);
    EXPECT_EQ(h->hp, 96);
    EXPECT_EQ(record->attackerID, 1);
    EXPECT_EQ(record->defenderIDs, std::vector<int>{2});
    EXPECT_EQ(texts(record->attackerText), std::vector<std::string>{"-4"});
    ASSERT_EQ(record->defenderText.size(), 1u);
    EXPECT_EQ(texts(record->defenderText[0]), std::vector<std::string>{"-30"});
    EXPECT_FALSE(record->isItem);
    ASSERT_TRUE(std::holds_alternative<std::shared_ptr<Ability>>(record->skill));
    EXPECT_EQ(std::get<std::shared_ptr<Ability>>(record->skill)->name, "Attack");
    // Results and text move into the record and are emptied on the combatants, so the next action
    // starts with nothing pending.
    EXPECT_TRUE(h->results.isEmpty());
    EXPECT_TRUE(e->results.isEmpty());
    EXPECT_TRUE(h->combatText.empty());
    EXPECT_TRUE(e->combatText.empty());
    // The turn went on to the next actor.
    EXPECT_FALSE(battle->isOver());
}

// Position 2 is chosen, but an area move widens to the living enemies: 3 is down, so 2 and 4 are
// hit. The lists in defenderText follow that same order, so the second one belongs to position 4.
TEST(CombatCommand, AnAreaMoveTakesTheLivingOfTheOtherSideInPositionOrder) {
    auto h = hero(200, 1);
    auto battle = build({h}, {monster(), monster(), monster()});
    battle->getCharacter(3)->hp = 0;
    battle->getCharacter(3)->dead = true;
    h->abilityList.push_back(madeMove("Whirl", true, "Enemy", 12));
    h->focusAvailable = 1;
    battle->useFocus();
    battle->resolver = [](Combatant& attacker, const std::vector<Combatant*>& defenders) {
        for (Combatant* d : defenders)
            damage(*d, -5);
        healing(attacker, 20);
    };
    h->hp = 50;
    ASSERT_TRUE(battle->selectSkill(2));
    auto record = battle->combatantSelect(2);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->defenderIDs, (std::vector<int>{2, 4}));
    EXPECT_EQ(battle->resolvedDefenders.back(), (std::vector<int>{2, 4}));
    ASSERT_EQ(record->defenderText.size(), 2u);
    EXPECT_EQ(texts(record->defenderText[1]), std::vector<std::string>{"-5"});
    EXPECT_EQ(battle->getCharacter(3)->hp, 0);
    EXPECT_EQ(battle->getCharacter(4)->hp, 95);
    // The user's own share of an ordinary area move is dropped; mana and focus are still spent.
    EXPECT_EQ(h->hp, 50);
    EXPECT_TRUE(record->attackerText.empty());
    // The move costs 12 mana once, however many targets it reaches: 50 - 12 = 38.
    EXPECT_EQ(h->mp, 38);
    EXPECT_EQ(h->focusAvailable, 0);
}

// Each row asks where the user's own healing goes. It can arrive as the attacker's share, arrive
// because the user is among the targets, or be dropped.
struct OwnShareCase {
    std::string what;
    std::function<std::shared_ptr<Ability>()> ability;
    int targetID;
    std::vector<int> defenderIDs;
    int heroHp;              // starts at 50; the script heals the user by 20 (and hits defenders for 5)
    std::size_t attackLines; // lines of attackerText
};

class OwnShare : public testing::TestWithParam<OwnShareCase> {};

TEST_P(OwnShare, TheUserGetsItsResultsOnceOrNotAtAll) {
    const OwnShareCase& tc = GetParam();
    auto h = hero(200, 1);
    auto ally = hero(10, 1);
    auto battle = build({ally, h}, {monster(), monster()});
    // The faster hero stands second on purpose: it shows that the user is found by its position in
    // the battle and not assumed to lead its side.
    ASSERT_EQ(battle->getTurn(), 2);
    h->abilityList.push_back(tc.ability());
    h->hp = 50;
    // The user is spared the hit, so its hp tells one story: 70 means the healing was applied
    // once, 50 that it was dropped and 90 that it was applied twice.
    battle->resolver = [&](Combatant& attacker, const std::vector<Combatant*>& defenders) {
        for (Combatant* d : defenders)
            if (d != &attacker) damage(*d, -5);
        healing(attacker, 20);
    };
    ASSERT_TRUE(battle->selectSkill(2));
    auto record = battle->combatantSelect(tc.targetID);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->defenderIDs, tc.defenderIDs);
    EXPECT_EQ(h->hp, tc.heroHp);
    EXPECT_EQ(record->attackerText.size(), tc.attackLines);
    EXPECT_EQ(record->defenderText.size(), tc.defenderIDs.size());
    // Mana is read from the move in the record, because one of the rows uses a real ability with a
    // cost of its own.
    EXPECT_EQ(h->mp, 50 - std::get<std::shared_ptr<Ability>>(record->skill)->mana);
}

// Soul Drain II and Quake reach the same two enemies, yet only the first keeps the user's healing.
// When the user is itself a target, as in Rest and Rally, its line stands under defenderText and
// attackerText stays empty, so the healing counts once.
INSTANTIATE_TEST_SUITE_P(
    Table, OwnShare,
    testing::Values(
        OwnShareCase{
            "soulDrainII", [] { return std::make_shared<Ability>("Soul Drain II"); }, 3, {3, 4}, 70, 1},
        OwnShareCase{"otherAreaMove", [] { return madeMove("Quake", true, "Enemy", 10); }, 3, {3, 4}, 50, 0},
        OwnShareCase{"singleTarget", [] { return madeMove("Drain", false, "Enemy", 4); }, 4, {4}, 70, 1},
        OwnShareCase{"onItself", [] { return madeMove("Rest", false, "Self"); }, 2, {2}, 70, 0},
        // The user is second on its own side: one share, as a target.
        OwnShareCase{"areaOnOwnSide", [] { return madeMove("Rally", true, "Ally", 6); }, 2, {1, 2}, 70, 0},
        // An area move of another target kind reaches just the chosen target.
        OwnShareCase{"areaOfAnotherKind", [] { return madeMove("Brace", true, "Self"); }, 2, {2}, 70, 0}),
    [](const auto& info) { return info.param.what; });

// Pending results are cleared before a real action resolves. The enemy ends at 100 - 10 = 90; a
// leftover of 40 would take it to 50.
TEST(CombatCommand, ALeftoverPreviewNeverJoinsTheRealAction) {
    auto h = hero(200, 1);
    auto e = monster();
    auto battle = build({h}, {e});
    damage(*e, -40); // as a preview would leave it
    battle->resolver = [](Combatant&, const std::vector<Combatant*>& defenders) {
        damage(*defenders[0], -10);
    };
    ASSERT_TRUE(battle->combatantSelect(2));
    EXPECT_EQ(e->hp, 90);
}

// ---- Deaths and endings ---------------------------------------------------------------------------

TEST(CombatEnding, KillingTheLastHeroAndTheLastEnemyTogetherLoses) {
    FakeQuest quest;
    auto h = hero(200, 1);
    auto e = monster();
    auto battle = build({h}, {e}, &quest);
    e->applyStatusEffect(status("Stun", 2));
    h->applyStatBuff(buff("atk", 1, 3));
    battle->resolver = [](Combatant& attacker, const std::vector<Combatant*>& defenders) {
        damage(*defenders[0], -500);
        damage(attacker, -500);
    };
    auto record = battle->combatantSelect(2);
    ASSERT_TRUE(record);
    EXPECT_TRUE(h->dead);
    EXPECT_TRUE(e->dead);
    EXPECT_EQ(quest.calls, (std::vector<std::string>{"endStage(true)", "endQuest(true)"}));
    // The fallen lose buffs, hp and mp, but their stats are not put back.
    EXPECT_TRUE(h->buffList.empty());
    // One tier on 20 made 25, and the value stays after the fall although the buff list is empty.
    // Only a buff that runs out puts the stat back.
    EXPECT_EQ(h->atk, 25);
    EXPECT_EQ(h->mp, 0);
    EXPECT_EQ(e->hp, 0);
}

TEST(CombatEnding, WinningTheFinalNodeTellsTheQuestInOrderWithoutATurnEnd) {
    FakeQuest quest;
    // A current stage of 4 with 3 stages stands for the final node, which lies past the last
    // counted stage.
    quest.currStage = 4;
    quest.stages = 3;
    auto h = hero(200, 1);
    auto e = monster();
    auto battle = build({h}, {e}, &quest);
    h->applyStatBuff(buff("atk", 1, 3));
    h->applyStatusEffect(status("Stun", 2));
    h->abilityList.push_back(madeMove("Smash", false));
    ASSERT_TRUE(battle->selectSkill(2));
    battle->resolver = [](Combatant&, const std::vector<Combatant*>& defenders) {
        damage(*defenders[0], -500);
    };
    std::weak_ptr<Combat> watch = battle;
    // After the reset only the quest owns the battle. It lets go during the command, so the raw
    // pointer must not be used once the command has returned.
    ScriptedCombat* raw = battle.get();
    battle.reset();
    auto record = raw->combatantSelect(2);
    EXPECT_TRUE(watch.expired()); // the quest let go; the command still finished
    ASSERT_TRUE(record);
    EXPECT_EQ(record->defenderIDs, std::vector<int>{2});
    EXPECT_EQ(quest.calls, (std::vector<std::string>{"addToDeathList 2", "endStage()", "endQuest()"}));
    // Both durations are untouched because a win returns before the turn end that would have
    // counted them down.
    EXPECT_EQ(h->buffList[0].duration, 3);
    EXPECT_EQ(h->statusList[0].duration, 2);
}

TEST(CombatEnding, AWonStageBeforeTheFinalNodeDoesNotEndTheQuest) {
    FakeQuest quest;
    quest.currStage = 2;
    auto h = hero(200, 1);
    auto battle = build({h}, {monster(), monster()}, &quest);
    // This enemy falls before the command, and it still has to appear in the death list reported
    // when the stage is won.
    battle->getCharacter(2)->hp = 0;
    battle->getCharacter(2)->dead = true;
    battle->resolver = [](Combatant&, const std::vector<Combatant*>& defenders) {
        damage(*defenders[0], -500);
    };
    ASSERT_TRUE(battle->combatantSelect(3));
    EXPECT_EQ(quest.calls, (std::vector<std::string>{"addToDeathList 2 3", "endStage()"}));
    EXPECT_TRUE(battle->checkEndStage());
    EXPECT_FALSE(battle->checkEndQuest());
}

// Deaths are handled one by one. The first falls while the other is still standing and loses its
// statuses; the second ends the battle, which stops before its list is cleared.
TEST(CombatEnding, AnAreaKillOfTheLastTwoLeavesStatusesOnlyOnTheLastToFall) {
    FakeQuest quest;
    auto h = hero(200, 1);
    auto first = monster();
    auto last = monster();
    auto battle = build({h}, {first, last}, &quest);
    first->applyStatusEffect(status("Stun", 2));
    last->applyStatusEffect(status("Stun", 2));
    h->abilityList.push_back(madeMove("Quake", true));
    ASSERT_TRUE(battle->selectSkill(2));
    battle->resolver = [](Combatant&, const std::vector<Combatant*>& defenders) {
        for (Combatant* d : defenders)
            damage(*d, -500);
    };
    ASSERT_TRUE(battle->combatantSelect(2));
    EXPECT_TRUE(first->statusList.empty());
    EXPECT_EQ(last->statusList.size(), 1u);
}

// ---- Items ----------------------------------------------------------------------------------------

struct ItemFixture : testing::Test {
    // The battle gets a raw pointer to this bag, and items used in battle are taken straight from
    // it. Slots follow the order of adding: the herb is 1 and the seed is 2.
    game::Inventory bag{Json::object()};
    CombatantPtr h = hero(200, 1);
    CombatantPtr other = hero(10, 1);
    CombatantPtr e = monster();
    std::shared_ptr<ScriptedCombat> battle;

    void SetUp() override {
        bag.addItemToBackpack("Tuvale Herb", 1);
        bag.addItemToBackpack("Iron Seed", 2);
        battle = build({h, other}, {e}, nullptr, &bag);
        ASSERT_EQ(battle->getTurn(), 1);
        // Lowered after building, so the healing has room to show and no turn start has changed
        // the value.
        h->hp = 40;
        other->hp = 40;
    }
};

// An item used on oneself puts its lines under attackerText, whereas a move used on oneself puts
// them under defenderText. The single empty list keeps defenderText as long as defenderIDs.
TEST_F(ItemFixture, AnItemUsedOnItselfGivesTheUsersLinesAndOneEmptyList) {
    const int focus = h->focusAvailable;
    ASSERT_TRUE(battle->selectItem(1));
    auto record = battle->combatantSelect(1);
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->isItem);
    EXPECT_EQ(record->attackerID, 1);
    EXPECT_EQ(record->defenderIDs, std::vector<int>{1});
    EXPECT_EQ(texts(record->attackerText), std::vector<std::string>{"+50"});
    ASSERT_EQ(record->defenderText.size(), 1u);
    EXPECT_TRUE(record->defenderText[0].empty());
    ASSERT_TRUE(std::holds_alternative<std::shared_ptr<game::Consumable>>(record->skill));
    EXPECT_EQ(std::get<std::shared_ptr<game::Consumable>>(record->skill)->name, "Tuvale Herb");
    EXPECT_EQ(h->hp, 90);
    // Using an item costs no mana and leaves the available focus alone.
    EXPECT_EQ(h->mp, 50);
    EXPECT_EQ(h->focusAvailable, focus);
    // The last unit of the stack is gone; the next stack moved up.
    ASSERT_EQ(bag.backpackList.size(), 1u);
    EXPECT_EQ(bag.backpackList[0]->name, "Iron Seed");
    // The next turn starts with Attack pending again.
    EXPECT_TRUE(battle->skillSelected);
    EXPECT_FALSE(battle->itemSelected);
}

// The seed heals 40 to 70 and raises def from 10 by a quarter to 12.5, rounded to 13. One of two
// units is spent, so the stack keeps its place in the bag.
TEST_F(ItemFixture, AStatBuffItemLastsOneTurnLongerOnAnotherHero) {
    ASSERT_TRUE(battle->selectItem(2));
    auto record = battle->combatantSelect(2);
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->attackerText.empty());
    ASSERT_EQ(record->defenderText.size(), 1u);
    EXPECT_EQ(texts(record->defenderText[0]), (std::vector<std::string>{"+30", "def"}));
    EXPECT_EQ(other->hp, 70);
    ASSERT_EQ(other->buffList.size(), 1u);
    EXPECT_EQ(other->buffList[0].duration, 4);
    EXPECT_EQ(other->def, 13);
    EXPECT_EQ(bag.backpackList[1]->amount, 1);
}

TEST(CombatItem, EachEffectKindAddsItsOwnEntryToTheTarget) {
    struct Case {
        std::string item;
        int hp, mp;
        std::vector<std::string> lines;
    };
    // other starts at 40 of 100 hp and 10 of 50 mp.
    const std::vector<Case> cases = {
        {"Mana Berry", 40, 30, {"+20"}},
        {"Magi Honey", 40, 25, {"+15", "matk"}},
    };
    // Each item gets a battle and bag of its own, since using one ends the turn and would change
    // the starting values for the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        game::Inventory pack{Json::object()};
        pack.addItemToBackpack(c.item, 1);
        auto user = hero(200, 1);
        auto target = hero(10, 1);
        auto fight = build({user, target}, {monster()}, nullptr, &pack);
        ASSERT_EQ(fight->getTurn(), 1);
        target->hp = 40;
        target->mp = 10;
        ASSERT_TRUE(fight->selectItem(1));
        auto record = fight->combatantSelect(2);
        ASSERT_TRUE(record);
        EXPECT_EQ(target->hp, c.hp);
        EXPECT_EQ(target->mp, c.mp);
        ASSERT_EQ(record->defenderText.size(), 1u);
        EXPECT_EQ(texts(record->defenderText[0]), c.lines);
        // A stack with no units left is removed, not kept with an amount of 0.
        EXPECT_TRUE(pack.backpackList.empty());
    }
}

// A revive holds no effect the battle applies: it is refused before a unit is spent or the turn ends.
TEST(CombatItem, AnItemWithNoBattleEffectIsRefusedAndNotSpent) {
    game::Inventory pack{Json::object()};
    pack.addItemToBackpack("Moondew", 1);
    auto user = hero(200, 1);
    auto target = hero(10, 1);
    auto fight = build({user, target}, {monster()}, nullptr, &pack);
    ASSERT_EQ(fight->getTurn(), 1);
    target->hp = 40;
    // Choosing the item succeeds; the refusal comes only when a target is confirmed. Turn and
    // stack therefore have to be checked after that second call.
    ASSERT_TRUE(fight->selectItem(1));
    EXPECT_FALSE(fight->combatantSelect(2));
    EXPECT_EQ(target->hp, 40);
    ASSERT_EQ(pack.backpackList.size(), 1u);
    EXPECT_EQ(pack.backpackList[0]->amount, 1);
    EXPECT_EQ(fight->getTurn(), 1);
}

// The first argument is the target's position and the second the slot. A preview leaves its lines
// on the target's combatText for display, while hp, buffs, stack and turn stay as they were.
TEST_F(ItemFixture, PreviewsShowTheOutcomeAndChangeNothing) {
    EXPECT_TRUE(battle->getItemResult(2, 2));
    EXPECT_EQ(texts(other->combatText), (std::vector<std::string>{"+30", "def"}));
    EXPECT_EQ(other->hp, 40);
    EXPECT_TRUE(other->buffList.empty());
    EXPECT_EQ(bag.backpackList[1]->amount, 2);
    EXPECT_TRUE(battle->getActionResult(3, 1));
    // The skill preview passes through resolveAction with isPreview set, which the scripted battle
    // counts without running a resolver.
    EXPECT_EQ(battle->previews, 1);
    EXPECT_EQ(battle->getTurn(), 1);
}

// ---- Refusals -------------------------------------------------------------------------------------

TEST(CombatRefusal, APlayerCommandOnTheFallenOrOnAnEnemysTurnChangesNothing) {
    auto h = hero(200, 1);
    auto e1 = monster();
    auto e2 = monster(0, 1);
    auto battle = build({h}, {e1, e2});
    e1->hp = 0;
    e1->dead = true;
    int resolutions = 0;
    battle->resolver = [&](Combatant&, const std::vector<Combatant*>&) { ++resolutions; };
    // Kept to show that a refused command does not run the gauge walk: a single step would change
    // this value.
    const double gauge = e2->turnSpd;
    engine::ConsoleCapture console;
    EXPECT_FALSE(battle->combatantSelect(2));
    EXPECT_FALSE(battle->combatantSelect(0));
    EXPECT_FALSE(battle->combatantSelect(9));
    battle->turn = 3; // an enemy's turn
    EXPECT_FALSE(battle->combatantSelect(1));
    // One line for each refusal: the fallen target, the positions 0 and 9 outside the battle, and
    // the command given on an enemy's turn.
    EXPECT_EQ(console.lines().size(), 4u);
    EXPECT_TRUE(console.contains("It's not your turn"));
    EXPECT_EQ(resolutions, 0);
    EXPECT_EQ(battle->getTurn(), 3);
    EXPECT_DOUBLE_EQ(e2->turnSpd, gauge);
    EXPECT_EQ(h->hp, 100);
}

// Slots and positions start at 1, so 0 is as wrong as a number past the end. Hero and bag hold one
// entry each, which makes slot 2 the first bad one.
TEST(CombatRefusal, BadSlotsPositionsAndTargetsAreRefused) {
    game::Inventory bag{Json::object()};
    bag.addItemToBackpack("Tuvale Herb", 1);
    auto h = hero(200, 1);
    auto battle = build({h}, {monster()}, nullptr, &bag);
    int resolutions = 0;
    battle->resolver = [&](Combatant&, const std::vector<Combatant*>&) { ++resolutions; };
    engine::ConsoleCapture console;
    EXPECT_FALSE(battle->selectSkill(0));
    EXPECT_FALSE(battle->selectSkill(2));
    EXPECT_FALSE(battle->selectItem(0));
    EXPECT_FALSE(battle->selectItem(2));
    EXPECT_FALSE(battle->getActionResult(2, 2));
    EXPECT_FALSE(battle->getActionResult(7, 1));
    EXPECT_FALSE(battle->getItemResult(1, 2));
    EXPECT_FALSE(battle->getItemResult(-1, 1));
    // A pending command that no longer exists.
    battle->skillID = 5;
    EXPECT_FALSE(battle->combatantSelect(2));
    battle->skillSelected = false;
    battle->itemSelected = true;
    battle->itemID = 3;
    EXPECT_FALSE(battle->combatantSelect(1));
    EXPECT_EQ(resolutions, 0);
    EXPECT_EQ(battle->previews, 0);
    EXPECT_EQ(battle->getTurn(), 1);
    EXPECT_EQ(bag.backpackList.size(), 1u);
    EXPECT_TRUE(h->combatText.empty());
}

TEST(CombatRefusal, AnAIChoiceWithoutATargetOrWithABadSlotIsRefused) {
    auto battle = build({hero(200, 1)}, {monster()});
    int resolutions = 0;
    battle->resolver = [&](Combatant&, const std::vector<Combatant*>&) { ++resolutions; };
    engine::ConsoleCapture console;
    // The AI's slot counts from 0, unlike the player's, so 0 is Attack and 4 is past the end. The
    // rows cover a default choice, one without a target, one with a bad slot and one with a bad
    // position.
    const std::vector<AIDecision> bad{AIDecision{}, AIDecision{1.0, std::nullopt, 0}, AIDecision{1.0, 2, 4},
                                      AIDecision{1.0, 8, 0}};
    for (const auto& decision : bad) {
        battle->decision = decision;
        EXPECT_FALSE(battle->aiDecision());
    }
    EXPECT_EQ(resolutions, 0);
    // A refused choice leaves the turn where it was, so the caller has to end it if play is to go
    // on.
    EXPECT_EQ(battle->getTurn(), 1);
}

// ---- The AI's turn --------------------------------------------------------------------------------

struct AITurnCase {
    std::string what;
    std::string type;
    bool heroActs;
    bool isBoss, isElite;
};

class AITurn : public testing::TestWithParam<AITurnCase> {};

TEST_P(AITurn, SeesTheSidesFromTheActorAndTheBattleKind) {
    const AITurnCase& tc = GetParam();
    FakeQuest quest;
    quest.currStage = 2;
    quest.stages = 5;
    // Speed 200 against 0 makes the chosen actor first in line: position 1 for the hero rows and
    // position 4 for the enemy rows.
    auto h1 = hero(tc.heroActs ? 200 : 0, 1);
    auto h2 = hero(0, 1);
    auto e1 = monster(0, 1);
    auto e2 = monster(tc.heroActs ? 0 : 200, 1);
    auto battle = build({h1, h2}, {e1, e2}, &quest, nullptr, tc.type);
    // The fallen hero must be missing from both views: the hero sees itself as its only ally, and
    // the enemies see a single opponent.
    h2->hp = 0;
    h2->dead = true;
    const int actor = tc.heroActs ? 1 : 4;
    ASSERT_EQ(battle->getTurn(), actor);
    const int target = tc.heroActs ? 3 : 1;
    battle->decision = AIDecision{1.0, target, 0};
    auto record = battle->aiDecision();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->attackerID, actor);
    EXPECT_EQ(record->defenderIDs, std::vector<int>{target});
    ASSERT_EQ(battle->aiCalls.size(), 1u);
    const auto& call = battle->aiCalls[0];
    EXPECT_EQ(call.actor, actor);
    EXPECT_EQ(call.enemies, tc.heroActs ? (std::vector<int>{3, 4}) : (std::vector<int>{1}));
    EXPECT_EQ(call.allies, tc.heroActs ? (std::vector<int>{1}) : (std::vector<int>{3, 4}));
    EXPECT_EQ(call.context.isHero, tc.heroActs);
    EXPECT_EQ(call.context.isBoss, tc.isBoss);
    EXPECT_EQ(call.context.isElite, tc.isElite);
    EXPECT_EQ(call.context.currentStage, 2);
    EXPECT_EQ(call.context.maxStage, 5);
}

// The battle kind reaches the AI only when a hero acts. An enemy in a Boss or Elite battle gets
// both flags false.
INSTANTIATE_TEST_SUITE_P(Table, AITurn,
                         testing::Values(AITurnCase{"heroInBoss", "Boss", true, true, false},
                                         AITurnCase{"heroInElite", "Elite", true, false, true},
                                         AITurnCase{"heroInNormal", "Normal", true, false, false},
                                         AITurnCase{"enemyInBoss", "Boss", false, false, false},
                                         AITurnCase{"enemyInElite", "Elite", false, false, false}),
                         [](const auto& info) { return info.param.what; });

TEST(CombatAI, WithoutAQuestTheStagesReadAsOne) {
    auto battle = build({hero(200, 1)}, {monster()});
    battle->decision = AIDecision{1.0, 2, 0};
    ASSERT_TRUE(battle->aiDecision());
    EXPECT_EQ(battle->aiCalls[0].context.currentStage, 1);
    EXPECT_EQ(battle->aiCalls[0].context.maxStage, 1);
}

// The quest receives the value after each flip, so its copy follows the battle's.
TEST(CombatAI, AutoBattleFlipsAndIsCopiedIntoTheQuest) {
    FakeQuest quest;
    auto battle = build({hero()}, {monster()}, &quest);
    EXPECT_FALSE(battle->autoBattle);
    battle->turnAuto();
    EXPECT_TRUE(battle->autoBattle);
    battle->turnAuto();
    EXPECT_EQ(quest.calls, (std::vector<std::string>{"setAutoBattle(true)", "setAutoBattle(false)"}));
}

// ---- Saving and rebuilding --------------------------------------------------------------------------

std::string anyEnemyName() {
    for (const auto& row : game::enemyData())
        if (row.name != "Average") return row.name;
    // An empty name tells the caller that the data holds no usable row; the first save test stops
    // on it before building anything.
    return "";
}

// The Poison ticks once before the save: 5 hp lost, and duration 3 becomes 2. Rebuilding must not
// start the same turn again, which would take 5 more and leave 1. A new battle honours autoBattle,
// but a rebuilt one comes up with it off even when it is asked for.
TEST(CombatSave, ABattleSavedAtRestResumesWithoutTickingAgainAndWithAutoOff) {
    const std::string name = anyEnemyName();
    ASSERT_FALSE(name.empty());
    auto h = hero(10, 5);
    auto e1 = std::make_shared<game::Enemy>(Json{{"name", name}, {"level", 5}, {"id", 0}});
    auto e2 = std::make_shared<game::Enemy>(Json{{"name", name}, {"level", 6}, {"id", 0}});
    Combat::Params params;
    params.questHeroes = {h};
    params.questEnemies = {e1, e2};
    params.newCombat = true;
    params.type = "Elite";
    params.autoBattle = true;
    auto battle = Combat::create(params);
    EXPECT_TRUE(battle->autoBattle);
    e2->applyStatusEffect(status("Poison", 3, "magicalDmg", -5));
    passTurn(*battle, 1, 3);
    ASSERT_EQ(battle->getTurn(), 3);
    const int hpAtRest = e2->hp;
    ASSERT_EQ(hpAtRest, e2->maxHP - 5);

    const Json record = battle->getSaveData();
    const std::vector<std::string> keys = gametest::keysOf(record);
    EXPECT_EQ(keys, (std::vector<std::string>{"turn", "type", "spdIndex", "questEnemies"}));
    EXPECT_EQ(record["turn"], 3);
    EXPECT_EQ(record["type"], "Elite");
    ASSERT_EQ(record["questEnemies"].size(), 2u);

    Combat::Params again;
    // The hero is not part of the record and has to be supplied again as an object; the enemies
    // come back from their records alone.
    again.questHeroes = {h};
    for (const auto& enemy : record["questEnemies"])
        again.questEnemyRecords.push_back(enemy);
    again.turn = record["turn"];
    again.spdIndex = record["spdIndex"];
    again.type = record["type"];
    again.autoBattle = true;
    auto rebuilt = Combat::create(again);
    EXPECT_EQ(rebuilt->getTurn(), 3);
    EXPECT_EQ(rebuilt->spdIndex, battle->spdIndex);
    EXPECT_FALSE(rebuilt->autoBattle);
    EXPECT_EQ(rebuilt->type, "Elite");
    EXPECT_TRUE(rebuilt->skillSelected);
    EXPECT_EQ(rebuilt->skillID, 1);
    Combatant* actor = rebuilt->getTurnChar();
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(actor->hp, hpAtRest);
    ASSERT_EQ(actor->statusList.size(), 1u);
    EXPECT_EQ(actor->statusList[0].duration, 2);
    EXPECT_TRUE(actor->onQuest);
    EXPECT_EQ(rebuilt->getSaveData(), record);
}

TEST(CombatSave, AMissingTypeReadsAsNormalAndAStaleTurnFindsTheNextActor) {
    const std::string name = anyEnemyName();
    auto e = std::make_shared<game::Enemy>(Json{{"name", name}, {"level", 3}, {"id", 0}});
    auto fallen = hero(10, 1);
    fallen->hp = 0;
    Combat::Params params;
    params.questHeroes = {hero(200, 1), fallen};
    params.questEnemyRecords = {e->getSaveData()};
    params.questEnemyRecords[0]["onQuest"] = true;
    params.type = "";
    // Both places are out of range for three combatants. The rebuilt battle has to find a living
    // actor instead of keeping a turn that points at nobody.
    params.turn = 9;
    params.spdIndex = 0;
    engine::ConsoleCapture console;
    auto rebuilt = Combat::create(params);
    EXPECT_EQ(rebuilt->type, "Normal");
    EXPECT_TRUE(fallen->dead);
    // Enemies are numbered again after the heroes, so behind two heroes the one from the record
    // becomes 3, whatever id it was saved with.
    EXPECT_EQ(rebuilt->getCharacter(3)->id, 3);
    ASSERT_NE(rebuilt->getTurnChar(), nullptr);
    EXPECT_FALSE(rebuilt->getTurnChar()->dead);
}

// With no combatants, neither side counts as defeated, so the battle reports neither a win nor a
// loss. Commands and previews must still return a refusal, and the focus calls must cope with
// there being no actor.
TEST(CombatSave, AnEmptyRebuiltBattleIsHarmless) {
    auto battle = Combat::create({});
    EXPECT_EQ(battle->getCharNum(), 0);
    EXPECT_EQ(battle->getTurnChar(), nullptr);
    EXPECT_EQ(battle->getBuffs(1), nullptr);
    EXPECT_FALSE(battle->checkHeroLoss());
    EXPECT_FALSE(battle->checkEndStage());
    EXPECT_FALSE(battle->checkEndQuest());
    engine::ConsoleCapture console;
    EXPECT_FALSE(battle->combatantSelect(1));
    EXPECT_FALSE(battle->aiDecision());
    EXPECT_FALSE(battle->endTurn());
    EXPECT_FALSE(battle->selectSkill(1));
    EXPECT_FALSE(battle->getActionResult(1, 1));
    battle->useFocus();
    battle->resetFocus();
    // Turn and spdIndex fall back to 1 and the type to Normal, so even an empty battle gives a
    // complete record.
    EXPECT_EQ(battle->getSaveData(),
              (Json{{"turn", 1}, {"type", "Normal"}, {"spdIndex", 1}, {"questEnemies", Json::array()}}));
}

} // namespace
