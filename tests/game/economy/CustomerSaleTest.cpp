/*
 * Checks who buys an item put up for sale, how long the sale takes and how customer and sale
 * records survive saving. A new Sale copies the item, looks for customers whose preferences hold
 * the item's match word and draws one of them weighted by favour. The selling time depends on that
 * buyer's favour, so the draw has to come first. The sale then tells the buyer its slot, mirrors
 * the times onto its item and asks for a notification. Sale::fromRecord instead takes buyer and
 * times as saved, and draws only when the roster lacks the buyer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/system/Json.h"
#include "engine/system/Random.h"
#include "game/ModelWorld.h"
#include "game/content/SuffixData.h"
#include "game/economy/Consumable.h"
#include "game/economy/Customer.h"
#include "game/economy/Equipment.h"
#include "game/economy/Material.h"
#include "game/economy/Sale.h"
#include "game/economy/Scroll.h"

namespace {

using engine::Json;
using engine::Random;
using game::BuyerCandidate;
using game::Customer;
using game::Sale;

using Candidates = std::vector<BuyerCandidate>;

// The crit and bonusStats values are not empty, so that a copy which loses them is noticed.
Json equipmentRecord(const std::string& name, const std::string& subType) {
    return {{"name", name},   {"level", 5},         {"subType", subType},
            {"cost", 300},    {"rarity", 2},        {"bonusStats", {{"atk", 4}}},
            {"crit", 2},      {"skill", false},     {"hqLv", 0},
            {"isNew", false}, {"type", "Equipment"}};
}

// A world with a new game's eight customers at favour 100; every draw is scripted.
class CustomerSaleTest : public gametest::ScriptedModelTest {
protected:
    // The roster is added on top of the base set-up. The tests count on ids 1 to 8 in roster
    // order, which is also the order in which buyers are weighed.
    void SetUp() override {
        ScriptedModelTest::SetUp();
        model.addCustomers();
    }
    Customer& customer(int id) { return model.customer(id); }
    const gametest::Asked& pending() const { return model.notifier.asked; }
    // A sale whose buyer draw is scripted to `drawn` out of `total`.
    std::shared_ptr<Sale> sell(const game::Item& item, int amount, int slot, int64_t total, int64_t drawn) {
        // Loaded just before the constructor, because that is where the buyer is drawn. The total
        // is the sum of the candidates' weights, 100 for each one at favour 100.
        Random::script({{0, double(total), drawn}});
        return std::make_shared<Sale>(item, amount, slot, &model.world);
    }
    static game::EquipmentPtr broadsword() {
        return game::Equipment::fromRecord(equipmentRecord("Iron Broadsword", "Broadsword"));
    }
};

// ---- Customers ---------------------------------------------------------------------------------

TEST_F(CustomerSaleTest, TheTableGivesTheEightCustomersInOrder) {
    const std::vector<std::string> names = {"Renault", "Boris",  "Sophia", "Elzar",
                                            "Arthur",  "Metzen", "Reeve",  "Igrit"};
    ASSERT_EQ(model.world.customerList.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        const Customer& c = customer(int(i + 1));
        EXPECT_EQ(c.name, names[i]);
        EXPECT_EQ(c.id, int(i + 1));
        EXPECT_EQ(c.favor, 100);
        EXPECT_EQ(c.image, "Customers/" + names[i] + ".png");
        EXPECT_EQ(c.preferences.size(), 11u) << names[i];
        EXPECT_EQ(c.slotID, 0);
    }
    EXPECT_EQ(customer(1).preferences.front(), "Dagger");
    EXPECT_EQ(customer(1).preferences.back(), "Misc");
}

TEST_F(CustomerSaleTest, ACustomerRecordRoundTripsAndDamagedFavourIsHeldInRange) {
    struct Case {
        Json record;
        int favor;
    };
    // Favour is held between 0 and 200. A missing value, or one that is not a number, falls back
    // to the starting 100, so a damaged record still gives a usable customer.
    for (const Case& c : {Case{{{"name", "Sophia"}, {"id", 3}, {"favor", 37}}, 37},
                          Case{{{"name", "Sophia"}, {"id", 3}}, 100},
                          Case{{{"name", "Sophia"}, {"id", 3}, {"favor", 250}}, 200},
                          Case{{{"name", "Sophia"}, {"id", 3}, {"favor", -4}}, 0},
                          Case{{{"name", "Sophia"}, {"id", 3}, {"favor", "lots"}}, 100}}) {
        SCOPED_TRACE(c.record.dump());
        Customer sophia(c.record);
        EXPECT_EQ(sophia.favor, c.favor);
        // The record holds no preferences. They are found again from the table on every load and
        // never saved.
        EXPECT_EQ(sophia.preferences.front(), "Stave");
        const Json saved = sophia.getSaveData();
        EXPECT_EQ(saved, (Json{{"name", "Sophia"}, {"id", 3}, {"favor", c.favor}}));
        std::vector<std::string> keys;
        for (const auto& [k, v] : saved.items())
            keys.push_back(k);
        EXPECT_EQ(keys, (std::vector<std::string>{"name", "id", "favor"}));
        EXPECT_EQ(Customer(saved).getSaveData(), saved);
    }
    // A customer without a table row still loads, but with no preferences no match word leads to
    // it.
    EXPECT_TRUE(Customer(Json{{"name", "Nobody"}, {"id", 9}}).preferences.empty());
}

TEST_F(CustomerSaleTest, FavourSetsTierWeightAndTimeFactor) {
    struct Case {
        int favor;
        int tier;
        int value;
        double timeMod;
    };
    // The tiers end at 20, 80, 120 and 180, each limit included. The weight is 50 plus half the
    // favour with a half rounded up, so favour 5 gives 52.5 and then 53. The time factor is 1.2
    // less 0.002 per point: 1.19 at 5, exactly 1 at 100 and 0.8 at 200.
    for (const Case& c : {Case{0, 1, 50, 1.2}, Case{5, 1, 53, 1.19}, Case{20, 1, 60, 1.16},
                          Case{21, 2, 61, 1.158}, Case{80, 2, 90, 1.04}, Case{81, 3, 91, 1.038},
                          Case{100, 3, 100, 1.0}, Case{120, 3, 110, 0.96}, Case{121, 4, 111, 0.958},
                          Case{180, 4, 140, 0.84}, Case{181, 5, 141, 0.838}, Case{200, 5, 150, 0.8}}) {
        SCOPED_TRACE(c.favor);
        customer(1).favor = c.favor;
        EXPECT_EQ(customer(1).getFavorTier(), c.tier);
        EXPECT_EQ(customer(1).getValue(), c.value);
        // An empty sale with only a world and a buyer id is enough here, because the factor is
        // read from the customer's current favour.
        Sale sale;
        sale.setWorld(&model.world);
        sale.customerID = 1;
        EXPECT_NEAR(sale.getTimeMod(), c.timeMod, 1e-12);
    }
    // 0.5 + 1/200 is 50.5 per hundred: the half goes up.
    customer(1).favor = 1;
    EXPECT_EQ(customer(1).getValue(), 51);
    // Without a buyer there is no favour to apply, so the selling time would stay unchanged.
    Sale noBuyer;
    noBuyer.setWorld(&model.world);
    EXPECT_DOUBLE_EQ(noBuyer.getTimeMod(), 1.0);
}

TEST_F(CustomerSaleTest, AddFavorClampsAtBothEnds) {
    struct Case {
        int from;
        int delta;
        int to;
    };
    // Covers a step that would cross a limit, a step that starts on it, and plain steps in the
    // middle.
    for (const Case& c : {Case{1, -3, 0}, Case{199, 3, 200}, Case{100, 3, 103}, Case{100, -3, 97},
                          Case{0, -3, 0}, Case{200, 3, 200}}) {
        customer(2).favor = c.from;
        customer(2).addFavor(c.delta);
        EXPECT_EQ(customer(2).favor, c.to) << c.from << " + " << c.delta;
    }
}

// ---- The buyer ---------------------------------------------------------------------------------

TEST_F(CustomerSaleTest, MatchWordsAndBuyerCandidates) {
    auto sword = broadsword();
    ASSERT_TRUE(sword);
    struct Case {
        const char* what;
        game::ItemPtr item;
        std::string word;
        Candidates candidates;
    };
    const std::vector<Case> cases = {
        {"an equipment item by its family, not its template", sword, "Sword", {{1, 100}, {7, 100}}},
        {"a drop material by its family",
         std::make_shared<game::Material>("Spider Fang", 1),
         "Spider",
         {{3, 100}}},
        {"a scroll by its skillType",
         std::make_shared<game::Scroll>("Stinger"),
         "Dagger",
         {{1, 100}, {7, 100}}},
        {"a herb",
         std::make_shared<game::Consumable>("Tuvale Herb"),
         "Herb",
         {{1, 100}, {2, 100}, {5, 100}, {7, 100}, {8, 100}}},
        {"a fruit",
         std::make_shared<game::Consumable>("Mana Berry"),
         "Fruit",
         {{3, 100}, {4, 100}, {6, 100}}},
        {"a misc consumable goes to anyone",
         std::make_shared<game::Consumable>("Moondew"),
         "Misc",
         {{1, 100}, {2, 100}, {3, 100}, {4, 100}, {5, 100}, {6, 100}, {7, 100}, {8, 100}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Sale::matchWord(*c.item), c.word);
        Sale sale;
        sale.setWorld(&model.world);
        sale.item = c.item;
        // The list holds customer ids with their weights, in roster order. The draw walks it in
        // that order, so the order decides who gets which numbers.
        EXPECT_EQ(sale.findCustomers(), c.candidates);
    }
    // The weights follow each candidate's own favour.
    customer(1).favor = 0;
    customer(7).favor = 200;
    Sale sale;
    sale.setWorld(&model.world);
    sale.item = sword;
    EXPECT_EQ(sale.findCustomers(), (Candidates{{1, 50}, {7, 150}}));
}

TEST_F(CustomerSaleTest, TheBuyerIsDrawnByFavourWeightInRosterOrder) {
    auto sword = broadsword();
    customer(1).favor = 0;   // Renault: weight 50
    customer(7).favor = 200; // Reeve: weight 150
    struct Case {
        int64_t drawn;
        int buyer;
    };
    // One draw from 0 to 200: Renault takes 0 to 50, Reeve 51 to 200.
    for (const Case& c : {Case{0, 1}, Case{50, 1}, Case{51, 7}, Case{200, 7}}) {
        // The weights are added up along the list, and the first customer whose running sum
        // reaches the drawn number buys. 50 still belongs to Renault and 51 is Reeve's. The range
        // starts at 0, so Renault has 51 numbers and Reeve 150.
        auto sale = sell(*sword, 1, 2, 200, c.drawn);
        EXPECT_EQ(sale->customerID, c.buyer) << "drawn " << c.drawn;
        EXPECT_EQ(customer(c.buyer).slotID, 2) << "the buyer is told its slot";
    }
}

TEST_F(CustomerSaleTest, AWordNoCustomerListsStillFindsABuyer) {
    // Resources are never offered by the screens; were one sold, every customer could buy it.
    game::Material ore("Iron Ore", 2);
    // Looks at the candidates alone, without a draw, to show that the list really is empty before
    // the sale below finds a buyer anyway.
    Sale probe;
    probe.setWorld(&model.world);
    probe.item = std::make_shared<game::Material>("Iron Ore", 2);
    EXPECT_TRUE(probe.findCustomers().empty());
    // With no match all eight customers take part, so the total is 8 * 100. The running sum is 400
    // after the fourth and 500 after the fifth, which gives 450 to customer 5.
    auto sale = sell(ore, 2, 1, 800, 450);
    EXPECT_EQ(sale->customerID, 5);
}

// ---- Selling time ------------------------------------------------------------------------------

TEST_F(CustomerSaleTest, SellTimeFollowsValueAmountAndFavour) {
    struct Case {
        const char* what;
        int favor;
        int amount;
        int64_t sellTime;
    };
    // Tuvale Herb sells for 25; its five buyers share one favour here, so any of them gives the time.
    for (const Case& c : {Case{"three at favour 100", 100, 3, 75}, Case{"one at favour 5: 29.75", 5, 1, 30},
                          Case{"one at favour 0", 0, 1, 30}, Case{"one at favour 200", 200, 1, 20},
                          Case{"two at favour 5: 59.5 goes up", 5, 2, 60}}) {
        SCOPED_TRACE(c.what);
        for (int id : {1, 2, 5, 7, 8})
            customer(id).favor = c.favor;
        // The weight changes with the favour, so the draw's upper bound has to be worked out for
        // each case. Drawing 0 then always lands on the first candidate, customer 1.
        const int64_t value = customer(1).getValue();
        game::Consumable herbs("Tuvale Herb", c.amount);
        auto sale = sell(herbs, c.amount, 4, 5 * value, 0);
        EXPECT_EQ(sale->customerID, 1);
        EXPECT_EQ(sale->amount, c.amount);
        // Price times amount times the buyer's factor, with a half rounded up: 25 * 3 * 1.0 = 75,
        // 25 * 1.19 = 29.75 becomes 30, and 25 * 2 * 1.19 = 59.5 becomes 60.
        EXPECT_EQ(sale->sellTime, c.sellTime);
        EXPECT_EQ(sale->sellCompleteTime, now() + c.sellTime);
        EXPECT_EQ(sale->item->sellTime, c.sellTime) << "mirrored onto the item for the icon";
        EXPECT_EQ(sale->item->sellCompleteTime, sale->sellCompleteTime);
    }
}

TEST_F(CustomerSaleTest, ANewSaleAsksForTheSellingNotification) {
    ASSERT_TRUE(pending().empty());
    game::Consumable herbs("Tuvale Herb", 3);
    // Three herbs at 25 with a buyer at favour 100 take 75 seconds, which is the delay the
    // notification must carry.
    auto sale = sell(herbs, 3, 1, 500, 0);
    // Its text is the notification service's.
    EXPECT_EQ(pending(), (gametest::Asked{{"Selling", 75}}));
}

TEST_F(CustomerSaleTest, ASaleIsSoldOnlyAfterItsEndSecond) {
    game::Consumable herbs("Tuvale Herb", 1);
    auto sale = sell(herbs, 1, 1, 500, 0);
    // Moves exactly onto the end second. The sale is still open there and closes one second later,
    // the same edge that crafts have.
    advanceSeconds(double(sale->sellCompleteTime - now()));
    ASSERT_EQ(now(), sale->sellCompleteTime);
    EXPECT_FALSE(sale->isItemSold());
    advanceSeconds(1);
    EXPECT_TRUE(sale->isItemSold());
}

// ---- The sale's own item -----------------------------------------------------------------------

TEST_F(CustomerSaleTest, TheSaleHoldsItsOwnCopy) {
    auto sword = broadsword();
    // Changed after the item was built, so a copy made from the name and template alone would not
    // match.
    sword->hqLv = 3;
    sword->suffix = *game::findSuffix(1);
    sword->rarity = 4;
    auto sale = sell(*sword, 5, 1, 200, 0);
    auto copy = std::dynamic_pointer_cast<game::Equipment>(sale->item);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.get(), sword.get());
    EXPECT_EQ(copy->name, "Iron Broadsword");
    EXPECT_EQ(copy->hqLv, 3);
    EXPECT_EQ(copy->suffix, sword->suffix);
    EXPECT_EQ(copy->bonusStats, sword->bonusStats);
    EXPECT_EQ(copy->crit, 2);
    EXPECT_EQ(copy->rarity, 4);
    EXPECT_EQ(sale->amount, 1) << "an equipment item is one unit whatever the amount asked";
    // One unit and a buyer at favour 100 leave the price as it is, so the time in seconds equals
    // the sell value.
    EXPECT_EQ(sale->sellTime, copy->sellValue);

    game::Scroll scroll("Stinger");
    // Asks for three scrolls on purpose. Both the sale and its copy must come out with 1.
    auto scrollSale = sell(scroll, 3, 2, 200, 0);
    EXPECT_EQ(scrollSale->amount, 1) << "a scroll on sale always has amount 1";
    EXPECT_EQ(std::dynamic_pointer_cast<game::Scroll>(scrollSale->item)->amount, 1);

    game::Material fangs("Spider Fang", 12);
    auto fangSale = sell(fangs, 5, 3, 100, 0);
    auto fangCopy = std::dynamic_pointer_cast<game::Material>(fangSale->item);
    ASSERT_TRUE(fangCopy);
    EXPECT_EQ(fangCopy->amount, 5);
    EXPECT_EQ(fangs.amount, 12) << "the sale leaves the given stack alone";
    // Here the amount does count: the stack of 12 gives 5 units to the sale, and the time grows
    // with those 5.
    EXPECT_EQ(fangSale->sellTime, fangCopy->sellValue * 5);
}

TEST_F(CustomerSaleTest, RewardItemsCannotBeCopiedForSale) {
    game::Item gold(Json{{"name", "Gold"}, {"goldAmount", 250}, {"type", "Gold"}});
    EXPECT_FALSE(Sale::createSaleItem(gold, 1));
    // A record whose name is not in the tables gives null in the same way as an item kind that
    // cannot be sold, so callers have one result to test for.
    EXPECT_FALSE(Sale::createSaleItem(Json{{"name", "No Such Herb"}, {"type", "Consumable"}}, 1));
    EXPECT_FALSE(Sale::createSaleItem(Json{{"name", "No Such Ore"}, {"type", "Material"}}, 1));
    EXPECT_FALSE(Sale::createSaleItem(Json("Empty"), 1));
}

// ---- Restored sales ----------------------------------------------------------------------------

TEST_F(CustomerSaleTest, ARestoredSaleKeepsBuyerAndTimesAndSchedulesNothing) {
    // The times are set freely, with 40 of the 75 seconds left. A sale that started its time
    // afresh on loading would be noticed.
    const Json record = {{"item", {{"name", "Tuvale Herb"}, {"amount", 3}, {"type", "Consumable"}}},
                         {"amount", 3},
                         {"slotID", 4},
                         {"customerID", 5},
                         {"sellTime", 75},
                         {"sellCompleteTime", now() + 40}};
    // The empty script makes any draw throw: a restored sale draws nothing.
    auto sale = Sale::fromRecord(record, &model.world);
    ASSERT_TRUE(sale);
    EXPECT_EQ(sale->customerID, 5);
    EXPECT_EQ(sale->slotID, 4);
    EXPECT_EQ(sale->amount, 3);
    EXPECT_EQ(sale->sellTime, 75);
    EXPECT_EQ(sale->sellCompleteTime, now() + 40);
    // The times on the item are set again from the sale's own, since the item's part of the record
    // does not hold them.
    EXPECT_EQ(sale->item->sellCompleteTime, now() + 40);
    EXPECT_EQ(sale->item->sellTime, 75);
    EXPECT_EQ(std::dynamic_pointer_cast<game::Consumable>(sale->item)->amount, 3);
    EXPECT_EQ(customer(5).slotID, 4) << "the restored sale re-engages its buyer";
    EXPECT_TRUE(pending().empty()) << "no notification for a restored sale";
    EXPECT_FALSE(sale->isItemSold());
    // Equality with the input shows that restoring neither adds nor changes anything in the
    // record.
    EXPECT_EQ(sale->getSaveData(), record);

    // The end time is already 600 seconds in the past, as after a long break. The sale must count
    // as sold at once, without any step to catch up.
    Json closedMeanwhile = record;
    closedMeanwhile["sellCompleteTime"] = now() - 600;
    EXPECT_TRUE(Sale::fromRecord(closedMeanwhile, &model.world)->isItemSold());
}

TEST_F(CustomerSaleTest, ASaleRecordRoundTripsForEveryKind) {
    struct Case {
        game::ItemPtr item;
        // Two buyers want the sword or the scroll, one wants the fang, and Moondew suits all
        // eight, which gives 200, 100 and 800.
        int64_t weights; // of the item's buyers, all at favour 100
    };
    for (const Case& c : {Case{broadsword(), 200}, Case{std::make_shared<game::Scroll>("Stinger"), 200},
                          Case{std::make_shared<game::Material>("Spider Fang", 4), 100},
                          Case{std::make_shared<game::Consumable>("Moondew", 4), 800}}) {
        SCOPED_TRACE(c.item->name);
        // Holds the single draw of the new sale. The restored one further down has a buyer the
        // roster knows and needs no draw.
        Random::script({{0, double(c.weights), 0}});
        Sale sale(*c.item, 4, 2, &model.world);
        const Json record = sale.getSaveData();
        std::vector<std::string> keys;
        for (const auto& [k, v] : record.items())
            keys.push_back(k);
        EXPECT_EQ(keys, (std::vector<std::string>{"item", "amount", "slotID", "customerID", "sellTime",
                                                  "sellCompleteTime"}));
        // The record is taken from the sale's own copy, so for equipment and scrolls it shows one
        // unit even though 4 were asked for.
        EXPECT_EQ(record["item"], sale.item->getSaveData());
        auto back = Sale::fromRecord(record, &model.world);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->getSaveData(), record);
    }
}

TEST_F(CustomerSaleTest, DamagedSaleRecords) {
    // An item that cannot be rebuilt: no sale, and a warning instead of a failed load.
    const Json unknown = {{"item", {{"name", "No Such Herb"}, {"amount", 1}, {"type", "Consumable"}}},
                          {"amount", 1},
                          {"slotID", 1},
                          {"customerID", 1},
                          {"sellTime", 25},
                          {"sellCompleteTime", now() + 25}};
    EXPECT_FALSE(Sale::fromRecord(unknown, &model.world));
    // A record with no item, and below it one that is not even an object, must also end in null
    // and not in an exception.
    EXPECT_FALSE(Sale::fromRecord(Json{{"amount", 1}}, &model.world));
    EXPECT_FALSE(Sale::fromRecord(Json("Empty"), &model.world));

    // A buyer the roster does not hold: another is drawn, the times stay.
    Json strayBuyer = unknown;
    // Gives the record an item that can be rebuilt, which leaves the buyer as its only damage. Id
    // 12 lies outside the roster of eight.
    strayBuyer["item"]["name"] = "Mana Berry";
    strayBuyer["customerID"] = 12;
    // Fruit is bought by customers 3, 4 and 6 at 100 each. 150 lies past the first hundred and
    // within the second, so customer 4 takes over.
    Random::script({{0, 300, 150}});
    auto sale = Sale::fromRecord(strayBuyer, &model.world);
    ASSERT_TRUE(sale);
    EXPECT_EQ(sale->customerID, 4);
    // The end time stays as saved and is not worked out again for the new buyer. The sale still
    // counts as restored, so no notification is asked for either.
    EXPECT_EQ(sale->sellCompleteTime, now() + 25);
    EXPECT_EQ(customer(4).slotID, 1);
    EXPECT_TRUE(pending().empty());
}

} // namespace
