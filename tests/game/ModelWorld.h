#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/system/Json.h"
#include "engine/time/Clock.h"
#include "game/adventure/Hero.h"
#include "game/base/EventBus.h"
#include "game/economy/Player.h"
#include "game/world/GameObject.h"
#include "game/world/World.h"

namespace gametest {

// The notifications the model asked for, in order.
class RecordingNotifier : public game::JobNotifier {
public:
    void setNotification(const std::string& kind, int64_t delaySeconds) override {
        asked.emplace_back(kind, delaySeconds);
    }
    std::vector<std::pair<std::string, int64_t>> asked;
};

// A world of the model alone: its game object and player, a virtual clock, a recording notifier
// and its own bus, no game running.
struct ModelWorld {
    static constexpr int64_t START = 1800000000;

    ModelWorld() {
        world.Game = std::make_shared<game::GameObject>();
        world.player = std::make_shared<game::Player>(engine::Json::object());
        world.ports.clock = &clock;
        world.ports.notifier = &notifier;
        world.ports.events = &bus;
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

    engine::VirtualClock clock{START};
    RecordingNotifier notifier;
    game::EventBus bus;
    game::World world;
};

} // namespace gametest
