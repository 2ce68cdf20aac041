// The long soak: episodes of the random player, one seed each, and what they found.
//   brannock-soak --seed FIRST --episodes N --actions PER_EPISODE [--data-dir DIR] [--trace]
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "soak/RandomPlayer.h"
#include "soak/SoakStarts.h"

namespace {
// Writes one finding as a headline followed by indented lines, the actions that led up to it and
// then the game's console output. The start's name is worked out again from the seed, since
// SoakFailure carries only the seed.
void print(const char* kind, const soak::SoakFailure& f) {
    std::cout << kind << " seed " << f.seed << " (" << soak::startFor(f.seed) << ") action " << f.action
              << " on " << (f.screen.empty() ? "no scene" : f.screen) << ": " << f.what << "\n";
    for (const auto& step : f.trail)
        std::cout << "    after: " << step << "\n";
    for (const auto& line : f.console)
        std::cout << "    console: " << line << "\n";
}

// Accepts text only if strtoll reads it to its end and the value isn't negative, so "12x" and "-1"
// are refused. A refused value still overwrites out; main then leaves with the usage text, so it
// is never used.
bool number(const char* text, long long& out) {
    char* end = nullptr;
    out = std::strtoll(text, &end, 10);
    return end && *end == '\0' && out >= 0;
}
} // namespace

int main(int argc, char** argv) {
    long long first = 1, episodes = 1, actions = 1000;
    bool trace = false;
    // The process id keeps soaks running side by side out of each other's folder, which matters
    // because a run empties its data folder first.
    std::string dataDir =
        (std::filesystem::temp_directory_path() / ("bh-soak-" + std::to_string(::getpid()))).string();
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        // The value is skipped only once it has parsed. A missing or bad one fails this condition,
        // drops through the other branches to the usage message and ends with status 2 before any
        // episode starts.
        if (a == "--seed" && hasValue && number(argv[i + 1], first)) {
            ++i;
        } else if (a == "--episodes" && hasValue && number(argv[i + 1], episodes)) {
            ++i;
        } else if (a == "--actions" && hasValue && number(argv[i + 1], actions)) {
            ++i;
        } else if (a == "--trace") {
            trace = true;
        } else if (a == "--data-dir" && hasValue) {
            dataDir = argv[++i];
        } else {
            std::cerr << "usage: brannock-soak [--seed FIRST] [--episodes N] [--actions PER_EPISODE] "
                         "[--data-dir DIR] [--trace]\n";
            return 2;
        }
    }
    // Has to come before the first player, as the settings are environment variables of this
    // process and hold for all its episodes.
    soak::goOffline();
    soak::SoakReport total;
    for (long long e = 0; e < episodes; ++e) {
        soak::SoakOptions o;
        // The seed also picks the start: --seed 17 --episodes 2 plays seeds 17 and 18, which
        // modulo the 16 names are entries 1 (shop-sale) and 2 (workers).
        o.seed = uint64_t(first + e);
        o.actions = actions;
        o.startFrom = soak::startFolder(BH_SOURCE_DIR, soak::startFor(o.seed));
        o.dataDir = dataDir;
        o.resourceDir = BH_RESOURCE_DIR;
        if (trace)
            o.trace = [](int64_t n, const std::string& did, const std::string& screen) {
                std::cout << n << " " << did << " -> " << screen << "\n";
            };
        // Each episode says so first: a process that dies names the seed it died on.
        std::cout << "episode seed " << o.seed << " (" << soak::startFor(o.seed) << ")" << std::endl;
        // The player is a temporary, destroyed at the end of this statement, so the next episode
        // can reuse the same data folder.
        total.add(soak::RandomPlayer(o).run());
    }
    // This also deletes a folder named with --data-dir, with everything in it. The findings
    // printed below are held in memory.
    std::filesystem::remove_all(dataDir);
    for (const auto& f : total.failures)
        print("failure", f);
    for (const auto& f : total.crashes)
        print("crash", f);
    for (const auto& [name, n] : total.screens)
        std::cout << "screen " << name << " " << n << "\n";
    std::cout << "actions " << total.actions << "\n"
              << "failures " << total.failures.size() << "\n"
              << "crashes " << total.crashes.size() << "\n"
              << "saves-checked " << total.savesChecked << "\n"
              << "restarts " << total.restarts << "\n"
              << "item-events " << total.itemEvents << "\n";
    return total.failures.empty() && total.crashes.empty() ? 0 : 1;
}
