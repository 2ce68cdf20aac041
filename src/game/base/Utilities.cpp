/*
 * Provides weighted draws, text formatting, rounding and plane geometry. The random number is
 * drawn in weightedRandom alone; weightedRandom2 and the header's templates go through it and so
 * share its odds. modifyNumberOverflow rounds whole amounts in integers and leaves the others to
 * mathRound. No function here keeps state of its own between calls.
 */
#include "game/base/Utilities.h"

#include <cmath>
#include <cstdio>

#include "engine/system/Console.h"
#include "engine/system/Random.h"

namespace game {

namespace {

// A weight that is no number (0/0 in an AI score) must not poison the total.
double usableWeight(double weight) {
    return std::isnan(weight) ? 0.0 : weight;
}

// The 64-bit range as doubles: [-2^63, 2^63).
constexpr double INT64_LOW = -9223372036854775808.0;
// 2^63 is one past the greatest std::int64_t, which is why isWholeInt64 excludes this bound but
// includes the lower one.
constexpr double INT64_HIGH = 9223372036854775808.0;

// Guards the casts to std::int64_t, since converting a double outside the range is undefined
// behaviour.
bool isWholeInt64(double x) {
    return std::isfinite(x) && x == std::floor(x) && x >= INT64_LOW && x < INT64_HIGH;
}

// Floor division, so half-up rounding of negative amounts goes toward the larger number too.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    // C++ division cuts toward zero, so an inexact negative quotient is one too high: -1201 / 100
    // gives -12, corrected to -13.
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

std::string plainNumber(double number) {
    // Whole values bypass %.14g, which would switch to exponent form from 1e14 on.
    if (isWholeInt64(number)) return std::to_string(static_cast<std::int64_t>(number));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.14g", number);
    return buffer;
}

// Tenths of a thousand as "12.4k" / "20k" / "-0.5k".
std::string thousandsText(std::int64_t tenths) {
    const bool negative = tenths < 0;
    // Magnitude as unsigned so the most negative value cannot overflow.
    const std::uint64_t magnitude =
        negative ? static_cast<std::uint64_t>(-(tenths + 1)) + 1 : static_cast<std::uint64_t>(tenths);
    std::string text = negative ? "-" : "";
    text += std::to_string(magnitude / 10);
    if (magnitude % 10 != 0) text += "." + std::to_string(magnitude % 10);
    return text + "k";
}

std::string valueText(const engine::Json& value) {
    if (value.is_string()) return value.get<std::string>();
    return engine::dumpJson(value);
}

} // namespace

double weightedTotal(const std::vector<double>& weights) {
    double total = 0;
    for (double weight : weights)
        total += weight;
    return total;
}

std::optional<std::size_t> weightedRandom(const std::vector<double>& weights) {
    if (weights.empty()) return std::nullopt;
    double total = 0;
    for (double weight : weights)
        total += usableWeight(weight);
    // With {70, 30}, a draw of 80 leaves 10 after the first entry and -20 after the second, so
    // position 1 wins. A draw of 70 leaves exactly 0 and still picks position 0.
    double rest = static_cast<double>(engine::Random::between(0, total));
    for (std::size_t i = 0; i < weights.size(); ++i) {
        rest -= usableWeight(weights[i]);
        if (rest <= 0) return i;
    }
    // Reached only through rounding of fractional weights or a negative weight: the draw still
    // has to name an entry, and the last one is where the walk ended.
    return weights.size() - 1;
}

AIDecision weightedRandom2(const std::vector<double>& values,
                           const std::vector<std::optional<int>>& targetIds) {
    AIDecision decision;
    const auto position = weightedRandom(values);
    if (!position) return decision;
    decision.abilityValue = values[*position];
    if (*position < targetIds.size()) decision.targetID = targetIds[*position];
    decision.abilityID = *position;
    return decision;
}

void printTable(const engine::Json& table, const std::string& name) {
    if (!name.empty()) engine::Console::print(name + " PRINT:");
    if (!table.is_structured()) {
        engine::Console::print(valueText(table));
        return;
    }
    // Lists are numbered from 1, as the game counts.
    auto keyOf = [](const engine::Json& container, std::size_t index, const std::string& key) {
        return container.is_array() ? std::to_string(index + 1) : key;
    };
    std::size_t index = 0;
    for (auto it = table.begin(); it != table.end(); ++it, ++index) {
        // The iterator is asked for its key only in an object, as list entries have none.
        const std::string key = keyOf(table, index, table.is_object() ? it.key() : "");
        if (!it->is_structured()) {
            engine::Console::print(key + "\t" + valueText(*it));
            continue;
        }
        engine::Console::print(key);
        std::size_t innerIndex = 0;
        for (auto inner = it->begin(); inner != it->end(); ++inner, ++innerIndex) {
            const std::string innerKey = keyOf(*it, innerIndex, it->is_object() ? inner.key() : "");
            // Anything nested deeper is not walked; valueText renders it in one piece.
            engine::Console::print("\t" + innerKey + "\t" + valueText(*inner));
        }
    }
}

std::string convertToMinutes(std::int64_t seconds) {
    // The remainder takes the sign of the dividend, so without this -5 would show as "0:-5".
    if (seconds < 0) seconds = 0;
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%lld:%02lld", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
    return buffer;
}

std::string convertToHoursMinutes(std::int64_t seconds) {
    if (seconds < 0) seconds = 0;
    const std::int64_t minutes = seconds / 60;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", static_cast<long long>(minutes / 60),
                  static_cast<long long>(minutes % 60), static_cast<long long>(seconds % 60));
    return buffer;
}

