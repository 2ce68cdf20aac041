#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/system/Json.h"
#include "game/economy/Inventory.h"
#include "game/economy/Sale.h"

namespace game {

// Everything the shop owns apart from its staff: the purse, the keys, the inventory (its own
// class, for size), and (as the sales models arrive) the sale slots, teams and bounty slots.
class Player : public Inventory {
public:
    static constexpr int DEFAULT_KEY_TOTAL = 20;
    static constexpr int SELL_SLOTS = 5;

    // From a save record, or the new-game parameters; absent fields take their start values.
    explicit Player(const engine::Json& record);

    int64_t gold = 2000;
    int64_t silver = 100;
    int key = DEFAULT_KEY_TOTAL;
    int totalKeys = DEFAULT_KEY_TOTAL;
    int keyTime = 600;
    int64_t timeTillNextKey = 0;
    int currentTeam = 1;
    std::array<std::vector<int>, 3> heroTeams;
    // Each slot is empty or holds a sale.
    std::array<SalePtr, SELL_SLOTS> sellList;

    void addGold(int64_t value);
    void removeGold(int64_t value);
    void addSilver(int64_t value);
    void removeSilver(int64_t value);
    void addKey(int value);
    void removeKey(int value);
    bool timeForKey() const;
    void updateKeyAmount();

    // A quest's rewards by kind: gold and keys to the purse, materials to addMaterial, the rest
    // to addItem.
    void addQuestRewards(const std::vector<ItemPtr>& rewards);

    bool isAnySaleComplete() const;
    // New daily bounties for a new server day; the bounty model fills this in.
    void checkDailyQuestAvailable(const engine::Json&) {}

    engine::Json getSaveData() const;
};

// The start-up repair of the loaded player's totals.
void resetDefaults(Player& player);

} // namespace game
