#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/system/Console.h"
#include "engine/system/Json.h"
#include "game/base/Utilities.h"

namespace game {

// The one way to read fields of save records and content rows. A record may lack a field or
// hold another type there (an older or damaged save): such a field reads as none, never as a
// guess. Numbers that are not finite read as none too, and whole numbers are clamped into the
// range asked for before they are converted, so no value of a file can overflow a conversion.

// The finite number held by value; none for another type, NaN or an infinity.
inline std::optional<double> numberOf(const engine::Json& value) {
    if (!value.is_number()) return std::nullopt;
    const double v = value.get<double>();
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

// The number at key; none when the record is no object or the field is missing or no finite number.
inline std::optional<double> numberAt(const engine::Json& record, const char* key) {
    if (!record.is_object()) return std::nullopt;
    const auto it = record.find(key);
    if (it == record.end()) return std::nullopt;
    return numberOf(*it);
}

// The text at key; empty when the record is no object or the field is missing or no string.
inline std::string textAt(const engine::Json& record, const char* key) {
    if (!record.is_object()) return {};
    const auto it = record.find(key);
    return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The flag at key; none when missing or not a boolean.
inline std::optional<bool> flagAt(const engine::Json& record, const char* key) {
    if (!record.is_object()) return std::nullopt;
    const auto it = record.find(key);
    if (it == record.end() || !it->is_boolean()) return std::nullopt;
    return it->get<bool>();
}

// A finite value rounded half up to a whole number and clamped into [low, high] before it is
// converted: a value outside T's range never reaches the conversion, and one inside it is clamped
// exactly in T (bounds near 2^53 and beyond are not all doubles). NaN reads as low.
template <class T = int>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) T wholeIn(double value, T low, T high) {
    const double rounded = mathRound(value);
    // T's range as doubles, both exact: its least value and one past its greatest, powers of two.
    constexpr double least = static_cast<double>(std::numeric_limits<T>::min());
    constexpr double pastGreatest = static_cast<double>(std::numeric_limits<T>::max() / 2 + 1) * 2.0;
    if (!(rounded >= least)) return low;
    if (!(rounded < pastGreatest)) return high;
    return std::clamp(static_cast<T>(rounded), low, high);
}

// Amounts in records are whole numbers, but JSON may carry them as doubles: rounded halves up and
// held within the int range.
inline int wholeValue(double value) {
    if (!std::isfinite(value)) return 0;
    return wholeIn<int>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

// A whole number of any integer type clamped into [low, high] of T, compared without conversion.
template <class T, class W> T clampWhole(W value, T low, T high) {
    if (std::cmp_less(value, low)) return low;
    if (std::cmp_greater(value, high)) return high;
    return static_cast<T>(value);
}

// The whole number held by value within [low, high]; none for another type or a non-finite number.
template <class T = int>
requires std::is_integral_v<T> std::optional<T> wholeOf(const engine::Json& value, T low, T high) {
    // Whole numbers of the file are taken as they are: through a double, 64-bit values beyond
    // 2^53 would lose their last digits.
    if (value.is_number_unsigned()) return clampWhole(value.get<std::uint64_t>(), low, high);
    if (value.is_number_integer()) return clampWhole(value.get<std::int64_t>(), low, high);
    const std::optional<double> v = numberOf(value);
    if (!v) return std::nullopt;
    return wholeIn<T>(*v, low, high);
}

// The whole number at key within [low, high]; none when the record is no object or the field is
// missing or no finite number.
template <class T = int>
requires std::is_integral_v<T> std::optional<T> wholeAt(const engine::Json& record, const char* key, T low,
                                                        T high) {
    if (!record.is_object()) return std::nullopt;
    const auto it = record.find(key);
    if (it == record.end()) return std::nullopt;
    return wholeOf<T>(*it, low, high);
}

// The number at key rounded to a whole number within the int range; fallback when wholeAt has none.
inline int wholeAt(const engine::Json& record, const char* key, int fallback) {
    return wholeAt<int>(record, key, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())
        .value_or(fallback);
}

// Times in records are device seconds. A saved time more than a century away from now is no time
// the game wrote: it is held at a century, so sums and differences with now stay far inside int64.
inline constexpr std::int64_t CENTURY_SECONDS = std::int64_t{100} * 366 * 24 * 60 * 60;

// The time at key within a century of now; none when wholeAt has none.
inline std::optional<std::int64_t> timeAt(const engine::Json& record, const char* key, std::int64_t now) {
    const std::int64_t near = clampWhole(now, -CENTURY_SECONDS * 100, CENTURY_SECONDS * 100);
    return wholeAt<std::int64_t>(record, key, near - CENTURY_SECONDS, near + CENTURY_SECONDS);
}

// How many entries of a saved list are read: at most bound, the game's own limit for the list.
// Entries past it are dropped with a warning naming the list.
inline std::size_t entriesWithin(const engine::Json& list, std::size_t bound, const std::string& what) {
    const std::size_t size = list.is_array() ? list.size() : 0;
    if (size <= bound) return size;
    engine::Console::warn(what + ": " + std::to_string(size - bound) + " entries past the " +
                          std::to_string(bound) + " the game keeps dropped");
    return bound;
}

} // namespace game
