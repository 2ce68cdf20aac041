#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/system/Json.h"

namespace engine {
class Clock;
}

namespace game {

// One entry read back from a logger: the event and its run time in ms.
struct LogRecord {
    std::string event;
    double time = 0;
    bool operator==(const LogRecord&) const = default;
};

// A ring buffer of the last few diagnostic events, each with the run time it was stored at, for the
// crash report. Storing is constant work, so hot paths (every AI step) may log freely.
class LogAssist {
public:
    static constexpr int DEFAULT_EVENTS_COUNT = 5;

    // A capacity below 1 is taken as 1: a logger with no room could store nothing.
    explicit LogAssist(int eventsCount = DEFAULT_EVENTS_COUNT);
    // The record form {"eventsCount": n}; a missing or non-numeric count means 5.
    explicit LogAssist(const engine::Json& options);

    // Texts are stored as they are; other values as their text: 5 -> "5", 2.5 -> "2.5",
    // true -> "true", null (or a null text pointer) -> "nil", lists and records as compact JSON.
    void logEvent(const std::string& event);
    void logEvent(std::string_view event);
    void logEvent(const char* event);
    void logEvent(const engine::Json& value);
    // Numbers go here rather than to the text pointer form, so a literal 0 is "0", not "nil".
    template <class Number>
    requires std::is_arithmetic_v<Number>
    void logEvent(Number value) { logEvent(engine::Json(value)); }

    // At most eventsCount records, oldest first across the wrap, stopping at the first empty slot.
    std::vector<LogRecord> getEvents() const;

    // The run time stored with each event; without a clock (start-up, model tests) it is 0 ms.
    void setClock(const engine::Clock* clock) { _clock = clock; }

    int eventsCount() const { return static_cast<int>(_events.size()); }
    // The slot (1 to eventsCount) the next event goes to.
    int currentIndex() const { return _currentIndex + 1; }

private:
    struct Slot {
        std::string event;
        double time = 0;
    };

    void store(std::string event);
    double runTimeMs() const;

    std::vector<std::optional<Slot>> _events;
    int _currentIndex = 0; // 0-based here
    const engine::Clock* _clock = nullptr;
};

} // namespace game
