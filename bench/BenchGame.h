#pragma once
// What the benchmarks that run the game share: a started game, and the median of timings.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneLibrary.h"
#include "engine/testing/Harness.h"
#include "game/adventure/Hero.h"
#include "game/assembly/GameApp.h"
#include "game/world/GameObject.h"

namespace benchsupport {

inline double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// A headless game past the tutorial rows in a data folder of its own, gone when the run ends.
class BenchGame {
public:
    BenchGame() {
        std::filesystem::remove_all(_dir);
        engine::Runtime::Options o;
        o.headless = true;
        o.dataDir = _dir;
        o.resourceDir = BH_RESOURCE_DIR;
        o.deviceStart = 1800000000;
        rt = std::make_unique<engine::Runtime>(o);
        app = std::make_unique<game::GameApp>(*rt);
        app->start();
        rt->core().dispatchSystem("applicationStart");
        rt->advance(engine::Runtime::FRAME_MS);
        auto& g = *app->world.Game;
        for (size_t row = 1; row < g.tutorialViewed.size(); ++row)
            g.tutorialViewed[row] = 1;
        app->world.firstQuest = false;
        harness = std::make_unique<engine::Harness>(*rt);
        rt->advance(200);
    }
    ~BenchGame() {
        harness.reset();
        app.reset();
        rt.reset();
        std::filesystem::remove_all(_dir);
    }

    // Through the welcome pages to the shop front, as a new player taps them.
    void toShopFront() {
        for (int page = 1; page <= 4 && scene() != "MainMenu"; ++page) {
            harness->tapPoint(333, 300);
            rt->advance(300);
        }
        if (scene() != "MainMenu") throw std::runtime_error("no shop front after the welcome");
    }
    // The inventory over the shop front, opened by a tap on the shopkeeper.
    void openInventory() {
        toShopFront();
        harness->tapPoint(333, 165);
        rt->advance(600);
        if (overlay() != "InventoryOverlay") throw std::runtime_error("no inventory on show");
    }

    std::string overlay() {
        auto* o = rt->core().scenes().overlay();
        return o ? o->name() : "";
    }
    std::string scene() {
        auto* s = rt->core().scenes().current();
        return s ? s->name() : "";
    }
    game::Hero& addHero(const std::string& className, int level) {
        auto& w = app->world;
        const int id = int(w.heroList.size()) + 1;
        auto hero = std::make_shared<game::Hero>(
            engine::Json{{"id", id}, {"name", className + " " + std::to_string(id)}, {"class", className}},
            &w);
        hero->level = level;
        w.heroList.push_back(hero);
        w.adopt();
        return *hero;
    }

    std::unique_ptr<engine::Runtime> rt;
    std::unique_ptr<game::GameApp> app;
    std::unique_ptr<engine::Harness> harness;

private:
    static inline int _count = 0; // a folder for each game of the run
    std::string _dir = (std::filesystem::temp_directory_path() /
                        ("bh-bench-game-" + std::to_string(::getpid()) + "-" + std::to_string(_count++)))
                           .string();
};

} // namespace benchsupport
