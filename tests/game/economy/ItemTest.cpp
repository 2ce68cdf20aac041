/*
 * Checks items built from JSON records and the text that Item::compileBonusStats makes of a stat
 * table. The item tests parse a record, build an Item from it and compare its fields, then dump
 * getSaveData to text, so the order of keys counts as much as their values. The bonus-stat test
 * runs through one table, where an optional limit decides which overload is called and whether
 * overflow text is expected. The tests share no state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/system/Json.h"
#include "game/Records.h"
#include "game/economy/Item.h"
#include "game/economy/Player.h"
#include "game/economy/Sale.h"

namespace {

using engine::Json;
using game::Item;
using game::StatTable;

// ---- Reward items --------------------------------------------------------------------------

struct RewardCase {
    // Serves as input and as expected output, since saving the item has to give this record's text
    // again.
    const char* record;
    // Expected for both name and type, which are the same word in these rows.
    const char* name;
    const char* image;
    // Empty when the record has no amount key, as in the third row; a missing amount is not shown
    // as 0.
    const char* amountText;
};

TEST(RewardItem, RebuildsFromItsRecordAndWritesItBack) {
    const std::vector<RewardCase> cases = {
        {R"({"name":"Gold","goldAmount":250,"type":"Gold"})", "Gold", "UI/Coin_Item.png", "250"},
        {R"({"name":"Key","keyAmount":3,"type":"Key"})", "Key", "UI/Key_Item.png", "3"},
        {R"({"name":"Gold","type":"Gold"})", "Gold", "UI/Coin_Item.png", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        const Json record = Json::parse(c.record);
        auto item = std::make_shared<Item>(record);
        EXPECT_EQ(item->name, c.name);
        EXPECT_EQ(item->type, c.name);
        EXPECT_EQ(item->rarity, 1);
        EXPECT_EQ(item->image, c.image);
        EXPECT_EQ(item->getAmountText(), c.amountText);
        // Same keys in the same order.
        EXPECT_EQ(engine::dumpJson(item->getSaveData()), engine::dumpJson(record));
        // A second load and save has to be stable too, so nothing may be added or lost on the way
        // through the constructor.
        EXPECT_EQ(engine::dumpJson(Item(item->getSaveData()).getSaveData()), engine::dumpJson(record));
    }
}

TEST(RewardItem, NameComesFromTheKindNotFromTheRecord) {
    Item gold(Json::parse(R"({"name":"Something else","goldAmount":5,"type":"Gold"})"));
    EXPECT_EQ(gold.name, "Gold");
}

TEST(RewardItem, RecordWritesKeysInTheirFixedOrder) {
    // The record gives type, keyAmount, goldAmount and no name, and the save gives name,
    // goldAmount, keyAmount, type. Both amounts survive although the item is a Key.
    Item both(Json::parse(R"({"type":"Key","keyAmount":2,"goldAmount":7})"));
    EXPECT_EQ(engine::dumpJson(both.getSaveData()),
              R"({"name":"Key","goldAmount":7,"keyAmount":2,"type":"Key"})");
}

TEST(RewardItem, AmountTextIsEmptyForAnyOtherItem) {
    struct Case {
        const char* record;
        const char* text;
    };
    // An amount is shown only if it belongs to the item's type: a Key with goldAmount 5 gives no
    // text, Silver with silverAmount 9 gives "9".
    const std::vector<Case> cases = {
        {R"({"type":"Scroll","goldAmount":5})", ""},
        {R"({"type":"Material"})", ""},
        {R"({"type":"Key","goldAmount":5})", ""},
        {R"({"type":"Silver","silverAmount":9})", "9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        EXPECT_EQ(Item(Json::parse(c.record)).getAmountText(), c.text);
    }
}

TEST(RewardItem, OtherKindsGetTheDefaultPicture) {
    Item plain(Json::parse(R"({"type":"Scroll"})"));
    EXPECT_EQ(plain.image, "Equipment/Default_Item.png");
    // The name key is written even when the name is empty.
    EXPECT_EQ(engine::dumpJson(plain.getSaveData()), R"({"name":"","type":"Scroll"})");
    // A record that is no object is an item of no kind, not a crash.
    Item odd(Json::parse("[1,2]"));
    EXPECT_EQ(odd.type, "");
}

// ---- Bonus-stat text -----------------------------------------------------------------------

struct BonusCase {
    const char* what;
    StatTable stats;
    // Unset calls the overload that returns one string; a value calls the one that returns
    // bonusText and overflowText.
    std::optional<int> limit;
    std::string bonus;
    // Compared only when limit is set. Unset means there is no overflow text at all, which is not
    // the same as an empty string.
    std::optional<std::string> overflow;
};

TEST(CompileBonusStats, OrderFormatsAndLineLimit) {
    // A flat entry ends in three spaces, a percentage in two. In the row with both matk entries
    // and a limit of 4, hp, mp and atk make three, so matk still starts below the limit and keeps
    // its flat and percentage entries together; spd then opens the overflow.
    const std::vector<BonusCase> cases = {
        {"hp before atk whatever the map order", {{"atk", 3}, {"hp", -30}}, {}, "Hp -30   Atk +3   ", {}},
        {"every index in its order",
         {{"crit", 2}, {"mdef", 1}, {"matk", 4}},
         {},
         "Matk +4   Mdef +1   Crit +2   ",
         {}},
        {"percentage entry", {{"atkPct", 5}}, {}, "Atk +5%  ", {}},
        {"flat then percentage of the same index", {{"def", 2}, {"defPct", 5}}, {}, "Def +2   Def +5%  ", {}},
        {"fractions written plainly", {{"matk", 2.1}, {"crit", 0.7}}, {}, "Matk +2.1   Crit +0.7   ", {}},
        {"negative percentage keeps its own sign", {{"spdPct", -5}}, {}, "Spd -5%  ", {}},
        {"unknown keys are not shown", {{"deflect", 4}, {"atk", 1}}, {}, "Atk +1   ", {}},
        {"a zero shows nothing but counts",
         {{"hp", 0}, {"mp", 1}, {"atk", 2}, {"matk", 3}, {"spd", 4}},
         {},
         "Mp +1   Atk +2   Matk +3   ",
         {}},
        {"without a limit entries after the fourth are dropped",
         {{"hp", 1}, {"mp", 2}, {"atk", 3}, {"matk", 4}, {"spd", 5}, {"def", 6}},
         {},
         "Hp +1   Mp +2   Atk +3   Matk +4   ",
         {}},
        {"both entries of the index that starts below the limit stay on the main line",
         {{"hp", 1}, {"mp", 1}, {"atk", 1}, {"matk", 2}, {"matkPct", 5}, {"spd", 3}, {"spdPct", 4}},
         4,
         "Hp +1   Mp +1   Atk +1   Matk +2   Matk +5%  ",
         "Spd +3   Spd +4%  "},
        {"nothing overflowed: no overflow text", {{"hp", 1}, {"crit", 1}}, 4, "Hp +1   Crit +1   ", {}},
        {"a limit of 2",
         {{"hp", 1}, {"mp", 1}, {"atk", 1}, {"crit", 3}},
         2,
         "Hp +1   Mp +1   ",
         "Atk +1   Crit +3   "},
        {"a limit of 0 sends everything over", {{"hp", 1}, {"atkPct", 2}}, 0, "", "Hp +1   Atk +2%  "},
        {"overflowed zeros give no overflow text", {{"hp", 1}, {"mp", 0}}, 1, "Hp +1   ", {}},
        {"empty table", {}, 4, "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.limit) {
            const auto result = Item::compileBonusStats(c.stats, *c.limit);
            EXPECT_EQ(result.bonusText, c.bonus);
            EXPECT_EQ(result.overflowText, c.overflow);
        } else {
            EXPECT_EQ(Item::compileBonusStats(c.stats), c.bonus);
        }
    }
}

} // namespace
