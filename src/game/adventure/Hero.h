#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace game {

class Ability;

// A hero of the roster. The battle and progression model fills this class out.
class Hero {
public:
    int id = 0;
    std::string name;
    std::string className; // "Marauder", "Stalker", "Shaman", "Dark Knight", "Cleric"
    int level = 1;
    bool isTraining = false;
    int64_t trainingCompleteTime = 0;
    // Abilities beyond the six active ones, kept for swapping in.
    std::vector<std::shared_ptr<Ability>> manageList;

    // A training whose end time has passed.
    bool isTrainingComplete() const;
};

using HeroPtr = std::shared_ptr<Hero>;

} // namespace game
