/*
 * Checks how a player stores, stacks, removes, saves and reloads belongings, and how scroll drops
 * are weighted and drawn. Small builders make the items, which tests push through the player's
 * add, remove and destroy calls before reading the lists or the saved record. Most tests use a
 * bare player built from an empty record; those that need a running game, such as the dirty mark
 * checks, take a player or its surroundings from a model world. Random draws are scripted through
 * shared state, which the bare player fixture clears after each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/system/Console.h"
#include "engine/system/Random.h"
#include "game/ModelWorld.h"
#include "game/Records.h"
#include "game/base/GlobalLoggers.h"
#include "game/content/ScrollPools.h"
#include "game/economy/Consumable.h"
#include "game/economy/Equipment.h"
#include "game/economy/Material.h"
#include "game/economy/Player.h"
#include "game/economy/Scroll.h"
#include "game/world/GameObject.h"

namespace {

using gametest::keysOf;

using game::Consumable;
using game::ItemPtr;
using game::Material;
using game::Player;
using game::Scroll;

// Returns the base pointer type, so different kinds of item can sit together in one reward list.
ItemPtr material(const std::string& name, int amount) {
    return std::make_shared<Material>(name, amount);
}
ItemPtr consumable(const std::string& name, int amount) {
    return std::make_shared<Consumable>(name, amount);
}
ItemPtr scroll(const std::string& name) {
    return std::make_shared<Scroll>(name);
}
ItemPtr gold(int64_t amount) {
    // Gold and keys have no class of their own here: the type field in the record tells them
    // apart, and each carries its own amount field.
    return std::make_shared<game::Item>(engine::Json{{"type", "Gold"}, {"goldAmount", amount}});
}
ItemPtr keys(int64_t amount) {
    return std::make_shared<game::Item>(engine::Json{{"type", "Key"}, {"keyAmount", amount}});
}

// Passes a short record through Equipment and returns what it saves, so the tests start from a
// record in the saved form. If no dagger can be built, the result is an empty Json.
engine::Json daggerRecord() {
    auto dagger = game::Equipment::fromRecord(
        {{"name", "Iron Dagger"}, {"level", 3}, {"subType", "Dagger"}, {"rarity", 1}, {"type", "Equipment"}});
    return dagger ? dagger->getSaveData() : engine::Json();
}

// A player on its own, without a running game.
class Inventory : public testing::Test {
protected:
    // Scripted draws live outside the fixture and would otherwise carry over into the next test.
    void TearDown() override { engine::Random::clearScript(); }
    Player p{engine::Json::object()};
};

TEST_F(Inventory, FreshPlayerPagesAndResources) {
    EXPECT_EQ(p.pageSize, 14);
    EXPECT_EQ(p.invPages, 2);
    EXPECT_EQ(p.invPageTotal, 7);
    // Two pages of 14 places make 28; the third page added below makes 42.
    EXPECT_EQ(p.inventorySize, 28);
    EXPECT_EQ(p.getInventoryTotal(), 0);
    for (const char* name : {"Iron Ore", "Ashe Log", "Hempen Thread", "Thick Hide"})
        EXPECT_EQ(p.getResourceAmount(name), 100) << name;
    EXPECT_EQ(p.getResourceAmount("Enhancing Crystal"), 5);
    // The price table is indexed from 0, so index 2 belongs to the third page.
    EXPECT_EQ(game::pagePrice[2], 2000) << "page 3";
    p.addInvPage();
    EXPECT_EQ(p.invPages, 3);
    EXPECT_EQ(p.inventorySize, 42);
}

// Stacks count as one entry whatever their amount: 40 fangs, 9 berries and one scroll give 3.
// Backpack items and resources take no inventory place.
TEST_F(Inventory, TotalCountsEntriesOfTheThreeListsOnly) {
    p.addMaterial(Material("Spider Fang", 40));
    p.addItem(consumable("Mana Berry", 9));
    p.addItem(scroll("Stinger"));
    p.addItemToBackpack("Tuvale Herb", 3);
    p.addResource(Material("Iron Ore", 10));
    EXPECT_EQ(p.getInventoryTotal(), 3);
}

// The cap of 999 applies when an amount is merged into a stack that exists. 995 plus 10 would be
// 1005 and is cut to 999, while a first stack of 1500 stays whole and a further 1 neither raises
// it nor cuts it down to the cap.
TEST_F(Inventory, MaterialCapOnlyWhenStacking) {
    struct Case {
        const char* what;
        std::vector<int> adds;
        int expect;
    };
    const std::vector<Case> cases = {
        {"995 plus 10 stops at 999", {995, 10}, 999},
        {"a new stack keeps its full amount", {1500}, 1500},
        {"stacking never shrinks a stack above the cap", {1500, 1}, 1500},
        {"below the cap adds up", {5, 7}, 12},
    };
    for (const auto& c : cases) {
        Player fresh(engine::Json::object());
        // Keeps the result of the last add alone: false when that add opened a new stack, true
        // when it merged into one.
        bool stacked = false;
        for (int add : c.adds)
            stacked = fresh.addMaterial(Material("Spider Fang", add));
        EXPECT_EQ(stacked, c.adds.size() > 1) << c.what;
        ASSERT_EQ(fresh.materialList.size(), 1u) << c.what;
        EXPECT_EQ(fresh.materialList[0]->amount, c.expect) << c.what;
    }
}

// Resources have a higher cap than materials and stop at zero: 9990 plus 20 gives 9999, not 10010,
// and taking 250 from the starting 100 leaves 0 with the entry still readable.
TEST_F(Inventory, ResourceCapAndFloor) {
    p.resourceList["Iron Ore"]->amount = 9990;
    p.addResource(Material("Iron Ore", 20));
    EXPECT_EQ(p.getResourceAmount("Iron Ore"), 9999);
    p.removeResource("Ashe Log", 250);
    EXPECT_EQ(p.getResourceAmount("Ashe Log"), 0);
    p.removeResource("Enhancing Crystal", 3);
    EXPECT_EQ(p.getResourceAmount("Enhancing Crystal"), 2);
    p.addResource(Material("Spider Fang", 5)); // not a resource: nothing happens
    EXPECT_EQ(p.resourceList.count("Spider Fang"), 0u);
}

TEST_F(Inventory, ScrollsNeverStackConsumablesDo) {
    p.addItem(scroll("Stinger"));
    p.addItem(scroll("Stinger"));
    // The result tells whether the item merged into a stack. A new entry gives false just as a
    // refused item does, so the list size has to be checked as well to tell the two apart.
    EXPECT_FALSE(p.addItem(consumable("Mana Berry", 2)));
    EXPECT_TRUE(p.addItem(consumable("Mana Berry", 3)));
    ASSERT_EQ(p.itemList.size(), 3u);
    EXPECT_EQ(std::dynamic_pointer_cast<Consumable>(p.itemList[2])->amount, 5);
    EXPECT_FALSE(p.addItem(gold(5))) << "only scrolls and consumables belong in the item list";
    EXPECT_EQ(p.itemList.size(), 3u);
}

TEST_F(Inventory, AddItemToInventoryRoutesByKind) {
    p.addItemToInventory(material("Spider Fang", 2));
    p.addItemToInventory(consumable("Mana Berry", 1));
    p.addItemToInventory(scroll("Harpe"));
    // Gold makes no entry in any of the three lists, so the item list ends with the berry and the
    // scroll alone.
    p.addItemToInventory(gold(100));
    if (auto dagger = game::Equipment::fromRecord(daggerRecord())) p.addItemToInventory(dagger);
    EXPECT_EQ(p.materialList.size(), 1u);
    EXPECT_EQ(p.itemList.size(), 2u);
    EXPECT_EQ(p.equipmentList.size(), 1u);
}

// Each piece carries its own list position in listID, and a removal has to renumber those behind
// it. Removing position 0 turns the last dagger's listID from 2 into 1.
TEST_F(Inventory, EquipmentKnowsItsPosition) {
    for (int i = 0; i < 3; ++i)
        p.addEquipment(game::Equipment::fromRecord(daggerRecord()));
    ASSERT_EQ(p.equipmentList.size(), 3u);
    EXPECT_EQ(p.equipmentList[2]->listID, 2);
    // Held by pointer, so the same object can be checked after it has moved in the list.
    auto last = p.equipmentList[2];
    p.removeEquipment(0);
    EXPECT_EQ(p.equipmentList.size(), 2u);
    EXPECT_EQ(last->listID, 1) << "later entries move up";
    p.removeEquipment(7); // a stale position changes nothing
    EXPECT_EQ(p.equipmentList.size(), 2u);
}

TEST_F(Inventory, RemovingStacks) {
    p.addMaterial(Material("Spider Fang", 4));
    p.removeMaterial(0, 3);
    EXPECT_EQ(p.materialList[0]->amount, 1);
    // Taking 2 from a stack of 1 is allowed: the amount falls below zero and the entry is dropped.
    p.removeMaterial(0, 2);
    EXPECT_TRUE(p.materialList.empty()) << "gone at 0 or below";

    p.addItemToBackpack("Tuvale Herb", 2);
    p.addItemToBackpack("Mana Berry", 1);
    // Merges with the first herb entry, giving 3 herbs and 1 berry: two entries, but a backpack
    // total of 4, as that total adds up amounts and not entries.
    p.addItemToBackpack("Tuvale Herb", 1);
    ASSERT_EQ(p.backpackList.size(), 2u);
    EXPECT_EQ(p.getBackpackTotal(), 4);
    // Takes a single unit from the entry at that position. The lone berry goes with its entry,
    // while the herbs at position 0 drop from 3 to 2.
    p.removeBackpackItem(1);
    EXPECT_EQ(p.backpackList.size(), 1u);
    p.removeBackpackItem(0);
    EXPECT_EQ(p.backpackList[0]->amount, 2);
    // A position past the end leaves the backpack as it was.
    p.removeBackpackItem(5);
    EXPECT_EQ(p.getBackpackTotal(), 2);

    p.addItem(scroll("Stinger"));
    p.addItem(consumable("Mana Berry", 1));
    p.removeItem(0);
    ASSERT_EQ(p.itemList.size(), 1u);
    EXPECT_EQ(p.itemList[0]->name, "Mana Berry");
}

// The amount must lie between 1 and the stack size, or be left out to take the whole stack. A
// refused call returns false and leaves the five in place; it doesn't remove as many as it can.
TEST_F(Inventory, DestroyItem) {
    struct Case {
        const char* what;
        std::optional<int> sellAmnt;
        bool done;
        std::optional<int> left; // none: the entry is gone
    };
    const std::vector<Case> cases = {
        {"two of five", 2, true, 3},
        {"all five", 5, true, std::nullopt},
        {"no amount takes the stack", std::nullopt, true, std::nullopt},
        {"more than the stack is refused", 7, false, 5},
        {"nothing is refused", 0, false, 5},
    };
    for (const auto& c : cases) {
        for (const char* list : {"materialList", "itemList"}) {
            Player fresh(engine::Json::object());
            if (std::string(list) == "materialList") {
                fresh.addMaterial(Material("Spider Fang", 5));
            } else {
                fresh.addItem(consumable("Mana Berry", 5));
            }
            EXPECT_EQ(fresh.destroyItem(list, 0, c.sellAmnt), c.done) << c.what << " " << list;
            // Read from the saved record, because there both lists give their amounts in the same
            // form and one check serves for materials and consumables.
            const auto saved = fresh.getSaveData()[list];
            if (c.left) {
                ASSERT_EQ(saved.size(), 1u) << c.what << " " << list;
                EXPECT_EQ(saved[0]["amount"], *c.left) << c.what << " " << list;
            } else {
                EXPECT_TRUE(saved.empty()) << c.what << " " << list;
            }
        }
    }
}

// An entry can be named by list and position or by the item pointer itself. For a scroll the
// amount of 4 doesn't matter, since it has no stack to split, and a second call with the same
// pointer fails because the scroll is no longer held.
TEST_F(Inventory, DestroyItemByIdentityAndWholeEntries) {
    auto s = scroll("Stinger");
    p.addItem(consumable("Mana Berry", 2));
    p.addItem(s);
    EXPECT_TRUE(p.destroyItem(s, 4)) << "a scroll goes whole";
    ASSERT_EQ(p.itemList.size(), 1u);
    EXPECT_FALSE(p.destroyItem(s));
    EXPECT_FALSE(p.destroyItem("itemList", 3));
    // An unknown list name is refused with false, like a position past the end.
    EXPECT_FALSE(p.destroyItem("nowhere", 0));
    p.addEquipment(game::Equipment::fromRecord(daggerRecord()));
    EXPECT_TRUE(p.destroyItem("equipmentList", 0));
    EXPECT_TRUE(p.equipmentList.empty());
}

TEST_F(Inventory, FindAndQueries) {
    p.addMaterial(Material("Spider Fang", 7));
    p.addMaterial(Material("Widow Fang", 2));
    p.addItem(consumable("Mana Berry", 1));
    p.addItem(scroll("Stinger"));
    // The find calls return an optional position, so a hit at position 0 stays distinct from a
    // miss.
    EXPECT_EQ(p.findMaterialID("Widow Fang"), 1u);
    EXPECT_EQ(p.findItemID("Stinger"), 1u);
    EXPECT_EQ(p.getAmount("Spider Fang"), 7);
    EXPECT_EQ(p.getAmount("Serket's Web"), 0);
    EXPECT_TRUE(p.doesMaterialExist("Widow Fang"));
    // Each query looks in its own list: the berry is held, but as an item and not as a material.
    EXPECT_FALSE(p.doesMaterialExist("Mana Berry"));
    EXPECT_TRUE(p.doesItemExist("Mana Berry"));
    EXPECT_TRUE(p.isRecipeInInventory("Stinger"));
    EXPECT_FALSE(p.isRecipeInInventory("Harpe"));

    // Capturing starts after the successful lookups, so the two lines counted below come from the
    // two misses.
    engine::ConsoleCapture console;
    EXPECT_FALSE(p.findMaterialID("Serket's Web"));
    EXPECT_FALSE(p.findItemID("Harpe"));
    EXPECT_EQ(std::count(console.lines().begin(), console.lines().end(), "COULDN'T FIND"), 2);
}

// Counts how many fresh inventory entries a set of rewards would need. In the first case gold and
// key need none, the new fang one, the held berry none and the scroll one, which makes 2.
TEST_F(Inventory, NewRewardEntries) {
    p.addMaterial(Material("Spider Fang", 1));
    p.addItem(consumable("Mana Berry", 1));
    struct Case {
        const char* what;
        std::vector<ItemPtr> rewards;
        // For work, the first reward is left out of the count, so a list with a single reward
        // gives 0.
        bool isWork;
        int expect;
    };
    const std::vector<Case> cases = {
        {"gold, key, new material, held consumable, scroll",
         {gold(50), keys(1), material("Widow Fang", 2), consumable("Mana Berry", 1), scroll("Stinger")},
         false,
         2},
        {"a held material takes no entry", {material("Spider Fang", 3)}, false, 0},
        {"a new consumable takes one", {consumable("Tuvale Herb", 1)}, false, 1},
        {"two scrolls of one recipe take two", {scroll("Stinger"), scroll("Stinger")}, false, 2},
        {"two new rewards of one name count twice",
         {material("Widow Fang", 1), material("Widow Fang", 1)},
         false,
         2},
        {"work skips its first reward", {material("Widow Fang", 1), consumable("Tuvale Herb", 1)}, true, 1},
        {"work with only the resource", {material("Iron Ore", 5)}, true, 0},
        {"nothing", {}, true, 0},
    };
    // The call only counts: the same player serves all the cases, and each expectation relies on
    // its lists staying as set up above. Rewards are compared with what is held and not with each
    // other, so two new fangs of one name count as 2 although they would share a stack once added.
    for (const auto& c : cases)
        EXPECT_EQ(p.getNumOfNewRewards(c.rewards, c.isWork), c.expect) << c.what;
}

// Equal names merge within their own list: 2 and 3 fangs make one stack of 5, 1 and 2 herbs one of
// 3.
TEST_F(Inventory, WorkRewardsStackByKind) {
    p.addWorkReward(material("Spider Fang", 2));
    p.addWorkReward(material("Spider Fang", 3));
    p.addWorkReward(consumable("Tuvale Herb", 1));
    p.addWorkReward(consumable("Tuvale Herb", 2));
    ASSERT_EQ(p.materialList.size(), 1u);
    EXPECT_EQ(p.materialList[0]->amount, 5);
    ASSERT_EQ(p.itemList.size(), 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<Consumable>(p.itemList[0])->amount, 3);
}

// Only one set of rewards can wait at a time. While it's there, another set is turned down with
// false and is neither merged in nor swapped for the first.
TEST_F(Inventory, ParkedRewardsAreNeverReplaced) {
    const std::vector<ItemPtr> first = {gold(40), material("Spider Fang", 2)};
    EXPECT_TRUE(p.addTempQuestRewards(first));
    ASSERT_TRUE(p.tempQuestRewards);
    EXPECT_EQ(p.tempQuestRewards->size(), 2u);
    // Compares pointers, so a copy with equal contents would fail here.
    EXPECT_EQ((*p.tempQuestRewards)[1], first[1]) << "the same reward objects";
    EXPECT_FALSE(p.addTempQuestRewards({scroll("Stinger")}));
    EXPECT_EQ(p.tempQuestRewards->size(), 2u);
    EXPECT_EQ((*p.tempQuestRewards)[0]->name, "Gold");
}

// ---- Recipe knowledge and the scroll pools -----------------------------------------------------

TEST_F(Inventory, RecipeKnowledge) {
    EXPECT_EQ(p.scrollsFound.size(), game::scrollRewardData().size()) << "a list for every pool";
    // The answer has three states: true for a known recipe, false for one not yet found, and
    // nullopt when there is no such pool. Comparing the optional itself keeps the last two apart.
    EXPECT_EQ(p.isRecipeKnown("T1-1 Scroll", "Magic Blade"), false);
    EXPECT_EQ(p.isRecipeKnown("T9-9 Scroll", "Magic Blade"), std::nullopt);
    p.scrollsFound["T1-1 Scroll"].push_back("Magic Blade");
    EXPECT_EQ(p.isRecipeKnown("T1-1 Scroll", "Magic Blade"), true);
    // Searches by recipe name without being told the pool.
    EXPECT_TRUE(p.searchForRecipe("Magic Blade"));
    EXPECT_FALSE(p.searchForRecipe("Poison Blade"));
    // For gold and equipment the question doesn't apply, so the answer is nullopt and not false.
    EXPECT_EQ(p.canAnyoneLearn(*gold(1)), std::nullopt);
    if (auto dagger = game::Equipment::fromRecord(daggerRecord())) {
        EXPECT_EQ(p.canAnyoneLearn(*dagger), std::nullopt);
    }
}

// Weights run parallel to the pool's recipes. A recipe weighs 100 until it's known or its scroll
// is held, and then 25, so it becomes rarer but can still drop. An unknown pool gives an empty
// list.
TEST_F(Inventory, ScrollWeightsLowerKnownOrHeldRecipes) {
    const auto* pool = game::findScrollRewardPool("T1-1 Scroll");
    ASSERT_TRUE(pool);
    ASSERT_GE(pool->recipes.size(), 3u);
    p.scrollsFound["T1-1 Scroll"].push_back(pool->recipes[0]);
    p.addItem(scroll(pool->recipes[2]));
    const auto weights = p.scrollDropWeights("T1-1 Scroll");
    ASSERT_EQ(weights.size(), pool->recipes.size());
    EXPECT_EQ(weights[0], 25) << "known";
    EXPECT_EQ(weights[1], 100);
    EXPECT_EQ(weights[2], 25) << "held";
    EXPECT_TRUE(p.scrollDropWeights("T9-9 Scroll").empty());
}

// War Saber belongs to two pools. Holding its scroll has to count by recipe name in both of them,
// not just in one.
TEST_F(Inventory, WarSaberHeldLowersBothItsPools) {
    p.addItem(scroll("War Saber"));
    for (const char* key : {"T1-1 Scroll", "T4-2 Scroll"}) {
        const auto* pool = game::findScrollRewardPool(key);
        ASSERT_TRUE(pool);
        // The recipe's position in the pool is also the position of its weight.
        const auto at =
            std::find(pool->recipes.begin(), pool->recipes.end(), "War Saber") - pool->recipes.begin();
        EXPECT_EQ(p.scrollDropWeights(key)[static_cast<size_t>(at)], 25) << key;
    }
}

TEST_F(Inventory, ScrollDrawWalksThePoolInOrder) {
    const auto* pool = game::findScrollRewardPool("T1-1 Scroll");
    ASSERT_TRUE(pool);
    p.scrollsFound["T1-1 Scroll"].push_back(pool->recipes[0]);
    // The first recipe is known and weighs 25, the others 100 each, so the whole range ends at
    // this sum.
    const int64_t total = 25 + 100 * static_cast<int64_t>(pool->recipes.size() - 1);
    struct Case {
        int64_t draw;
        size_t recipe;
    };
    // Draws sit on both sides of each boundary. With weights 25, 100, 100 the running sums are 25,
    // 125 and 225, and a draw belongs to the first recipe whose sum reaches it: 25 still picks
    // recipe 0, 26 to 125 pick recipe 1, and 126 picks recipe 2. The full total must land on the
    // last recipe, not past it.
    for (const auto& c : {Case{0, 0}, Case{25, 0}, Case{26, 1}, Case{125, 1}, Case{126, 2},
                          Case{total, pool->recipes.size() - 1}}) {
        // The scripted entry gives the range 0 to total and then the value to be drawn.
        engine::Random::script({{0, double(total), c.draw}});
        auto drawn = p.drawScrollReward("T1-1 Scroll");
        ASSERT_TRUE(drawn) << c.draw;
        EXPECT_EQ(drawn->name, pool->recipes[c.recipe]) << c.draw;
    }
    // No draw is scripted, as an unknown pool gives no scroll.
    engine::Random::script({});
    EXPECT_FALSE(p.drawScrollReward("T9-9 Scroll"));
}

TEST_F(Inventory, AllKnownPoolStillYieldsAScroll) {
    const auto* pool = game::findScrollRewardPool("T2-1 Scroll");
    ASSERT_TRUE(pool);
    // With each recipe known, all weights are 25 but none is 0, so a scroll still drops. A draw of
    // 30 lies above 25 and within 50, which picks the second recipe.
    p.scrollsFound["T2-1 Scroll"] = pool->recipes;
    const double total = 25.0 * static_cast<double>(pool->recipes.size());
    engine::Random::script({{0, total, 30}});
    auto drawn = p.drawScrollReward("T2-1 Scroll");
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->name, pool->recipes[1]);
}

// ---- Records ------------------------------------------------------------------------------------

TEST(InventoryRecord, KeysInTheDocumentedOrder) {
    Player p(engine::Json::object());
    // Compared as an ordered list, so a key that moves within the saved record fails just as a
    // missing one does.
    std::vector<std::string> want = {
        "gold",           "silver",         "key",         "totalKeys",    "timeTillNextKey",
        "invPages",       "invPageTotal",   "currentTeam", "lastQuest",    "heroTeams",
        "equipmentList",  "materialList",   "itemList",    "backpackList", "resourceList",
        "dailyQuestList", "lastDailyQuest", "dailysv",     "sellList"};
    EXPECT_EQ(keysOf(p.getSaveData()), want);
    EXPECT_EQ(keysOf(p.getSaveData()["resourceList"]),
              (std::vector<std::string>{"Iron Ore", "Ashe Log", "Hempen Thread", "Thick Hide"}))
        << "the crystal is never saved";

    p.addTempQuestRewards({gold(1)});
    p.tempQuestRegion = "Kuftal Cave";
    // The two keys for waiting rewards are in the record only once there is something to hold, and
    // they go just before sellList, the last key.
    want.insert(want.end() - 1, {"tempQuestRegion", "tempQuestRewards"});
    EXPECT_EQ(keysOf(p.getSaveData()), want);
}

TEST(InventoryRecord, RebuildGivesTheSameRecord) {
    Player p(engine::Json::object());
    if (auto dagger = game::Equipment::fromRecord(daggerRecord())) p.addEquipment(dagger);
    p.addMaterial(Material("Spider Fang", 12));
    p.addMaterial(Material("Serket's Web", 1));
    p.addItem(consumable("Mana Berry", 7));
    p.addItem(scroll("Stinger"));
    p.addItem(scroll("Stinger"));
    p.addItemToBackpack("Tuvale Herb", 3);
    // Values unlike the starting ones, so a rebuild that fell back on defaults would show up.
    p.resourceList["Thick Hide"]->amount = 4321;
    p.resourceList["Enhancing Crystal"]->amount = 1;
    p.addInvPage();
    p.addTempQuestRewards(
        {gold(70), keys(2), material("Widow Fang", 3), scroll("Harpe"), consumable("Moondew", 1)});
    p.tempQuestRegion = "Kuftal Cave";

    const auto record = p.getSaveData();
    Player back(record);
    // Comparing the two records covers every saved field at once. The checks after it deal with
    // what the record alone can't show, such as the inventory size of 3 times 14 and the class of
    // the rebuilt items.
    EXPECT_EQ(back.getSaveData(), record);
    EXPECT_EQ(back.inventorySize, 42);
    EXPECT_EQ(back.getResourceAmount("Enhancing Crystal"), 5) << "crystals come afresh with every build";
    ASSERT_TRUE(back.tempQuestRewards);
    EXPECT_EQ((*back.tempQuestRewards)[0]->goldAmount, 70);
    EXPECT_EQ(back.tempQuestRegion, "Kuftal Cave");
    EXPECT_TRUE(std::dynamic_pointer_cast<Scroll>(back.itemList[1]));
}

TEST(InventoryRecord, OutdatedScrollNameLoadsUnderTheNewOne) {
    // The rename happens while loading, so the old name is accepted as input and the next save
    // already carries the new one.
    engine::Json record;
    record["itemList"] = {{{"name", "Cunning"}, {"type", "Scroll"}}};
    Player p(record);
    ASSERT_EQ(p.itemList.size(), 1u);
    EXPECT_EQ(p.getSaveData()["itemList"][0]["name"], "Cunning Hood");
}

// A player of a world of its own, as a new game makes it.
class InventoryLoad : public testing::Test {
protected:
    // Supplies a game whose saveDirty flag the tests can read and set.
    gametest::ModelWorld model;
};

TEST_F(InventoryLoad, UnknownEntriesAreSkippedWithAWarningAndTheRestLoads) {
    // Each list mixes entries that can't be loaded with ones that can. An unknown name, an unknown
    // type, a bare string or a negative amount costs only that entry, and the ones after it still
    // load.
    engine::Json record;
    record["equipmentList"] = {{{"name", "Iron Nothing"}, {"subType", "Nothing"}, {"type", "Equipment"}},
                               daggerRecord()};
    record["materialList"] = {{{"name", "Dragon Scale"}, {"amount", 3}, {"type", "Material"}},
                              {{"name", "Spider Fang"}, {"amount", 4}, {"type", "Material"}},
                              "not a record",
                              {{"name", "Widow Fang"}, {"amount", -2}, {"type", "Material"}}};
    record["itemList"] = {{{"name", "Elixir"}, {"amount", 1}, {"type", "Consumable"}},
                          {{"name", "Excalibur"}, {"type", "Scroll"}},
                          {{"name", "Mana Berry"}, {"amount", 2}, {"type", "Consumable"}},
                          {{"name", "Stinger"}, {"type", "Scroll"}}};
    record["backpackList"] = {{{"name", "Elixir"}, {"amount", 1}, {"type", "Consumable"}},
                              {{"name", "Tuvale Herb"}, {"amount", 1}, {"type", "Consumable"}}};
    record["tempQuestRegion"] = "Kuftal Cave";
    record["tempQuestRewards"] = {{{"name", "Gold"}, {"goldAmount", 5}, {"type", "Gold"}},
                                  {{"name", "Silver"}, {"type", "Silver"}},
                                  {{"name", "Dragon Scale"}, {"amount", 1}, {"type", "Material"}},
                                  {{"name", "Spider Fang"}, {"amount", 1}, {"type", "Material"}}};

    // Has to exist before the player is built, since the messages are written during loading.
    engine::ConsoleCapture console;
    // The logger is global and may hold events from earlier tests, so the check looks for growth
    // and not for a fixed number.
    const auto warningsBefore = game::globalLoggers().warnLogger.getEvents().size();
    Player p(record);

    ASSERT_EQ(p.equipmentList.size(), 1u);
    // The first record was dropped, and the dagger behind it must be numbered by its place in the
    // loaded list, not by its place in the record.
    EXPECT_EQ(p.equipmentList[0]->listID, 0) << "no hole before it";
    ASSERT_EQ(p.materialList.size(), 1u);
    EXPECT_EQ(p.materialList[0]->name, "Spider Fang");
    ASSERT_EQ(p.itemList.size(), 2u);
    EXPECT_EQ(p.itemList[0]->name, "Mana Berry");
    EXPECT_EQ(p.itemList[1]->name, "Stinger");
    ASSERT_EQ(p.backpackList.size(), 1u);
    ASSERT_TRUE(p.tempQuestRewards);
    // Of the four saved rewards, the Silver entry and the Dragon Scale are left out, so gold and
    // the fang close up to positions 0 and 1.
    ASSERT_EQ(p.tempQuestRewards->size(), 2u);
    for (const auto& reward : *p.tempQuestRewards)
        EXPECT_TRUE(reward) << "compacted, no empty places";
    EXPECT_EQ((*p.tempQuestRewards)[1]->name, "Spider Fang");

    EXPECT_GT(game::globalLoggers().warnLogger.getEvents().size(), warningsBefore);
    EXPECT_TRUE(console.contains("Dragon Scale"));
    EXPECT_TRUE(console.contains("Elixir"));
    EXPECT_TRUE(console.contains("Excalibur"));
    EXPECT_TRUE(console.contains("Silver"));

    const auto saved = p.getSaveData();
    EXPECT_EQ(saved["materialList"].size(), 1u);
    // Once the bad entries are gone, a save and reload changes nothing more.
    EXPECT_EQ(Player(saved).getSaveData(), saved);
}

// Three kinds of damage end differently: a string where a list belongs gives an empty list, a
// negative resource amount becomes 0, and a resource missing from the record starts at 100.
TEST_F(InventoryLoad, DamagedListsAndResourcesTakeSafeValues) {
    engine::Json record;
    record["materialList"] = "broken";
    record["resourceList"] = {{"Iron Ore", {{"name", "Iron Ore"}, {"amount", 12}, {"type", "Material"}}},
                              {"Ashe Log", {{"name", "Ashe Log"}, {"amount", -8}, {"type", "Material"}}}};
    Player p(record);
    EXPECT_TRUE(p.materialList.empty());
    EXPECT_EQ(p.getResourceAmount("Iron Ore"), 12);
    EXPECT_EQ(p.getResourceAmount("Ashe Log"), 0);
    EXPECT_EQ(p.getResourceAmount("Hempen Thread"), 100) << "an absent resource takes its start value";
}

// Fixes which calls mark the game as needing a save. Calls that look alike can differ:
// addItemToInventory marks it and addItem doesn't, destroyItem does and removeMaterial doesn't. A
// caller of an unmarked one can't count on it to ask for a save.
TEST_F(InventoryLoad, DirtyMarksFollowTheRules) {
    struct Case {
        const char* what;
        std::function<void(Player&)> act;
        bool dirty;
    };
    const std::vector<Case> cases = {
        {"addItemToInventory", [](Player& p) { p.addItemToInventory(scroll("Stinger")); }, true},
        {"addMaterial new stack", [](Player& p) { p.addMaterial(Material("Widow Fang", 1)); }, true},
        {"addMaterial onto a stack", [](Player& p) { p.addMaterial(Material("Spider Fang", 1)); }, false},
        {"addEquipment", [](Player& p) { p.addEquipment(game::Equipment::fromRecord(daggerRecord())); },
         true},
        {"addItem", [](Player& p) { p.addItem(consumable("Mana Berry", 1)); }, false},
        {"removeItem", [](Player& p) { p.removeItem(0); }, true},
        {"removeEquipment", [](Player& p) { p.removeEquipment(0); }, true},
        {"removeMaterial", [](Player& p) { p.removeMaterial(0, 1); }, false},
        {"destroyItem", [](Player& p) { p.destroyItem("materialList", 0, 1); }, true},
        {"addResource", [](Player& p) { p.addResource(Material("Iron Ore", 1)); }, true},
        {"removeResource", [](Player& p) { p.removeResource("Iron Ore", 1); }, false},
        {"addItemToBackpack", [](Player& p) { p.addItemToBackpack("Tuvale Herb", 1); }, false},
        {"removeBackpackItem", [](Player& p) { p.removeBackpackItem(0); }, false},
        {"addInvPage", [](Player& p) { p.addInvPage(); }, false},
        {"addTempQuestRewards", [](Player& p) { p.addTempQuestRewards({gold(1)}); }, false},
        {"addWorkReward onto a stack", [](Player& p) { p.addWorkReward(material("Spider Fang", 1)); }, false},
    };
    for (const auto& c : cases) {
        // All the cases share one player, so its lists are emptied and filled the same way each
        // time, which gives every action a known entry at position 0.
        Player& p = model.player();
        p.materialList.clear();
        p.itemList.clear();
        p.equipmentList.clear();
        p.backpackList.clear();
        // Rewards still waiting from an earlier case would make addTempQuestRewards refuse its new
        // set.
        p.tempQuestRewards.reset();
        p.addMaterial(Material("Spider Fang", 3));
        p.addItem(consumable("Mana Berry", 1));
        p.addEquipment(game::Equipment::fromRecord(daggerRecord()));
        p.addItemToBackpack("Tuvale Herb", 2);
        // Cleared after the setup, because adding a new material stack or equipment sets the mark
        // itself.
        model.game().saveDirty = false;
        c.act(p);
        EXPECT_EQ(model.game().saveDirty, c.dirty) << c.what;
    }
}

// Unlike parked rewards, these are paid out at once. Keys go from 19 plus 3 to the cap of 20, and
// the fangs merge to 5. The berries merge to 3 in their old entry while each scroll takes one of
// its own, so the item list holds 3 entries.
TEST_F(InventoryLoad, QuestRewardsGoToPurseAndLists) {
    Player& p = model.player();
    p.gold = 100;
    p.key = 19;
    p.addMaterial(Material("Spider Fang", 1));
    p.addItem(consumable("Mana Berry", 1));
    p.addQuestRewards({gold(50), keys(3), material("Spider Fang", 4), material("Widow Fang", 2),
                       consumable("Mana Berry", 2), scroll("Stinger"), scroll("Stinger")});
    EXPECT_EQ(p.gold, 150);
    EXPECT_EQ(p.key, 20) << "clipped at the key cap";
    EXPECT_EQ(p.getAmount("Spider Fang"), 5);
    EXPECT_EQ(p.getAmount("Widow Fang"), 2);
    ASSERT_EQ(p.itemList.size(), 3u);
    EXPECT_EQ(std::dynamic_pointer_cast<Consumable>(p.itemList[0])->amount, 3);
}

TEST_F(InventoryLoad, CrystalsAreFiveAfterEveryBuild) {
    Player& p = model.player();
    EXPECT_EQ(p.getResourceAmount("Enhancing Crystal"), 5);
    p.removeResource("Enhancing Crystal", 3);
    // The count had dropped to 2, but crystals aren't part of the record, so the rebuilt player
    // starts again with 5.
    Player restarted(p.getSaveData());
    EXPECT_EQ(restarted.getResourceAmount("Enhancing Crystal"), 5);
}

} // namespace
