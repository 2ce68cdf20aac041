#pragma once
#include <map>
#include <string>
#include <vector>

namespace game {

// One weighted chest content. `kind` is "Nil", "Material", "Gold" (min to max gold), "Scroll" (a
// scroll from `pool`), "Item" (consumables from `pool`) or "Key" (a pick over `keyWeights` gives
// the number of keys: position 0 one key, and so on). The range of "Scroll" and "Item" is not read.
struct QuestChestEntry {
    double weight = 0;
    std::string kind;
    std::string pool;
    int min = 0;
    int max = 0;
    std::vector<double> keyWeights;
};

// What a quest pays: enemy drops of a victory (before one more per elite battle won) and the
// weighted contents of its chests. The list begins with "Nil" and then "Material": a map chest leaves
// out the first, the end chest of a victory the second.
struct QuestRewardRow {
    std::string name;
    int rewardAmnt = 0;
    std::vector<QuestChestEntry> chestData;
};

// questRewardData: quest name -> reward row.
using QuestRewardTable = std::map<std::string, QuestRewardRow>;
const QuestRewardTable& questRewardData();
// The reward row of that quest, or nullptr.
const QuestRewardRow* findQuestReward(const std::string& name);

} // namespace game
