// The inventory over the shop front with a full page of 14 stacks: one frame of the game's update
// (the shop front's refresh runs under the overlay) and its drawing on the headless software canvas.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/display/Core.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneLibrary.h"
#include "engine/testing/Harness.h"
#include "game/assembly/GameApp.h"
#include "game/content/MaterialData.h"
#include "game/economy/Material.h"
#include "game/economy/Player.h"
#include "game/world/GameObject.h"

namespace {

constexpr int STACKS = 14;

struct ShopWithInventory {
    std::string dir =
        (std::filesystem::temp_directory_path() / ("bh-bench-inventory-" + std::to_string(::getpid())))
            .string();
    std::unique_ptr<engine::Runtime> rt;
    std::unique_ptr<game::GameApp> app;

    ShopWithInventory() {
        std::filesystem::remove_all(dir);
        engine::Runtime::Options o;
        o.headless = true;
        o.dataDir = dir;
        o.resourceDir = BH_RESOURCE_DIR;
        o.deviceStart = 1800000000;
        rt = std::make_unique<engine::Runtime>(o);
        app = std::make_unique<game::GameApp>(*rt);
        app->start();
        rt->core().dispatchSystem("applicationStart");
        rt->advance(engine::Runtime::FRAME_MS);
        for (int row = 1; row <= 35; ++row)
            app->world.Game->tutorialViewed[static_cast<size_t>(row)] = 1;
        auto& player = *app->world.player;
        int held = 0;
        for (const auto& row : game::materialData()) {
            if (row.bonusStats.empty() || held == STACKS) continue;
            player.materialList.push_back(std::make_shared<game::Material>(row.name, 5 + held++));
        }
        engine::Harness harness(*rt);
        rt->advance(200);
        harness.tapText("Continue");
        rt->advance(400);
        harness.tapPoint(333, 165); // the shopkeeper
        rt->advance(600);
        if (rt->core().scenes().overlayName() != "InventoryOverlay")
            std::fprintf(stderr, "no inventory on show\n");
        rt->render().draw(); // textures made before timing starts
    }
    ~ShopWithInventory() {
        app.reset();
        rt.reset();
        std::filesystem::remove_all(dir);
    }
};

void inventoryFrame(benchmark::State& state) {
    static ShopWithInventory shop;
    for (auto _ : state) {
        shop.rt->advance(engine::Runtime::FRAME_MS);
        shop.rt->render().draw();
    }
    state.counters["stacks"] = STACKS;
}
BENCHMARK(inventoryFrame)
    ->Name("shop/inventory_full_page_frame")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5);

} // namespace

BENCHMARK_MAIN();
