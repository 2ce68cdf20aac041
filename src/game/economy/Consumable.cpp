/*
 * Builds stacks of consumables from the table row of their name, draws random ones from reward
 * pools and writes them to a save record. Both constructors end in the same initialisation, so
 * rarity, texts, effects and prices come from the table, while the caller or record gives the name
 * and amount.
 */
#include "game/economy/Consumable.h"

#include <algorithm>
#include <cmath>

#include "engine/system/Error.h"
#include "engine/system/Random.h"
#include "game/base/GlobalLoggers.h"
#include "game/base/Utilities.h"
#include "game/content/ItemPools.h"

namespace game {

Consumable::Consumable(const engine::Json& params) : Item("Consumable", params) {
    initialize(nameOf(params), wholeAmount(params, "amount", 1));
}

Consumable::Consumable(const std::string& consumableName, int units)
    : Item("Consumable", engine::Json::object()) {
    initialize(consumableName, units);
}

bool Consumable::exists(const std::string& consumableName) {
    return findConsumable(consumableName) != nullptr;
}

void Consumable::initialize(const std::string& consumableName, int units) {
    const ConsumableRow* row = findConsumable(consumableName);
    // Throwing here aborts the constructor, so no stack without a table row comes into being.
    if (!row) throw engine::Error("Unknown consumable \"" + consumableName + "\"");
    name = row->name;
    amount = units;
    rarity = row->rarity;
    time = row->time;
    sellValue = row->sell;
    itemType = "Consumable";
    subType = row->subType;
    desc1 = row->desc1;
    desc2 = row->desc2;
    effects = row->effects;
    image = "Items/" + name + ".png";
}

std::shared_ptr<Consumable> Consumable::drawFromItemPool(const std::string& poolKey) {
    const ItemRewardPool* pool = findItemRewardPool(poolKey);
    if (!pool || pool->rewardData.empty()) {
        globalLoggers().warnLogger.logEvent("No item reward pool \"" + poolKey + "\"");
        return nullptr;
    }
    std::vector<double> weights;
    weights.reserve(pool->rewardData.size());
    for (const auto& entry : pool->rewardData)
        weights.push_back(entry.weight);
    const auto drawn = weightedRandom(weights);
    // Nothing could be drawn; as with a missing pool, the caller gets null and must test for it.
    if (!drawn) return nullptr;
    const RewardPoolEntry& entry = pool->rewardData[*drawn];
    // The amount is rolled after the entry, since its range belongs to that entry.
    const auto units = engine::Random::between(entry.min, entry.max);
    return std::make_shared<Consumable>(entry.name, static_cast<int>(units));
}

// The other fields are left out because initialize looks them up again by name on loading.
engine::Json Consumable::getSaveData() const {
    engine::Json record = engine::Json::object();
    record["name"] = name;
    record["amount"] = amount;
    record["type"] = "Consumable";
    return record;
}

} // namespace game
