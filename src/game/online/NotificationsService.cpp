#include "game/online/NotificationsService.h"

#include "engine/net/Notifications.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/ChildProcess.h"
#include "engine/system/Console.h"
#include "game/economy/Player.h"
#include "game/ui/DeviceTime.h"
#include "game/world/GameObject.h"
#include "game/world/World.h"

namespace game {

std::string NotificationsService::alertText(const std::string& kind) {
    if (kind == "Crafting") return "Craft Complete!";
    if (kind == "Working") return "Work Complete!";
    if (kind == "Training") return "Training Complete!";
    if (kind == "Selling") return "Item Sold!";
    return "";
}

namespace {
int kindIndex(const std::string& kind) {
    for (size_t i = 0; i < NotificationsService::COMMON_TASKS.size(); ++i)
        if (kind == NotificationsService::COMMON_TASKS[i]) return int(i);
    return -1;
}
} // namespace

void NotificationsService::chooseBackend() {
    auto* rt = engine::Runtime::current();
    _tick.cancel();
    _backend = nullptr;
    if (!rt) return;
    // notify-send in a window (recorded when headless); without it nothing reaches the desktop.
    if (!rt->isHeadless() && engine::ChildProcess::findOnPath("notify-send").empty())
        engine::Console::print("notifications are not supported for this platform");
    _backend = &rt->notifications();
    startTick();
}

void NotificationsService::startTick() {
    _tick.cancel();
    auto* rt = engine::Runtime::current();
    if (!rt) return;
    _tick = rt->core().timers().performWithDelay(
        1000, [this] { tick(); }, 0);
}

void NotificationsService::tick() {
    if (!_backend) return;
    if (!_pendingTime) return;
    const int64_t left = *_pendingTime - deviceTime();
    switch (_tickStyle) {
    case TickStyle::Rebuild:
        if (left < THRESHOLD_DELAY_SECONDS) resetCommonNotifications();
        break;
    case TickStyle::Repick:
        if (left < THRESHOLD_DELAY_SECONDS) rescheduleNotifications();
        break;
    case TickStyle::TriggerOnce:
        if (left <= 0 && !_pendingTriggered) {
            _pendingTriggered = true;
            resetCommonNotifications();
        }
        break;
    }
}

void NotificationsService::suspend() {
    resetCommonNotifications();
    _tick.cancel();
}

void NotificationsService::resume() {
    if (_backend) startTick();
    resetCommonNotifications();
}

int64_t NotificationsService::storedTime(const std::string& kind) const {
    const int i = kindIndex(kind);
    return i < 0 ? 0 : _times[size_t(i)];
}

bool NotificationsService::store(const std::string& kind, int64_t endTime) {
    const int i = kindIndex(kind);
    if (i < 0) {
        engine::Console::print("warning: no notifications for type " + kind);
        return false;
    }
    const int64_t margin = deviceTime() + THRESHOLD_DELAY_SECONDS;
    if (endTime <= margin) return false;
    // An announcement no later than this one is already pending.
    for (int64_t t : _times)
        if (t > margin && t <= endTime) return false;
    _times[size_t(i)] = endTime;
    return true;
}

void NotificationsService::rescheduleNotifications() {
    if (!enabled() || !_backend) return;
    _backend->cancelAll();
    _pendingTime.reset();
    const int64_t now = deviceTime();
    int best = -1;
    for (size_t i = 0; i < _times.size(); ++i)
        if (_times[i] > now + THRESHOLD_DELAY_SECONDS && (best < 0 || _times[i] < _times[size_t(best)]))
            best = int(i);
    if (best < 0) return;
    _pendingTime = _times[size_t(best)];
    _pendingTriggered = false;
    _backend->schedule(double(*_pendingTime - now), alertText(COMMON_TASKS[size_t(best)]), 1);
}

bool NotificationsService::enabled() const {
    return _world.Game && _world.Game->notifications;
}

void NotificationsService::setNotification(const std::string& kind, int64_t delaySeconds) {
    if (!enabled()) return;
    if (store(kind, deviceTime() + delaySeconds)) rescheduleNotifications();
}

void NotificationsService::resetCommonNotifications() {
    if (!enabled()) return;
    // From nothing: a job taken back or replaced since is not announced.
    _times = {};
    const World& w = _world;
    for (auto& h : w.heroList)
        if (h && h->isTraining && h->training) store("Training", h->training->trainingCompleteTime);
    for (auto& c : w.crafterList)
        if (c && c->hasCraft) store("Crafting", c->craftCompleteTime);
    for (auto& wk : w.workerList)
        if (wk && wk->work) store("Working", wk->work->workCompleteTime);
    if (w.player)
        for (auto& sale : w.player->sellList)
            if (sale) store("Selling", sale->sellCompleteTime);
    rescheduleNotifications();
}

void NotificationsService::toogleGameSetting() {
    GameObject* game = _world.Game.get();
    if (!game) return;
    if (game->notifications) {
        cancelAll();
        game->notifications = false;
    } else {
        game->notifications = true;
        resetCommonNotifications();
    }
}

void NotificationsService::cancelAll() {
    _times = {};
    _pendingTime.reset();
    if (_backend) _backend->cancelAll();
}

} // namespace game
