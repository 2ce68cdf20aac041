/*
 * Picks the job whose end is to be announced next and hands it to the notification back end.
 * _endTimes holds one end time for each kind; offer decides whether a new time is worth keeping,
 * and scheduleEarliest replaces what is pending with the soonest time still ahead. Until
 * chooseBackend has found a back end, times are recorded but nothing is scheduled.
 */
#include "game/online/NotificationsService.h"

#include "engine/net/Notifications.h"
#include "engine/runtime/Runtime.h"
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

void NotificationsService::chooseBackend() {
    auto* rt = engine::Runtime::current();
    // The old tick stops first, so a repeated call does not leave two timers running.
    _tick.cancel();
    if (!rt) return;
    // The desktop's own notifications (recorded when headless) stand in for the phone's.
    _backend = &rt->notifications();
    _tick = rt->core().timers().performWithDelay(
        1000, [this] { _backend->tick(double(deviceTime())); }, 0);
}

bool NotificationsService::offer(const std::string& kind, int64_t endTime) {
    int64_t now = deviceTime();
    // A job about to end is not worth a notification: at 100, an end at 102 is refused and 103 is
    // taken.
    if (endTime <= now + 2) return false;
    // With 200 already kept at time 100, 250 is refused and 150 accepted. Times that have passed
    // do not count.
    for (auto& [k, t] : _endTimes)
        if (t > now && t <= endTime) return false;
    _endTimes[kind] = endTime;
    return true;
}

void NotificationsService::scheduleEarliest() {
    if (!_backend) return;
    _backend->cancelAll();
    int64_t now = deviceTime();
    std::string kind;
    int64_t best = 0;
    // An empty kind means nothing is chosen yet, so the starting 0 in best is never compared.
    for (auto& [k, t] : _endTimes)
        if (t > now && (kind.empty() || t < best)) kind = k, best = t;
    if (!kind.empty()) _backend->schedule(double(best - now), alertText(kind), 1);
}

bool NotificationsService::enabled() const {
    return _world.Game && _world.Game->notifications;
}

void NotificationsService::setNotification(const std::string& kind, int64_t delaySeconds) {
    if (!enabled()) return;
    if (offer(kind, deviceTime() + delaySeconds)) scheduleEarliest();
}

void NotificationsService::resetCommonNotifications() {
    if (!enabled()) return;
    // Old times must go first, or offer would refuse jobs because of entries that may no longer
    // exist.
    _endTimes.clear();
    const World& w = _world;
    for (auto& h : w.heroList)
        if (h && h->isTraining && h->training) offer("Training", h->training->trainingCompleteTime);
    for (auto& c : w.crafterList)
        if (c && c->hasCraft) offer("Crafting", c->craftCompleteTime);
    for (auto& wk : w.workerList)
        if (wk && wk->work) offer("Working", wk->work->workCompleteTime);
    if (w.player)
        for (auto& s : w.player->sellList)
            if (s) offer("Selling", s->sellCompleteTime);
    // Scheduling once after the offers is enough. When none was kept, this still cancels what was
    // pending.
    scheduleEarliest();
}

void NotificationsService::toogleGameSetting() {
    GameObject* game = _world.Game.get();
    if (!game) return;
    if (game->notifications) {
        cancelAll();
        game->notifications = false;
    } else {
        // Set before the rebuild, which returns at once while notifications are off.
        game->notifications = true;
        resetCommonNotifications();
    }
}

void NotificationsService::cancelAll() {
    _endTimes.clear();
    if (_backend) _backend->cancelAll();
}

} // namespace game
