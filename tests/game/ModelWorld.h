#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/system/Json.h"
#include "engine/system/Random.h"
#include "engine/time/Clock.h"
#include "game/adventure/Hero.h"
#include "game/base/EventBus.h"
#include "game/base/GlobalLoggers.h"
#include "game/content/CustomerData.h"
#include "game/economy/Crafter.h"
#include "game/economy/Customer.h"
#include "game/economy/Player.h"
#include "game/economy/Recipe.h"
#include "game/world/GameObject.h"
#include "game/world/World.h"

namespace gametest {

// The notifications asked for: kind and delay in seconds, in order.
using Asked = std::vector<std::pair<std::string, int64_t>>;

// The notifications the model asked for, in order.
class RecordingNotifier : public game::JobNotifier {
public:
    void setNotification(const std::string& kind, int64_t delaySeconds) override {
        asked.emplace_back(kind, delaySeconds);
    }
    Asked asked;
};

// A free Longsword craft as the craft screen hands it over.
inline game::CraftSpec longswordCraft(int level, int64_t cost = 390, double time = 1200) {
    game::Recipe recipe("Longsword", level);
    game::CraftSpec request;
    request.name = "Longsword";
    request.subType = "Longsword";
    request.itemType = "Weapon";
    request.level = level;
    request.cost = cost;
    request.time = time;
    request.rarity = 2;
    request.isNew = true;
    request.bonusStats = recipe.bonusStats;
    request.genericRecipe = recipe.getGenericRecipe();
    return request;
}

// A world of the model alone: its game object and player, a virtual clock, a recording notifier,
// a count of the saves asked for at once, its own bus and its own empty loggers, no game running.
struct ModelWorld {
    static constexpr int64_t START = 1800000000;

    ModelWorld() {
        loggers.setClock(&clock);
        world.Game = std::make_shared<game::GameObject>();
        world.player = std::make_shared<game::Player>(engine::Json::object());
        world.ports.clock = &clock;
        world.ports.notifier = &notifier;
        world.ports.events = &bus;
        world.ports.saveNow = [this] { ++saves; };
        world.adopt();
    }
    ModelWorld(const ModelWorld&) = delete;
    ModelWorld& operator=(const ModelWorld&) = delete;

    int64_t now() const { return clock.deviceSeconds(); }
    void advance(double ms) { clock.advanceMillis(ms); }
    game::GameObject& game() { return *world.Game; }
    game::Player& player() { return *world.player; }
    // A hero of this world, at the end of its roster.
    std::shared_ptr<game::Hero> addHero(const engine::Json& params = engine::Json::object()) {
        auto hero = std::make_shared<game::Hero>(params, &world);
        world.heroList.push_back(hero);
        return hero;
    }
    // The customers a new game starts with: one for each row of the table, ids counted from 1.
    void addCustomers() {
        int id = 1;
        for (const auto& row : game::customerData()) {
            auto customer = std::make_shared<game::Customer>(engine::Json{{"name", row.name}, {"id", id++}});
            customer->setWorld(&world);
            world.customerList.push_back(customer);
        }
    }
    game::Customer& customer(int id) { return *world.customerList.at(static_cast<size_t>(id - 1)); }

    engine::VirtualClock clock{START};
    // While the world lives, globalLoggers() is this set, so no earlier test fills it.
    game::GlobalLoggers loggers;
    RecordingNotifier notifier;
    int saves = 0;
    game::EventBus bus;
    game::World world;
};

// A model world whose every random draw is scripted: an unscripted draw throws, and a scripted
// draw left unmade fails the test.
class ScriptedModelTest : public testing::Test {
protected:
    void SetUp() override { engine::Random::script({}); }
    void TearDown() override {
        EXPECT_EQ(engine::Random::scriptRemaining(), 0u) << "a scripted draw was not made";
        engine::Random::clearScript();
    }
    // Runs work with the script put aside (it may draw for itself), then scripts nothing again.
    template <class Work> void unscripted(Work&& work) {
        engine::Random::clearScript();
        work();
        engine::Random::script({});
    }
    int64_t now() const { return model.now(); }
    void advanceSeconds(double seconds) { model.advance(seconds * 1000); }

    ModelWorld model;
};

} // namespace gametest
