// Drawing one frame of a busy stage on the headless canvas: 500 pictures and 100 texts,
// some turned, tinted and see-through. A frame has 16.7 ms at 60 frames a second.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/display/Core.h"
#include "engine/display/Display.h"
#include "engine/render/CanvasTarget.h"
#include "engine/render/RenderSystem.h"

namespace {

constexpr int PICTURES = 500;
constexpr int TEXTS = 100;
constexpr double FRAME_BUDGET_MS = 1000.0 / 60.0;

// A folder of its own with one small picture, gone when the run ends.
class PictureFolder {
public:
    PictureFolder() {
        // mkdtemp replaces the six X's in place, so it needs a writable, null-terminated copy of
        // the pattern.
        std::string pattern = (std::filesystem::temp_directory_path() / "bh-bench-render-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (!mkdtemp(buffer.data())) throw std::runtime_error("mkdtemp failed");
        path = buffer.data();
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA8888);
        for (int y = 0; y < 32; ++y) {
            // The pitch is the length of a row in bytes and may exceed 32 * 4, so the row is found
            // by bytes before the cast to pixels.
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < 32; ++x) {
                bool edge = x < 2 || y < 2 || x > 29 || y > 29;
                // Opaque within 15 pixels of the centre (15 * 15 = 225), see-through outside. At
                // (4, 4) the sum is 144 + 144 = 288, which gives 0x60.
                uint32_t a = (x - 16) * (x - 16) + (y - 16) * (y - 16) < 225 ? 0xFF : 0x60;
                // This format keeps red in the top byte and alpha in the lowest. Red and green
                // grow with x and y up to 31 * 8 = 248, so neither spills into its neighbour. The
                // two-pixel edge is opaque grey.
                row[x] = edge ? 0x202020FFu : uint32_t(x * 8) << 24 | uint32_t(y * 8) << 16 | 0x8000u | a;
            }
        }
        IMG_SavePNG(s, (path + "/tile.png").c_str());
        SDL_FreeSurface(s);
    }
    ~PictureFolder() {
        // The error_code form reports a failure instead of throwing, which a destructor must not
        // do.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

// The same busy stage for every run, made without the time it takes being measured.
struct BusyStage {
    // Members are built in this order and destroyed in reverse, so the folder exists before the
    // core is pointed at it and is removed last.
    PictureFolder folder;
    engine::Core core{std::make_shared<engine::VirtualClock>()};
    engine::RenderSystem system{std::make_unique<engine::CanvasTarget>()};

    BusyStage() {
        using namespace engine;
        core.resourceDir = folder.path;
        uint32_t seed = 12345;
        // A small generator with a fixed seed, so the stage doesn't change from run to run.
        // Unsigned overflow wraps by design. Dropping the low 8 bits leaves 24, which a float
        // holds exactly, and dividing by 2^24 gives a fraction from 0 to just below 1.
        auto next = [&seed](float lo, float hi) {
            seed = seed * 1664525u + 1013904223u;
            return lo + (hi - lo) * float(seed >> 8) / float(1u << 24);
        };
        for (int i = 0; i < PICTURES; ++i) {
            auto img = display::newImageRect(nullptr, "tile.png", next(16, 48), next(16, 48));
            img->x = next(0, 667), img->y = next(0, 375);
            // The divisors overlap to mix the effects: pictures 0 and 420 get all four, while
            // picture 1 gets none. Each effect draws from the same generator, so changing one
            // condition shifts all values after it.
            if (i % 3 == 0) img->rotation = next(0, 360);
            if (i % 4 == 0) img->setFillColor(next(0.3f, 1), next(0.3f, 1), next(0.3f, 1));
            if (i % 5 == 0) img->alpha = next(0.2f, 0.9f);
            if (i % 7 == 0) img->xScale = -1;
        }
        for (int i = 0; i < TEXTS; ++i) {
            // The number makes every string different, from "Gold 0 coins" to "Gold 3663 coins".
            auto t = display::newText(nullptr, "Gold " + std::to_string(i * 37) + " coins", next(0, 667),
                                      next(0, 375), "default", next(10, 24));
            if (i % 3 == 0) t->rotation = next(-30, 30);
            t->setFillColor(next(0.5f, 1), next(0.5f, 1), next(0.5f, 1));
            if (i % 4 == 0) t->alpha = 0.7f;
        }
        system.draw(); // textures made before timing starts
    }
};

// Built on the first call, which both benchmarks make before their timed loops, then shared by
// them until the program exits.
BusyStage& busyStage() {
    static BusyStage stage;
    return stage;
}

void drawFrame(benchmark::State& state) {
    BusyStage& s = busyStage();
    for (auto _ : state)
        s.system.draw();
    state.counters["primitives"] = double(PICTURES + TEXTS);
}
BENCHMARK(drawFrame)
    ->Name("render/frame_500_pictures_100_texts")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9);

void captureBackdrop(benchmark::State& state) {
    BusyStage& s = busyStage();
    // DoNotOptimize keeps the compiler from dropping a capture whose result is not used.
    for (auto _ : state)
        benchmark::DoNotOptimize(s.system.capture(0, 0, 667, 375));
}
BENCHMARK(captureBackdrop)
    ->Name("render/capture_whole_screen")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5);

// The console report, and the median frame time remembered for the summary line.
class FrameReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, so a saved log reads cleanly.
    FrameReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median" &&
                r.run_name.function_name == "render/frame_500_pictures_100_texts")
                medianMs = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    // Stays empty when a filter leaves drawFrame out.
    std::optional<double> medianMs;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize takes out the flags it knows; anything left over is an error.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    FrameReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.medianMs)
        std::printf("median frame: %.2f ms of %.1f ms\n", *reporter.medianMs, FRAME_BUDGET_MS);
    benchmark::Shutdown();
    return 0;
}
