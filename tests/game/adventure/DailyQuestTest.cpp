/*
 * Checks the board of three daily bounties a Player holds: when a day's draw happens, how free
 * slots are filled, how Silver amounts are balanced, how bounties progress and pay, and what the
 * save record keeps. The fixture supplies a settable network date, counts the event a draw posts,
 * and scripts random draws as low, high and result, so a test fixes the range as well as the
 * outcome. Heroes must be added before draws are scripted, because addHero replaces the script.
 * Calls number the slots from 1, while dailyQuestList is indexed from 0.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/system/Calendar.h"
#include "engine/system/Json.h"
#include "engine/system/Random.h"
#include "game/DailyBoard.h"
#include "game/ModelWorld.h"
#include "game/Records.h"
#include "game/adventure/DailyQuest.h"
#include "game/adventure/Hero.h"
#include "game/base/EventBus.h"
#include "game/content/DailyQuestData.h"
#include "game/content/EnemyData.h"
#include "game/economy/Player.h"
#include "game/world/GameObject.h"
#include "game/world/WorldPorts.h"

namespace {

using engine::Json;
using engine::Random;
using game::DailyQuest;
using game::DailyQuestReward;
using game::Player;

using Draws = std::vector<Random::ScriptedDraw>;

using gametest::ONE_ROW_DRAW;
using gametest::ServerDate;

DailyQuestReward gold(int64_t n) {
    return {"Gold", n, ""};
}
DailyQuestReward silver(int64_t n) {
    return {"Silver", n, ""};
}

// What a slot shows: its name and, when occupied, its reward.
struct Slot {
    std::string name;
    std::optional<DailyQuestReward> reward;
    // Lets EXPECT_EQ compare whole boards, rewards included.
    bool operator==(const Slot&) const = default;
};
// GoogleTest finds this by argument-dependent lookup and uses it in failure messages. -1 stands
// for a reward without an amount, such as the tutorial bounty's.
void PrintTo(const Slot& s, std::ostream* os) {
    *os << s.name;
    if (s.reward) *os << " " << s.reward->kind << " " << s.reward->amount.value_or(-1);
}

// The network date the world sees: the server's UTC seconds now, none before a good answer; it
// keeps the device time it was asked at.
class FixedDates : public game::NetworkDates {
public:
    std::optional<int64_t> serverNowUtc(int64_t deviceNow) const override {
        askedAt = deviceNow;
        return utc;
    }
    std::optional<int64_t> utc;
    // mutable, because serverNowUtc is const in the interface and still has to record its
    // argument.
    mutable std::optional<int64_t> askedAt;
};

// A world of the model with its network date, a counter on the board's event; every random draw a
// test makes is scripted.
class DailyQuestTest : public testing::Test {
protected:
    void SetUp() override {
        w.world.ports.dates = &dates;
        w.bus.registerHandler(game::EventBus::PLAYER_DAILY_ADDED, [this](const game::BusEvent& e) {
            ++dailyAdded;
            EXPECT_TRUE(e.data.is_null()) << "the event carries no data";
        });
        Random::script({});
    }
    // Draws left over mean that the code drew fewer numbers than the test expected. The script
    // belongs to Random itself and not to the fixture, so it is cleared here to keep it out of the
    // next test.
    void TearDown() override {
        EXPECT_EQ(Random::scriptRemaining(), 0u) << "a scripted draw was not made";
        Random::clearScript();
    }

    Player& player() { return w.player(); }
    game::GameObject& game() { return w.game(); }
    // Without this entry checkDailyQuestAvailable draws nothing, so a test that expects a draw has
    // to set it.
    void seeDailyTutorial(bool seen = true) { game().tutorialViewed[30] = seen ? 1 : 0; }
    // Before a test scripts its draws: making a hero draws numbers of its own.
    void addHero(int level) {
        // With the script cleared, the hero's own numbers use up no scripted draws. The empty
        // script set afterwards also drops anything scripted before the call.
        Random::clearScript();
        w.addHero()->level = level;
        Random::script({});
    }
    // A server answer, as the game's date listener passes it on.
    void answer(const ServerDate& d) { player().checkDailyQuestAvailable(gametest::dateOf(d)); }
    // The network time now is that date, the server's fields read as UTC.
    void serverTimeIs(const ServerDate& d) {
        // yday is not copied, since the UTC seconds follow from the calendar fields and the time.
        // Tests that need the day of the year read it from the ServerDate.
        engine::DateRecord r;
        r.year = d.year, r.month = d.month, r.day = d.day, r.hour = d.hour, r.min = d.min, r.sec = d.sec;
        dates.utc = engine::Calendar::fromUtc(r);
    }
    // A free slot is reported without a reward whatever its reward field holds, so comparisons do
    // not depend on what an earlier bounty left there.
    std::vector<Slot> slots() {
        std::vector<Slot> out;
        for (const auto& q : player().dailyQuestList)
            out.push_back({q.name, q.isEmpty() ? std::nullopt : q.reward});
        return out;
    }
    // Without a reward the bounty keeps the one of its table row, so a plain "Cave Bat" pays 200
    // gold.
    void put(int slot, const std::string& name, std::optional<DailyQuestReward> reward = std::nullopt) {
        gametest::putDaily(player(), slot, name, reward);
    }

    // Declared before w and so destroyed after it, because the world keeps a pointer to it.
    FixedDates dates;
    gametest::ModelWorld w;
    int dailyAdded = 0;
};

TEST_F(DailyQuestTest, AFreshPlayerHasThreeFreeSlotsAndNoCountdownWithoutANetworkTime) {
    gametest::expectAnUntouchedBoard(player());
    // A network time is set as well, so the missing countdown comes from the removed port and not
    // from a missing answer.
    w.world.ports.dates = nullptr;
    serverTimeIs({2026, 4, 10, 10, 0, 0, 100});
    EXPECT_FALSE(player().getRemainingDailyTime()) << "a world without the date port";
}

// An answer whose date fields are no whole numbers of a real date draws nothing (and converts nothing
// out of range).
TEST_F(DailyQuestTest, ADateOutOfRangeIsNoDate) {
    // With a hero present and the tutorial seen, only the spoiled field is left to prevent the
    // draw.
    addHero(1);
    seeDailyTutorial();
    for (const auto& [key, value] : std::vector<std::pair<const char*, engine::Json>>{
             {"year", 1e300}, {"yday", -5e12}, {"hour", 24}, {"yday", 100.5}, {"year", "2026"}}) {
        // Each round spoils one field of a date that is otherwise past the daily hour: a number
        // far too large, a negative day, an hour above 23, a fraction, and a string in place of a
        // number.
        engine::Json date = gametest::dateOf({2026, 4, 10, 20, 0, 0, 100});
        date[key] = value;
        dailyAdded = 0;
        player().checkDailyQuestAvailable(date);
        EXPECT_EQ(dailyAdded, 0) << key << " " << value.dump();
        gametest::expectAnUntouchedBoard(player());
    }
}

// The shared helper chooses the dates and the expected results. The callback must return the
// events of a single answer, so the counter is zeroed before each one.
TEST_F(DailyQuestTest, DrawsByTheUtcDayNumberOfTheServerDate) {
    addHero(1);
    gametest::expectTheDailyDraws(player(), game(), [this](const ServerDate& d) {
        dailyAdded = 0;
        answer(d);
        return dailyAdded;
    });
}

// While the tutorial is unseen the day must not be recorded either. If the 03:00 answer had stored
// day 102, the one at 04:00 would find that day already drawn and the player would get nothing.
TEST_F(DailyQuestTest, NothingIsDrawnBeforeTheDailyTutorialIsSeen) {
    addHero(1);
    seeDailyTutorial(false);
    for (const ServerDate& d :
         {ServerDate{2026, 4, 10, 20, 0, 0, 100}, ServerDate{2026, 4, 12, 3, 0, 0, 102}})
        answer(d);
    EXPECT_EQ(player().lastDailyQuest, 0);
    EXPECT_EQ(dailyAdded, 0);
    EXPECT_FALSE(player().isQuestAvailable());
    EXPECT_FALSE(game().saveDirty);

    // The first answer after the tutorial draws at once, even before the daily hour.
    seeDailyTutorial();
    Random::script(ONE_ROW_DRAW);
    answer({2026, 4, 12, 4, 0, 0, 102});
    // The day number is year * 1000 + day of the year: 2026 * 1000 + 102.
    EXPECT_EQ(player().lastDailyQuest, 2026102);
    EXPECT_EQ(dailyAdded, 1);
}

// No draw is scripted, because a full board needs none. The answer comes exactly at the daily hour
// of the next day, so the day number moves from 2026100 to 2026101 and the event is posted, while
// the three bounties stay as they were.
TEST_F(DailyQuestTest, AFullBoardStillCountsAsTheDaysDraw) {
    seeDailyTutorial();
    addHero(5);
    put(1, "Cave Bat");
    put(2, "Wild Boar", silver(6));
    put(3, "Forest Spider");
    player().lastDailyQuest = 2026100;
    answer({2026, 4, 11, 19, 0, 0, 101});
    EXPECT_EQ(player().lastDailyQuest, 2026101);
    EXPECT_EQ(dailyAdded, 1);
    EXPECT_EQ(slots(), (std::vector<Slot>{
                           {"Cave Bat", gold(200)}, {"Wild Boar", silver(6)}, {"Forest Spider", gold(200)}}));
}

// One draw per free slot picks a row from what is left of the pool. If no Silver bounty is on the
// board, one more draw picks which new bounty pays Silver and another its amount. In the second
// case, 2 of 3 takes "Cave Bat", 2 of the remaining 2 takes "Tuvale Viper", and the last row is
// "Forest Spider". The 3 then makes the third one pay Silver, and its 9 moves the balance by 9 - 7
// = 2.
TEST_F(DailyQuestTest, GenerateQuestsFillsOnlyFreeSlotsAndMakesAtMostOneSilverBounty) {
    struct Case {
        const char* what;
        // Decides which rows are in the pool: one at level 1, three at level 2.
        int heroLevel;
        std::vector<Slot> before;
        Draws draws;
        std::vector<Slot> after;
        int balanceAfter;
    };
    const Slot FREE{"Empty", std::nullopt};
    const Case cases[] = {
        {"a pool of one row fills slot 1 only, and it pays Silver",
         1,
         {FREE, FREE, FREE},
         ONE_ROW_DRAW,
         {{"Forest Spider", silver(7)}, FREE, FREE},
         0},
        // At level 2 the pool is "Forest Spider", "Cave Bat", "Tuvale Viper" in table order.
        {"rows leave the pool as they are drawn",
         2,
         {FREE, FREE, FREE},
         {{1, 3, 2}, {1, 2, 2}, {1, 1, 1}, {1, 3, 3}, {5, 10, 9}},
         {{"Cave Bat", gold(200)}, {"Tuvale Viper", gold(200)}, {"Forest Spider", silver(9)}},
         2},
        {"a kept Silver bounty leaves the new ones on gold",
         2,
         {FREE, {"Wild Boar", silver(8)}, FREE},
         {{1, 3, 1}, {1, 2, 1}},
         {{"Forest Spider", gold(200)}, {"Wild Boar", silver(8)}, {"Cave Bat", gold(200)}},
         0},
        {"a kept gold bounty does not stop a Silver one",
         2,
         {{"Cave Bat", gold(200)}, FREE, FREE},
         {{1, 3, 2}, {1, 2, 1}, {1, 2, 1}, {5, 10, 5}},
         {{"Cave Bat", gold(200)}, {"Cave Bat", silver(5)}, {"Forest Spider", gold(200)}},
         -2},
        {"a bounty already on the board may be drawn again; an empty pool leaves slots free",
         1,
         {{"Forest Spider", gold(200)}, FREE, FREE},
         ONE_ROW_DRAW,
         {{"Forest Spider", gold(200)}, {"Forest Spider", silver(7)}, FREE},
         0},
        {"the tutorial bounty is kept and never drawn",
         1,
         {{"Reach Lv 3", DailyQuestReward{"Special", std::nullopt, "Free Hero"}}, FREE, FREE},
         ONE_ROW_DRAW,
         {{"Reach Lv 3", DailyQuestReward{"Special", std::nullopt, "Free Hero"}},
          {"Forest Spider", silver(7)},
          FREE},
         0},
        {"a full board draws nothing",
         9,
         {{"Cave Bat", gold(200)}, {"Cave Bat", gold(200)}, {"Serket", gold(600)}},
         {},
         {{"Cave Bat", gold(200)}, {"Cave Bat", gold(200)}, {"Serket", gold(600)}},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Leaves the hero added next as the only one, so the pool depends on this case's level
        // alone.
        w.world.heroList.clear();
        addHero(c.heroLevel);
        for (int i = 1; i <= Player::DAILY_SLOTS; ++i) {
            const Slot& s = c.before[size_t(i - 1)];
            if (s.name == "Empty")
                player().removeDailyQuest(i);
            else
                put(i, s.name, s.reward);
        }
        // An even balance gives the Silver draw its full range of 5 to 10, which the scripts above
        // name.
        player().dailySilverValue = 0;
        game().saveDirty = false;
        Random::script(c.draws);

        player().generateQuests();

        EXPECT_EQ(slots(), c.after);
        EXPECT_EQ(player().dailySilverValue, c.balanceAfter);
        // Checked for each case, because the next call to script would replace whatever is left.
        EXPECT_EQ(Random::scriptRemaining(), 0u);
        EXPECT_FALSE(game().saveDirty) << "filling the slots alone marks nothing";
        EXPECT_EQ(dailyAdded, 0) << "only the draw rule posts the event";
    }
    // The Silver bounties had their own copies of the reward.
    EXPECT_EQ(game::findDailyQuest("Forest Spider")->reward, gold(200));
}

// Type, level and requirement come from the bounty's table row, while find has to match the enemy
// of the same name. Comparing with findEnemy keeps that check right if the enemy table changes.
TEST_F(DailyQuestTest, NewBountiesTakeTheirRowAndFindTheirEnemy) {
    addHero(1);
    Random::script(ONE_ROW_DRAW);
    player().generateQuests();
    const DailyQuest& q = player().dailyQuestList[0];
    EXPECT_EQ(q.type, "Slay");
    EXPECT_EQ(q.level, 1);
    EXPECT_EQ(q.requirements, 8);
    EXPECT_EQ(q.progress, 0);
    EXPECT_FALSE(q.isComplete);
    ASSERT_TRUE(q.find);
    EXPECT_EQ(*q.find, game::findEnemy("Forest Spider")->find);
}

// A reward moves the balance by its distance from 7, and the balance sets the next range. Above 4
// the draw is 5 to 7, below -4 it is 7 to 10, and otherwise 5 to 10. So 4 still has the full range
// and 5 does not. From -9, a reward of 10 gives -9 + 3 = -6.
TEST_F(DailyQuestTest, SilverRewardFollowsTheBalance) {
    struct Case {
        int balance;
        int low, high; // the range the draw must use
        int reward;
        int balanceAfter;
    };
    const Case cases[] = {
        {0, 5, 10, 10, 3},  {4, 5, 10, 5, 2},   {5, 5, 7, 7, 5},     {12, 5, 7, 5, 10},
        {-4, 5, 10, 8, -3}, {-5, 7, 10, 7, -5}, {-9, 7, 10, 10, -6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.balance);
        player().dailySilverValue = c.balance;
        Random::script({{double(c.low), double(c.high), c.reward}});
        EXPECT_EQ(player().generateSilverReward(), c.reward);
        EXPECT_EQ(player().dailySilverValue, c.balanceAfter);
    }
    // Two rewards of 10 from an even balance leave it at 6.
    player().dailySilverValue = 0;
    // The first 10 leaves the balance at 3, which is not above 4, so the second draw has the full
    // range too and adds another 3.
    Random::script({{5, 10, 10}, {5, 10, 10}});
    player().generateSilverReward();
    player().generateSilverReward();
    EXPECT_EQ(player().dailySilverValue, 6);
}

TEST_F(DailyQuestTest, SilverBalanceStaysNearItsMiddleOverManyDraws) {
    // This test needs real random numbers, so the script is lifted; the fixed seed makes each run
    // draw the same sequence.
    Random::clearScript();
    Random::seed(2026);
    player().dailySilverValue = 0;
    int64_t total = 0;
    const int draws = 2000;
    for (int i = 0; i < draws; ++i) {
        const int reward = player().generateSilverReward();
        ASSERT_GE(reward, Player::MIN_SILVER);
        ASSERT_LE(reward, Player::MAX_SILVER);
        total += reward;
        // From above 4 a draw cannot raise it; from below -4 it cannot lower it.
        ASSERT_GE(player().dailySilverValue, -6);
        // The limits follow from the last balances that still have the full range: 4 plus the
        // largest step, 10 - 7, is 7, and -4 plus the smallest step, 5 - 7, is -6.
        ASSERT_LE(player().dailySilverValue, 7);
    }
    // The balance is the running difference from 7 a bounty.
    EXPECT_EQ(total - int64_t(draws) * Player::MID_SILVER, player().dailySilverValue);
    // Puts back the empty script that SetUp had installed.
    Random::script({});
}

// The target is 19:00 UTC: today's if today's draw is still to come, otherwise tomorrow's. At
// 20:00 without a draw the result is therefore -3600, an hour overdue, and not a wait until
// tomorrow. At 22:15 on New Year's Eve after the draw it is 1:45 to midnight plus 19 hours, or
// 20:45. The last two cases carry the target over a year and a leap-month end.
TEST_F(DailyQuestTest, CountdownPointsToTheNextDailyHourOfNetworkTime) {
    struct Case {
        const char* what;
        ServerDate date;
        bool drawnToday;
        int64_t expected;
    };
    const Case cases[] = {
        {"morning, today's draw still to come", {2026, 4, 10, 10, 0, 0, 100}, false, 9 * 3600},
        {"evening after today's draw", {2026, 4, 10, 20, 0, 0, 100}, true, 23 * 3600},
        {"evening, today's draw not yet made", {2026, 4, 10, 20, 0, 0, 100}, false, -3600},
        {"just before the hour", {2026, 4, 10, 18, 59, 30, 100}, false, 30},
        {"at the hour, drawn today", {2026, 4, 10, 19, 0, 0, 100}, true, 24 * 3600},
        {"New Year's Eve after the draw", {2026, 12, 31, 22, 15, 0, 365}, true, 20 * 3600 + 45 * 60},
        {"the last day of February in a leap year", {2028, 2, 29, 21, 0, 0, 60}, true, 22 * 3600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        serverTimeIs(c.date);
        // Uses the same day number as a real draw, such as 2026100 for day 100, so the player
        // takes today's draw as made. 0 means that no draw was ever recorded.
        player().lastDailyQuest = c.drawnToday ? c.date.year * 1000 + c.date.yday : 0;
        auto remaining = player().getRemainingDailyTime();
        ASSERT_TRUE(remaining);
        EXPECT_EQ(*remaining, c.expected);
    }
}

// The network time moves on with the device clock: the player asks for it at the world's time.
TEST_F(DailyQuestTest, CountdownAsksForTheNetworkTimeAtTheWorldsClock) {
    serverTimeIs({2026, 4, 10, 10, 0, 0, 100});
    ASSERT_EQ(*player().getRemainingDailyTime(), 9 * 3600);
    EXPECT_EQ(dates.askedAt, w.now());
    // advance takes milliseconds, while the time handed to the date port is in seconds, so this is
    // a step of 1200.
    w.advance(1200 * 1000.0);
    // Called only so that the port records the time it is asked at.
    player().getRemainingDailyTime();
    EXPECT_EQ(dates.askedAt, gametest::ModelWorld::START + 1200);
}

// Each name in the death list is reported once, and every unfinished slot for that enemy counts
// it. In the case with two "Cave Bat" slots, two bats take 0 to 2 and 3 to 5, and the one spider
// takes 1 to 2. Progress stops at the requirement, so three kills from 7 still end at 8. Counting
// does not mark the game for saving.
TEST_F(DailyQuestTest, SlayBountiesCountTheKillsOfAWonQuest) {
    struct Bounty {
        std::string name;
        int progress;
    };
    struct Expect {
        int progress;
        bool complete;
    };
    struct Case {
        const char* what;
        std::vector<Bounty> board; // slots from 1
        std::vector<std::string> deathList;
        std::vector<Expect> after;
    };
    const Case cases[] = {
        {"the last kill completes it", {{"Cave Bat", 7}}, {"Cave Bat"}, {{8, true}}},
        {"kills beyond the requirement are ignored",
         {{"Cave Bat", 7}},
         {"Cave Bat", "Cave Bat", "Cave Bat"},
         {{8, true}}},
        {"another enemy counts nothing", {{"Cave Bat", 7}}, {"Forest Spider", "Spectre Bat"}, {{7, false}}},
        {"two slots on one enemy both count",
         {{"Cave Bat", 0}, {"Forest Spider", 1}, {"Cave Bat", 3}},
         {"Cave Bat", "Forest Spider", "Cave Bat", "Wood Widow"},
         {{2, false}, {2, false}, {5, false}}},
        {"a boss needs two kills", {{"Serket", 0}}, {"Serket", "Wood Widow", "Serket"}, {{2, true}}},
        {"an empty death list", {{"Serket", 1}}, {}, {{1, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one player, so a bounty left over from the case before would still be on
        // the board.
        for (int i = 1; i <= Player::DAILY_SLOTS; ++i)
            player().removeDailyQuest(i);
        for (size_t i = 0; i < c.board.size(); ++i) {
            put(int(i + 1), c.board[i].name);
            player().dailyQuestList[i].progress = c.board[i].progress;
        }
        game().saveDirty = false;
        for (const auto& name : c.deathList)
            player().updateDailyQuestProgress("Slay", name);
        for (size_t i = 0; i < c.after.size(); ++i) {
            EXPECT_EQ(player().dailyQuestList[i].progress, c.after[i].progress) << "slot " << i + 1;
            EXPECT_EQ(player().dailyQuestList[i].isComplete, c.after[i].complete) << "slot " << i + 1;
        }
        EXPECT_FALSE(game().saveDirty);
    }
}

// The target arrives as Json, so a number or an array must be turned down like a wrong progress
// type, without adding to the count.
TEST_F(DailyQuestTest, OnlySlayProgressOfTheNamedEnemyCounts) {
    put(1, "Cave Bat");
    player().updateDailyQuestProgress("Gather", "Cave Bat");
    player().updateDailyQuestProgress("Slay", 5);
    player().updateDailyQuestProgress("Slay", Json::array({"Cave Bat"}));
    player().checkDailyQuestProgress();
    EXPECT_EQ(player().dailyQuestList[0].progress, 0);
    EXPECT_FALSE(player().dailyQuestList[0].isComplete);
}

TEST_F(DailyQuestTest, TutorialBountyCompletesWhenTheFirstHeroReachesLevelThree) {
    player().addDailyQuest("Reach Lv 3");
    player().addDailyQuest("Reach Lv 5");
    // References and not copies, so the later checks see the slots change.
    const DailyQuest& lv3 = player().dailyQuestList[0];
    const DailyQuest& lv5 = player().dailyQuestList[1];
    EXPECT_EQ(lv3.type, "Tutorial");
    EXPECT_FALSE(lv3.find);

    player().checkDailyQuestProgress();
    EXPECT_FALSE(lv3.isComplete) << "no hero yet";

    addHero(2);
    addHero(9); // only hero 1 counts
    player().checkDailyQuestProgress();
    EXPECT_FALSE(lv3.isComplete);
    EXPECT_FALSE(game().doesTriggerExist("Reach Lv 3"));

    // Level 3 is reached without any call to the player, so the bounty completes only at the next
    // progress call. Completion also sets the trigger of the same name.
    w.world.hero(1)->level = 3;
    // A won quest's kills run the tutorial check too.
    player().updateDailyQuestProgress("Slay", "Cave Bat");
    EXPECT_TRUE(lv3.isComplete);
    EXPECT_TRUE(game().doesTriggerExist("Reach Lv 3"));

    w.world.hero(1)->level = 20;
    player().checkDailyQuestProgress();
    EXPECT_FALSE(lv5.isComplete) << "the second tutorial bounty has no check";
}

// Gold is added and only marks the game for saving, while Silver also saves at once. The tutorial
// bounty pays neither and marks nothing, yet its slot is freed like the others.
TEST_F(DailyQuestTest, CompletingPaysTheRewardAndFreesTheSlot) {
    struct Case {
        const char* what;
        std::string name;
        std::optional<DailyQuestReward> reward; // none: the row's own
        int64_t goldGain, silverGain;
        bool savesAtOnce;
    };
    const Case cases[] = {
        {"a gold bounty", "Wood Widow", std::nullopt, 400, 0, false},
        {"a Silver bounty", "Cave Bat", silver(8), 0, 8, true},
        {"the tutorial bounty pays nothing here", "Reach Lv 3", std::nullopt, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        put(2, c.name, c.reward);
        // Set by hand, so that the payment is tested apart from the progress counting. Slot 2 is
        // index 1.
        player().dailyQuestList[1].isComplete = true;
        const int64_t gold0 = player().gold, silver0 = player().silver;
        const int saves0 = w.saves;
        game().saveDirty = false;

        player().completeDailyQuest(2);

        EXPECT_EQ(player().gold - gold0, c.goldGain);
        EXPECT_EQ(player().silver - silver0, c.silverGain);
        EXPECT_EQ(w.saves - saves0, c.savesAtOnce ? 1 : 0);
        EXPECT_EQ(game().saveDirty, c.goldGain > 0 || c.silverGain > 0);
        EXPECT_TRUE(player().dailyQuestList[1].isEmpty());
        EXPECT_FALSE(player().dailyQuestList[1].isComplete);
    }
}

TEST_F(DailyQuestTest, CompletingAFreeOrUnknownSlotDoesNothing) {
    const int64_t gold0 = player().gold, silver0 = player().silver;
    // 1 to 3 are free slots, while 0, 4 and -1 lie outside the board and must not be used as an
    // index.
    for (int id : {0, 1, 2, 3, 4, -1})
        player().completeDailyQuest(id);
    EXPECT_EQ(player().gold, gold0);
    EXPECT_EQ(player().silver, silver0);
    EXPECT_FALSE(game().saveDirty);
}

// A Silver payment saves at once: that save must not still hold the paid bounty, or a restart
// would let it be collected again.
TEST_F(DailyQuestTest, TheSaveASilverPaymentAsksForNoLongerHoldsThePaidBounty) {
    put(1, "Forest Spider");
    put(2, "Cave Bat", silver(8));
    player().dailyQuestList[1].isComplete = true;
    const int64_t silver0 = player().silver;
    std::optional<Json> saved;
    // Takes the record from inside the save call. Read after completeDailyQuest returns, it would
    // show a freed slot whether the slot was cleared before or after the payment.
    w.world.ports.saveNow = [&] { saved = player().getSaveData(); };

    player().completeDailyQuest(2);

    ASSERT_TRUE(saved) << "the Silver payment saved at once";
    const Json& record = *saved;
    EXPECT_EQ(record["silver"], silver0 + 8);
    EXPECT_EQ(record["dailyQuestList"][0]["name"], "Forest Spider");
    EXPECT_EQ(record["dailyQuestList"][1], (Json{{"name", "Empty"}, {"isComplete", false}}));
}

// Removing "Cave Bat" opens slot 1 again, so "Forest Spider" goes there and not behind "Serket".
// "Reach Lv 3" takes slot 3, and "Wood Widow" finds the board full and is dropped.
TEST_F(DailyQuestTest, AddAndRemoveUseTheLowestFreeSlot) {
    player().addDailyQuest("Cave Bat");
    player().addDailyQuest("Serket");
    player().removeDailyQuest(1);
    player().addDailyQuest("Forest Spider");
    player().addDailyQuest("Reach Lv 3");
    player().addDailyQuest("Wood Widow"); // no slot left
    EXPECT_EQ(slots(),
              (std::vector<Slot>{{"Forest Spider", gold(200)},
                                 {"Serket", gold(600)},
                                 {"Reach Lv 3", DailyQuestReward{"Special", std::nullopt, "Free Hero"}}}));
    // 0 and 4 are no slots and change nothing; 3 removes the tutorial bounty.
    player().removeDailyQuest(0);
    player().removeDailyQuest(4);
    player().removeDailyQuest(3);
    EXPECT_TRUE(player().dailyQuestList[2].isEmpty());
    player().addDailyQuest("No Such Bounty");
    EXPECT_TRUE(player().dailyQuestList[2].isEmpty()) << "an unknown name leaves the slot free";
    EXPECT_TRUE(player().isQuestAvailable());
    EXPECT_FALSE(game().saveDirty);
}

// Slot 2 is left free on purpose, so that the record shows that a free slot keeps its place and
// the third bounty does not move up.
TEST_F(DailyQuestTest, SlotsAndBalanceSurviveTheSaveRecord) {
    put(1, "Cave Bat", silver(8));
    player().dailyQuestList[0].progress = 3;
    put(3, "Serket");
    player().dailyQuestList[2].progress = 2;
    player().dailyQuestList[2].isComplete = true;
    player().lastDailyQuest = 2026100;
    player().dailySilverValue = -3;

    const Json record = player().getSaveData();

    // The daily keys stand after the resources and before the sale slots.
    const std::vector<std::string> keys = gametest::keysOf(record);
    // Gives a key's position in the record, so that a difference of 1 means two keys stand next to
    // each other.
    auto at = [&](const std::string& k) { return std::find(keys.begin(), keys.end(), k) - keys.begin(); };
    EXPECT_EQ(at("dailyQuestList") - at("resourceList"), 1);
    EXPECT_EQ(at("lastDailyQuest") - at("dailyQuestList"), 1);
    EXPECT_EQ(at("dailysv") - at("lastDailyQuest"), 1);
    EXPECT_EQ(at("sellList") - at("dailysv"), 1);

    // A bounty's reward is saved as a pair of kind and amount, and a free slot has neither
    // progress nor reward. The comparison below uses the dumped text because the order of the keys
    // counts.
    const Json expectedSlots = Json::parse(R"([
        {"name": "Cave Bat", "progress": 3, "isComplete": false, "reward": ["Silver", 8]},
        {"name": "Empty", "isComplete": false},
        {"name": "Serket", "progress": 2, "isComplete": true, "reward": ["Gold", 600]}
    ])");
    EXPECT_EQ(record["dailyQuestList"].dump(), expectedSlots.dump()) << "the keys keep their order";
    EXPECT_EQ(record["lastDailyQuest"], 2026100);
    EXPECT_EQ(record["dailysv"], -3);

    // The record holds neither requirements nor find, so the loaded bounty has to get them back
    // from the tables by its name.
    Player loaded(record);
    EXPECT_EQ(loaded.getSaveData()["dailyQuestList"], record["dailyQuestList"]);
    EXPECT_EQ(loaded.lastDailyQuest, 2026100);
    EXPECT_EQ(loaded.dailySilverValue, -3);
    EXPECT_EQ(loaded.dailyQuestList[0].requirements, 8);
    ASSERT_TRUE(loaded.dailyQuestList[0].find);
    EXPECT_EQ(*loaded.dailyQuestList[0].find, game::findEnemy("Cave Bat")->find);
}

// Each slot breaks in its own way: a name the table lacks, a progress of 99 where 8 are required
// together with a reward that is a bare string, and a name that is a number. A slot that cannot be
// read becomes free and does not stop the others from loading.
TEST_F(DailyQuestTest, SavedSlotsThatNoLongerFitLoadSafely) {
    Json record = player().getSaveData();
    record["dailyQuestList"] = Json::parse(R"([
        {"name": "Retired Bounty", "progress": 4, "isComplete": false, "reward": ["Gold", 300]},
        {"name": "Cave Bat", "progress": 99, "isComplete": false, "reward": "Silver"},
        {"name": 7}
    ])");
    Player loaded(record);
    EXPECT_TRUE(loaded.dailyQuestList[0].isEmpty()) << "a row the table lacks loads as a free slot";
    EXPECT_EQ(loaded.dailyQuestList[1].progress, 8) << "progress never passes the requirement";
    EXPECT_EQ(loaded.dailyQuestList[1].reward, gold(200)) << "a reward that is no pair falls back to the row";
    EXPECT_TRUE(loaded.dailyQuestList[2].isEmpty());
}

} // namespace

namespace {

// Saved progress is held within the bounty's requirement, whatever the file says.
TEST(DailyQuestRecord, SavedProgressStaysWithinTheRequirement) {
    // Loaded without progress, to read the requirement from the table and not repeat its number in
    // the cases.
    const game::DailyQuest fresh(engine::Json{{"name", "Forest Spider"}});
    // With a requirement of 0 the upper and the lower limit would be the same, and the cases could
    // not tell them apart.
    ASSERT_GT(fresh.requirements, 0);
    const struct {
        // Numbers out of range go to the nearer limit: 1e300 to the requirement, -5e12 to 0. A
        // string or null counts as no progress, so "3" gives 0 and not 3.
        engine::Json saved;
        int progress;
    } cases[] = {{1e300, fresh.requirements}, {-5e12, 0}, {1, 1}, {"3", 0}, {nullptr, 0}};
    for (const auto& c : cases) {
        const game::DailyQuest q(engine::Json{{"name", "Forest Spider"}, {"progress", c.saved}});
        EXPECT_EQ(q.progress, c.progress) << c.saved.dump();
    }
}

} // namespace
