#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/system/Files.h"
#include "engine/system/Json.h"
#include "engine/system/Paths.h"
#include "engine/system/Random.h"
#include "game/DailyBoard.h"
#include "game/GameFixture.h"
#include "game/adventure/Hero.h"
#include "game/assembly/FileSaveService.h"
#include "game/base/EventBus.h"
#include "game/economy/Player.h"
#include "game/world/GameObject.h"

namespace {

using engine::Json;
using engine::Random;
using game::DailyQuestReward;
using game::Player;

using gametest::ServerDate;

// A server date as the date service receives it.
std::string body(const ServerDate& d) {
    return Json{{"date", gametest::dateOf(d)}}.dump();
}

// A started game whose date requests wait for the test to answer them, with a counter on the board's
// event; every random draw a test makes is scripted. The daily bounties' own rules are tested on a
// model world; here the server's answer goes through the game's date service and bus to the player.
class DailyDatesTest : public gametest::ScriptedGameFixture {
protected:
    void SetUp() override {
        startGame([this] {
            app->networkDateService.send = [this](const std::string&, game::NetworkDateService::Reply reply) {
                dateReplies.push_back(std::move(reply));
            };
        });
        app->eventBus.registerHandler(game::EventBus::PLAYER_DAILY_ADDED, [this](const game::BusEvent& e) {
            ++dailyAdded;
            EXPECT_TRUE(e.data.is_null()) << "the event carries no data";
        });
        game::Game().saveDirty = false;
        Random::script({});
    }

    Player& player() { return game::player(); }
    // Before a test scripts its draws: making a hero draws numbers of its own.
    void addHero(int level) {
        unscripted([&] {
            auto h = std::make_shared<game::Hero>();
            h->level = level;
            app->world.heroList.push_back(h);
        });
    }
    // The date service asks (unless its start-up request still waits) and the server replies.
    void reply(bool isError, const std::string& text) {
        app->networkDateService.check();
        ASSERT_EQ(dateReplies.size(), 1u);
        auto r = dateReplies.front();
        dateReplies.clear();
        r(isError, text);
    }
    void answer(const ServerDate& d) { reply(false, body(d)); }
    void failRequest() { reply(true, ""); }

    std::vector<game::NetworkDateService::Reply> dateReplies;
    int dailyAdded = 0;
};

TEST_F(DailyDatesTest, NewGameHasThreeFreeSlotsAndNoDraw) {
    gametest::expectAnUntouchedBoard(player());
}

// The whole draw rule once more, each answer through the game's date service and bus.
TEST_F(DailyDatesTest, TheServersAnswersReachTheDrawAndTheBoardsEvent) {
    addHero(1);
    gametest::expectTheDailyDraws(player(), game::Game(), [this](const ServerDate& d) {
        dailyAdded = 0;
        answer(d);
        return dailyAdded;
    });
}

TEST_F(DailyDatesTest, CountdownRunsOnTheDeviceClockAndIgnoresFailedRequests) {
    answer({2026, 4, 10, 10, 0, 0, 100});
    ASSERT_EQ(*player().getRemainingDailyTime(), 9 * 3600);

    rt->advance(1200 * 1000.0);
    EXPECT_EQ(*player().getRemainingDailyTime(), 9 * 3600 - 1200);

    // A failed answer keeps the last good date and must not move the clock back to it.
    failRequest();
    EXPECT_FALSE(app->networkDateService.lastCheckResult);
    EXPECT_EQ(*player().getRemainingDailyTime(), 9 * 3600 - 1200);
    rt->advance(300 * 1000.0);
    EXPECT_EQ(*player().getRemainingDailyTime(), 9 * 3600 - 1500);

    // An answer that does not decode changes nothing either.
    reply(false, "not json");
    EXPECT_EQ(*player().getRemainingDailyTime(), 9 * 3600 - 1500);

    // A new good answer is the new base.
    answer({2026, 4, 10, 12, 0, 0, 100});
    EXPECT_EQ(*player().getRemainingDailyTime(), 7 * 3600);
}

TEST_F(DailyDatesTest, CountdownIsUnknownWhenOnlyFailuresCame) {
    failRequest();
    EXPECT_FALSE(player().getRemainingDailyTime());
}

// A Silver payment writes the save at once: that save must not still hold the paid bounty, or a
// restart would let it be collected again.
TEST_F(DailyDatesTest, TheSaveASilverPaymentWritesNoLongerHoldsThePaidBounty) {
    game::Game().tutorialViewed[14] = 1;
    gametest::putDaily(player(), 1, "Forest Spider");
    gametest::putDaily(player(), 2, "Cave Bat", DailyQuestReward{"Silver", 8, ""});
    player().dailyQuestList[1].isComplete = true;
    const int64_t silver0 = player().silver;
    const int saves0 = app->fileSaveService.saveChecks;

    player().completeDailyQuest(2);

    EXPECT_EQ(app->fileSaveService.saveChecks - saves0, 1);
    const auto text = engine::Files::readText(
        engine::Paths::pathFor(game::FileSaveService::SAVE_FILE_NAME, engine::Paths::Base::Documents));
    ASSERT_TRUE(text) << "the Silver payment saved at once";
    const auto saved = engine::parseJson(*text).value;
    ASSERT_TRUE(saved);
    const Json& record = (*saved)["player"];
    EXPECT_EQ(record["silver"], silver0 + 8);
    EXPECT_EQ(record["dailyQuestList"][0]["name"], "Forest Spider");
    EXPECT_EQ(record["dailyQuestList"][1], (Json{{"name", "Empty"}, {"isComplete", false}}));
}

} // namespace
