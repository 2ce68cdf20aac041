/*
 * Starts a game for the worker screen tests and gives them helpers to fill rosters, open screens,
 * send input and count sounds. The roster helpers write straight into the world, so tests usually
 * call them before opening the screen that shows the result. The input helpers move the simulated
 * time on after each action, which lets transitions finish before the next check.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/display/Core.h"
#include "engine/system/Json.h"
#include "game/GameFixture.h"
#include "game/adventure/Hero.h"
#include "game/economy/Player.h"
#include "game/economy/Work.h"
#include "game/economy/Worker.h"
#include "game/navigation/OpenScreen.h"
#include "game/navigation/Shell.h"
#include "game/world/GameObject.h"

namespace gametest {

// A running game past the tutorial rows it does not test, with the rosters a worker screen needs.
class WorkerFixture : public GameFixture {
protected:
    void SetUp() override {
        startGame();
        rt->advance(300); // the first screen's transition
        seenUpTo(35);
    }

    game::World& w() { return app->world; }
    game::Shell& shell() { return game::Shell::current(); }
    game::Player& purse() { return *app->world.player; }

    // Rewrites each row from 1 to TUTORIAL_ROWS, later ones included, so seenUpTo(20) after the 35
    // of SetUp makes row 21 pending again.
    void seenUpTo(int row) {
        for (int i = 1; i <= game::GameObject::TUTORIAL_ROWS; ++i)
            w().Game->tutorialViewed[size_t(i)] = i <= row ? 1 : 0;
    }
    void heroAt(int level) {
        auto hero = std::make_shared<game::Hero>(
            engine::Json{{"id", int(w().heroList.size()) + 1}, {"name", "Ada"}, {"class", "Marauder"}}, &w());
        hero->level = level;
        w().heroList.push_back(hero);
    }
    // The worker is built without the world, unlike the hero above, so adopt() follows once it is
    // in the list.
    game::WorkerPtr hire(const std::string& name = "Sawyer") {
        auto worker = std::make_shared<game::Worker>(
            engine::Json{{"id", int(w().workerList.size()) + 1}, {"name", name}});
        w().workerList.push_back(worker);
        w().adopt();
        return worker;
    }
    // A finished job of that row whose rewards and experience the test sets.
    void finishedJob(game::Worker& worker, const std::string& job, const std::string& region, int exp) {
        ASSERT_TRUE(worker.startWork(job, region));
        worker.work->exp = exp;
        // One second in the past, because a job that ends in the current second does not count as
        // done yet.
        worker.work->workCompleteTime = now() - 1;
    }

    // Fails when another screen ends up on top, so it does not suit a screen that opens an overlay
    // by itself.
    void open(const std::string& name, game::ScreenKind kind = game::ScreenKind::Scene, std::any args = {}) {
        ASSERT_TRUE(game::openScreen(name, {.kind = kind}, std::move(args))) << name;
        rt->advance(400);
        ASSERT_EQ(harness->sceneName(), name);
    }
    bool sees(const std::string& text) { return harness->isTextVisible(text); }
    void tap(const std::string& text) {
        // tapText returns an empty string on success, and any other result fails the test here.
        ASSERT_EQ(harness->tapText(text), "") << text;
        rt->advance(400);
    }
    // A release on the overlay's shade, in a corner away from every panel.
    void tapShade() {
        harness->tapPoint(5, 370);
        rt->advance(400);
    }
    void backKey() {
        harness->back();
        rt->advance(400);
    }
    // The sounds played from now on, recorded with the game's sounds loaded.
    engine::RecordingBackend& recordSounds() {
        auto recording = std::make_unique<engine::RecordingBackend>();
        // Taken before the move, since the audio owns the backend afterwards; the returned
        // reference is good for as long as it keeps it.
        auto* lines = recording.get();
        rt->audio().open(std::move(recording));
        app->loadSounds();
        // Drops what loading the sounds recorded, so counts start at zero.
        lines->clearLines();
        return *lines;
    }
    // Counts lines by prefix: a bare file name matches on any channel, while adding "channel=3"
    // narrows it.
    static int plays(const engine::RecordingBackend& sound, const std::string& what) {
        int n = 0;
        for (const auto& line : sound.lines())
            n += line.rfind("play " + what, 0) == 0;
        return n;
    }

    // Looks at the overlay if there is one, else at the scene, and gives null when that is not a
    // T.
    template <class T> T* screen() {
        auto& scenes = rt->core().scenes();
        return dynamic_cast<T*>(scenes.overlay() ? scenes.overlay() : scenes.current());
    }
    // Ignores overlays, so it reaches the scene that lies under an open one.
    template <class T> T* full() { return dynamic_cast<T*>(rt->core().scenes().current()); }
};

} // namespace gametest
