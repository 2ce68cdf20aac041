#pragma once
#include <string>

namespace engine {

struct ScheduledNotification {
    int id = 0;
    double delaySeconds = 0; // as asked when scheduled
    std::string alertText;
    int badge = 0;
};

} // namespace engine
