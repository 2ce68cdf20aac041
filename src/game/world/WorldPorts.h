#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/system/Json.h"

namespace engine {
class Clock;
}

namespace game {

class EventBus;

// Local notifications of timed jobs; kind is "Crafting", "Working", "Training" or "Selling".
class JobNotifier {
public:
    virtual ~JobNotifier() = default;
    virtual void setNotification(const std::string& kind, int64_t delaySeconds) = 0;
};

// The network date as last fetched, for the daily bounties.
class NetworkDates {
public:
    virtual ~NetworkDates() = default;
    // The server's UTC time now in seconds (the last good answer moved on by the device clock);
    // none before a good answer.
    virtual std::optional<int64_t> serverNowUtc(int64_t deviceNow) const = 0;
};

// What the model asks of the game around it. Every port may be missing: a model test sets only
// what it checks, and a missing one does nothing (the clock then is the system's).
struct WorldPorts {
    const engine::Clock* clock = nullptr;
    JobNotifier* notifier = nullptr;
    const NetworkDates* dates = nullptr;
    EventBus* events = nullptr;
    // A save at once, after something the player paid real value for.
    std::function<void()> saveNow;
};

} // namespace game
