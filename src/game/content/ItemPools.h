#pragma once
#include <string>
#include <vector>

namespace game {

// One weighted consumable of an item reward pool, with its amount range (both included).
struct RewardPoolEntry {
    int weight = 0;
    std::string name;
    int min = 1;
    int max = 1;
};

struct ItemRewardPool {
    std::string name; // "T1-1 Item" ...
    std::vector<RewardPoolEntry> rewardData;
};

// The eight item pools, "T1-1 Item" to "T4-2 Item".
const std::vector<ItemRewardPool>& itemRewardData();
// The pool of that key, or nullptr.
const ItemRewardPool* findItemRewardPool(const std::string& key);

} // namespace game
