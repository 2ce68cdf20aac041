#include "game/content/ItemPools.h"

namespace game {

// Every entry gives 1 to 2 units.
const std::vector<ItemRewardPool>& itemRewardData() {
    static const std::vector<ItemRewardPool> rows = {
        {"T1-1 Item", {{50, "Tuvale Herb", 1, 2}, {50, "Mana Berry", 1, 2}}},
        {"T1-2 Item", {{50, "Tuvale Herb", 1, 2}, {50, "Mana Berry", 1, 2}}},
        {"T2-1 Item",
         {{10, "Tuvale Herb", 1, 2},
          {10, "Mana Berry", 1, 2},
          {20, "Mending Sprout", 1, 2},
          {20, "Soul Fruit", 1, 2}}},
        {"T2-2 Item",
         {{5, "Tuvale Herb", 1, 2},
          {5, "Mana Berry", 1, 2},
          {25, "Mending Sprout", 1, 2},
          {25, "Soul Fruit", 1, 2}}},
        {"T3-1 Item", {{50, "Mending Sprout", 1, 2}, {50, "Soul Fruit", 1, 2}}},
        {"T3-2 Item", {{50, "Mending Sprout", 1, 2}, {50, "Soul Fruit", 1, 2}}},
        {"T4-1 Item", {{50, "Blossom Balm", 1, 2}, {50, "Spirit Melon", 1, 2}}},
        {"T4-2 Item", {{50, "Blossom Balm", 1, 2}, {50, "Spirit Melon", 1, 2}}},
    };
    return rows;
}

const ItemRewardPool* findItemRewardPool(const std::string& key) {
    for (const auto& pool : itemRewardData())
        if (pool.name == key) return &pool;
    return nullptr;
}

} // namespace game
