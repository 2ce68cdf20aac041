/*
 * Draws whole numbers and unit doubles from one process-wide state, which the functions here share
 * and which is seeded from the clock during start-up. A draw has two sources: in scripted mode it
 * takes the next script entry and checks that the same kind of draw with the same range is being
 * made, otherwise it maps raw generator output to the range. Scripted draws leave the generator
 * untouched, so its sequence goes on where it stopped once the script is cleared. Nothing here
 * locks the state.
 */
#include "engine/system/Random.h"

#include "engine/system/Error.h"

#include <chrono>
#include <cmath>
#include <deque>
#include <random>
#include <string>
#include <utility>

namespace engine {

namespace {

struct RandomState {
    std::uint64_t seed;
    // Must stay declared after seed: members are initialised in declaration order, and the
    // constructor seeds the generator from that member.
    std::mt19937_64 generator;
    bool scripted = false;
    std::deque<Random::ScriptedDraw> script;
    std::size_t scriptedDrawn = 0;

    RandomState()
        : seed(static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count())),
          generator(seed) {}
};

RandomState& state() {
    static RandomState s;
    return s;
}

// Seeds the generator while the process starts, not at the first draw.
[[maybe_unused]] const bool SEEDED_AT_START = (state(), true);

// 2^63 is exact as a double; the 64-bit range is [-2^63, 2^63).
constexpr double INT64_LIMIT = 9223372036854775808.0;

// The cut comes before the range test, so 2.9 passes as 2, while NaN and the infinities survive
// trunc and are thrown out by isfinite. The cast below would be undefined for them.
std::int64_t wholeBound(double bound) {
    const double cut = std::trunc(bound);
    if (!std::isfinite(cut) || cut < -INT64_LIMIT || cut >= INT64_LIMIT)
        throw Error("Random::between: bound " + std::to_string(bound) + " is not a whole number in range");
    return static_cast<std::int64_t>(cut);
}

std::pair<std::int64_t, std::int64_t> range(double low, double high) {
    std::int64_t a = wholeBound(low);
    std::int64_t b = wholeBound(high);
    if (a > b) std::swap(a, b);
    return {a, b};
}

std::string describe(std::int64_t low, std::int64_t high) {
    return "between(" + std::to_string(low) + ", " + std::to_string(high) + ")";
}

// Takes the next scripted draw after checking it is the one being made.
Random::ScriptedDraw nextScripted(const std::string& drawn, bool isUnit, std::int64_t low,
                                  std::int64_t high) {
    auto& s = state();
    const std::string where = "Random script, draw " + std::to_string(s.scriptedDrawn + 1) + ": ";
    if (s.script.empty()) throw Error(where + drawn + " is beyond the script (every scripted draw was used)");
    const Random::ScriptedDraw& next = s.script.front();
    if (next.isUnit != isUnit) {
        throw Error(where + drawn + " was made, but the script expects " +
                    (next.isUnit
                         ? std::string("unit()")
                         : describe(range(next.low, next.high).first, range(next.low, next.high).second)));
    }
    if (!isUnit) {
        // Both sides are normalised before they are compared, so a script entry written as (6, 1)
        // matches a call of between(1, 6.9).
        const auto [expectedLow, expectedHigh] = range(next.low, next.high);
        if (expectedLow != low || expectedHigh != high)
            throw Error(where + drawn + " was made, but the script expects " +
                        describe(expectedLow, expectedHigh));
    }
    // Copied before pop_front, which destroys the entry that next refers to. A mismatch throws
    // earlier, so the entry then stays in the script and the draw is not counted.
    Random::ScriptedDraw taken = next;
    s.script.pop_front();
    ++s.scriptedDrawn;
    return taken;
}

// Uniform in [0, n) for n >= 1: raw outputs below 2^64 mod n are thrown away, so each remainder
// is reached by the same number of raw values.
std::uint64_t uniformBelow(std::uint64_t n) {
    // Unsigned wrap makes 0 - n equal 2^64 - n, which has the same remainder as 2^64. For n = 6
    // the threshold is 4: raw values 0 to 3 are drawn again, and the 2^64 - 4 left divide evenly
    // by 6.
    const std::uint64_t threshold = (0 - n) % n; // 2^64 mod n
    std::uint64_t raw;
    do {
        raw = state().generator();
    } while (raw < threshold);
    return raw % n;
}

} // namespace

std::int64_t Random::between(double low, double high) {
    const auto [a, b] = range(low, high);
    if (state().scripted) return nextScripted(describe(a, b), false, a, b).result;
    // Doubles cannot reach 2^63 - 1, so the span is below 2^64 - 1 and span + 1 cannot wrap.
    const std::uint64_t span = static_cast<std::uint64_t>(b) - static_cast<std::uint64_t>(a);
    const std::uint64_t offset = uniformBelow(span + 1);
    // Added as unsigned so that a negative low end wraps back correctly: for between(-3, 3) the
    // span is 6, and an offset of 5 gives 2.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + offset);
}

double Random::unit() {
    if (state().scripted) return nextScripted("unit()", true, 0, 0).unitResult;
    // The shift keeps the top 53 bits, as many as a double holds exactly, so the largest result is
    // 1 - 2^-53 and rounding can't produce 1.0.
    return static_cast<double>(state().generator() >> 11) * 0x1.0p-53;
}

void Random::seed(std::uint64_t value) {
    state().seed = value;
    state().generator.seed(value);
}

std::uint64_t Random::currentSeed() {
    return state().seed;
}

void Random::script(std::vector<ScriptedDraw> draws) {
    for (std::size_t i = 0; i < draws.size(); ++i) {
        const ScriptedDraw& d = draws[i];
        const std::string where = "Random script, entry " + std::to_string(i + 1) + ": ";
        if (d.isUnit) {
            // Written as a negated test so that NaN, which fails both comparisons, is refused too.
            if (!(d.unitResult >= 0.0 && d.unitResult < 1.0))
                throw Error(where + "unit() result " + std::to_string(d.unitResult) + " is outside [0, 1)");
            continue;
        }
        const auto [a, b] = range(d.low, d.high);
        if (d.result < a || d.result > b)
            throw Error(where + "result " + std::to_string(d.result) + " is outside " + describe(a, b));
    }
    // Reached only when each entry has passed, so a refused script leaves the previous one in
    // force. An empty list still turns scripted mode on, and the first draw then throws.
    auto& s = state();
    s.script.assign(draws.begin(), draws.end());
    s.scripted = true;
    s.scriptedDrawn = 0;
}

std::size_t Random::scriptRemaining() {
    return state().script.size();
}

bool Random::isScripted() {
    return state().scripted;
}

void Random::clearScript() {
    auto& s = state();
    s.script.clear();
    s.scripted = false;
    s.scriptedDrawn = 0;
}

} // namespace engine
