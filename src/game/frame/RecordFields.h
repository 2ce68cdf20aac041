#pragma once
#include <optional>
#include <string>

#include "engine/system/Json.h"
#include "game/frame/Utilities.h"

namespace game {

// Fields of records that may lack them or hold another type: such a field reads as none.

// The number at key; none when the record is no object or the field is missing or no number.
inline std::optional<double> numberAt(const engine::Json& record, const char* key) {
    if (!record.is_object()) return std::nullopt;
    const auto it = record.find(key);
    if (it == record.end() || !it->is_number()) return std::nullopt;
    return it->get<double>();
}

// The text at key; empty when the record is no object or the field is missing or no string.
inline std::string textAt(const engine::Json& record, const char* key) {
    if (!record.is_object()) return {};
    const auto it = record.find(key);
    return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Amounts in records are whole numbers, but JSON may carry them as doubles: rounded halves up.
inline int wholeValue(double value) {
    return static_cast<int>(mathRound(value));
}

// The number at key rounded to a whole number; fallback when numberAt has none.
inline int wholeAt(const engine::Json& record, const char* key, int fallback) {
    const std::optional<double> value = numberAt(record, key);
    return value ? wholeValue(*value) : fallback;
}

} // namespace game
