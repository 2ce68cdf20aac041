#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace game {

// A hero of the roster. The battle and progression model fills this class out.
class Hero {
public:
    int id = 0;
    std::string name;
    std::string className; // "Marauder", "Stalker", "Shaman", "Dark Knight", "Cleric"
    int level = 1;
    bool isTraining = false;
    int64_t trainingCompleteTime = 0;

    // A training whose end time has passed.
    bool isTrainingComplete() const;
};

using HeroPtr = std::shared_ptr<Hero>;

} // namespace game
