#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Group.h"
#include "engine/net/Notifications.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneLibrary.h"
#include "engine/system/Random.h"
#include "engine/testing/Harness.h"
#include "game/Readers.h"
#include "game/assembly/GameApp.h"
#include "game/base/Layout.h"
#include "game/navigation/GameScene.h"

namespace gametest {

// A stand-in screen that hands each of its events to the test, for tests of what opens what and
// what a screen sees of the scene manager.
class RecordingScreen : public game::GameScene {
public:
    using Note = std::function<void(const RecordingScreen& screen, const std::string& event,
                                    const engine::SceneEvent& e)>;

    RecordingScreen(std::string label, Note note) : label(std::move(label)), _note(std::move(note)) {}
    void create(const engine::SceneEvent& e) override { _note(*this, "create", e); }
    void show(const engine::SceneEvent& e) override { _note(*this, "show", e); }
    void hide(const engine::SceneEvent& e) override { _note(*this, "hide", e); }
    void destroy(const engine::SceneEvent& e) override { _note(*this, "destroy", e); }

    const std::string label; // the name it was registered under
private:
    RecordingScreen::Note _note;
};

// Registers a recording screen under each name, replacing what the game registered there.
inline void registerRecordingScreens(engine::SceneLibrary& scenes, const std::vector<std::string>& names,
                                     const RecordingScreen::Note& note) {
    for (const auto& name : names)
        scenes.registerScene(name, [name, note] { return std::make_unique<RecordingScreen>(name, note); });
}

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

    // The whole start-up, then the application-start event and a first frame; beforeStart runs on the
    // made game before its start-up.
    void startGame(const std::function<void()>& beforeStart = {}) {
        makeGame();
        if (beforeStart) beforeStart();
        app->start();
        rt->core().dispatchSystem("applicationStart");
        rt->advance(engine::Runtime::FRAME_MS);
    }

    // Turns the four pages of the open-beta welcome; "" when each tap landed.
    std::string passWelcome() {
        for (int page = 1; page <= 4; ++page) {
            const std::string why = harness->tapPoint(game::W_ / 2, 300);
            if (!why.empty()) return why;
        }
        return "";
    }

    // Taps the text, then the same text again a frame later, `times` in all, as an impatient finger
    // does; "" when each tap landed.
    std::string tapTextTimes(const std::string& text, int times) {
        for (int i = 0; i < times; ++i)
            if (const std::string why = harness->tapText(text); !why.empty()) return why;
        return "";
    }

    // The device clock in seconds.
    int64_t now() { return rt->core().deviceSeconds(); }
    // The notifications the back end holds.
    std::vector<engine::ScheduledNotification> pending() {
        auto* backend = app->notificationsService.backend();
        return backend ? backend->pending() : std::vector<engine::ScheduledNotification>{};
    }

    // A press at the middle of a target, drifted sideways before it is let go there.
    void pressDriftRelease(const engine::DisplayObject& target, float drift) {
        const auto bounds = target.contentBounds();
        const float x = (bounds.xMin + bounds.xMax) / 2, y = (bounds.yMin + bounds.yMax) / 2;
        harness->press(x, y);
        if (drift != 0) harness->move(x + drift, y);
        harness->release(x + drift, y);
    }

    // Ends the game, keeping its data folder.
    void stopGame() {
        harness.reset();
        app.reset();
        rt.reset();
    }

    // A test that stops with its draws still scripted leaves none to the next.
    void TearDown() override {
        engine::Random::clearScript();
        stopGame();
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
        GameFixture::TearDown();
    }
    // Runs work with the script put aside (it may draw for itself), then scripts nothing again.
    template <class Work> void unscripted(Work&& work) {
        engine::Random::clearScript();
        work();
        engine::Random::script({});
    }
};

} // namespace gametest
