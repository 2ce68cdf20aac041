#pragma once
#include <memory>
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

    Hero* hero(int id) const {
        return id >= 1 && size_t(id) <= heroList.size() ? heroList[id - 1].get() : nullptr;
    }
};

} // namespace game
