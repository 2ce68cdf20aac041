#include "game/adventure/Training.h"

#include <ctime>

#include "engine/system/Console.h"
#include "game/base/Switches.h"
#include "game/base/RecordFields.h"
#include "game/base/Utilities.h"
#include "game/content/EnemyData.h"
#include "game/content/TrainingData.h"
#include "game/world/World.h"

namespace game {

Training::Training(const engine::Json& params)
    : Training(params, findTraining(textAt(params, "region"), textAt(params, "name"))) {}

Training::Training(const engine::Json& params, const TrainingRow* row) {
    name = textAt(params, "name");
    region = textAt(params, "region");
    if (row) {
        if (row->enemyData) enemyData = *row->enemyData;
        if (row->rewardAmnt) rewardAmnt = *row->rewardAmnt;
        if (row->time) time = *row->time;
        if (row->exp) exp = *row->exp;
    } else {
        // A save from before a ground was dropped still keeps its end time and its rewards.
        engine::Console::warn("No training ground \"" + name + "\" in \"" + region + "\"");
    }
    if (!row || !row->enemyData) enemyData = {{"Forest Spider", 100}};

    // Read before the hero joins a world: within a century of the system's now.
    const auto complete = timeAt(params, "trainingCompleteTime", std::int64_t(std::time(nullptr)));
    if (!complete) return;
    // createtrainingResults: the saved end time and rewards, as they were rolled.
    trainingCompleteTime = *complete;
    auto saved = params.find("rewardResults");
    if (saved == params.end() || !saved->is_array()) return;
    for (const auto& reward : *saved) {
        if (!reward.is_object() || textAt(reward, "type") != "Material") continue;
        const std::string material = textAt(reward, "name");
        if (!Material::exists(material)) {
            engine::Console::warn("Training reward \"" + material + "\" is no material; dropped");
            continue;
        }
        rewardResults.push_back(std::make_shared<Material>(reward));
    }
}

std::int64_t Training::deviceNow(const World* world) {
    return world ? world->now() : std::int64_t(std::time(nullptr));
}

void Training::startTraining(const World* world) {
    if constexpr (DEBUG_MODE && INSTANT_CRAFT)
        trainingTime = 1;
    else
        trainingTime = static_cast<std::int64_t>(mathRound(time * 60));
    trainingStartTime = deviceNow(world);
    trainingCompleteTime = trainingStartTime + trainingTime;
    if (world) world->notify("Training", trainingTime);
    determineRewards();
    if (world) world->markDirty();
}

void Training::determineRewards() {
    for (int roll = 0; roll < rewardAmnt; ++roll) {
        if (const auto enemy = determineEnemy()) determineEnemyMaterial(*enemy);
    }
}

std::optional<std::string> Training::determineEnemy() const {
    return weightedRandom(enemyData);
}

void Training::determineEnemyMaterial(const std::string& enemy) {
    const EnemyRewardRow* drops = findEnemyReward(enemy);
    if (!drops) return;
    const auto pick = drawDropPosition(*drops, drops->materialPercents);
    if (!pick) return;
    addMaterialReward(drops->materialTypes[*pick], drops->materialAmounts[*pick]);
}

void Training::addMaterialReward(const std::string& material, int amount) {
    for (auto& stack : rewardResults)
        if (stack->name == material) {
            // addToExistingItem
            stack->amount += amount;
            return;
        }
    rewardResults.push_back(std::make_shared<Material>(material, amount));
}

engine::Json Training::getSaveData() const {
    engine::Json record = engine::Json::object();
    record["name"] = name;
    record["region"] = region;
    record["trainingCompleteTime"] = trainingCompleteTime;
    engine::Json rewards = engine::Json::array();
    for (const auto& stack : rewardResults)
        rewards.push_back(stack->getSaveData());
    record["rewardResults"] = rewards;
    return record;
}

} // namespace game
