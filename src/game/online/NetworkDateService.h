#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/system/Calendar.h"
#include "engine/system/Json.h"
#include "game/world/WorldPorts.h"

namespace game {

// Asks the game's server for the UTC date and posts each decoded answer on the event bus.
class NetworkDateService : public NetworkDates {
public:
    static constexpr int UPDATE_FREQUENCY = 1800;

    int64_t lastCheckTime = 0;
    bool isInProgress = false;
    bool lastCheckResult = true;
    std::optional<engine::Json> serverDateUtc;
    std::optional<int64_t> serverTimeUtc;
    // Device seconds of the last good answer: the moment serverDateUtc was true. lastCheckTime also
    // moves on failures, so elapsed server time is measured from here.
    std::optional<int64_t> lastGoodCheckTime;

    // serverDateUtc's fields as a date record; a field it lacks keeps the record's start value.
    engine::DateRecord serverDateRecord() const;
    std::optional<int64_t> serverNowUtc(int64_t deviceNow) const override;

    void checkBySchedule(int frequency = UPDATE_FREQUENCY);
    void check();
    // The reply handler.
    void _getNetworkDate(bool isError, const std::string& response);

    // Where answers go (the event bus); set by the game.
    std::function<void(const std::string& event, const engine::Json& data)> post;
    // Sends the GET; the engine's HTTP client unless a test puts its own here.
    using Reply = std::function<void(bool isError, const std::string& body)>;
    std::function<void(const std::string& url, Reply reply)> send;
    int requestsSent = 0;
};

} // namespace game
