#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Group.h"
#include "engine/net/Notifications.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/Random.h"
#include "engine/testing/Harness.h"
#include "game/frame/GameApp.h"
#include "game/Readers.h"

namespace gametest {

// A headless game in its own data folder, on the virtual clock.
class GameFixture : public testing::Test {
protected:
    static constexpr int64_t START = 1800000000;

    engine::Runtime::Options options() {
        engine::Runtime::Options o;
        o.headless = true;
        o.dataDir = (std::filesystem::temp_directory_path() / ("bh-game-test-" + std::to_string(::getpid())))
                        .string();
        o.resourceDir = BH_RESOURCE_DIR;
        o.deviceStart = START;
        return o;
    }

    // Makes the runtime and the game without running the start-up.
    void makeGame() {
        std::filesystem::remove_all(options().dataDir);
        rt = std::make_unique<engine::Runtime>(options());
        app = std::make_unique<game::GameApp>(*rt);
        harness = std::make_unique<engine::Harness>(*rt);
    }

    // The whole start-up, then the application-start event and a first frame.
    void startGame() {
        makeGame();
        app->start();
        rt->core().dispatchSystem("applicationStart");
        rt->advance(engine::Runtime::FRAME_MS);
    }

    // The device clock in seconds.
    int64_t now() { return rt->core().deviceSeconds(); }
    // The notifications the back end holds.
    std::vector<engine::ScheduledNotification> pending() {
        auto* backend = app->notificationsService.backend();
        return backend ? backend->pending() : std::vector<engine::ScheduledNotification>{};
    }

    void TearDown() override {
        harness.reset();
        app.reset();
        rt.reset();
        std::filesystem::remove_all(options().dataDir);
    }

    std::unique_ptr<engine::Runtime> rt;
    std::unique_ptr<game::GameApp> app;
    std::unique_ptr<engine::Harness> harness;
};

// A running game whose every random draw is scripted; a scripted draw left unmade fails the test.
class ScriptedGameFixture : public GameFixture {
protected:
    void SetUp() override {
        startGame();
        engine::Random::script({});
    }
    void TearDown() override {
        EXPECT_EQ(engine::Random::scriptRemaining(), 0u) << "a scripted draw was not made";
        engine::Random::clearScript();
        GameFixture::TearDown();
    }
};

} // namespace gametest
