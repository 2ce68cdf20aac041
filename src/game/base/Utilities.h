#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/system/Json.h"

namespace game {

// What the battle AI takes from a weighted draw over one list of values.
// Every field is empty when the list was empty; targetID is also empty for an entry without target.
struct AIDecision {
    std::optional<double> abilityValue;
    std::optional<int> targetID;
    std::optional<std::size_t> abilityID; // 0-based position in the list drawn from
};

struct Point2D {
    double x = 0;
    double y = 0;
    bool operator==(const Point2D&) const = default;
};

// ---- Weighted draws ----------------------------------------------------------------------------
// One whole number is drawn from 0 to the total weight, both included (a total with a fraction is
// cut down), then the weights are subtracted in entry order and the first entry at which the rest
// reaches 0 or less wins. So the first entry also wins the draw of 0: {70, 30} gives it 71 of the
// 101 outcomes. That bias is how the game's odds were tuned; keep it.

// Sum of the weights.
double weightedTotal(const std::vector<double>& weights);

// The 0-based position of the drawn entry; empty for an empty list. Exactly one random draw is
// made for a non-empty list. A weight that is not a number counts as 0.
std::optional<std::size_t> weightedRandom(const std::vector<double>& weights);

template <class Weight>
requires std::is_arithmetic_v<Weight> std::optional<std::size_t>
weightedRandom(const std::vector<Weight>& weights) {
    return weightedRandom(std::vector<double>(weights.begin(), weights.end()));
}

// Keyed form: entries in their listed order (never an unordered container, whose order would
// change the odds of a scripted draw); returns the drawn key.
template <class Key, class Weight>
requires std::is_arithmetic_v<Weight> std::optional<Key>
weightedRandom(const std::vector<std::pair<Key, Weight>>& entries) {
    std::vector<double> weights;
    weights.reserve(entries.size());
    for (const auto& entry : entries)
        weights.push_back(static_cast<double>(entry.second));
    const auto position = weightedRandom(weights);
    if (!position) return std::nullopt;
    return entries[*position].first;
}

template <class Key, class Weight>
requires std::is_arithmetic_v<Weight>
double weightedTotal(const std::vector<std::pair<Key, Weight>>& entries) {
    double total = 0;
    for (const auto& entry : entries)
        total += static_cast<double>(entry.second);
    return total;
}

// The same draw over the AI's values; targetIds runs parallel to values (a missing id, or a
// shorter list, means no target for that entry).
AIDecision weightedRandom2(const std::vector<double>& values,
                           const std::vector<std::optional<int>>& targetIds);

// ---- Tables ----------------------------------------------------------------------------------
// A copy one level deep: a new container with the same entries. Entries that are handles
// (shared_ptr and the like) still point at the same objects, so a nested table held by handle is
// shared, as the game expects; entries held by value are copied with the container, because C++
// containers own their values.
template <class Table> [[nodiscard]] Table copyTable(const Table& table) {
    return table;
}

// Prints "name PRINT:" (when a name is given), then each key and value, and one level further
// for values that are lists or records. Diagnostics only.
void printTable(const engine::Json& table, const std::string& name = "");

// ---- Texts -----------------------------------------------------------------------------------
// "minutes:ss", minutes not capped at 59: 3725 gives "62:05". A negative duration shows "0:00".
std::string convertToMinutes(std::int64_t seconds);
// "hh:mm:ss", hours not capped: 360000 gives "100:00:00". A negative duration shows "00:00:00".
std::string convertToHoursMinutes(std::int64_t seconds);
// Above the threshold (strictly): thousands with "k", one decimal rounded half up and no trailing
// zero ("12.4k", "20k"), or whole thousands with noDecimal ("12k"). Otherwise the plain number.
std::string modifyNumberOverflow(double number, double threshold, bool noDecimal = false);
// The text with its first character in upper case ("atk" -> "Atk").
std::string makeStatUppercase(std::string_view text);
// True when every character is an ASCII letter; the empty text is true. Any byte of a multi-byte
// character fails, so accented letters are refused.
bool letterCheck(std::string_view text);

// ---- Numbers ---------------------------------------------------------------------------------
// Below low gives low, then above high gives high: when low > high, high wins.
template <class T> constexpr T clamp(T value, std::type_identity_t<T> low, std::type_identity_t<T> high) {
    if (value < low) value = low;
    if (value > high) value = high;
    return value;
}

// Halves go up, toward the larger number: 2.5 gives 3, -5.5 gives -5.
double mathRound(double x);
// The same at the given number of decimals: mathRound(1.25, 1) gives 1.3.
double mathRound(double x, int decimals);

// Even-odd test; a point on an edge may fall either way.
bool pointInPolygon(const std::vector<Point2D>& polygon, const Point2D& point);
// Where the segments a-b and c-d meet, end points included; parallel or collinear segments give
// no crossing.
std::optional<Point2D> doLinesIntersect(const Point2D& a, const Point2D& b, const Point2D& c,
                                        const Point2D& d);

} // namespace game
