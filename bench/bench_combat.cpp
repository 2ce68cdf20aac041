// Whole battles played by the AI on both sides, from the first turn to the end of the stage: three
// heroes of mixed classes against three enemies of the table, around level 15. The teams are built
// outside the timing; each battle plays until one side has fallen.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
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

// Building in batches pauses the timer once every 64 battles rather than at each one, because
// pausing and resuming takes time of its own.
constexpr int TEAMS_PER_BATCH = 64;
// Stops a battle that neither side manages to win. A battle cut off here still counts as one
// battle, with 3000 commands.
constexpr int COMMAND_BOUND = 3000;

// The quest handed to each battle: always stage 1 of 5, with callbacks that do nothing. It holds
// no state of its own, so one object can serve all battles of a run.
class BenchQuest : public game::CombatQuest {
public:
    int currentStage() const override { return 1; }
    int stageCount() const override { return 5; }
    void setAutoBattle(bool) override {}
    void addToDeathList(const std::vector<game::Combatant*>&) override {}
    void endStage(bool) override {}
    void endQuest(bool) override {}
};

// The enemy table's "Average" row is left out, so it is never drawn as an opponent.
std::vector<std::string> names(bool enemies) {
    if (!enemies) return game::heroClassNames();
    std::vector<std::string> out;
    for (const auto& row : game::enemyData())
        if (row.name != "Average") out.push_back(row.name);
    return out;
}

int draw(int low, int high) {
    return static_cast<int>(engine::Random::between(low, high));
}

Json heroRecord(int id, const std::string& className, int level) {
    return Json{{"id", id}, {"heroID", id}, {"name", "Bench"}, {"class", className}, {"level", level}};
}

// Fresh battle parameters: new combatants every time, since a battle changes them.
std::vector<game::Combat::Params> makeTeams(BenchQuest& quest, int count) {
    // Both lists are built on the first call and kept. Neither may be empty, or the index drawn
    // from 0 to size - 1 has no valid value.
    static const auto classes = names(false);
    static const auto enemies = names(true);
    std::vector<game::Combat::Params> teams;
    for (int t = 0; t < count; ++t) {
        game::Combat::Params params;
        for (int h = 1; h <= 3; ++h) {
            auto hero = std::make_shared<game::Hero>(
                heroRecord(h, classes[draw(0, int(classes.size()) - 1)], 15 + draw(-1, 1)));
            hero->onQuest = true;
            hero->focusAvailable = 1;
            hero->setOrigStats();
            params.questHeroes.push_back(hero);
        }
        for (int e = 0; e < 3; ++e)
            params.questEnemies.push_back(
                std::make_shared<game::Enemy>(Json{{"name", enemies[draw(0, int(enemies.size()) - 1)]},
                                                   {"level", 15 + draw(-2, 1)},
                                                   {"id", 0}}));
        params.newCombat = true;
        // Only the address is stored, so the quest must outlive the teams and the battles made
        // from them.
        params.quest = &quest;
        params.autoBattle = true;
        teams.push_back(std::move(params));
    }
    return teams;
}

// Plays the battle as the battle screen would, without its delays; the number of commands.
int playOut(game::Combat& battle) {
    int commands = 0;
    while (!battle.isOver() && commands < COMMAND_BOUND) {
        ++commands;
        // A stunned character loses the turn without the AI being asked. If the AI is asked and
        // returns false, the turn is ended here too, so the battle still moves on. Either way the
        // pass counts as one command.
        if (battle.getTurnChar()->checkForStatus("Stun") || !battle.aiDecision()) battle.endTurn();
    }
    return commands;
}

void wholeBattles(benchmark::State& state) {
    // Seeding at each entry makes every repetition start from the same random sequence.
    engine::Random::seed(1234);
    engine::ConsoleCapture quiet;
    BenchQuest quest;
    std::int64_t battles = 0, commands = 0;
    std::vector<game::Combat::Params> teams;
    std::size_t next = 0;
    for (auto _ : state) {
        // Both values start at 0, so the first pass builds a batch; the next ones come at battles
        // 65, 129 and so on.
        if (next == teams.size()) {
            state.PauseTiming();
            teams = makeTeams(quest, TEAMS_PER_BATCH);
            next = 0;
            state.ResumeTiming();
        }
        // Setting up the battle from its parameters is inside the timing; only building the teams
        // is not.
        auto battle = game::Combat::create(teams[next++]);
        commands += playOut(*battle);
        ++battles;
    }
    state.counters["battles"] = benchmark::Counter(double(battles), benchmark::Counter::kIsRate);
    state.counters["commands"] = benchmark::Counter(double(commands), benchmark::Counter::kIsRate);
    // A plain average, not a rate; the floor of 1 avoids dividing by zero.
    state.counters["commands_per_battle"] = double(commands) / double(std::max<std::int64_t>(1, battles));
}
BENCHMARK(wholeBattles)
    ->Name("combat/whole_battle_3v3_level15")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3);

} // namespace

BENCHMARK_MAIN();
