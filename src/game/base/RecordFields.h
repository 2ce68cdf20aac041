#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>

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
// converted (the clamp happens in double, where every value of a file fits).
template <class T = int>
requires std::is_integral_v<T> T wholeIn(double value, T low, T high) {
    const double rounded = mathRound(value);
    // The bounds as doubles: the largest 64-bit values do not round-trip, so stay strictly inside.
    const double lo = static_cast<double>(low), hi = static_cast<double>(high);
    if (!(rounded > lo)) return low;
    if (!(rounded < hi)) return high;
    return static_cast<T>(rounded);
}

// Amounts in records are whole numbers, but JSON may carry them as doubles: rounded halves up and
// held within the int range.
inline int wholeValue(double value) {
    if (!std::isfinite(value)) return 0;
    return wholeIn<int>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

// The whole number held by value within [low, high]; none for another type or a non-finite number.
template <class T = int>
requires std::is_integral_v<T> std::optional<T> wholeOf(const engine::Json& value, T low, T high) {
    const std::optional<double> v = numberOf(value);
    if (!v) return std::nullopt;
    return wholeIn<T>(*v, low, high);
}

// The whole number at key within [low, high]; none when numberAt has none.
template <class T = int>
requires std::is_integral_v<T> std::optional<T> wholeAt(const engine::Json& record, const char* key, T low,
                                                        T high) {
    const std::optional<double> v = numberAt(record, key);
    if (!v) return std::nullopt;
    return wholeIn<T>(*v, low, high);
}

// The number at key rounded to a whole number within the int range; fallback when numberAt has none.
inline int wholeAt(const engine::Json& record, const char* key, int fallback) {
    const std::optional<double> value = numberAt(record, key);
    return value ? wholeValue(*value) : fallback;
}

} // namespace game
