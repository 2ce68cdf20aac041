/*
 * Keeps alerts in memory and shows them when their moment comes. schedule() turns a delay into a
 * due time on _clock, and tick() takes the entries that have come due out of the list and hands
 * their command lines to _spawner. The caller must pass tick() readings of that same clock, or
 * delays mean nothing.
 */
#include "engine/net/DesktopNotifications.h"

#include "engine/system/ChildProcess.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>

namespace engine {

DesktopNotifications::DesktopNotifications(Clock clock, Spawner spawner)
    : _clock(clock ? std::move(clock) : Clock(&DesktopNotifications::monotonicSeconds)),
      _spawner(spawner ? std::move(spawner) : Spawner(&DesktopNotifications::spawnIfFound)) {}

int DesktopNotifications::schedule(double delaySeconds, const std::string& alertText, int badge) {
    // NaN must be caught by name: every comparison with it is false, so the test for below zero
    // would let it through.
    const double delay = std::isnan(delaySeconds) || delaySeconds < 0 ? 0.0 : delaySeconds;
    const int id = _nextId++;
    _entries.push_back({{id, delay, alertText, badge}, _clock() + delay});
    return id;
}

void DesktopNotifications::cancelAll() {
    _entries.clear();
}

std::vector<ScheduledNotification> DesktopNotifications::pending() const {
    std::vector<ScheduledNotification> list;
    list.reserve(_entries.size());
    for (const auto& entry : _entries)
        list.push_back(entry.notification);
    return list;
}

void DesktopNotifications::tick(double nowSeconds) {
    std::vector<Entry> due;
    // Entries still waiting stay in front in scheduling order, which pending() relies on. With due
    // times 5, 12 and 3 and nowSeconds 10, 12 stays and 5 and 3 move to the tail.
    const auto firstDue = std::stable_partition(_entries.begin(), _entries.end(),
                                                [&](const Entry& e) { return e.dueSeconds > nowSeconds; });
    due.assign(firstDue, _entries.end());
    // Erased before anything is spawned, so a spawner that calls schedule() or cancelAll() cannot
    // disturb the loop below.
    _entries.erase(firstDue, _entries.end());
    // Stable, so alerts with equal due times appear in the order they were scheduled.
    std::stable_sort(due.begin(), due.end(),
                     [](const Entry& a, const Entry& b) { return a.dueSeconds < b.dueSeconds; });
    // Whether notify-send could run changes nothing for the game: the entry is spent either way.
    for (const auto& entry : due)
        _spawner({COMMAND, "--", _title, entry.notification.alertText});
}

std::string DesktopNotifications::findOnPath(const std::string& program) {
    return ChildProcess::findOnPath(program);
}

bool DesktopNotifications::spawnIfFound(const std::vector<std::string>& argv) {
    if (argv.empty() || findOnPath(argv[0]).empty()) return false;
    return ChildProcess::spawn(argv) == 0;
}

double DesktopNotifications::monotonicSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

} // namespace engine
