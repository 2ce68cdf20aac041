#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/time/Timers.h"
#include "game/world/WorldPorts.h"

namespace engine {
class Notifications;
}

namespace game {

struct World;

// Keeps one local notification pending: the earliest unfinished craft, job, training or sale of
// its world, while the game's notifications are on.
class NotificationsService : public JobNotifier {
public:
    explicit NotificationsService(const World& world) : _world(world) {}

    // Chooses the back end for the platform and starts its 1000 ms tick.
    void chooseBackend();
    engine::Notifications* backend() const { return _backend; }

    // kind: "Crafting", "Working", "Training" or "Selling".
    void setNotification(const std::string& kind, int64_t delaySeconds) override;
    void resetCommonNotifications();
    void cancelAll();
    // The options' switch: off cancels what is pending (while still on), on rebuilds from the
    // running jobs.
    void toogleGameSetting();

    static std::string alertText(const std::string& kind);

private:
    bool offer(const std::string& kind, int64_t endTime);
    void scheduleEarliest();
    bool enabled() const;
    const World& _world;
    engine::Notifications* _backend = nullptr;
    engine::TimerHandle _tick;
    std::map<std::string, int64_t> _endTimes;
};

} // namespace game
