/*
 * Puts an item up for sale, picks its buyer and times the sale. A new sale copies the item, draws
 * a customer weighted by value, derives the selling time from price, amount and the buyer's
 * favour, then engages the buyer. A sale from a record rebuilds the item and keeps the saved
 * times, drawing again only if the saved buyer is not found and the roster has customers. The item
 * carries a mirror of both times, so a change to them must be followed by mirrorTimes. Without a
 * world there are no customers and the system clock is used.
 */
#include "game/economy/Sale.h"

#include <algorithm>
#include <ctime>

#include "game/base/Switches.h"
#include "game/base/GlobalLoggers.h"
#include "game/base/RecordFields.h"
#include "game/base/Utilities.h"
#include "game/content/EquipmentData.h"
#include "game/economy/Consumable.h"
#include "game/economy/Customer.h"
#include "game/economy/Equipment.h"
#include "game/economy/Material.h"
#include "game/economy/Scroll.h"
#include "game/world/World.h"

namespace game {

namespace {

// A sale sits in one of the player's five slots and names a customer of the roster.
constexpr int SALE_SLOTS = 5;
constexpr int CUSTOMER_ID_BOUND = 1000;
// Keeps a saved amount well within the range of int.
constexpr int UNITS_BOUND = 1000000000;

// The units an item stands for: a stack's amount, 1 for anything else.
int unitsOf(const Item& item) {
    if (auto* m = dynamic_cast<const Material*>(&item)) return m->amount;
    if (auto* c = dynamic_cast<const Consumable*>(&item)) return c->amount;
    return 1;
}

const std::vector<CustomerPtr>* customers(const World* world) {
    return world ? &world->customerList : nullptr;
}

// Ids are roster positions counted from 1, so a customer's own id must equal its index plus 1 for
// the drawn buyer to be found again. Null covers id 0, an id past the end and an absent world.
Customer* findBuyer(const World* world, int id) {
    const auto* list = customers(world);
    if (!list || id < 1 || static_cast<size_t>(id) > list->size()) return nullptr;
    return (*list)[static_cast<size_t>(id - 1)].get();
}

} // namespace

// The order matters: the selling time needs the amount and the buyer's favour, so both come first.
// If the item cannot be copied, the sale stays without a buyer and with zero times.
Sale::Sale(const Item& source, int units, int slot, World* world) : slotID(slot) {
    _world = world;
    item = createSaleItem(source, std::max(1, units));
    if (!item) return;
    // Read back from the copy, because equipment and scrolls count as 1 whatever number was asked
    // for.
    amount = unitsOf(*item);
    determineCustomer();
    determineSellTime();
    engageBuyer();
}

Sale::Sale(const engine::Json& record, World* world) {
    _world = world;
    // Read before the item, since a stack is rebuilt with this many units.
    amount = wholeAt<int>(record, "amount", 1, UNITS_BOUND).value_or(1);
    slotID = wholeAt<int>(record, "slotID", 1, SALE_SLOTS).value_or(1);
    if (record.is_object() && record.contains("item")) item = createSaleItem(record["item"], amount);
    if (!item) return;
    amount = unitsOf(*item);
    customerID = wholeAt<int>(record, "customerID", 0, CUSTOMER_ID_BOUND).value_or(0);
    const int64_t now = _world ? _world->now() : int64_t(std::time(nullptr));
    sellTime = timeAt(record, "sellTime", now).value_or(0);
    sellCompleteTime = timeAt(record, "sellCompleteTime", now).value_or(0);
    mirrorTimes();
    // A damaged record naming no customer of the roster would lead the sold slot nowhere: a buyer
    // is drawn again, the times stay as saved.
    const auto* list = customers(_world);
    if (!findBuyer(_world, customerID) && list && !list->empty()) determineCustomer();
    engageBuyer();
}

SalePtr Sale::fromRecord(const engine::Json& record, World* world) {
    auto sale = std::make_shared<Sale>(record, world);
    if (sale->item) return sale;
    globalLoggers().warnLogger.logEvent("Skipped a sale whose item cannot be rebuilt");
    return nullptr;
}

// Equipment goes through its save data to carry over its individual properties; for other kinds
// the name and type are enough to build a fresh copy from the tables.
ItemPtr Sale::createSaleItem(const Item& source, int units) {
    if (source.type == "Equipment") {
        if (auto* equipment = dynamic_cast<const Equipment*>(&source))
            return Equipment::fromRecord(equipment->getSaveData());
        return nullptr;
    }
    return createSaleItem(engine::Json{{"name", source.name}, {"type", source.type}}, units);
}

ItemPtr Sale::createSaleItem(const engine::Json& record, int units) {
    if (!record.is_object() || !record.contains("type") || !record["type"].is_string()) return nullptr;
    const std::string kind = record["type"].get<std::string>();
    // Handled before the name check below, leaving Equipment to read its own record.
    if (kind == "Equipment") return Equipment::fromRecord(record);
    if (!record.contains("name") || !record["name"].is_string()) return nullptr;
    const std::string name = record["name"].get<std::string>();
    units = std::max(1, units);
    // The existence test comes first because constructing a Material, like a Scroll, with an
    // unknown name throws.
    if (kind == "Material") return Material::exists(name) ? std::make_shared<Material>(name, units) : nullptr;
    if (kind == "Consumable")
        return Consumable::exists(name) ? std::make_shared<Consumable>(name, units) : nullptr;
    if (kind == "Scroll") return Scroll::exists(name) ? std::make_shared<Scroll>(name) : nullptr;
    return nullptr;
}

std::string Sale::matchWord(const Item& item) {
    if (auto* e = dynamic_cast<const Equipment*>(&item)) {
        const EquipmentRow* row = findEquipment(e->subType);
        // The family comes from the table row when there is one; subParent is the fallback for an
        // item whose subType the table lacks.
        return row ? row->subType : e->subParent;
    }
    if (auto* m = dynamic_cast<const Material*>(&item)) return m->itemType;
    if (auto* s = dynamic_cast<const Scroll*>(&item)) return s->skillType;
    if (auto* c = dynamic_cast<const Consumable*>(&item)) return c->subType;
    return "";
}

int64_t Sale::unitSellValue(const Item& item) {
    if (auto* e = dynamic_cast<const Equipment*>(&item)) return e->sellValue;
    if (auto* m = dynamic_cast<const Material*>(&item)) return m->sellValue;
    if (auto* s = dynamic_cast<const Scroll*>(&item)) return s->sellValue;
    if (auto* c = dynamic_cast<const Consumable*>(&item)) return c->sellValue;
    return 0;
}

std::vector<BuyerCandidate> Sale::findCustomers() const {
    std::vector<BuyerCandidate> found;
    const auto* list = customers(_world);
    if (!item || !list) return found;
    const std::string word = matchWord(*item);
    for (const auto& customer : *list) {
        // Empty roster entries and customers without an id cannot be referred to by customerID, so
        // they are skipped.
        if (!customer || !customer->id) continue;
        for (const auto& preference : customer->preferences)
            if (preference == word) found.push_back({*customer->id, customer->getValue()});
    }
    return found;
}

// Applies the same word and the same skips as findCustomers, but stops at the first match and
// needs no Sale object.
bool Sale::hasBuyerFor(const Item& item, const World* world) {
    const auto* list = customers(world);
    if (!list) return false;
    const std::string word = matchWord(item);
    return std::any_of(list->begin(), list->end(),
                       [&](const CustomerPtr& c) { return c && c->id && c->prefers(word); });
}

void Sale::determineCustomer() {
    auto candidates = findCustomers();
    // New sales are refused without a buyer (Player::startSale); a restored one still needs someone.
    if (candidates.empty()) {
        if (const auto* list = customers(_world))
            for (const auto& customer : *list)
                if (customer && customer->id) candidates.push_back({*customer->id, customer->getValue()});
    }
    // Weights run parallel to candidates, so the drawn index points back at the right customer.
    std::vector<double> weights;
    for (const auto& c : candidates)
        weights.push_back(c.value);
    const auto drawn = weightedRandom(weights);
    // 0 stands for no buyer, which findBuyer turns into null.
    customerID = drawn ? candidates[*drawn].id : 0;
}

double Sale::getTimeMod() const {
    const Customer* buyer = findBuyer(_world, customerID);
    const int favor = buyer ? buyer->favor : Customer::DEFAULT_FAVOR;
    // The multiplication runs first and in double, so the division by MAX_FAVOR does not truncate.
    // Favour 100 gives 2 - (0.8 + 0.2) = 1, and higher favour shortens the sale.
    return 2 - (TIME_MOD_BASE + TIME_MOD_RANGE * favor / Customer::MAX_FAVOR);
}

// The sell value of one unit counts as seconds: value 50, amount 3 and a factor of 1.2 give 180
// seconds. Needs amount and customerID to be set already.
void Sale::determineSellTime() {
    const double value = item ? double(unitSellValue(*item)) : 0.0;
    sellTime = static_cast<int64_t>(mathRound(value * amount * getTimeMod()));
    // Replaces the computed time before the end time is derived from it.
    if constexpr (DEBUG_MODE && INSTANT_SELL) sellTime = INSTANT_SELL_TIME;
    sellCompleteTime = now() + sellTime;
    if constexpr (!DEBUG_MODE) {
        if (_world) _world->notify("Selling", sellTime);
    }
    mirrorTimes();
}

bool Sale::isItemSold() const {
    // The strict comparison means an end time of 100 is unsold at 100 and sold at 101.
    return sellCompleteTime - now() < 0;
}

int64_t Sale::now() const {
    return _world ? _world->now() : int64_t(std::time(nullptr));
}

// Writes the keys the record constructor reads. A sale without an item saves null there, which
// fromRecord later skips with a warning.
engine::Json Sale::getSaveData() const {
    engine::Json record = engine::Json::object();
    record["item"] = item ? item->getSaveData() : engine::Json(nullptr);
    record["amount"] = amount;
    record["slotID"] = slotID;
    record["customerID"] = customerID;
    record["sellTime"] = sellTime;
    record["sellCompleteTime"] = sellCompleteTime;
    return record;
}

void Sale::mirrorTimes() {
    if (!item) return;
    item->sellTime = sellTime;
    item->sellCompleteTime = sellCompleteTime;
}

void Sale::engageBuyer() {
    // Runs for new and restored sales alike, so the customer learns the slot again after a load.
    if (Customer* buyer = findBuyer(_world, customerID)) buyer->startPurchase(slotID);
}

} // namespace game
