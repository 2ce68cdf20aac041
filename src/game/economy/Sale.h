#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/system/Json.h"
#include "game/economy/Item.h"
#include "game/world/WorldMember.h"

namespace game {

// One customer who may buy a sale, with their weight in the draw.
struct BuyerCandidate {
    int id = 0;
    int value = 0;
    bool operator==(const BuyerCandidate&) const = default;
};

// An item on sale in one of the shop's five slots: the sale's own copy of what is sold, the buyer
// drawn when it was put up, and when it is sold by the device clock.
// Its world (given at construction) holds the customers, the clock and the notifications.
class Sale : public WorldMember {
public:
    // What the buyer's favour does to the selling time: 1.2 at favour 0 down to 0.8 at 200.
    static constexpr double TIME_MOD_BASE = 0.8;
    static constexpr double TIME_MOD_RANGE = 0.4;
    // The sell time of a debug build with INSTANT_SELL.
    static constexpr int64_t INSTANT_SELL_TIME = 1;

    // An empty sale (no item, no buyer); it counts as sold.
    Sale() = default;
    // A new sale of `amount` units (1 below 1) of the item in slot `slotID`: copies the item, draws
    // the buyer and the selling time and asks for the "Selling" notification.
    Sale(const Item& item, int amount, int slotID, World* world = nullptr);
    // A SaleSaveRecord: the buyer and the times as saved, no new draw and no notification.
    explicit Sale(const engine::Json& record, World* world = nullptr);

    // The sale of a record, or null with a warning when its item cannot be rebuilt (an old or
    // damaged save), so the slot stays free and the rest of the save loads.
    static std::shared_ptr<Sale> fromRecord(const engine::Json& record, World* world = nullptr);

    // Null when the item is of a kind that cannot be sold (rewards) or names nothing the tables hold.
    ItemPtr item;
    int amount = 1;
    int slotID = 1;
    // The buyer's id in customerList; 0 for none.
    int customerID = 0;
    int64_t sellTime = 0;
    int64_t sellCompleteTime = 0;

    // The sale's own copy, by the item's type: Equipment whole (quality, suffix, stats, name), a
    // Material or Consumable of that name with `amount` units, a Scroll of that name. Null for any
    // other kind or a name the tables lack.
    static ItemPtr createSaleItem(const Item& item, int amount);
    static ItemPtr createSaleItem(const engine::Json& itemRecord, int amount);
    // The word the customers' preferences are matched with: an equipment item's family, a
    // material's family, a scroll's skillType, otherwise the subType.
    static std::string matchWord(const Item& item);
    // Some customer's preferences name the item's match word.
    static bool hasBuyerFor(const Item& item, const World* world);
    // The gold one unit sells for before haggling.
    static int64_t unitSellValue(const Item& item);

    // The customers whose preferences hold the item's match word, in roster order.
    std::vector<BuyerCandidate> findCustomers() const;
    // Draws the buyer into customerID by weightedRandom over the candidates' values. A word no
    // customer lists leaves every customer a candidate, so the sale still finds a buyer.
    void determineCustomer();
    // The time factor of the buyer's favour; 1 without a buyer.
    double getTimeMod() const;
    // sellTime from the item's sell value, the amount and the factor; sellCompleteTime from the
    // device clock; the notification; both times mirrored onto the item.
    void determineSellTime();
    // The end time has passed: the end second itself is not yet sold.
    bool isItemSold() const;

    // SaleSaveRecord: item, amount, slotID, customerID, sellTime, sellCompleteTime.
    engine::Json getSaveData() const;

private:
    // The world's clock, else the system's.
    int64_t now() const;
    void mirrorTimes();
    void engageBuyer();
};

using SalePtr = std::shared_ptr<Sale>;

} // namespace game
