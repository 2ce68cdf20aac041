/*
 * Runs the player's five sale slots through their life: startSale takes units out of the
 * inventory, draws a buyer and fills the lowest free slot, and endSale frees it. Buyer draws come
 * from a script, so a test sets its draw just before the sale that uses it. Further tests save a
 * player and load it back into the same world, where customers and heroes are shared with the
 * first player. The last group covers hero teams, whose numbers and positions count from 1 while
 * the stored arrays count from 0.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/system/Json.h"
#include "engine/system/Random.h"
#include "game/ModelWorld.h"
#include "game/Records.h"
#include "game/adventure/Hero.h"
#include "game/economy/Consumable.h"
#include "game/economy/Equipment.h"
#include "game/economy/Material.h"
#include "game/economy/Player.h"
#include "game/economy/Sale.h"
#include "game/economy/Scroll.h"
#include "game/world/GameObject.h"

namespace {

using gametest::keysOf;

using engine::Json;
using engine::Random;
using game::Player;

using Team = std::vector<int>;

// Builds a fresh record on each call, so two swords made from it hold equal data but are separate
// objects.
Json swordRecord() {
    return {{"name", "Iron Sword"}, {"level", 1},  {"subType", "Sword"},
            {"cost", 100},          {"rarity", 1}, {"bonusStats", Json::object()},
            {"skill", false},       {"hqLv", 0},   {"isNew", false},
            {"type", "Equipment"}};
}

// A world with a new game's customers and a player of an empty record; every buyer draw is scripted.
class SaleSlotsTest : public gametest::ScriptedModelTest {
protected:
    // The customers are needed for sales: an item no customer wants is refused.
    void SetUp() override {
        ScriptedModelTest::SetUp();
        model.addCustomers();
    }
    Player& p() { return model.player(); }

    // A stack of Mana Berries in the item list (three buyers at favour 100: one draw from 0 to 300).
    game::ItemPtr berries(int amount) {
        // Hands back the inventory's own entry, not the object passed in. startSale accepts an
        // item by that identity, so a test must sell this pointer.
        p().addItem(std::make_shared<game::Consumable>("Mana Berry", amount));
        return p().itemList.back();
    }
    // Sells the whole stack, so its entry leaves the item list and the next call starts with a new
    // one. A script entry is low bound, high bound and the number drawn.
    game::SalePtr sellBerries(int amount = 1) {
        Random::script({{0, 300, 0}});
        return p().startSale(berries(amount), amount);
    }
    // Index 0 of the result stands for slot 1.
    std::vector<bool> busy() {
        std::vector<bool> out;
        for (int slot = 1; slot <= Player::SELL_SLOTS; ++slot)
            out.push_back(p().sale(slot) != nullptr);
        return out;
    }
    // A new hero rolls its starting equipment, so it is built outside the buyer script.
    void addHero(int level) {
        ASSERT_EQ(Random::scriptRemaining(), 0u) << "add heroes before scripting draws";
        unscripted([&] {
            auto h = std::make_shared<game::Hero>();
            // Ids run 1, 2, 3 in the order of adding, which the default team in
            // TeamsAndLastQuestFromTheRecord relies on.
            h->id = int(model.world.heroList.size() + 1);
            h->level = level;
            h->setWorld(&model.world);
            model.world.heroList.push_back(h);
        });
    }
};

// ---- Slots -------------------------------------------------------------------------------------

TEST_F(SaleSlotsTest, ANewPlayerHasFiveFreeSlots) {
    EXPECT_EQ(busy(), std::vector<bool>(5, false));
    EXPECT_TRUE(p().canSell());
    EXPECT_TRUE(p().canSellItem());
    EXPECT_EQ(p().detemineSellSlot(), 1);
    EXPECT_FALSE(p().isItemSold());
    // A free slot is saved as the text "Empty", so the list keeps five entries and a sale's
    // position gives its slot.
    EXPECT_EQ(p().getSaveData()["sellList"], Json::array({"Empty", "Empty", "Empty", "Empty", "Empty"}));
}

// Slots 1 to 3 fill in turn. With 2 freed, the next sale goes there and not to 4; with 1 freed
// after that, the next goes to 1.
TEST_F(SaleSlotsTest, ANewSaleTakesTheLowestFreeSlot) {
    sellBerries();
    sellBerries();
    sellBerries();
    p().endSale(2);
    EXPECT_EQ(busy(), (std::vector<bool>{true, false, true, false, false}));
    // Asking for the slot does not take it: the sale that follows still gets 2.
    EXPECT_EQ(p().detemineSellSlot(), 2);
    auto second = sellBerries();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->slotID, 2);
    EXPECT_EQ(p().sale(2), second);
    p().endSale(1);
    auto first = sellBerries();
    EXPECT_EQ(first->slotID, 1);
    EXPECT_EQ(busy(), (std::vector<bool>{true, true, true, false, false}));
}

TEST_F(SaleSlotsTest, WithAllFiveBusyNothingMoreSells) {
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(sellBerries());
    EXPECT_FALSE(p().canSell());
    EXPECT_FALSE(p().canSellItem());
    EXPECT_EQ(p().detemineSellSlot(), std::nullopt);

    // The sixth sale changes nothing: the stack stays in the inventory, no buyer is drawn.
    auto stack = berries(4);
    // Counted after the stack is added, so a sale that wrongly took the entry would show as one
    // fewer.
    const auto entries = p().itemList.size();
    EXPECT_FALSE(p().startSale(stack, 2));
    EXPECT_EQ(p().itemList.size(), entries);
    EXPECT_EQ(std::dynamic_pointer_cast<game::Consumable>(stack)->amount, 4);
}

// Selling 5 of 12 leaves 7 in the entry and puts 5 in the sale; selling those 7 removes the entry.
// The upper bound of the draw is the summed favour of the interested customers: 100 for the fangs,
// 200 for the sword and the scroll.
TEST_F(SaleSlotsTest, SellingTakesTheUnitsOutOfTheInventory) {
    p().addMaterial(game::Material("Spider Fang", 12));
    auto fangs = std::static_pointer_cast<game::Item>(p().materialList.back());
    Random::script({{0, 100, 0}});
    auto sale = p().startSale(fangs, 5);
    ASSERT_TRUE(sale);
    EXPECT_EQ(p().materialList.size(), 1u);
    EXPECT_EQ(p().materialList[0]->amount, 7);
    auto held = std::dynamic_pointer_cast<game::Material>(sale->item);
    ASSERT_TRUE(held);
    EXPECT_NE(held.get(), fangs.get()) << "the sale holds its own item";
    EXPECT_EQ(held->amount, 5);
    EXPECT_EQ(sale->amount, 5);

    // The rest of the stack: its entry goes.
    Random::script({{0, 100, 0}});
    // The pointer from before the first sale still names the inventory's entry, which now holds 7,
    // so this asks for exactly what is left.
    ASSERT_TRUE(p().startSale(fangs, 7));
    EXPECT_TRUE(p().materialList.empty());

    // Equipment and scrolls go whole.
    auto sword = game::Equipment::fromRecord(swordRecord());
    p().addEquipment(sword);
    Random::script({{0, 200, 0}});
    ASSERT_TRUE(p().startSale(sword));
    EXPECT_TRUE(p().equipmentList.empty());
    p().addItem(std::make_shared<game::Scroll>("Stinger"));
    Random::script({{0, 200, 0}});
    ASSERT_TRUE(p().startSale(p().itemList.back()));
    EXPECT_TRUE(p().itemList.empty());
    EXPECT_EQ(busy(), (std::vector<bool>{true, true, true, true, false}));
}

// No draw is scripted, because these refusals come before a buyer is chosen. They leave the stack
// at 3 and the slots free.
TEST_F(SaleSlotsTest, UnitsTheInventoryDoesNotHoldAreNotSold) {
    auto stack = berries(3);
    EXPECT_FALSE(p().startSale(stack, 4)) << "more than the stack";
    EXPECT_FALSE(p().startSale(stack, 0)) << "no units";
    // Same name and amount as the held stack but another object, which shows that the inventory is
    // searched by identity and not by name.
    auto stray = std::make_shared<game::Consumable>("Mana Berry", 3);
    EXPECT_FALSE(p().startSale(stray, 1)) << "not in the inventory";
    // The third argument skips the inventory check, so here the refusal comes from the item's type
    // alone.
    EXPECT_FALSE(
        p().startSale(std::make_shared<game::Item>(Json{{"name", "Gold"}, {"type", "Gold"}}), 1, true))
        << "a reward item has no sale";
    EXPECT_FALSE(p().startSale(nullptr));
    EXPECT_EQ(std::dynamic_pointer_cast<game::Consumable>(stack)->amount, 3);
    EXPECT_EQ(busy(), std::vector<bool>(5, false));
}

TEST_F(SaleSlotsTest, AFinishedCraftSellsWithoutTouchingTheInventory) {
    auto held = game::Equipment::fromRecord(swordRecord());
    p().addEquipment(held);
    auto crafted = game::Equipment::fromRecord(swordRecord());
    Random::script({{0, 200, 0}});
    // With true as the third argument the item need not be in the inventory and nothing is taken
    // from it. The held sword has equal data and must stay.
    auto sale = p().startSale(crafted, 1, true);
    ASSERT_TRUE(sale);
    EXPECT_EQ(p().equipmentList.size(), 1u);
    EXPECT_EQ(sale->item->name, "Iron Sword");
}

TEST_F(SaleSlotsTest, StartAndEndMarkTheGameDirty) {
    model.game().saveDirty = false;
    EXPECT_FALSE(p().startSale(nullptr));
    EXPECT_FALSE(model.game().saveDirty) << "a refused sale changes nothing";
    sellBerries();
    model.game().saveDirty = false;
    Random::script({{0, 300, 0}});
    p().startSale(berries(1), 1, true);
    EXPECT_TRUE(model.game().saveDirty);
    model.game().saveDirty = false;
    p().endSale(1);
    EXPECT_TRUE(model.game().saveDirty);
    EXPECT_FALSE(p().sale(1));
    // 0 and 6 lie just outside the valid slots, and ending them must not disturb the sale still
    // running in slot 2.
    p().endSale(0);
    p().endSale(6);
    EXPECT_TRUE(p().sale(2)) << "slots outside 1 to 5 are left alone";
}

// Cancelling takes two steps by the caller: give the item back, then end the sale. endSale returns
// nothing to the inventory by itself; if it did, the count would come to more than 3.
TEST_F(SaleSlotsTest, ACancelledSaleReturnsItsItem) {
    auto sale = sellBerries(3);
    ASSERT_TRUE(p().itemList.empty());
    p().addItemToInventory(sale->item);
    p().endSale(sale->slotID);
    ASSERT_EQ(p().itemList.size(), 1u);
    EXPECT_EQ(p().itemList[0]->name, "Mana Berry");
    EXPECT_EQ(std::dynamic_pointer_cast<game::Consumable>(p().itemList[0])->amount, 3);
    EXPECT_EQ(busy(), std::vector<bool>(5, false));
}

TEST_F(SaleSlotsTest, SoldIsAskedPerSlotAndForAnySlot) {
    auto quick = sellBerries(1); // 25 seconds at favour 100
    auto slow = sellBerries(4);  // 100 seconds
    ASSERT_EQ(quick->sellTime, 25);
    ASSERT_EQ(slow->sellTime, 100);
    // One second past the quick sale's 25, with 74 still to go on the slow one, so the answer for
    // any slot rests on slot 1 alone.
    advanceSeconds(26);
    EXPECT_TRUE(p().isItemSold(1));
    EXPECT_FALSE(p().isItemSold(2));
    EXPECT_FALSE(p().isItemSold(3)) << "a free slot is not sold";
    EXPECT_FALSE(p().isItemSold(9));
    EXPECT_TRUE(p().isItemSold());
    EXPECT_TRUE(model.game().isSaleComplete());
    p().endSale(1);
    EXPECT_FALSE(p().isItemSold());
}

// ---- The record --------------------------------------------------------------------------------

TEST_F(SaleSlotsTest, SlotsSurviveSavingAndLoading) {
    sellBerries(2);
    sellBerries(1);
    p().endSale(1);
    const Json record = p().getSaveData();
    const Json& slots = record["sellList"];
    ASSERT_EQ(slots.size(), 5u);
    EXPECT_EQ(slots[0], "Empty");
    EXPECT_EQ(slots[1], p().sale(2)->getSaveData());
    EXPECT_EQ(slots[2], "Empty");

    // The first player's sale engaged this buyer in the shared world. Clearing the slot makes the
    // later check prove that loading engages the buyer, not that the old value was left over.
    model.world.customerList[2]->slotID = 0;
    // Starting the sales above may have asked for notifications; they are cleared so that what
    // remains comes from loading.
    model.notifier.asked.clear();
    Player loaded(record, &model.world); // no draw: the script is empty
    EXPECT_FALSE(loaded.sale(1));
    ASSERT_TRUE(loaded.sale(2));
    EXPECT_EQ(loaded.sale(2)->customerID, 3);
    EXPECT_EQ(loaded.sale(2)->sellCompleteTime, p().sale(2)->sellCompleteTime);
    EXPECT_EQ(model.world.customerList[2]->slotID, 2) << "the buyer is engaged again";
    EXPECT_TRUE(model.notifier.asked.empty()) << "loading schedules nothing";
    EXPECT_EQ(loaded.getSaveData(), record);
}

// The first entry names an unknown item, the second is a number, and the list is two entries
// short. Loading turns each of these into a free slot, and saving writes five entries again.
TEST_F(SaleSlotsTest, ADamagedSlotLoadsAsFree) {
    Json record = p().getSaveData();
    record["sellList"] = Json::array(
        {Json{{"item", {{"name", "No Such Herb"}, {"amount", 1}, {"type", "Consumable"}}}, {"customerID", 1}},
         7, "Empty"});
    Player loaded(record, &model.world);
    EXPECT_FALSE(loaded.sale(1));
    EXPECT_FALSE(loaded.sale(2));
    EXPECT_TRUE(loaded.canSell());
    EXPECT_EQ(loaded.getSaveData()["sellList"], Json::array({"Empty", "Empty", "Empty", "Empty", "Empty"}));
}

TEST_F(SaleSlotsTest, RecordKeysInTheDocumentedOrder) {
    const std::vector<std::string> want = {
        "gold",           "silver",         "key",         "totalKeys",    "timeTillNextKey",
        "invPages",       "invPageTotal",   "currentTeam", "lastQuest",    "heroTeams",
        "equipmentList",  "materialList",   "itemList",    "backpackList", "resourceList",
        "dailyQuestList", "lastDailyQuest", "dailysv",     "sellList"};
    EXPECT_EQ(keysOf(p().getSaveData()), want);
    EXPECT_EQ(keysOf(p().getSaveData()["lastQuest"]), (std::vector<std::string>{"region", "tier", "zone"}));
}

// ---- Hero teams --------------------------------------------------------------------------------

TEST_F(SaleSlotsTest, TeamsHoldAtMostThreeDifferentHeroes) {
    EXPECT_EQ(p().currentTeam, 1);
    for (const auto& team : p().heroTeams)
        EXPECT_TRUE(team.empty());
    EXPECT_TRUE(p().addHeroToTeam(1, 4));
    EXPECT_TRUE(p().addHeroToTeam(1, 7));
    EXPECT_FALSE(p().addHeroToTeam(1, 7)) << "a hero is in a team once";
    EXPECT_TRUE(p().addHeroToTeam(1, 9));
    EXPECT_FALSE(p().addHeroToTeam(1, 2)) << "a fourth member";
    EXPECT_FALSE(p().addHeroToTeam(0, 2));
    EXPECT_FALSE(p().addHeroToTeam(4, 2));
    EXPECT_TRUE(p().addHeroToTeam(3, 7)) << "another team may hold the same hero";
    EXPECT_EQ(p().heroTeams[0], (Team{4, 7, 9}));
    EXPECT_EQ(p().heroTeams[2], (Team{7}));

    model.game().saveDirty = false;
    // Position 2 of {4, 7, 9} is hero 7; the members behind it move up.
    EXPECT_TRUE(p().removeHeroFromTeam(1, 2)) << "a position, not a hero id";
    EXPECT_EQ(p().heroTeams[0], (Team{4, 9}));
    EXPECT_FALSE(model.game().saveDirty) << "team changes do not mark the game dirty";
    // Two members are left, so 3 is the first position past the end.
    for (int position : {0, 3, -1})
        EXPECT_FALSE(p().removeHeroFromTeam(1, position)) << position;
    EXPECT_FALSE(p().removeHeroFromTeam(5, 1));
    EXPECT_EQ(p().heroTeams[0], (Team{4, 9}));
    // The freed place is filled at the end, so the order stays that of adding.
    EXPECT_TRUE(p().addHeroToTeam(1, 2));
    EXPECT_EQ(p().heroTeams[0], (Team{4, 9, 2}));
}

TEST_F(SaleSlotsTest, HighestHeroLevel) {
    EXPECT_EQ(p().highestHeroLevel(), 1) << "no heroes";
    addHero(4);
    addHero(12);
    addHero(7);
    EXPECT_EQ(p().highestHeroLevel(), 12);
}

// A missing heroTeams key gives the default team, while a list that is present is read as it
// stands: four ids are cut to three, a text id is dropped and teams not listed are empty. Ids 5 to
// 7 are kept though the world has four heroes. Missing quest fields read as 1, and team 9 becomes
// 1.
TEST_F(SaleSlotsTest, TeamsAndLastQuestFromTheRecord) {
    struct Case {
        const char* what;
        Json record;
        std::array<Team, 3> teams;
        game::LastQuestRecord lastQuest;
        int currentTeam;
    };
    const std::vector<Case> cases = {
        {"saved",
         {{"heroTeams", {{2, 1}, {3}, Json::array()}},
          {"lastQuest", {{"region", 4}, {"tier", 3}, {"zone", 2}}},
          {"currentTeam", 2}},
         {Team{2, 1}, Team{3}, Team{}},
         {4, 3, 2},
         2},
        {"no teams saved: the first three heroes form team 1",
         Json::object(),
         {Team{1, 2, 3}, Team{}, Team{}},
         {1, 1, 1},
         1},
        {"a partial quest record and an out-of-range team",
         {{"heroTeams", {{5, 6, 7, 8}, {"x"}}}, {"lastQuest", {{"region", 6}}}, {"currentTeam", 9}},
         {Team{5, 6, 7}, Team{}, Team{}},
         {6, 1, 1},
         1},
    };
    // The four heroes get ids 1 to 4. The default team takes the first three in list order,
    // leaving out hero 4 although its level 8 is the highest.
    for (int level : {3, 5, 2, 8})
        addHero(level);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Player loaded(c.record, &model.world);
        EXPECT_EQ(loaded.heroTeams, c.teams);
        EXPECT_EQ(loaded.lastQuest, c.lastQuest);
        EXPECT_EQ(loaded.currentTeam, c.currentTeam);
        const Json saved = loaded.getSaveData();
        // Loading may correct a record once; loading the corrected record again must change
        // nothing.
        EXPECT_EQ(Player(saved).getSaveData(), saved);
    }
}

} // namespace

namespace {
TEST_F(SaleSlotsTest, AnItemNoCustomerWantsIsRefusedAndStays) {
    // No customer lists "Resource": such a stack would wait in its slot for ever.
    p().materialList.push_back(std::make_shared<game::Material>("Iron Ore", 3));
    auto ore = std::static_pointer_cast<game::Item>(p().materialList.back());
    Random::script({});
    EXPECT_FALSE(p().startSale(ore, 2));
    EXPECT_EQ(Random::scriptRemaining(), 0u); // no buyer was drawn
    EXPECT_EQ(p().materialList.back()->amount, 3);
    EXPECT_TRUE(p().canSell());
    EXPECT_FALSE(p().sale(1));
    Random::clearScript();
}
} // namespace
