#pragma once
#include "engine/net/Notifications.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

// Local notifications on the Linux desktop. There is no service that would show them after
// the game has quit, so they live only as long as the process: the entries are kept here and
// tick() shows those that have fallen due, by starting `notify-send -- TITLE TEXT` (never
// through a shell). Without notify-send on PATH nothing is shown and nothing is said.
// The badge has no place on the desktop; it is kept only to be listed by pending().
class DesktopNotifications : public Notifications {
public:
    static constexpr const char* COMMAND = "notify-send";
    static constexpr const char* DEFAULT_TITLE = "Brannock Heroes";

    // Starts a program from its argument list (argv[0] is the program); false when it could not.
    using Spawner = std::function<bool(const std::vector<std::string>& argv)>;
    // Seconds on the clock tick() is given; delays are measured from its reading at schedule().
    using Clock = std::function<double()>;

    // Empty arguments pick the monotonic clock and spawnIfFound().
    explicit DesktopNotifications(Clock clock = {}, Spawner spawner = {});

    int schedule(double delaySeconds, const std::string& alertText, int badge) override;
    void cancelAll() override;
    std::vector<ScheduledNotification> pending() const override;
    // Shows, earliest first, every entry due at or before nowSeconds, and forgets it.
    void tick(double nowSeconds) override;

    void setTitle(std::string title) { _title = std::move(title); }

    // The full path of an executable program found on PATH, empty when there is none.
    static std::string findOnPath(const std::string& program);
    // Starts argv[0] found on PATH with posix_spawnp and does not wait for it (finished ones
    // are collected at the next call). False, silently, when the program is not there.
    static bool spawnIfFound(const std::vector<std::string>& argv);
    // Seconds of the monotonic clock.
    static double monotonicSeconds();

private:
    struct Entry {
        ScheduledNotification notification;
        double dueSeconds = 0;
    };

    Clock _clock;
    Spawner _spawner;
    std::string _title = DEFAULT_TITLE;
    std::vector<Entry> _entries; // in scheduling order
    int _nextId = 1;
};

} // namespace engine
