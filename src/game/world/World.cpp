/*
 * Ties the objects of play to their world and gives them a way out to the clock, the notifier and
 * the event bus. Each port may be absent: the time then comes from the system, and notifications
 * or events are dropped. The game object is optional too.
 */
#include "game/world/World.h"

#include <ctime>

#include "engine/time/Clock.h"
#include "game/adventure/QuestMap.h"
#include "game/base/EventBus.h"
#include "game/economy/Player.h"
#include "game/world/GameObject.h"

namespace game {

// Skips empty slots and may be called again after each new arrival, as it just sets the same world
// anew.
void World::adopt() {
    if (Game) Game->setWorld(this);
    if (player) player->setWorld(this);
    for (const auto& hero : heroList)
        if (hero) hero->setWorld(this);
    for (const auto& crafter : crafterList)
        if (crafter) crafter->setWorld(this);
    for (const auto& worker : workerList)
        if (worker) worker->setWorld(this);
    for (const auto& customer : customerList)
        if (customer) customer->setWorld(this);
    if (currentQuest) currentQuest->setWorld(this);
}

int64_t World::now() const {
    return ports.clock ? ports.clock->deviceSeconds() : int64_t(std::time(nullptr));
}

void World::markDirty() const {
    if (Game) Game->setDirty();
}

int World::levelCap() const {
    return Game ? Game->levelCap : DEFAULT_LEVEL_CAP;
}

void World::notify(const std::string& kind, int64_t delaySeconds) const {
    if (ports.notifier) ports.notifier->setNotification(kind, delaySeconds);
}

void World::announce(const std::string& name, const engine::Json& data) const {
    if (ports.events) ports.events->trigger(name, data);
}

// A change of zero units is not announced.
void World::countItems(const std::string& why, const std::string& name, int units) const {
    if (units != 0) announce(EventBus::ITEM_COUNT_CHANGED, {{"why", why}, {"name", name}, {"units", units}});
}

} // namespace game
