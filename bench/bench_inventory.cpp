// The inventory over the shop front with a full page of 14 stacks: one frame of the game's update
// (the shop front's refresh runs under the overlay) and its drawing on the headless software canvas.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchGame.h"
#include "engine/render/RenderSystem.h"
#include "game/content/MaterialData.h"
#include "game/economy/Material.h"
#include "game/economy/Player.h"
#include "game/world/GameObject.h"

namespace {

constexpr int STACKS = 14;

struct ShopWithInventory {
    benchsupport::BenchGame game;

    ShopWithInventory() {
        auto& player = *game.app->world.player;
        int held = 0;
        for (const auto& row : game::materialData()) {
            if (row.bonusStats.empty() || held == STACKS) continue;
            player.materialList.push_back(std::make_shared<game::Material>(row.name, 5 + held++));
        }
        game.openInventory();
        game.rt->render().draw(); // textures made before timing starts
    }
};

void inventoryFrame(benchmark::State& state) {
    static ShopWithInventory shop;
    for (auto _ : state) {
        shop.game.rt->advance(engine::Runtime::FRAME_MS);
        shop.game.rt->render().draw();
    }
    state.counters["stacks"] = STACKS;
}
BENCHMARK(inventoryFrame)
    ->Name("shop/inventory_full_page_frame")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5);

} // namespace

BENCHMARK_MAIN();
