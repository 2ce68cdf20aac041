#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/system/Json.h"
#include "game/economy/Material.h"

namespace game {

struct TrainingRow;
struct World;

// A hero's timed stay at a training ground: rewards rolled at the start, collected when it is over.
class Training {
public:
    // {region, name} of a ground for a new training, or a TrainingSaveRecord (it holds
    // trainingCompleteTime). Columns the ground's row lacks take their defaults.
    explicit Training(const engine::Json& params);
    // The same from a given ground row; none stands for a ground the table lacks (all defaults).
    Training(const engine::Json& params, const TrainingRow* row);

    std::string name;
    std::string region;
    std::vector<std::pair<std::string, double>> enemyData;
    int rewardAmnt = 1;
    double time = 1; // minutes
    double exp = 1;
    std::vector<std::shared_ptr<Material>> rewardResults;
    std::int64_t trainingTime = 0;         // seconds
    std::int64_t trainingStartTime = 0;    // device clock seconds
    std::int64_t trainingCompleteTime = 0; // device clock seconds; saved

    // End time by the world's device clock, the "Training" notification, the reward rolls, the
    // world's dirty mark. Without a world: the system clock, and nothing told.
    void startTraining(const World* world);
    // The world's device clock in seconds, else the system's.
    static std::int64_t deviceNow(const World* world);
    // {name, region, trainingCompleteTime, rewardResults}
    engine::Json getSaveData() const;

private:
    // rewardAmnt rolls, each an enemy and then one of its drops, stacked by material name.
    void determineRewards();
    std::optional<std::string> determineEnemy() const;
    void determineEnemyMaterial(const std::string& enemy);
    void addMaterialReward(const std::string& material, int amount);
};

using TrainingPtr = std::shared_ptr<Training>;

} // namespace game
