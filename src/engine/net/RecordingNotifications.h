#pragma once
#include "engine/net/Notifications.h"

#include <string>
#include <vector>

namespace engine {

// For tests: shows nothing and writes every schedule and cancel down, in order, as lines:
//   "schedule 1 delay=60 badge=1 text=Your crafters are done"
//   "cancelAll"
// pending() and tick() only read, so they are not written down.
class RecordingNotifications : public Notifications {
public:
    int schedule(double delaySeconds, const std::string& alertText, int badge) override;
    void cancelAll() override;
    std::vector<ScheduledNotification> pending() const override { return _pending; }

    const std::vector<std::string>& lines() const { return _lines; }
    void clearLines() { _lines.clear(); }

private:
    std::vector<std::string> _lines;
    std::vector<ScheduledNotification> _pending;
    int _nextId = 1;
};

} // namespace engine
