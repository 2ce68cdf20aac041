/*
 * Loads players, crafters, jobs, sales and workers from JSON whose numbers are huge, negative,
 * fractional or of the wrong type, then compares the loaded fields with their bounds. Two suites
 * run from value tables, one for the purse and keys and one for time stamps; the other tests build
 * their records by hand. The purse and key tests load into a ModelWorld, and its clock is the
 * reference for the key time. The list, time and level tests load without a world.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/system/Json.h"
#include "game/ModelWorld.h"
#include "game/base/RecordFields.h"
#include "game/economy/Crafter.h"
#include "game/economy/Equipment.h"
#include "game/economy/Player.h"
#include "game/economy/Sale.h"
#include "game/economy/Work.h"
#include "game/economy/Worker.h"

// What each number of a saved player, crafter, worker and sale reads as when the save holds a
// value out of its range, of the wrong type or not finite.

namespace {

using engine::Json;
using game::Player;
using gametest::ModelWorld;

// Serves twice: as a hero id far too large for a team, and in TimeCase as the mark for a value
// that reads as absent.
constexpr int64_t INT64_HIGH = std::numeric_limits<int64_t>::max();

// Needs valid JSON text, since the parse result is dereferenced directly. A literal such as 1e300
// is valid: it is a finite double, though far beyond int64.
Json parsed(const char* text) {
    return *engine::parseJson(text).value;
}

// One saved record and the five values the player holds after loading it. Where a record leaves a
// key out, the row expects the default: 2000 gold, 100 silver, 20 keys of 20, team 1.
struct PurseCase {
    const char* record;
    int64_t gold, silver;
    int key, totalKeys, currentTeam;
};

class PurseAndKeys : public testing::TestWithParam<PurseCase> {};

TEST_P(PurseAndKeys, ReadWithinTheirRanges) {
    const auto& c = GetParam();
    ModelWorld m;
    Player p(parsed(c.record), &m.world);
    EXPECT_EQ(p.gold, c.gold);
    EXPECT_EQ(p.silver, c.silver);
    EXPECT_EQ(p.key, c.key);
    EXPECT_EQ(p.totalKeys, c.totalKeys);
    EXPECT_EQ(p.currentTeam, c.currentTeam);
    // What it writes back reads the same.
    Player back(p.getSaveData(), &m.world);
    EXPECT_EQ(back.gold, p.gold);
    EXPECT_EQ(back.silver, p.silver);
}

INSTANTIATE_TEST_SUITE_P(
    Player, PurseAndKeys,
    testing::Values(
        PurseCase{R"({"gold":1234,"silver":55,"key":7,"totalKeys":20,"currentTeam":2})", 1234, 55, 7, 20, 2},
        PurseCase{R"({"gold":1e300,"silver":1e300,"key":1e300,"totalKeys":1e300})", Player::GOLD_CAP,
                  Player::SILVER_CAP, Player::KEY_TOTAL_CAP, Player::KEY_TOTAL_CAP, 1},
        PurseCase{R"({"gold":2e19,"silver":18446744073709551615})", Player::GOLD_CAP, Player::SILVER_CAP, 20,
                  20, 1},
        PurseCase{R"({"gold":-1e300,"silver":-5,"key":-3,"totalKeys":-1e300,"currentTeam":-1e300})", 0, 0, 0,
                  0, 1},
        PurseCase{R"({"gold":"x","silver":[1],"key":"NaN","totalKeys":{},"currentTeam":"2"})", 2000, 100, 20,
                  20, 1},
        PurseCase{R"({"currentTeam":1e10})", 2000, 100, 20, 20, 1},
        PurseCase{R"({"currentTeam":3.4})", 2000, 100, 20, 20, 3}));

TEST(PlayerKeyTime, IsHeldWithinACenturyAndTheKeyTickStaysInRange) {
    // -9223372036854775800 lies 8 above the lowest int64, so subtracting a present-day clock value
    // from it before clamping would overflow.
    for (const char* saved : {"1e300", "-9223372036854775800", "9223372036854775807", "-1e300"}) {
        SCOPED_TRACE(saved);
        ModelWorld m;
        Player p(parsed((std::string(R"({"key":3,"timeTillNextKey":)") + saved + "}").c_str()), &m.world);
        EXPECT_LE(p.timeTillNextKey, m.now() + game::CENTURY_SECONDS);
        EXPECT_GE(p.timeTillNextKey, m.now() - game::CENTURY_SECONDS);
        p.setWorld(&m.world);
        // The record gives no totalKeys, so the ceiling is the default 20. Whatever time was
        // saved, the tick leaves the next key at most one keyTime away.
        p.updateKeyAmount();
        EXPECT_GE(p.key, 3);
        EXPECT_LE(p.key, p.totalKeys);
        EXPECT_LE(p.timeTillNextKey, m.now() + p.keyTime);
    }
    ModelWorld m;
    Player p(parsed(R"({"timeTillNextKey":"soon"})"), &m.world);
    EXPECT_EQ(p.timeTillNextKey, m.now() + 600) << "a wrong type reads as absent";
}

TEST(PlayerLists, EntriesPastTheGamesLimitsAreDropped) {
    Json r = Json::object();
    r["heroTeams"] = Json::array(
        {Json::array({1, 2, 3, 4, 5}), Json::array({INT64_HIGH, 2.5}), Json::array(), Json::array({1})});
    r["sellList"] = Json::array();
    r["dailyQuestList"] = Json::array();
    r["backpackList"] = Json::array();
    r["materialList"] = Json::array();
    for (int i = 0; i < 10; ++i) {
        r["sellList"].push_back("Empty");
        r["dailyQuestList"].push_back(Json::object());
        r["backpackList"].push_back(Json{{"name", "Mana Berry"}, {"type", "Consumable"}, {"amount", 1}});
    }
    // The entries share one name and LIST_BOUND of them remain, so loading cuts the list short
    // without merging equal stacks.
    for (std::size_t i = 0; i < Player::LIST_BOUND + 3; ++i)
        r["materialList"].push_back(Json{{"name", "Spider Fang"}, {"type", "Material"}, {"amount", 1}});
    r["tempQuestRewards"] = Json::array({Json{{"type", "Gold"}, {"goldAmount", 1e300}}, Json{{"type", "Key"}, {"keyAmount", -1e300}}});
    r["invPages"] = 1e300;
    r["invPageTotal"] = 1e300;
    r["lastQuest"] = Json{{"region", 1e300}, {"tier", -4}, {"zone", "x"}};
    r["lastDailyQuest"] = 1e300;
    r["dailysv"] = -1e300;
    Player p(r);
    EXPECT_EQ(p.heroTeams[0], (std::vector<int>{1, 2, 3}));
    // The huge id is held at 1000, and the fractional 2.5 gives no member.
    EXPECT_EQ(p.heroTeams[1], (std::vector<int>{1000}));
    EXPECT_EQ(p.backpackList.size(), Player::BACKPACK_STACKS);
    EXPECT_EQ(p.materialList.size(), Player::LIST_BOUND);
    EXPECT_EQ(p.invPageTotal, Player::PAGE_BOUND);
    EXPECT_EQ(p.invPages, Player::PAGE_BOUND);
    // The record has no size of its own; the size follows from the clamped page count.
    EXPECT_EQ(p.inventorySize, Player::PAGE_SIZE * Player::PAGE_BOUND);
    // Region 1e300 falls to 7, tier -4 rises to 1, and the text zone takes the default 1.
    EXPECT_EQ(p.lastQuest, (game::LastQuestRecord{7, 1, 1}));
    EXPECT_GT(p.lastDailyQuest, 9999000);
    EXPECT_LT(p.lastDailyQuest, std::numeric_limits<int>::max()) << "the next day's number is no overflow";
    EXPECT_EQ(p.dailySilverValue, -1000000);
    ASSERT_TRUE(p.tempQuestRewards);
    ASSERT_EQ(p.tempQuestRewards->size(), 2u);
    EXPECT_EQ((*p.tempQuestRewards)[0]->goldAmount, Player::GOLD_CAP);
    // A reward amount may be negative, so its lower bound mirrors the upper one instead of
    // stopping at 0 as the purse does.
    EXPECT_EQ((*p.tempQuestRewards)[1]->keyAmount, -Player::GOLD_CAP);
}

// The value is raw JSON text spliced into a record, which is why the string case carries its own
// quotes.
struct TimeCase {
    const char* value;
    int64_t offset; // from now, or INT64_HIGH: absent
};

class SavedTimes : public testing::TestWithParam<TimeCase> {};

// Read before the object joins a world: the system's now is the reference.
TEST_P(SavedTimes, CraftWorkAndSaleTimesStayWithinACentury) {
    const auto& c = GetParam();
    const int64_t now = int64_t(std::time(nullptr));
    // Loading reads the clock a little later than this test does, so five seconds of drift are
    // allowed. For an absent value nothing is compared.
    const auto near = [&](int64_t t) {
        if (c.offset == INT64_HIGH) return;
        EXPECT_NEAR(double(t), double(now + c.offset), 5.0);
    };
    game::EquipmentParams sword;
    sword.name = "Iron Sword";
    sword.subType = "Sword";
    Json craftRecord =
        parsed((std::string(R"({"class":"Blacksmithing","craftCompleteTime":)") + c.value + "}").c_str());
    // The craft needs an item that loads; hasCraft is asserted below so that the time compared
    // belongs to a real craft.
    craftRecord["craftItem"] = game::Equipment(sword).getSaveData();
    game::Crafter crafter(craftRecord);
    ASSERT_TRUE(crafter.hasCraft);
    near(crafter.craftCompleteTime);
    const game::Work work(
        parsed((std::string(R"({"name":"x","region":"y","workCompleteTime":)") + c.value + "}").c_str()));
    near(work.workCompleteTime);
    const Json saleRecord =
        parsed((std::string(R"({"item":{"type":"Material","name":"Spider Fang","amount":1},"sellTime":)") +
                c.value + R"(,"sellCompleteTime":)" + c.value + R"(,"slotID":1e300,"amount":1e300})")
                   .c_str());
    game::Sale sale(saleRecord, nullptr);
    near(sale.sellCompleteTime);
    EXPECT_EQ(sale.slotID, 5);
}

INSTANTIATE_TEST_SUITE_P(Economy, SavedTimes,
                         testing::Values(TimeCase{"1e300", game::CENTURY_SECONDS},
                                         TimeCase{"-9223372036854775800", -game::CENTURY_SECONDS},
                                         TimeCase{"18446744073709551615", game::CENTURY_SECONDS},
                                         TimeCase{"\"x\"", INT64_HIGH}));

// 29 is the last index of the 30-entry workerSkillLevelReq table, so a worker level above it would
// point past the end.
TEST(SavedLevels, CraftersAndWorkersStayWithinTheCap) {
    for (const char* level : {"1e300", "1e9", "-1e300", "\"x\""}) {
        SCOPED_TRACE(level);
        game::Crafter crafter(
            parsed((std::string(R"({"class":"Blacksmithing","level":)") + level + "}").c_str()));
        EXPECT_GE(crafter.level, 1);
        EXPECT_LE(crafter.level, 29);
        game::Worker worker(parsed((std::string(R"({"level":)") + level + "}").c_str()));
        EXPECT_GE(worker.level, 1);
        EXPECT_LE(worker.level, 29);
    }
}

} // namespace
