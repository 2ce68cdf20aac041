#pragma once
#include <optional>
#include <string>

#include "engine/system/Json.h"

namespace gametest {

// A stat buff entry as an ability carries it.
inline engine::Json buff(const std::string& stat, int tier, int duration) {
    return engine::Json{{"type", "Stat Buff"}, {"stat", stat}, {"tier", tier}, {"duration", duration}};
}

// A status effect entry; with no duration the status lasts as its table says.
inline engine::Json status(const std::string& name, std::optional<int> duration = std::nullopt) {
    engine::Json entry{{"type", "Status Effect"}, {"status", name}};
    if (duration) entry["duration"] = *duration;
    return entry;
}

} // namespace gametest
