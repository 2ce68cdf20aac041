#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/adventure/Hero.h"
#include "game/economy/Crafter.h"
#include "game/economy/Customer.h"
#include "game/economy/Worker.h"
#include "game/world/WorldPorts.h"

namespace game {

class GameObject;
class Player;
class QuestMap;

// The state of play. A new game, a load and a cloud restore each build a fresh one;
// the game object itself is carried over by a restore.
struct World {
    std::shared_ptr<GameObject> Game;
    std::shared_ptr<Player> player;
    // Indexed by id counted from 1: entry 0 holds id 1.
    std::vector<HeroPtr> heroList;
    std::vector<CrafterPtr> crafterList;
    std::vector<WorkerPtr> workerList;
    std::vector<CustomerPtr> customerList;
    std::shared_ptr<QuestMap> currentQuest;
    bool firstQuest = false;
    // How the model reaches the game around it; the assembly fills these in, a test what it needs.
    WorldPorts ports;

    // Drops the rosters and the quest, so nothing of an earlier or half-built game leaks into the next.
    void clearRosters() {
        heroList.clear();
        crafterList.clear();
        workerList.clear();
        customerList.clear();
        currentQuest.reset();
    }

    // Tells every object of the world that it belongs here; called after the world is built or
    // loaded, and by whatever puts a new object into a roster.
    void adopt();

    // The device clock in whole seconds: the clock port's, else the system's.
    int64_t now() const;
    // The game needs saving.
    void markDirty() const;
    // The level cap of a world without its game object: the tables' own.
    static constexpr int DEFAULT_LEVEL_CAP = 29;
    // The highest level heroes, crafters and workers reach.
    int levelCap() const;
    // The cap of the world an object belongs to; the default for an object of no world.
    static int levelCapOf(const World* world) { return world ? world->levelCap() : DEFAULT_LEVEL_CAP; }
    // Keeps one local notification for a timed job; nothing without the port.
    void notify(const std::string& kind, int64_t delaySeconds) const;
    // Announces a change of the model on the bus, for the views that listen.
    void announce(const std::string& name, const engine::Json& data = nullptr) const;
    // Announces units of an item made, sold, destroyed or used (EventBus::ITEM_COUNT_CHANGED).
    void countItems(const std::string& why, const std::string& name, int units) const;

    Hero* hero(int id) const {
        return id >= 1 && size_t(id) <= heroList.size() ? heroList[id - 1].get() : nullptr;
    }
};

} // namespace game
