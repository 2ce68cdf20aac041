/*
 * Test helpers that read a JSON record's keys, in the order its iterator yields them, and tell
 * whether a list of strings holds a given value.
 */
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "engine/system/Json.h"

namespace gametest {

// A record's keys in their stored order.
inline std::vector<std::string> keysOf(const engine::Json& record) {
    std::vector<std::string> keys;
    for (auto it = record.begin(); it != record.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

inline bool contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

} // namespace gametest
