// Thousands of whole battles played by the AI on both sides, checking the battle after every command.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/system/Console.h"
#include "engine/system/Random.h"
#include "game/adventure/Combat.h"
#include "game/adventure/Combatant.h"
#include "game/adventure/Enemy.h"
#include "game/adventure/Hero.h"
#include "game/content/EnemyData.h"
#include "game/content/HeroClassData.h"

namespace {

using engine::Json;
using game::Combat;
using game::Combatant;

constexpr int BATTLES = 2000;
// Far more commands than any battle of these teams needs; reaching it means the battle cannot end.
constexpr int COMMAND_BOUND = 3000;
// A fixed seed makes the battles repeatable, so the battle number in a failure trace leads back to
// the same fight as long as the order of the draws is unchanged.
constexpr std::uint64_t SEED = 20261226;
// Every few battles one is saved and rebuilt after a few commands.
constexpr int SAVE_EVERY = 7;
// Counted from 1 and tested before the command is played, so the save happens after three finished
// commands.
constexpr int SAVE_AT = 4;

// Counts what the battle reports, so the test can demand exactly one ending of the right kind.
// Stage 1 of 5 is not the final node, so a win must not end the quest.
class SoakQuest : public game::CombatQuest {
public:
    int currStage = 1, stages = 5;
    int endStages = 0, endQuests = 0, deathLists = 0;
    int currentStage() const override { return currStage; }
    int stageCount() const override { return stages; }
    void setAutoBattle(bool) override {}
    void addToDeathList(const std::vector<Combatant*>&) override { ++deathLists; }
    void endStage(bool) override { ++endStages; }
    void endQuest(bool) override { ++endQuests; }
};

// Callers rely on both bounds being reachable: the enemy pick passes size() - 1 as the highest
// index.
int draw(int low, int high) {
    return static_cast<int>(engine::Random::between(low, high));
}

std::vector<std::string> enemyNames() {
    std::vector<std::string> names;
    for (const auto& row : game::enemyData())
        if (row.name != "Average") names.push_back(row.name);
    return names;
}

// A hero as a quest sends it into its first battle.
std::shared_ptr<Combatant> questHero(int id, const std::string& className, int level) {
    auto hero = std::make_shared<game::Hero>(
        Json{{"id", id}, {"heroID", id}, {"name", "Soak"}, {"class", className}, {"level", level}});
    hero->onQuest = true;
    hero->turnSpd = 0;
    hero->focusAvailable = 1;
    hero->setOrigStats();
    return hero;
}

// What must hold whenever the battle rests between commands; empty when it all does.
std::string brokenInvariant(const Combat& battle) {
    // Problems are collected as text instead of asserted here, so the caller can compare with an
    // empty string and see all of them, with their positions, in one failure message.
    std::ostringstream out;
    for (const auto& c : battle.combatants) {
        const int id = c->id.value_or(0);
        if (c->hp < 0 || c->hp > c->maxHP) out << "hp " << c->hp << "/" << c->maxHP << " at " << id << "; ";
        if (c->mp < 0 || c->mp > c->maxMP) out << "mp " << c->mp << "/" << c->maxMP << " at " << id << "; ";
        // This check and the next one tie the dead flag to hp in both directions: a fallen
        // combatant has exactly 0 hp, and a standing one has more.
        if (c->dead && c->hp != 0) out << "dead with hp " << c->hp << " at " << id << "; ";
        if (!c->dead && c->hp <= 0) out << "alive at hp " << c->hp << " at " << id << "; ";
        // Pending results must have been applied or dropped by now, or they could leak into a
        // later action.
        if (!c->results.isEmpty()) out << "results left at " << id << "; ";
    }
    // The over flag must agree with the two side checks: a battle may neither stop early nor run
    // on with one side down.
    const bool sideDown = battle.checkHeroLoss() || battle.checkEndStage();
    if (battle.isOver() != sideDown)
        out << "over " << battle.isOver() << " with a side down " << sideDown << "; ";
    if (!battle.isOver()) {
        const Combatant* actor = battle.getTurnChar();
        if (!actor) out << "turn " << battle.getTurn() << " outside the battle; ";
        if (actor && actor->dead) out << "the fallen " << battle.getTurn() << " holds the turn; ";
        if (battle.spdIndex < 1 || battle.spdIndex > battle.getCharNum())
            out << "spdIndex " << battle.spdIndex;
    }
    return out.str();
}

// Names go into sets, so their sizes can be compared with the full lists at the end to prove that
// each class and enemy took part.
struct Tally {
    std::set<std::string> classes, enemies;
    int won = 0, lost = 0, stunned = 0, refused = 0, unfinished = 0, rebuilt = 0;
};

// The battle as the quest rebuilds it from its save: the same heroes, the enemies from their records.
std::shared_ptr<Combat> rebuild(const Combat& battle, const Combat::Params& original) {
    const Json record = battle.getSaveData();
    Combat::Params params;
    // Heroes are passed on as the same live objects, since the battle record holds only the
    // enemies. Their hp, statuses and gauges carry over without being saved.
    params.questHeroes = original.questHeroes;
    for (const auto& enemy : record["questEnemies"])
        params.questEnemyRecords.push_back(enemy);
    params.quest = original.quest;
    params.type = record["type"];
    params.turn = record["turn"];
    params.spdIndex = record["spdIndex"];
    auto rebuilt = Combat::create(params);
    // Equality shows that rebuilding neither ticked a status nor moved the turn.
    EXPECT_EQ(rebuilt->getSaveData(), record);
    return rebuilt;
}

TEST(CombatSoak, WholeBattlesBetweenGeneratedTeamsEndCleanly) {
    // The random source is static state shared with other tests, so a leftover script is cleared
    // before seeding.
    engine::Random::clearScript();
    engine::Random::seed(SEED);
    engine::ConsoleCapture quiet; // the AI and the content speak up now and then
    const auto enemies = enemyNames();
    const auto& classes = game::heroClassNames();
    ASSERT_FALSE(enemies.empty());
    ASSERT_FALSE(classes.empty());
    const std::vector<std::string> kinds{"Normal", "Elite", "Boss"};
    Tally tally;

    for (int b = 0; b < BATTLES; ++b) {
        SCOPED_TRACE("battle " + std::to_string(b));
        // The level climbs by one per battle and wraps after the cap, so battle 0 is fought at
        // level 1.
        const int level = 1 + b % game::HERO_LEVEL_CAP;
        Combat::Params params;
        const int heroCount = draw(1, 3);
        for (int h = 0; h < heroCount; ++h) {
            // Walk the classes so every one fights at every level.
            const std::string& className = classes[(b + h) % classes.size()];
            params.questHeroes.push_back(
                questHero(h + 1, className, std::clamp(level + draw(-1, 1), 1, game::HERO_LEVEL_CAP)));
            tally.classes.insert(className);
        }
        const int enemyCount = draw(1, 3);
        for (int e = 0; e < enemyCount; ++e) {
            // The first enemy walks the whole list in order, which is what guarantees coverage;
            // only the companions are drawn at random.
            const std::string& name =
                e == 0 ? enemies[b % enemies.size()] : enemies[draw(0, int(enemies.size()) - 1)];
            params.questEnemies.push_back(std::make_shared<game::Enemy>(
                Json{{"name", name}, {"level", std::max(1, level + draw(-2, 1))}, {"id", 0}}));
            tally.enemies.insert(name);
        }
        // Declared before the battle, so it is destroyed after it; the battle reports to it
        // through a raw pointer.
        SoakQuest quest;
        params.newCombat = true;
        params.quest = &quest;
        params.type = kinds[b % kinds.size()];
        params.autoBattle = true;
        auto battle = Combat::create(params);
        // Creating a battle already runs it up to its first turn, so the rules must hold before
        // any command.
        ASSERT_EQ(brokenInvariant(*battle), "");

        int commands = 0;
        while (!battle->isOver() && commands < COMMAND_BOUND) {
            ++commands;
            if (commands == SAVE_AT && b % SAVE_EVERY == 0) {
                // Saved at rest and rebuilt, as a restart in the middle of the battle would.
                battle = rebuild(*battle, params);
                ++tally.rebuilt;
            }
            // Read before the command, because playing it hands the turn to someone else.
            const int actor = battle->getTurn();
            // A stunned combatant gives up its turn here, outside aiDecision. Stun counts down at
            // the end of the turn, so ending the turn also moves the stun towards its end.
            if (battle->getTurnChar()->checkForStatus("Stun")) {
                ++tally.stunned;
                battle->endTurn();
            } else {
                // Taken before the command, since a target may be alive when chosen and dead when
                // checked. Positions start at 1, hence the id - 1 below.
                std::vector<bool> livingBefore;
                for (const auto& c : battle->combatants)
                    livingBefore.push_back(!c->dead);
                auto record = battle->aiDecision();
                if (!record) {
                    // The screen would have nothing to play; skip the turn so the soak goes on.
                    ++tally.refused;
                    battle->endTurn();
                } else {
                    ASSERT_EQ(record->attackerID, actor);
                    ASSERT_FALSE(record->defenderIDs.empty());
                    ASSERT_EQ(record->defenderText.size(), record->defenderIDs.size());
                    for (int id : record->defenderIDs) {
                        ASSERT_GE(id, 1);
                        ASSERT_LE(id, battle->getCharNum());
                        ASSERT_TRUE(livingBefore[id - 1]) << "target " << id << " was already down";
                    }
                }
            }
            ASSERT_EQ(brokenInvariant(*battle), "") << "after command " << commands;
        }
        // An unfinished battle is counted and skipped, because the checks on its ending would fail
        // for a reason the tally reports more clearly.
        if (!battle->isOver()) {
            ++tally.unfinished;
            continue;
        }
        ASSERT_EQ(quest.endStages, 1);
        // The hero side is checked first, so a battle in which both sides fall counts as lost.
        if (battle->checkHeroLoss()) {
            ++tally.lost;
            ASSERT_EQ(quest.deathLists, 0);
            ASSERT_EQ(quest.endQuests, 1);
        } else {
            ++tally.won;
            ASSERT_EQ(quest.deathLists, 1);
            ASSERT_EQ(quest.endQuests, 0); // never the final node here
        }
    }

    RecordProperty("won", tally.won);
    RecordProperty("lost", tally.lost);
    RecordProperty("stunnedTurns", tally.stunned);
    // Only a lower bound: a battle due for saving may end before its fourth command.
    EXPECT_GT(tally.rebuilt, 0);
    EXPECT_EQ(tally.unfinished, 0) << "battles still running after " << COMMAND_BOUND << " commands";
    EXPECT_EQ(tally.refused, 0) << "AI turns with nothing to play";
    EXPECT_EQ(tally.won + tally.lost, BATTLES);
    // Both outcomes have to occur, or one of the two sets of ending checks above was not
    // exercised.
    EXPECT_GT(tally.won, 0);
    EXPECT_GT(tally.lost, 0);
    EXPECT_EQ(tally.classes.size(), classes.size());
    EXPECT_EQ(tally.enemies.size(), enemies.size());
}

} // namespace
