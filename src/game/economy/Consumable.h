#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/system/Json.h"
#include "game/content/ConsumableData.h"
#include "game/economy/Item.h"

namespace game {

// A stack of potions or food from the consumable table.
class Consumable : public Item {
public:
    // {name, amount}: a consumable-table key and the units (1 when absent), or a ConsumableSaveRecord.
    // Throws engine::Error for a name the table does not hold.
    explicit Consumable(const engine::Json& params);
    explicit Consumable(const std::string& name, int amount = 1);
    explicit Consumable(const char* name, int amount = 1) : Consumable(std::string(name), amount) {}

    // Whether the consumable table holds a row of that name.
    static bool exists(const std::string& name);
    // One draw from an item reward pool: an entry by weightedRandom over the weights in table order,
    // then its amount between min and max. Null for a pool the table does not hold.
    static std::shared_ptr<Consumable> drawFromItemPool(const std::string& poolKey);

    int amount = 1;
    int time = 0;
    int sellValue = 0;
    std::string itemType = "Consumable";
    std::string subType;
    std::string desc1;
    std::string desc2;
    // This stack's own copy of the row's effects.
    std::vector<ConsumableEffect> effects;

    // Adds delta to the stack's amount (the caller removes or disables a stack that reaches 0; the
    // holder of an icon of it shows the amount again).
    void updateAmount(int delta) { amount += delta; }

    // ConsumableSaveRecord: name, amount, type.
    engine::Json getSaveData() const override;

private:
    void initialize(const std::string& name, int amount);
};

using ConsumablePtr = std::shared_ptr<Consumable>;

} // namespace game
