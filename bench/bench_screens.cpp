// The three heaviest screens as the game draws them on the headless canvas at 667 by 375, each
// frame timed twice: the game's update and drawing, then the same frame's SDL calls replayed
// straight to SDL (same textures, same vertices, same clips). The replay is the floor; the ratio
// says what the display tree, the caches and the update cost on top of it.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "engine/render/DrawLog.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneLibrary.h"
#include "engine/system/Random.h"
#include "engine/testing/Harness.h"
#include "game/adventure/Combat.h"
#include "game/adventure/Combatant.h"
#include "game/adventure/Hero.h"
#include "game/adventure/QuestMap.h"
#include "game/adventure/QuestPoint.h"
#include "game/assembly/GameApp.h"
#include "game/base/Layout.h"
#include "game/content/MaterialData.h"
#include "game/content/QuestData.h"
#include "game/economy/Material.h"
#include "game/economy/Player.h"
#include "game/navigation/OpenScreen.h"
#include "game/screens/quests/QuestMapMenu.h"
#include "game/screens/shop/InventoryOverlay.h"
#include "game/world/GameObject.h"

namespace {

using benchsupport::BenchGame;
using benchsupport::median;

constexpr double GOAL_MS = 4.0;
constexpr double GOAL_RATIO = 1.3;
constexpr int FRAMES = 240; // a run's frames: four seconds of play
constexpr int SETTLE_BOUND = 2000;

// One screen's frames: the game's (update and draw), the replay of its calls, and the replay of
// the calls the same frame makes with the renderer's caches off, side by side.
struct Samples {
    std::vector<double> frame, raw, uncached;
    size_t calls = 0, uncachedCalls = 0;
};

double since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// A frame as the game makes it, its calls written down as it goes (the game's timing includes the
// writing) and then replayed. The replay issues the very calls the game did: where the game drew
// a scaled copy or a group's picture, so does the replay. Then the same frame drawn again with the
// caches off (untimed) into a second log, replayed: the calls as the tree gives them.
void sampleFrame(BenchGame& game, engine::DrawLog& log, engine::DrawLog& uncachedLog, Samples& out) {
    SDL_Renderer* sdl = game.rt->render().target().renderer();
    engine::Renderer& renderer = game.rt->render().renderer();
    renderer.setLog(&log);
    auto t0 = std::chrono::steady_clock::now();
    game.rt->advance(engine::Runtime::FRAME_MS);
    game.rt->render().draw();
    SDL_RenderFlush(sdl);
    out.frame.push_back(since(t0));
    renderer.setLog(nullptr);
    out.calls = std::max(out.calls, log.geometryCount());
    t0 = std::chrono::steady_clock::now();
    log.replay(sdl);
    SDL_RenderFlush(sdl);
    out.raw.push_back(since(t0));

    const bool caching = renderer.caching();
    renderer.setCaching(false);
    renderer.setLog(&uncachedLog);
    game.rt->render().draw();
    SDL_RenderFlush(sdl);
    renderer.setLog(nullptr);
    renderer.setCaching(caching);
    out.uncachedCalls = std::max(out.uncachedCalls, uncachedLog.geometryCount());
    t0 = std::chrono::steady_clock::now();
    uncachedLog.replay(sdl);
    SDL_RenderFlush(sdl);
    out.uncached.push_back(since(t0));
}

// Runs the frames, keeping the screen in the state measured with keep (untimed), and reports.
void measure(benchmark::State& state, BenchGame& game, const std::function<void()>& keep) {
    engine::DrawLog log, uncachedLog;
    Samples samples;
    for (auto _ : state) {
        keep();
        sampleFrame(game, log, uncachedLog, samples);
        state.SetIterationTime(samples.frame.back() / 1000.0);
    }
    const double frame = median(samples.frame), raw = median(samples.raw);
    state.counters["frame_ms"] = frame;
    state.counters["raw_ms"] = raw;
    state.counters["ratio"] = raw > 0 ? frame / raw : 0;
    state.counters["draw_calls"] = double(samples.calls);
    state.counters["uncached_ms"] = median(samples.uncached);
    state.counters["uncached_calls"] = double(samples.uncachedCalls);
}

// With --calls: each screen's logged calls, each replayed on its own (the frame's clips kept) and
// timed, the costliest first. Says where a frame's time goes.
bool profileCalls = false;

std::string describe(const engine::DrawLog& log, const engine::DrawLog::Call& call) {
    float l = 1e9f, t = 1e9f, r = -1e9f, b = -1e9f;
    for (int i = 0; i < call.vertexCount; ++i) {
        const SDL_FPoint& p = log.vertices()[size_t(call.firstVertex + i)].position;
        l = std::min(l, p.x), t = std::min(t, p.y), r = std::max(r, p.x), b = std::max(b, p.y);
    }
    const SDL_Color c = log.vertices()[size_t(call.firstVertex)].color;
    char out[200];
    if (call.texture) {
        int w = 0, h = 0;
        Uint32 format = 0;
        SDL_QueryTexture(call.texture, &format, nullptr, &w, &h);
        std::snprintf(out, sizeof out,
                      "picture %dx%d %s -> %.0fx%.0f at %.0f,%.0f, tint %d,%d,%d,%d, blend %d, %d vertices",
                      w, h, SDL_ISPIXELFORMAT_ALPHA(format) ? "ARGB" : "XRGB", r - l, b - t, l, t, c.r, c.g,
                      c.b, c.a, int(call.blend), call.vertexCount);
    } else {
        std::snprintf(out, sizeof out, "fill %.0fx%.0f at %.0f,%.0f, colour %d,%d,%d,%d, %d vertices", r - l,
                      b - t, l, t, c.r, c.g, c.b, c.a, call.vertexCount);
    }
    return out;
}

void printCalls(const char* screen, BenchGame& game) {
    SDL_Renderer* sdl = game.rt->render().target().renderer();
    engine::DrawLog log;
    game.rt->render().renderer().setLog(&log);
    game.rt->render().draw();
    SDL_RenderFlush(sdl);
    game.rt->render().renderer().setLog(nullptr);
    constexpr int ROUNDS = 50;
    const auto& calls = log.calls();
    std::vector<std::vector<double>> times(calls.size());
    for (int round = 0; round < ROUNDS; ++round)
        for (size_t i = 0; i < calls.size(); ++i) {
            auto t0 = std::chrono::steady_clock::now();
            log.replayCall(sdl, i);
            SDL_RenderFlush(sdl);
            times[i].push_back(since(t0));
        }
    std::vector<std::pair<double, size_t>> order;
    double total = 0;
    for (size_t i = 0; i < calls.size(); ++i) {
        const double t = median(times[i]);
        total += t;
        if (calls[i].kind == engine::DrawLog::Call::Kind::Geometry) order.emplace_back(t, i);
    }
    std::sort(order.rbegin(), order.rend());
    std::printf("%s: %zu calls, %.3f ms in all\n", screen, calls.size(), total);
    for (size_t k = 0; k < order.size() && k < 25; ++k)
        std::printf("  %7.3f ms  #%zu %s\n", order[k].first, order[k].second,
                    describe(log, calls[order[k].second]).c_str());
}

// ---- The battle: three heroes against three enemies, mid-playback over the blurred backdrop ----

class Battle {
public:
    Battle() {
        for (const char* cls : {"Marauder", "Cleric", "Shaman"})
            game.addHero(cls, 20);
        engine::Random::seed(7);
        auto& w = game.app->world;
        // No stage count in its table row's enemy amounts: three enemies a battle.
        _quest =
            std::make_shared<game::QuestMap>("Kuftal Cave", "Serket's Cavern", std::vector<int>{1, 2, 3}, &w);
        w.currentQuest = _quest;
        for (const auto& point : _quest->pointArray[1])
            if (_quest->checkPlayerMove(*point)) {
                _quest->moveToNewPoint(*point);
                break;
            }
        if (!_quest->combat) throw std::runtime_error("no battle at the quest's first node");
        // Nobody falls, so the playbacks go on as long as the benchmark runs.
        for (int id = 1; id <= 6; ++id)
            if (auto* c = _quest->combat->getCharacter(id)) c->hp = c->maxHP = 1000000;
        game::openScreen("BattleMenu", {.time = std::chrono::milliseconds(300)});
        game.rt->advance(600);
        game.harness->tapText("Auto");
        game.rt->advance(100);
    }
    // Frames are taken only while an action plays over the blurred backdrop.
    void keep() {
        for (int i = 0; i < SETTLE_BOUND && game.overlay() != "BattleOverlay"; ++i)
            game.rt->advance(engine::Runtime::FRAME_MS);
        if (game.overlay() != "BattleOverlay") throw std::runtime_error("the battle shows no playback");
    }
    int combatants() const {
        int n = 0;
        for (int id = 1; id <= 6; ++id)
            n += _quest->combat->getCharacter(id) != nullptr;
        return n;
    }
    BenchGame game;

private:
    std::shared_ptr<game::QuestMap> _quest;
};

void battleFrame(benchmark::State& state) {
    static Battle battle;
    if (profileCalls) battle.keep(), printCalls("battle", battle.game);
    measure(state, battle.game, [] { battle.keep(); });
    state.counters["combatants"] = battle.combatants();
}
BENCHMARK(battleFrame)
    ->Name("screens/battle_six_mid_playback")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(FRAMES)
    ->Repetitions(5);

// ---- The inventory: a full page of 14 stacks with a stack's item panel open --------------------

class Inventory {
public:
    static constexpr int STACKS = 14;
    Inventory() {
        auto& player = *game.app->world.player;
        int held = int(game::InventoryOverlay::orderedStacks("All").size());
        for (const auto& row : game::materialData()) {
            if (held >= STACKS) break;
            player.materialList.push_back(std::make_shared<game::Material>(row.name, 5 + held++));
        }
        game.openInventory();
        auto* inventory = dynamic_cast<game::InventoryOverlay*>(game.rt->core().scenes().overlay());
        if (!inventory || inventory->inventoryList().size() < size_t(STACKS))
            throw std::runtime_error("no full inventory page on show");
        // The first slot of the page, as the layout places it.
        const float top = (game::H_ - 195) / 2;
        game.harness->tapPoint(game::W_ / 2 - 3 * game::InventoryOverlay::SLOT_STEP, top + 195 / 2 - 42);
        game.rt->advance(400);
        const auto extras = inventory->extraOverlays();
        if (std::find(extras.begin(), extras.end(), "ItemOverlay") == extras.end())
            throw std::runtime_error("the item panel did not open");
    }
    BenchGame game;
};

void inventoryFrame(benchmark::State& state) {
    static Inventory inventory;
    if (profileCalls) printCalls("inventory", inventory.game);
    measure(state, inventory.game, [] {});
    state.counters["stacks"] = Inventory::STACKS;
}
BENCHMARK(inventoryFrame)
    ->Name("screens/inventory_full_page_item_panel")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(FRAMES)
    ->Repetitions(5);

// ---- The quest map of the longest quest: the most stages, then the widest rows -----------------

std::pair<std::string, std::string> longestQuest() {
    std::pair<std::string, std::string> best;
    std::pair<int, int> most{0, 0};
    for (const auto& [region, quests] : game::questData())
        for (const auto& [name, row] : quests)
            if (std::pair{row.stages, row.paths.second} > most) {
                most = {row.stages, row.paths.second};
                best = {region, name};
            }
    return best;
}

class QuestMapScreen {
public:
    QuestMapScreen() {
        auto [region, name] = longestQuest();
        for (const char* cls : {"Marauder", "Cleric", "Shaman"})
            game.addHero(cls, 30);
        engine::Random::seed(7);
        auto& w = game.app->world;
        quest = std::make_shared<game::QuestMap>(region, name, std::vector<int>{1, 2, 3}, &w);
        w.currentQuest = quest;
        game::openScreen("QuestMapMenu", {}, game::QuestMapMenu::Args{true});
        game.rt->advance(1000);
        if (game.scene() != "QuestMapMenu") throw std::runtime_error("no quest map on show");
    }
    int nodes() const {
        int n = 0;
        for (const auto& row : quest->pointArray)
            n += int(row.size());
        return n;
    }
    BenchGame game;
    std::shared_ptr<game::QuestMap> quest;
};

void questMapFrame(benchmark::State& state) {
    static QuestMapScreen map;
    if (profileCalls) printCalls("quest map", map.game);
    measure(state, map.game, [] {});
    state.counters["nodes"] = map.nodes();
}
BENCHMARK(questMapFrame)
    ->Name("screens/quest_map_longest")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(FRAMES)
    ->Repetitions(5);

// The console report, and the medians of each screen for the closing lines.
class ScreenReporter : public benchmark::ConsoleReporter {
public:
    ScreenReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
                auto value = [&](const char* name) {
                    auto found = r.counters.find(name);
                    return found == r.counters.end() ? 0.0 : double(found->second);
                };
                medians[r.run_name.function_name] = {value("frame_ms"), value("raw_ms"),
                                                     value("uncached_ms")};
            }
        ConsoleReporter::ReportRuns(runs);
    }
    struct Medians {
        double frame, raw, uncached;
    };
    std::map<std::string, Medians> medians;
};

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--calls") {
            profileCalls = true;
            std::copy(argv + i + 1, argv + argc + 1, argv + i);
            --argc;
            break;
        }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ScreenReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& [name, m] : reporter.medians) {
        const auto [frame, raw, uncached] = m;
        const double ratio = raw > 0 ? frame / raw : 0;
        std::printf("%-40s frame %.2f ms (goal %.0f), raw SDL %.2f ms, ratio %.2f (goal %.1f)%s; "
                    "raw SDL of the uncached calls %.2f ms\n",
                    name.c_str(), frame, GOAL_MS, raw, ratio, GOAL_RATIO,
                    frame <= GOAL_MS && ratio <= GOAL_RATIO ? "" : "  MISSED", uncached);
    }
    benchmark::Shutdown();
    return 0;
}
