#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/system/Json.h"
#include "engine/system/Random.h"
#include "game/adventure/DailyQuest.h"
#include "game/economy/Player.h"
#include "game/world/GameObject.h"

// The daily bounty board as its tests see it, on a world of the model and in the assembled game.
namespace gametest {

// A server date: the fields of the server's answer.
struct ServerDate {
    int year, month, day, hour, min, sec, yday;
};

inline engine::Json dateOf(const ServerDate& d) {
    return engine::Json{{"year", d.year}, {"month", d.month}, {"day", d.day},  {"hour", d.hour},
                        {"min", d.min},   {"sec", d.sec},     {"yday", d.yday}};
}

// With one hero of level 1 only "Forest Spider" can be drawn: its pick, the Silver slot pick and the amount.
inline const std::vector<engine::Random::ScriptedDraw> ONE_ROW_DRAW = {{1, 1, 1}, {1, 1, 1}, {5, 10, 7}};

// A bounty in a slot counted from 1, with its row's reward unless another is given.
inline void putDaily(game::Player& player, int slot, const std::string& name,
                     std::optional<game::DailyQuestReward> reward = std::nullopt) {
    engine::Json params{{"name", name}};
    if (reward) params["reward"] = reward->toJson();
    player.dailyQuestList[size_t(slot - 1)] = game::DailyQuest(params);
}

// Three free slots, nothing drawn yet and no countdown.
inline void expectAnUntouchedBoard(const game::Player& player) {
    for (const auto& q : player.dailyQuestList) {
        EXPECT_TRUE(q.isEmpty());
        EXPECT_FALSE(q.isComplete);
    }
    EXPECT_EQ(player.lastDailyQuest, 0);
    EXPECT_EQ(player.dailySilverValue, 0);
    EXPECT_FALSE(player.isQuestAvailable());
    EXPECT_FALSE(player.getRemainingDailyTime()) << "no server time yet";
}

// The draw rule by the UTC day number of each answer, from a cleared board after the daily tutorial
// (a hero of level 1 in the roster). answer hands the date on as the test's side of the game does
// and returns how many board events it heard.
template <class Answer>
void expectTheDailyDraws(game::Player& player, game::GameObject& game, Answer answer) {
    struct Case {
        const char* what;
        int lastDraw;
        ServerDate date;
        bool draws;
    };
    const Case cases[] = {
        {"the first date after the tutorial", 0, {2026, 4, 10, 3, 0, 0, 100}, true},
        {"the next day before the daily hour", 2026100, {2026, 4, 11, 18, 59, 59, 101}, false},
        {"the next day at the daily hour", 2026100, {2026, 4, 11, 19, 0, 0, 101}, true},
        {"the next day late in the evening", 2026100, {2026, 4, 11, 23, 30, 0, 101}, true},
        {"two days on, early in the morning", 2026100, {2026, 4, 12, 3, 0, 0, 102}, true},
        {"the day of the last draw, after the hour", 2026100, {2026, 4, 10, 20, 0, 0, 100}, false},
        {"a date before the last draw", 2026100, {2026, 4, 9, 21, 0, 0, 99}, false},
        {"New Year after the last day of a year", 2026365, {2027, 1, 1, 1, 0, 0, 1}, true},
        {"New Year after the last day of a leap year", 2028366, {2029, 1, 1, 1, 0, 0, 1}, true},
        {"the 2nd of January before the hour", 2027001, {2027, 1, 2, 10, 0, 0, 2}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        game.tutorialViewed[30] = 1;
        for (int i = 1; i <= game::Player::DAILY_SLOTS; ++i)
            player.removeDailyQuest(i);
        player.lastDailyQuest = c.lastDraw;
        player.dailySilverValue = 0;
        game.saveDirty = false;
        engine::Random::script(c.draws ? ONE_ROW_DRAW : std::vector<engine::Random::ScriptedDraw>{});

        const int events = answer(c.date);

        const int day = c.date.year * 1000 + c.date.yday;
        EXPECT_EQ(player.lastDailyQuest, c.draws ? day : c.lastDraw);
        EXPECT_EQ(events, c.draws ? 1 : 0);
        EXPECT_EQ(game.saveDirty, c.draws);
        EXPECT_EQ(player.isQuestAvailable(), c.draws);
        EXPECT_EQ(engine::Random::scriptRemaining(), 0u);
    }
}

} // namespace gametest
