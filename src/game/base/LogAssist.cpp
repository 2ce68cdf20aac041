#include "game/base/LogAssist.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/time/Clock.h"

namespace game {

namespace {

int capacityFrom(const engine::Json& options) {
    if (!options.is_object()) return LogAssist::DEFAULT_EVENTS_COUNT;
    const auto it = options.find("eventsCount");
    if (it == options.end() || !it->is_number()) return LogAssist::DEFAULT_EVENTS_COUNT;
    const double count = it->get<double>();
    // Any count beyond a million is a mistake, not a wish for that much memory.
    if (!std::isfinite(count)) return LogAssist::DEFAULT_EVENTS_COUNT;
    return static_cast<int>(std::clamp(std::trunc(count), 1.0, 1.0e6));
}

} // namespace

LogAssist::LogAssist(int eventsCount) : _events(static_cast<std::size_t>(std::max(eventsCount, 1))) {}

LogAssist::LogAssist(const engine::Json& options) : LogAssist(capacityFrom(options)) {}

void LogAssist::logEvent(const std::string& event) {
    store(event);
}

void LogAssist::logEvent(std::string_view event) {
    store(std::string(event));
}

void LogAssist::logEvent(const char* event) {
    store(event ? std::string(event) : std::string("nil"));
}

void LogAssist::logEvent(const engine::Json& value) {
    if (value.is_string())
        store(value.get<std::string>());
    else if (value.is_null())
        store("nil");
    else
        store(engine::dumpJson(value));
}

// Loggers must work before the engine runs (start-up) and in model tests without one.
double LogAssist::runTimeMs() const {
    return _clock ? _clock->millis() : 0.0;
}

void LogAssist::store(std::string event) {
    _events[static_cast<std::size_t>(_currentIndex)] = Slot{std::move(event), runTimeMs()};
    _currentIndex = (_currentIndex + 1) % eventsCount();
}

std::vector<LogRecord> LogAssist::getEvents() const {
    std::vector<LogRecord> records;
    const int count = eventsCount();
    // Not wrapped yet: the slot to write next is still empty and the oldest event is in slot 0.
    const int start = _events[static_cast<std::size_t>(_currentIndex)] ? _currentIndex : 0;
    for (int step = 0; step < count; ++step) {
        const auto& slot = _events[static_cast<std::size_t>((start + step) % count)];
        if (!slot) break;
        records.push_back({slot->event, slot->time});
    }
    return records;
}

} // namespace game