std::string modifyNumberOverflow(double number, double threshold, bool noDecimal) {
    // Written as a negation so that NaN, for which every comparison is false, leaves here as plain
    // text.
    if (!(number > threshold)) return plainNumber(number);
    const std::int64_t unit = noDecimal ? 1000 : 100;
    // Whole amounts (all the game shows) are rounded in integers: 12350 is exactly 12.35k and must
    // give 12.4k, which 12.35 as a double would not promise. The margin keeps number + 500 in range.
    if (isWholeInt64(number) && std::fabs(number) < 9.0e18) {
        const std::int64_t n = static_cast<std::int64_t>(number);
        // 12350 with unit 100 gives (12350 + 50) / 100 = 124, shown as "12.4k". With noDecimal it
        // gives 12850 / 1000 = 12, multiplied by 10 because thousandsText expects tenths.
        const std::int64_t rounded = floorDiv(n + unit / 2, unit);
        return noDecimal ? thousandsText(rounded * 10) : thousandsText(rounded);
    }
    const double rounded = mathRound(number / static_cast<double>(unit));
    // The limit leaves room for the multiplication by 10: 9.0e18 still lies below 2^63, about
    // 9.22e18.
    if (std::fabs(rounded) < 9.0e17) {
        const auto whole = static_cast<std::int64_t>(rounded);
        return noDecimal ? thousandsText(whole * 10) : thousandsText(whole);
    }
    return plainNumber(noDecimal ? rounded : rounded / 10) + "k";
}

std::string makeStatUppercase(std::string_view text) {
    std::string result(text);
    // Compares ASCII ranges directly, so the locale has no say and a multi-byte first character
    // stays as it is.
    if (!result.empty() && result[0] >= 'a' && result[0] <= 'z')
        result[0] = static_cast<char>(result[0] - 'a' + 'A');
    return result;
}

bool letterCheck(std::string_view text) {
    for (char c : text) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter) return false;
    }
    return true;
}

double mathRound(double x) {
    // floor(x + 0.5) would turn 0.49999999999999994 into 1; comparing the fraction is exact.
    const double down = std::floor(x);
    // For -5.5 the floor is -6 and the fraction 0.5, so the result is -5.
    return (x - down >= 0.5) ? down + 1 : down;
}

double mathRound(double x, int decimals) {
    const double scale = std::pow(10.0, decimals);
    // The scaled product is a double too: 1.005 * 100 falls just below 100.5, so two decimals give
    // 1 and not 1.01.
    return mathRound(x * scale) / scale;
}

bool pointInPolygon(const std::vector<Point2D>& polygon, const Point2D& point) {
    bool inside = false;
    const std::size_t count = polygon.size();
    // j trails i by one and starts at the last vertex, which closes the outline. For an empty
    // polygon count - 1 wraps around, but the body never runs.
    for (std::size_t i = 0, j = count - 1; i < count; j = i++) {
        const Point2D& pi = polygon[i];
        const Point2D& pj = polygon[j];
        // One end must lie strictly below the point's y and the other at or above it. A vertex
        // shared by two edges is thus not counted twice where the outline passes through it, and a
        // horizontal edge never qualifies, so the division below cannot be by zero.
        const bool straddles = (pi.y < point.y && pj.y >= point.y) || (pj.y < point.y && pi.y >= point.y);
        if (!straddles || !(pi.x <= point.x || pj.x <= point.x)) continue;
        if (pi.x + (point.y - pi.y) / (pj.y - pi.y) * (pj.x - pi.x) < point.x) inside = !inside;
    }
    return inside;
}

std::optional<Point2D> doLinesIntersect(const Point2D& a, const Point2D& b, const Point2D& c,
                                        const Point2D& d) {
    const double den = (d.y - c.y) * (b.x - a.x) - (d.x - c.x) * (b.y - a.y);
    // The cross product of the two directions; it is also 0 when a segment has no length.
    if (den == 0) return std::nullopt;
    // ua and ub are the fractions of the way along a-b and c-d, and both must lie in 0 to 1. For
    // (0,0)-(2,2) and (0,2)-(2,0), den is -8 and both come to 0.5, which gives (1,1).
    const double ua = ((d.x - c.x) * (a.y - c.y) - (d.y - c.y) * (a.x - c.x)) / den;
    const double ub = ((b.x - a.x) * (a.y - c.y) - (b.y - a.y) * (a.x - c.x)) / den;
    if (ua < 0 || ua > 1 || ub < 0 || ub > 1) return std::nullopt;
    return Point2D{a.x + ua * (b.x - a.x), a.y + ua * (b.y - a.y)};
}

} // namespace game
