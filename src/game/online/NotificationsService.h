#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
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
    // The kinds in their scan order; of two equal times the first here is announced.
    static constexpr std::array<const char*, 4> COMMON_TASKS{"Crafting", "Working", "Training", "Selling"};
    // Times within this many seconds of now are never handed on.
    static constexpr int64_t THRESHOLD_DELAY_SECONDS = 2;

    explicit NotificationsService(const World& world) : _world(world) {}

    // Chooses the back end for the platform and starts the service's own 1000 ms tick: on this
    // desktop the rebuild of the game state when the pending entry is within the margin, so what
    // finishes while the player is in the game is not announced.
    void chooseBackend();
    engine::Notifications* backend() const { return _backend; }

    // kind: "Crafting", "Working", "Training" or "Selling".
    void setNotification(const std::string& kind, int64_t delaySeconds) override;
    // Rebuilds the entries from the running jobs, starting from none, and reschedules.
    void resetCommonNotifications();
    void rescheduleNotifications();
    void cancelAll();
    // The options' switch: off cancels what is pending (while still on), on rebuilds from the
    // running jobs.
    void toogleGameSetting();
    // What the tick does with the entry handed on. Rebuild (this desktop, as the Android wrapper):
    // due within the margin, rebuild from the game state. Repick (the iOS wrapper): the same test,
    // re-pick among the stored entries. TriggerOnce (the dummy wrapper): once the entry's time has
    // come, rebuild once and mark it.
    enum class TickStyle { Rebuild, Repick, TriggerOnce };
    void setTickStyle(TickStyle style) { _tickStyle = style; }
    TickStyle tickStyle() const { return _tickStyle; }
    // The tick described at chooseBackend.
    void tick();
    // Minimised: the entries are rebuilt (a sale taken back is not announced) and the tick pauses,
    // so the back end shows the pending entry when it falls due. Resume restarts the tick.
    void suspend();
    void resume();

    static std::string alertText(const std::string& kind);
    // The stored completion time of a kind (0: none).
    int64_t storedTime(const std::string& kind) const;

private:
    // Stores a completion time by the storing rules; false when it was ignored or refused.
    bool store(const std::string& kind, int64_t endTime);
    void startTick();
    bool enabled() const;
    const World& _world;
    engine::Notifications* _backend = nullptr;
    engine::TimerHandle _tick;
    std::array<int64_t, COMMON_TASKS.size()> _times{};
    std::optional<int64_t> _pendingTime; // the entry handed to the back end
    bool _pendingTriggered = false;      // TriggerOnce: its rebuild ran
    TickStyle _tickStyle = TickStyle::Rebuild;
};

} // namespace game
