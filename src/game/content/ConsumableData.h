#pragma once
#include <string>
#include <vector>

namespace game {

// One effect of a consumable: "Heal" (hp), "Restore" (mp), "Revive" (hp) or "Stat Buff" (stat, tier,
// duration in turns).
struct ConsumableEffect {
    std::string type;
    int hp = 0;
    int mp = 0;
    std::string stat;
    int tier = 0;
    int duration = 0;

    bool operator==(const ConsumableEffect&) const = default;
};

struct ConsumableRow {
    std::string name;
    int rarity = 1;
    int time = 30;
    int sell = 0;
    std::string itemType = "Consumable";
    std::string subType; // "Herb", "Fruit" or "Misc"
    std::vector<ConsumableEffect> effects;
    std::string desc1;
    std::string desc2;
};

// The eleven consumables, in table order.
const std::vector<ConsumableRow>& consumableData();
// The consumable of that name, or nullptr.
const ConsumableRow* findConsumable(const std::string& name);

} // namespace game
