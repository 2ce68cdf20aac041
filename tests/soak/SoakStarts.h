#pragma once
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace soak {

// Where the runs start: a new game, or a prepared save past the first-run tutorial (a play
// script's data folder). Seed n starts from entry n modulo the list.
inline const std::vector<std::string>& startNames() {
    static const std::vector<std::string> names = {
        "new",         "shop-sale",         "workers",          "training-full",
        "crafting",    "quest-parked",      "hero-equip",       "craft-recipe",
        "new",         "shop-learn-scroll", "daily-board",      "battle-taps",
        "silver-shop", "quest-map-restart", "training-collect", "battle-resume"};
    return names;
}

// The folder of a start, under the source tree's play scripts; empty for a new game.
inline std::string startFolder(const std::string& sourceDir, const std::string& name) {
    return name == "new" ? "" : sourceDir + "/tests/play/" + name + ".data";
}

inline const std::string& startFor(uint64_t seed) {
    return startNames()[seed % startNames().size()];
}

// The runs talk to no server: the address is a closed port of this machine, so every call fails
// at once, as it does offline.
inline void goOffline() {
    ::setenv("BRANNOCK_SERVER_URL", "https://127.0.0.1:9", 1);
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
}

} // namespace soak
