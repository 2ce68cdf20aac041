#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game {

// A training ground: a quest name of tiers 1 to 4 where a hero trains instead of questing.
// The four optional columns may be missing from a row; the training then uses its defaults.
struct TrainingRow {
    std::string region;
    std::string name;
    int levelReq = 1;
    int gold = 0;
    std::optional<double> exp;
    std::optional<double> time; // minutes
    // The enemies met, with their pick weights, in the order they are drawn.
    std::optional<std::vector<std::pair<std::string, double>>> enemyData;
    std::optional<int> rewardAmnt; // drops rolled at the start
};

struct TrainingRegion {
    std::string name;
    std::vector<TrainingRow> grounds; // zone 1 tiers 1 to 4, then zone 2
};

// trainingData: the grounds by quest region, regions in the order of the quest screens.
const std::vector<TrainingRegion>& trainingData();
// The ground of that name in that region; none when the region has no such ground.
const TrainingRow* findTraining(const std::string& region, const std::string& name);

// What is wrong with the grounds (quests, tiers, enemies, drops); empty when nothing is.
std::vector<std::string> trainingDataProblems();
// The same checks over any table of grounds.
std::vector<std::string> trainingTableProblems(const std::vector<TrainingRegion>& table);

} // namespace game
