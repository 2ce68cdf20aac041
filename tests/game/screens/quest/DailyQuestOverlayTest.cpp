/*
 * Runs the daily bounty board against a local test server that supplies the date, and checks the
 * countdown, the claims, the hunt button and the first-run tutorial version. In the live tests,
 * serve() starts the server and waits for its answer, which may draw new bounties; fill() then
 * sets the slots a test needs, and openBoard() shows them. The countdown depends on the server's
 * time and the day of the last draw, so their order matters: a last-draw day meant to steer the
 * draw must be set before the answer arrives. Buttons leading to other screens end in recording
 * screens, whose openings are collected in a list.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Core.h"
#include "engine/display/ImageObject.h"
#include "engine/system/Paths.h"
#include "engine/time/Transitions.h"
#include "game/DailyBoard.h"
#include "game/GameFixture.h"
#include "game/adventure/Hero.h"
#include "game/economy/Item.h"
#include "game/economy/Player.h"
#include "game/navigation/ScreenArgs.h"
#include "game/screens/quest/DailyQuestOverlay.h"
#include "game/ui/TitleBar.h"
#include "game/ui/Toast.h"
#include "game/world/GameObject.h"
#include "support/TestServer.h"

namespace {

using game::DailyQuestOverlay;
using game::DailyQuestReward;
using testsupport::TestServer;

// The board over the shop front of a game past the first-run tutorial (rows 1 to 35 seen, one hero),
// with the server's date coming over the network.
class DailyBoardTest : public gametest::GameFixture {
protected:
    // The game starts where nothing answers; the test sets up the board, then the server starts
    // with its switches and the date service asks it once.
    void SetUp() override {
        testsupport::ScopedEnv nowhere("BRANNOCK_SERVER_URL", "https://127.0.0.1:1");
        startGame();
        // The start-up request has to be over before a test starts the server, or its late result
        // could mix with the answer that serve() waits for.
        ASSERT_EQ(harness->waitForNetwork(), "");
        for (int row = 1; row <= 35; ++row)
            game::Game().tutorialViewed[size_t(row)] = 1;
        // A hero of level 30: every bounty row can be drawn.
        auto hero = std::make_shared<game::Hero>();
        hero->level = 30;
        app->world.heroList.push_back(hero);
        rt->advance(300);
        ASSERT_EQ(passWelcome(), "");
        rt->advance(300);
        ASSERT_EQ(harness->sceneName(), "MainMenu");
        // Both target screens are replaced by recorders, so a test can see which screen a button
        // opened and with what arguments without running that screen.
        gametest::registerRecordingScreens(
            rt->core().scenes(), {"QuestMenu", "NewHeroMenu"},
            [this](const gametest::RecordingScreen& s, const std::string& ev, const engine::SceneEvent& e) {
                // A screen reports several events while it opens. Keeping just the "will" phase of
                // "show" gives one entry per opening.
                if (ev != "show" || e.phase != "will") return;
                opened.push_back(s.label);
                if (s.label == "QuestMenu") questArgs = game::screenArgs<game::QuestMenuArgs>(e);
            });
    }
    // Returns after the date request has finished. A time switch may list several times separated
    // by commas, which are given out one per request.
    void serve(const std::vector<std::string>& switches) {
        server.start(switches);
        app->networkDateService.check();
        settle();
    }
    void settle() { ASSERT_EQ(harness->waitForNetwork(), ""); }
    // The 600 ms let the opening animation pass, so later taps and texts meet a board at rest.
    void openBoard() {
        ASSERT_TRUE(game::openScreen("DailyQuestOverlay", {.kind = game::ScreenKind::Overlay}));
        rt->advance(600);
        ASSERT_EQ(harness->sceneName(), "DailyQuestOverlay");
    }
    DailyQuestOverlay* board() { return dynamic_cast<DailyQuestOverlay*>(rt->core().scenes().overlay()); }
    // Gives an empty list when the board is not the open overlay, so a comparison with expected
    // texts fails instead of crashing.
    std::vector<std::string> timerTexts() {
        std::vector<std::string> out;
        if (auto* b = board())
            for (const auto& t : b->dailyTimers())
                out.push_back(t->text());
        return out;
    }
    game::Player& player() { return game::player(); }
    bool sees(const std::string& text) { return harness->isTextVisible(text); }
    // Slots count from 1 but the list from 0, so slot 1 is entry 0. The completion flag is set
    // after the bounty is put in, so it applies to the new bounty.
    void fill(int slot, const std::string& name, bool complete = false,
              std::optional<DailyQuestReward> reward = std::nullopt) {
        gametest::putDaily(player(), slot, name, reward);
        player().dailyQuestList[size_t(slot - 1)].isComplete = complete;
    }
    // A day number of the draw rule: year × 1000 + day of the year.
    static int day(int year, int yday) { return year * 1000 + yday; }

    // Also counts the requests it gets by name, which is how the tests tell whether the board
    // asked for the date.
    TestServer server;
    std::vector<std::string> opened;
    // Holds the arguments of the latest opening of the quest screen.
    game::QuestMenuArgs questArgs;
};

TEST_F(DailyBoardTest, ThreeBountiesShowNoCountdownAndAskForNoDate) {
    serve({"--time", "2026-12-27T10:00:00Z"});
    // Filled after serve(), because the date's answer can draw bounties of its own into the slots.
    fill(1, "Forest Spider");
    fill(2, "Cave Bat");
    fill(3, "Tuvale Viper");
    const int before = server.requests("time");
    openBoard();
    EXPECT_TRUE(board()->isLive());
    EXPECT_TRUE(board()->dailyTimers().empty());
    // Three minutes are longer than the 60 s retry after a failure but shorter than the clock's
    // half-hourly request, so any extra request would have to come from the board.
    for (int s = 0; s < 180; ++s)
        rt->advance(1000);
    settle();
    EXPECT_EQ(server.requests("time"), before);
    EXPECT_FALSE(sees("..."));
}

// The names under the cards, the buttons and the rewards all stand on the board's panel.
TEST_F(DailyBoardTest, EveryCardsTextsStandOnThePanel) {
    serve({"--time", "2026-12-27T10:00:00Z"});
    fill(1, "Forest Spider", false, DailyQuestReward{"Silver", 5, ""});
    fill(2, "Phantom Bat");
    fill(3, "Tuvale Viper", true);
    openBoard();
    const auto& stage = rt->core().stage();
    engine::Bounds panel;
    // The panel is found by its image path. If no such image is visible the bounds stay empty, and
    // the check after the loop stops the test.
    for (const auto& image : gametest::visibleOfKind<engine::ImageObject>(stage))
        if (image->path() == "UI/UI Overlay.png") panel = image->contentBounds();
    ASSERT_FALSE(panel.empty);
    // Names are looked up by their first 11 characters: "Forest Spider" becomes "Forest Spid",
    // while "Phantom Bat" has exactly 11 and stays whole. The "5" is the Silver amount of slot 1,
    // "Find" belongs to an unfinished bounty and "Done" to the finished one.
    for (const char* text : {"Forest Spid", "Phantom Bat", "Tuvale Vipe", "5", "Find", "Done"}) {
        const auto obj = harness->findText(text);
        ASSERT_TRUE(obj) << text;
        const auto b = obj->contentBounds();
        EXPECT_TRUE(b.xMin >= panel.xMin && b.xMax <= panel.xMax && b.yMin >= panel.yMin &&
                    b.yMax <= panel.yMax)
            << text << " at " << b.yMin << ".." << b.yMax << " off the panel's " << panel.yMin << ".."
            << panel.yMax;
    }
}

TEST_F(DailyBoardTest, EmptySlotsShowTheirCountdowns) {
    struct Case {
        const char* what;
        int filled; // slots 1..filled hold bounties
        std::vector<std::string> timers;
        bool noQuests;
    };
    // One timer is expected in both cases: three empty slots share a single countdown. What
    // differs is the text, "Empty" for a single slot and "No Quests Available" when nothing is
    // left.
    const Case cases[] = {
        {"one empty slot", 2, {"09:00:00"}, false},
        {"three empty slots", 0, {"09:00:00"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The slots are emptied for each case, since an earlier case leaves its bounties behind.
        for (int s = 1; s <= 3; ++s)
            gametest::putDaily(player(), s, game::DailyQuest::EMPTY);
        // The last draw is set to the server's own day before the answer comes, so no draw fills
        // the empty slots. The countdown then runs from 10:00 to 19:00, which is nine hours.
        player().lastDailyQuest = day(2026, 361);
        serve({"--time", "2026-12-27T10:00:00Z"});
        const char* names[] = {"Forest Spider", "Cave Bat"};
        for (int s = 1; s <= c.filled; ++s)
            fill(s, names[s - 1]);
        openBoard();
        EXPECT_EQ(timerTexts(), c.timers);
        EXPECT_EQ(sees("No Quests Available"), c.noQuests);
        EXPECT_EQ(sees("Empty"), !c.noQuests);
        // The next case opens the board anew and needs the shop front back first.
        app->sceneManager.closeOverlay();
        rt->advance(300);
    }
}

TEST_F(DailyBoardTest, TheCountdownIsTheSameUnderAnotherTimeZone) {
    {
        testsupport::ScopedEnv zone("TZ", "America/New_York");
        // The C library takes over a changed TZ when tzset() is called.
        tzset();
        player().lastDailyQuest = day(2026, 361);
        serve({"--time", "2026-12-27T10:00:00Z"});
        openBoard();
        // The server's 10:00 UTC is five hours earlier on a New York clock in December. A
        // countdown based on local time would not show nine hours here.
        EXPECT_EQ(timerTexts(), (std::vector<std::string>{"09:00:00"}));
        rt->advance(1000);
        EXPECT_EQ(timerTexts(), (std::vector<std::string>{"08:59:59"}));
    }
    // Called after the block has ended, when the zone variable has been put back, so later tests
    // in this process do not keep New York time.
    tzset();
}

TEST_F(DailyBoardTest, BeforeAnyServerTimeTheBoardAsksEverySecond) {
    // An undecodable start-up answer leaves the last result good and no server time: check() each
    // second, not the 60 s rule of a failure.
    serve({"--malformed", "time"});
    // Counted after serve(), so the start-up request is not among those expected from the board.
    const int before = server.requests("time");
    openBoard();
    EXPECT_EQ(timerTexts(), (std::vector<std::string>{"..."}));
    settle();
    for (int s = 0; s < 3; ++s) {
        rt->advance(1000);
        // Each answer is awaited before the next second, otherwise a request still in flight could
        // hold back the following one.
        settle();
    }
    // At least three, because opening the board may ask once more by itself.
    EXPECT_GE(server.requests("time"), before + 3);
}

TEST_F(DailyBoardTest, WhileARequestIsInFlightTheCountdownShowsDots) {
    serve({"--time", "2026-12-27T10:00:00Z"});
    // Marks today's draw as done and empties a slot, so the board has a countdown to show and the
    // second answer draws nothing.
    player().lastDailyQuest = day(2026, 361);
    player().removeDailyQuest(1);
    // Started directly and not through serve(), which would wait for the answer. The 800 ms stall
    // keeps the request open while the board is shown.
    server.start({"--time", "2026-12-27T10:00:00Z", "--stall", "time", "--stall-ms", "800"});
    app->networkDateService.check();
    openBoard();
    EXPECT_EQ(timerTexts(), (std::vector<std::string>{"..."}));
    settle();
    rt->advance(1000);
    EXPECT_EQ(timerTexts(), (std::vector<std::string>{"09:00:00"}));
}

TEST_F(DailyBoardTest, TheCountdownRunsOutAsksAtOnceAndTheDrawRebuildsTheBoard) {
    // The last draw was the day before the server's date, so the next one is due at 19:00 and
    // 18:59:50 is still ten seconds too early.
    player().lastDailyQuest = day(2026, 360);
    serve({"--time", "2026-12-27T18:59:50Z,2026-12-27T19:00:00Z"});
    EXPECT_FALSE(player().isQuestAvailable()) << "the hour is before the draw";
    openBoard();
    EXPECT_EQ(timerTexts(), (std::vector<std::string>{"00:00:10"}));
    const int before = server.requests("time");
    // Ten separate one-second steps take the timer from 00:00:10 to zero, where the board sends
    // its request and shows dots until the answer is in.
    for (int s = 0; s < 10; ++s)
        rt->advance(1000);
    EXPECT_EQ(timerTexts(), (std::vector<std::string>{"..."}));
    settle();
    // Exactly one request: running out asks once and does not repeat while the answer is on its
    // way.
    EXPECT_EQ(server.requests("time"), before + 1);
    EXPECT_TRUE(player().isQuestAvailable()) << "the answer 19:00:00 draws";
    EXPECT_EQ(player().lastDailyQuest, day(2026, 361));
    rt->advance(500); // the opening animation again
    EXPECT_TRUE(sees("Find")) << "the board rebuilt with the new bounties";
    EXPECT_FALSE(sees("00:00:10"));
}

TEST_F(DailyBoardTest, ADrawBeforeSevenCountsToSevenAndThenToTheNextDay) {
    player().lastDailyQuest = day(2026, 359);
    serve({"--time", "2026-12-27T10:00:00Z,2026-12-27T19:00:00Z"});
    ASSERT_TRUE(player().isQuestAvailable()) << "two days without a draw: it comes at once";
    // The draw has just filled the board, so a slot is emptied to bring back the countdown.
    player().removeDailyQuest(2);
    openBoard();
    EXPECT_EQ(timerTexts(), (std::vector<std::string>{"09:00:00"}));
    EXPECT_EQ(player().lastDailyQuest, day(2026, 361));
    const int before = server.requests("time");
    // Moves the device clock on by 32400 seconds in one jump, from 10:00 to 19:00, without running
    // nine hours of frames.
    rt->skipDeviceSeconds(9 * 3600);
    rt->advance(1000);
    settle();
    // The clock's half-hourly request (nine hours passed) brings 19:00:00: no draw follows.
    EXPECT_EQ(server.requests("time"), before + 1);
    rt->advance(1000);
    // At 19:00 with today's draw already made, the next one is at 19:00 tomorrow, a full 24 hours
    // away.
    EXPECT_EQ(timerTexts(), (std::vector<std::string>{"24:00:00"}));
    EXPECT_EQ(server.requests("time"), before + 1) << "the board asks nothing";
    // Slot 2 is still empty, which shows that the 19:00 answer brought no second draw.
    EXPECT_TRUE(player().dailyQuestList[1].isEmpty());
}

TEST_F(DailyBoardTest, ClaimsPayAndRebuildTheBoard) {
    serve({"--time", "2026-12-27T10:00:00Z"});
    player().lastDailyQuest = day(2026, 361);
    struct Case {
        const char* what;
        DailyQuestReward reward;
        double gold, silver;
        std::string floating;
    };
    // Each case raises one currency and expects the other to stay the same.
    const Case cases[] = {
        {"gold", {"Gold", 777, ""}, 777, 0, "777"},
        {"silver", {"Silver", 13, ""}, 0, 13, "13"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fill(1, "Forest Spider", true, c.reward);
        // Taken before the claim, because the first case's gold is still there in the second.
        const double gold = player().gold, silver = player().silver;
        const auto saveFile = std::filesystem::path(engine::Paths::documentsDir()) / "PlayerData.txt";
        // Removed so that the file's presence after the claim proves a new save.
        std::filesystem::remove(saveFile);
        openBoard();
        ASSERT_EQ(harness->tapText("Done"), "");
        EXPECT_TRUE(sees(c.floating)) << "the floating reward";
        EXPECT_EQ(player().gold, gold + c.gold);
        EXPECT_EQ(player().silver, silver + c.silver);
        EXPECT_TRUE(player().dailyQuestList[0].isEmpty());
        // The title bar must show the new gold right after the tap, before any time is advanced.
        EXPECT_EQ(app->title->goldAmount(), game::TitleBar::goldText(player().gold));
        if (c.silver > 0) {
            EXPECT_TRUE(std::filesystem::exists(saveFile)) << "Silver is saved at once";
        }
        // The floating reward outlives the rebuild and a bounty event meanwhile.
        app->eventBus.trigger(game::EventBus::PLAYER_DAILY_ADDED);
        rt->advance(300);
        EXPECT_TRUE(sees(c.floating));
        // The reward is still there 300 ms after the claim and must be gone by 1300 ms.
        rt->advance(1000);
        EXPECT_FALSE(sees(c.floating));
        app->sceneManager.closeOverlay();
        rt->advance(300);
    }
}

TEST_F(DailyBoardTest, AFreeHeroOnTheLiveBoardPaysNothing) {
    serve({"--time", "2026-12-27T10:00:00Z"});
    // A finished bounty with no explicit reward. On the live board it shows "Free Hero" and
    // empties the slot, yet neither the gold nor the hero list changes.
    fill(1, "Reach Lv 3", true);
    const double gold = player().gold;
    const size_t heroes = app->world.heroList.size();
    openBoard();
    ASSERT_EQ(harness->tapText("Done"), "");
    EXPECT_TRUE(sees("Free Hero"));
    EXPECT_EQ(player().gold, gold);
    EXPECT_TRUE(player().dailyQuestList[0].isEmpty());
    EXPECT_EQ(app->world.heroList.size(), heroes);
}

TEST_F(DailyBoardTest, FindHuntsTheEnemyUnlessRewardsAreParked) {
    serve({"--time", "2026-12-27T10:00:00Z"});
    fill(1, "Forest Spider");
    // The other two bounties are complete, so slot 1 has the only "Find" and the tap by text is
    // unambiguous.
    fill(2, "Cave Bat", true);
    fill(3, "Tuvale Viper", true);
    // An empty list still counts as parked rewards: what matters is that the optional holds one.
    // The reset() below takes it away and lets the same button through.
    player().tempQuestRewards = std::vector<game::ItemPtr>{};
    openBoard();
    ASSERT_EQ(harness->tapText("Find"), "");
    rt->advance(300);
    EXPECT_TRUE(sees("Collect Quest Rewards"));
    EXPECT_TRUE(opened.empty());
    player().tempQuestRewards.reset();
    ASSERT_EQ(harness->tapText("Find"), "");
    rt->advance(400);
    EXPECT_EQ(opened, (std::vector<std::string>{"QuestMenu"}));
    ASSERT_TRUE(questArgs.matFind);
    // The quest screen gets the search record of the tapped bounty, which tells it what to look
    // for.
    EXPECT_EQ(questArgs.matFind, player().dailyQuestList[0].find);
}

TEST_F(DailyBoardTest, ClosingUnregistersShowsTheTopLayerAndStopsTransitions) {
    serve({"--time", "2026-12-27T10:00:00Z"});
    openBoard();
    // The board listens for new bounties while it is open. Closing must bring the count back to 0,
    // or a later event would still call into a closed board.
    EXPECT_EQ(app->eventBus.handlerCount(game::EventBus::PLAYER_DAILY_ADDED), 1u);
    // Put up before closing, so there is a message on show for the closing to take down.
    app->errorMessage->showMessage("Collect Quest Rewards");
    harness->back();
    rt->advance(300);
    EXPECT_EQ(harness->sceneName(), "MainMenu");
    EXPECT_EQ(app->eventBus.handlerCount(game::EventBus::PLAYER_DAILY_ADDED), 0u);
    EXPECT_TRUE(app->globalGroup->isVisible);
    EXPECT_EQ(rt->core().stage().children().back(), app->globalGroup);
    EXPECT_FALSE(app->errorMessage->displayingMessage);
    EXPECT_EQ(rt->core().transitions().activeCount(), 0u);
}

// The first-run board, before row 30.
class TutorialBoardTest : public DailyBoardTest {
protected:
    void SetUp() override {
        DailyBoardTest::SetUp();
        // The base set-up marks rows up to 35 as seen to get past the welcome. Taking back 25 to
        // 35 returns the board to its first-run state, and each test then marks the rows it wants
        // behind it.
        for (int row = 25; row <= 35; ++row)
            game::Game().tutorialViewed[size_t(row)] = 0;
    }
};

TEST_F(TutorialBoardTest, OnlyATutorialBountyInSlotOneIsShown) {
    game::Game().tutorialViewed[25] = 1;
    // The bounty sits in slot 2 alone. The first-run board looks at slot 1, so it reports no
    // quests and offers no button.
    fill(2, "Reach Lv 3");
    openBoard();
    EXPECT_FALSE(board()->isLive());
    EXPECT_TRUE(sees("No Quests Available"));
    EXPECT_FALSE(sees("Go"));
}

TEST_F(TutorialBoardTest, GoOpensTheQuestsUnlessRewardsAreParked) {
    game::Game().tutorialViewed[25] = 1;
    fill(1, "Reach Lv 3");
    // As on the live board, an empty list is enough to block the button with the message, and "Go"
    // works once the optional is reset.
    player().tempQuestRewards = std::vector<game::ItemPtr>{};
    openBoard();
    ASSERT_EQ(harness->tapText("Go"), "");
    rt->advance(300);
    EXPECT_TRUE(sees("Collect Quest Rewards"));
    EXPECT_TRUE(opened.empty());
    player().tempQuestRewards.reset();
    ASSERT_EQ(harness->tapText("Go"), "");
    rt->advance(400);
    EXPECT_EQ(opened, (std::vector<std::string>{"QuestMenu"}));
}

TEST_F(TutorialBoardTest, RowTwentyFiveEndsAtItsSecondPageAndTheBackKeyStaysSwallowed) {
    fill(1, "Reach Lv 3");
    openBoard();
    // With row 25 not yet seen, opening the board starts that row by itself.
    ASSERT_EQ(board()->tutorialID(), 25);
    // One tap leads to the second page, and reaching it already marks the row as seen.
    harness->tapPoint(333, 300);
    rt->advance(100);
    EXPECT_TRUE(game::Game().tutorialSeen(25));
    EXPECT_FALSE(board()->tutorialID());
    EXPECT_TRUE(sees("Go")) << "the board stays as built";
    harness->back();
    rt->advance(300);
    EXPECT_EQ(harness->sceneName(), "DailyQuestOverlay") << "swallowed for the whole opening";
}

TEST_F(TutorialBoardTest, DoneOnRowTwentySevenMarksItEmptiesSlotOneAndHires) {
    for (int row = 25; row <= 26; ++row)
        game::Game().tutorialViewed[size_t(row)] = 1;
    // Row 27 needs its setting: rows 25 and 26 seen, this trigger in place and slot 1 finished.
    game::Game().addTutorialTrigger("Free Hero 1");
    fill(1, "Reach Lv 3", true);
    openBoard();
    ASSERT_EQ(board()->tutorialID(), 27);
    // Only the card's button answers under the dark.
    harness->tapPoint(100, 100);
    rt->advance(100);
    EXPECT_EQ(harness->sceneName(), "DailyQuestOverlay");
    // The card's button is tapped by its position. This one tap marks the row, empties slot 1 and
    // opens the hire screen.
    ASSERT_EQ(harness->tapPoint(0.45f * game::W_, 0.83f * game::H_), "");
    rt->advance(400);
    EXPECT_TRUE(game::Game().tutorialSeen(27));
    EXPECT_TRUE(player().dailyQuestList[0].isEmpty());
    EXPECT_EQ(opened, (std::vector<std::string>{"NewHeroMenu"}));
}

TEST_F(TutorialBoardTest, DoneWithoutARowKeepsTheBounty) {
    // Rows 25 to 29 are seen but row 30 is not, so the board is still the first-run one with no
    // row left to play.
    for (int row = 25; row <= 29; ++row)
        game::Game().tutorialViewed[size_t(row)] = 1;
    fill(1, "Reach Lv 3", true);
    openBoard();
    ASSERT_FALSE(board()->tutorialID());
    ASSERT_EQ(harness->tapText("Done"), "");
    rt->advance(400);
    EXPECT_EQ(opened, (std::vector<std::string>{"NewHeroMenu"}));
    // Unlike on row 27, "Done" opens the hire screen but leaves the bounty in its slot.
    EXPECT_FALSE(player().dailyQuestList[0].isEmpty());
}

} // namespace
