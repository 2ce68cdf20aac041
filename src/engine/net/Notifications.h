#pragma once
#include "engine/net/ScheduledNotification.h"

#include <string>
#include <vector>

namespace engine {

// Local notifications: a line of text shown to the player after a delay ("your crafters are
// done"). Ids are unique within one back end and start at 1.
class Notifications {
public:
    virtual ~Notifications();

    // A negative delay counts as none.
    virtual int schedule(double delaySeconds, const std::string& alertText, int badge) = 0;
    virtual void cancelAll() = 0;
    // Scheduled and not yet shown, in the order they were scheduled.
    virtual std::vector<ScheduledNotification> pending() const = 0;

    // Called by the loop about once a second, with the seconds of the clock the back end
    // measures delays on.
    virtual void tick(double nowSeconds);
};

} // namespace engine
