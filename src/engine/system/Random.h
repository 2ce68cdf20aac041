#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// The one random generator of the process (mt19937_64, whose output the standard fixes), with
// our own mapping to ranges so a seed replays the same draws with any standard library.
class Random {
public:
    // One expected draw of a script: between(low, high) returning result, or a unit() draw.
    struct ScriptedDraw {
        double low = 0;
        double high = 0;
        std::int64_t result = 0;
        bool isUnit = false;
        double unitResult = 0;

        static ScriptedDraw unit(double value) { return {0, 0, 0, true, value}; }
    };

    // A uniform whole number from low to high, both included. Each bound is first cut toward
    // zero (2.9 -> 2, -2.9 -> -2); bounds in either order mean the same range, the smaller
    // bound being the low end. Throws engine::Error for a bound that is not a finite number
    // in the 64-bit range.
    static std::int64_t between(double low, double high);
    // A double in [0, 1) with 53 random bits.
    static double unit();

    // Restarts the generator (tests and --seed). The process starts seeded from the clock.
    static void seed(std::uint64_t value);
    static std::uint64_t currentSeed();

    // Scripted mode (tests): the next draws return these results in order. A draw whose
    // (normalised) bounds differ from the script, or any draw after the script has run out,
    // throws engine::Error. The mode lasts until clearScript().
    static void script(std::vector<ScriptedDraw> draws);
    static std::size_t scriptRemaining();
    static bool isScripted();
    static void clearScript();
};

} // namespace engine
