#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/Harness.h"
#include "game/assembly/GameApp.h"
#include "soak/ItemLedger.h"

namespace soak {

// One run of the random player.
struct SoakOptions {
    uint64_t seed = 1;
    int64_t actions = 1000;
    // A folder whose files are copied into the data folder first (a prepared save); empty for a
    // new game.
    std::string startFrom;
    // The run's own data folder; emptied first.
    std::string dataDir;
    std::string resourceDir;
    // Restarts are rare: each stops the game and starts it again from its files.
    double restartChance = 0.002;
    // Told each action and the screen after it, when set (to replay a failure by eye).
    std::function<void(int64_t action, const std::string& did, const std::string& screen)> trace;
};

// Something the invariants caught, with the actions that led to it (the last one caused it).
struct SoakFailure {
    uint64_t seed = 0;
    int64_t action = 0;
    std::string screen;
    std::string what;
    std::vector<std::string> trail;
    // The game's last console lines.
    std::vector<std::string> console;
};

struct SoakReport {
    int64_t actions = 0;
    // How often each scene or overlay was the one shown after an action.
    std::map<std::string, int64_t> screens;
    std::vector<SoakFailure> failures;
    // Actions that threw out of the game, or reached the crash screen.
    std::vector<SoakFailure> crashes;
    int64_t savesChecked = 0;
    int64_t restarts = 0;
    // Items the game announced as made, sold, destroyed or used.
    int64_t itemEvents = 0;
    void add(const SoakReport& other);
};

// A seeded player that looks at what takes a touch on the current screen and chooses among taps on
// it, taps anywhere, swipes, the back key, long presses, waits and clock skips of seconds to hours,
// checking the game after every action.
class RandomPlayer {
public:
    explicit RandomPlayer(SoakOptions options);
    ~RandomPlayer();
    RandomPlayer(const RandomPlayer&) = delete;
    RandomPlayer& operator=(const RandomPlayer&) = delete;

    SoakReport run();

    // Something on screen that takes a touch at the middle of its bounds.
    struct Target {
        engine::DisplayObjectPtr obj;
        engine::Bounds bounds;
        std::string label;
    };
    std::vector<Target> targets() const;

private:
    void startGame();
    void stopGame();
    std::string act();
    std::string tapTarget(const Target& target);
    std::string swipe();
    std::string longPress();
    std::string skip();
    std::string restart();
    // The invariants after an action; each broken one is a line.
    std::vector<std::string> check();
    std::string checkSave();
    // The save file rebuilt on a world of its own; null, with why (empty when there is no file).
    std::unique_ptr<game::World> loadSave(std::string& why);
    void fail(std::vector<SoakFailure>& into, const std::string& what);
    double uniform(double low, double high);
    bool chance(double p) { return uniform(0, 1) < p; }

    SoakOptions _o;
    std::mt19937_64 _rng;
    std::unique_ptr<engine::Runtime> _rt;
    std::unique_ptr<game::GameApp> _app;
    std::unique_ptr<engine::Harness> _harness;
    std::unique_ptr<ItemLedger> _ledger;
    ItemCounts _held;
    std::string _lastSave;
    int64_t _deviceClock = 0;
    std::vector<std::string> _trail;
    std::vector<std::string> _console;
    SoakReport _report;
    int64_t _action = 0;
    std::string _lastScreen;
    std::set<std::string> _broken;
    int _sameScreen = 0;
};

} // namespace soak
