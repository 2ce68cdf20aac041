// One save of the late-game shop through the game's own save service (the record, its text, the
// atomic replace with its fsyncs), and one load of that file as a start-up loads it.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/runtime/Runtime.h"
#include "engine/system/Files.h"
#include "engine/system/Json.h"
#include "game/assembly/FileSaveService.h"
#include "game/assembly/GameApp.h"
#include "game/world/GameObject.h"

namespace {

struct LateGame {
    // The process id keeps runs that go on at the same time in separate folders.
    std::string dir =
        (std::filesystem::temp_directory_path() / ("bh-bench-save-" + std::to_string(::getpid()))).string();
    std::unique_ptr<engine::Runtime> rt;
    std::unique_ptr<game::GameApp> app;
    std::uintmax_t bytes = 0;

    LateGame() {
        // Clears what an earlier process with the same id may have left. The game then works on a
        // copy, so the saves timed here never touch the source data.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::filesystem::copy(BH_LATE_GAME_DATA, dir, std::filesystem::copy_options::recursive);
        engine::Runtime::Options o;
        o.headless = true;
        o.dataDir = dir;
        o.resourceDir = BH_RESOURCE_DIR;
        o.deviceStart = 1800000600;
        rt = std::make_unique<engine::Runtime>(o);
        app = std::make_unique<game::GameApp>(*rt);
        app->start();
        rt->core().dispatchSystem("applicationStart");
        rt->advance(engine::Runtime::FRAME_MS);
        // Five heroes are the sign that the copied save was read at start-up.
        if (app->world.heroList.size() != 5) std::fprintf(stderr, "the late-game save was not loaded\n");
        // Measured once, after start-up; file_size throws if there is no save file.
        bytes =
            std::filesystem::file_size(std::filesystem::path(dir) / game::FileSaveService::SAVE_FILE_NAME);
    }
    ~LateGame() {
        // The app was built on a reference to the runtime, so it goes first, and the folder goes
        // once both are gone.
        app.reset();
        rt.reset();
        std::filesystem::remove_all(dir);
    }
};

// One game serves all the benchmarks here. It is started by the first to ask for it, before that
// one's timed loop.
LateGame& lateGame() {
    static LateGame game;
    return game;
}

void saveLateGame(benchmark::State& state) {
    auto& g = lateGame();
    for (auto _ : state) {
        if (!g.app->fileSaveService.saveGame(game::FileSaveService::SAVE_FILE_NAME))
            state.SkipWithError("the save failed");
    }
    state.counters["bytes"] = double(g.bytes);
}
BENCHMARK(saveLateGame)->Name("save/late_game_with_fsync")->Unit(benchmark::kMillisecond)->Repetitions(5);

// Where a save's time goes: the record and its text, then the durable write of that text alone.
void saveRecordText(benchmark::State& state) {
    auto& g = lateGame();
    // Covers building the record and turning it into text, with no file written.
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::dumpJson(g.app->world.Game->createSaveTable()));
}
BENCHMARK(saveRecordText)
    ->Name("save/late_game_record_and_text")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5);

void saveDurableWrite(benchmark::State& state) {
    auto& g = lateGame();
    // The text is made once before the loop, so only the write is timed. It goes to a file of its
    // own, which leaves the real save as it was.
    const std::string text = engine::dumpJson(g.app->world.Game->createSaveTable());
    const std::string path = (std::filesystem::path(g.dir) / "write-only.txt").string();
    for (auto _ : state)
        if (!engine::Files::atomicReplace(path, text)) state.SkipWithError("the write failed");
}
BENCHMARK(saveDurableWrite)
    ->Name("save/late_game_atomic_write_fsync")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5);

void loadLateGame(benchmark::State& state) {
    auto& g = lateGame();
    // Writes the current state first, so the load doesn't depend on which benchmarks ran before
    // it.
    g.app->fileSaveService.saveGame(game::FileSaveService::SAVE_FILE_NAME);
    for (auto _ : state) {
        g.app->fileSaveService.loadSaveData(*g.app);
        // Each pass loads into the same running game, so the count must stay at five: a load that
        // added heroes to those already there would give ten.
        if (g.app->world.heroList.size() != 5) state.SkipWithError("the save did not load");
    }
    state.counters["bytes"] = double(g.bytes);
}
BENCHMARK(loadLateGame)->Name("save/late_game_load")->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

BENCHMARK_MAIN();
