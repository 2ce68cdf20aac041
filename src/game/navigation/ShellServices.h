#pragma once
#include <functional>

namespace game {

class NetworkDateService;
class NotificationsService;
class CloudService;

// The running game's services as screens reach them; the assembly sets every one. Each may be
// missing in a test that makes no game.
struct ShellServices {
    NetworkDateService* networkDates = nullptr;
    NotificationsService* notifications = nullptr;
    CloudService* cloud = nullptr;
    // Writes the options file at once.
    std::function<bool()> saveOptions;
    // The bug report's mail form.
    std::function<bool()> sendSupportEmail;
};

} // namespace game
