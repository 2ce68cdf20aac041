/*
 * These tests drive the start-up and the first moments of play on the fixture's runtime, moving
 * time forward by hand. Tests that replace a part, such as the audio backend or the date sender,
 * call makeGame, make the change and then call start; the others use startGame, which leaves no
 * gap for it. Where start is called directly, the applicationStart event is sent separately when
 * the music matters. The later tests set deadlines on the player or the device clock and advance
 * far enough for a tick to act on them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/scene/SceneLibrary.h"
#include "engine/system/ErrorGuard.h"
#include "game/GameFixture.h"
#include "game/adventure/Combat.h"
#include "game/adventure/QuestMap.h"
#include "game/economy/Player.h"
#include "game/ui/TitleBar.h"
#include "game/world/GameObject.h"

namespace {

using gametest::GameFixture;

class Startup : public GameFixture {
protected:
    // Replies to the date request are held until the test answers them.
    void captureDateRequests() {
        // Call this between makeGame and start: the app must exist, and the first request goes out
        // during start. The reply is stored and not called, so the request stays in flight. Both
        // lists grow together, so pending[0] answers urls[0].
        app->networkDateService.send = [this](const std::string& url, game::NetworkDateService::Reply reply) {
            urls.push_back(url);
            pending.push_back(std::move(reply));
        };
    }
    std::vector<std::string> urls;
    std::vector<game::NetworkDateService::Reply> pending;
};

TEST_F(Startup, StepsRunInOrderKeepingTheirDependencies) {
    makeGame();
    captureDateRequests();
    app->start();
    const std::vector<std::string> expected = {"contentSize",         "hitTestHook",
                                               "staticContent",       "sceneManager.init",
                                               "registerScreens",     "uiFactories",
                                               "errorHandler.init",   "notificationBackend",
                                               "createGame",          "loadSaveData",
                                               "loadOptions",         "tutorialTest",
                                               "cloudService.init",   "resetCommonNotifications",
                                               "eventBus.globalInit", "checkBySchedule",
                                               "migrateData",         "resetDefaults",
                                               "globalGroup",         "setupClock",
                                               "systemEvent",         "loadStartScene"};
    // The positions below are looked up in the expected list, so they speak for the real log only
    // once the two are equal.
    ASSERT_EQ(app->startupLog, expected);
    // Gives the index of a step, for example 8 for "createGame" and 9 for "loadSaveData". Spell
    // names as in the list: an unknown one gives 22, past the last step.
    auto at = [&](const std::string& s) {
        return std::find(expected.begin(), expected.end(), s) - expected.begin();
    };
    // What each step relies on.
    const std::vector<std::pair<std::string, std::string>> before = {
        {"sceneManager.init", "registerScreens"},   {"createGame", "loadSaveData"},
        {"loadOptions", "cloudService.init"},       {"loadSaveData", "resetCommonNotifications"},
        {"eventBus.globalInit", "checkBySchedule"}, {"migrateData", "resetDefaults"},
        {"resetDefaults", "globalGroup"},           {"globalGroup", "setupClock"},
        {"globalGroup", "loadStartScene"},          {"errorHandler.init", "createGame"}};
    for (const auto& [a, b] : before)
        EXPECT_LT(at(a), at(b)) << a << " before " << b;
    // The date request went out during the start-up.
    EXPECT_EQ(urls.size(), 1u);
    // The always-on-top layer lies above the scenes and the toast.
    auto& stage = rt->core().stage();
    EXPECT_EQ(stage.children().back(), app->globalGroup);
    EXPECT_LT(stage.indexOf(rt->core().scenes().container().get()), stage.indexOf(app->globalGroup.get()));
}

TEST_F(Startup, NewGameOpensTheWelcomeWithThePurse) {
    startGame();
    rt->advance(200);
    EXPECT_EQ(harness->sceneName(), "BetaIntro");
    auto& p = game::player();
    EXPECT_EQ(p.gold, 2000);
    EXPECT_EQ(p.silver, 100);
    EXPECT_EQ(p.key, 20);
    EXPECT_EQ(p.totalKeys, 20);
    // The first key is due 600 seconds after START, and the 200 ms already advanced do not move
    // it.
    EXPECT_EQ(p.timeTillNextKey, START + 600);
    EXPECT_TRUE(app->world.firstQuest);
    EXPECT_EQ(app->world.customerList.size(), 8u);
    EXPECT_EQ(passWelcome(), "");
    rt->advance(200);
    EXPECT_EQ(harness->sceneName(), "MainMenu");
    EXPECT_EQ(app->title->caption(), "Brannock");
}

// One saved state with the scene and music it must lead to. A loops value of 0 plays the track
// once, -1 repeats it without end.
struct StartCase {
    const char* state;
    const char* scene;
    const char* track;
    int loops;
};

class StartScene : public Startup, public testing::WithParamInterface<StartCase> {};

TEST_P(StartScene, FollowsTheSavedStateWithItsMusic) {
    makeGame();
    std::string state = GetParam().state;
    auto recording = std::make_unique<engine::RecordingBackend>();
    // The audio takes ownership of the backend on the next line, so this plain pointer is kept to
    // read its log; it is valid only while that backend stays open.
    auto* rec = recording.get();
    rt->audio().open(std::move(recording));
    if (state != "none") {
        // The quest is placed before start because the start scene is chosen in there. A state
        // without a branch below, such as "underway", is a run with neither combat nor completion.
        app->world.currentQuest =
            std::make_shared<game::QuestMap>("Kuftal Cave", "Kuftal Cave", std::vector<int>{});
        if (state == "battle") app->world.currentQuest->combat = game::Combat::create({});
        if (state == "complete") app->world.currentQuest->questComplete = true;
    }
    app->start();
    rt->core().dispatchSystem("applicationStart");
    rt->advance(200);
    EXPECT_EQ(rt->core().scenes().currentName(), GetParam().scene);
    // For the battle row this gives "play Music/Grand Battle Loop.wav channel=1 loops=0
    // fadein=1000".
    std::string want = std::string("play ") + GetParam().track +
                       " channel=1 loops=" + std::to_string(GetParam().loops) + " fadein=1000";
    auto lines = rec->lines();
    // The line may stand anywhere in the log, as other sounds can be recorded around it.
    EXPECT_NE(std::find(lines.begin(), lines.end(), want), lines.end()) << want;
}

// No name function is given, so the cases are numbered 0 to 3 in this order.
INSTANTIATE_TEST_SUITE_P(States, StartScene,
                         testing::Values(StartCase{"battle", "BattleMenu", "Music/Grand Battle Loop.wav", 0},
                                         StartCase{"complete", "QuestFinishMenu",
                                                   "Music/Battle Victory-16.wav", 0},
                                         StartCase{"underway", "QuestMapMenu", "Music/Quest Loop.wav", -1},
                                         StartCase{"none", "BetaIntro", "Music/Medieval_Fair.wav", -1}));

// The device opens after the first frame: the music asked for at the start waits for it, then plays.
TEST_F(Startup, TheStartMusicPlaysOnceTheDeviceOpens) {
    makeGame();
    app->start();
    rt->core().dispatchSystem("applicationStart");
    EXPECT_EQ(rt->audio().backendName(), "silent");
    // The channel counts as active even on the silent backend, which is how the request outlives
    // the wait.
    EXPECT_TRUE(rt->audio().isChannelActive(1));
    rt->advance(engine::Runtime::FRAME_MS);
    // Exactly one frame has passed, so the device must open with that first frame and not later.
    ASSERT_EQ(rt->audio().backendName(), "sdl_mixer");
    EXPECT_TRUE(rt->audio().isChannelActive(1));
    EXPECT_TRUE(app->sounds.backgroundMusic);
    // The effects loaded before the device opened play on it.
    EXPECT_NE(rt->audio().play(app->sounds.defaultClickSound), 0);
}

TEST_F(Startup, MusicOffSilencesEverythingAndResumeReplacesTheTrack) {
    makeGame();
    auto recording = std::make_unique<engine::RecordingBackend>();
    auto* rec = recording.get();
    rt->audio().open(std::move(recording));
    app->start();
    // Set after start, whose loadOptions step could replace it, and before applicationStart, so
    // that the event meets the music switched off.
    app->world.Game->playMusic = false;
    rt->core().dispatchSystem("applicationStart");
    EXPECT_EQ(rt->audio().getMasterVolume(), 0);
    rt->suspend();
    rt->resume();
    int plays = 0;
    for (const auto& l : rec->lines())
        if (l.rfind("play Music/", 0) == 0) ++plays;
    // One play comes from the start and one from the resume. Both are issued although the music is
    // off, since silence is made by the master volume and not by skipping the track.
    EXPECT_EQ(plays, 2);
    // One track only: the second play went to the same channel.
    EXPECT_TRUE(rt->audio().isChannelActive(1));
    auto keys = app->globalLoggers.keysLogger.getEvents();
    ASSERT_FALSE(keys.empty());
    EXPECT_EQ(keys.back().event, "application resume");
}

TEST_F(Startup, ClockAddsADueKeyAndRefreshesTheTitle) {
    startGame();
    rt->advance(200);
    passWelcome(); // the shop front shows the title bar
    rt->advance(200);
    auto& p = game::player();
    p.key = 10;
    // The key is one second overdue, less than a whole key period, so the tick adds exactly one:
    // 10 becomes 11.
    p.timeTillNextKey = rt->core().deviceSeconds() - 1;
    // Ticks come every 500 ms, so this is just enough for one.
    rt->advance(500);
    EXPECT_EQ(p.key, 11);
    // Keys stay hidden below hero level 16; the refreshed amount is there for when they show.
    EXPECT_EQ(app->title->keyAmount(), "11/20");
}

TEST_F(Startup, DateCheckWaitsWhileInFlightAndThenForTheSchedule) {
    makeGame();
    captureDateRequests();
    app->start();
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_NE(urls[0].find("/utils/time"), std::string::npos);
    rt->advance(5000); // ten ticks, the request still in flight
    EXPECT_EQ(urls.size(), 1u);
    // Answering ends the flight; the next two ticks must still send nothing, because now the
    // schedule holds them back.
    pending[0](false, R"({"date":{"year":2027,"month":1,"day":15,"hour":3,"min":0,"sec":0,"yday":15}})");
    rt->advance(1000);
    EXPECT_EQ(urls.size(), 1u);
    // With the 1000 ms before it, this makes 1800 seconds since the reply. The advance that
    // follows supplies the ticks that notice it.
    rt->skipDeviceSeconds(1799);
    rt->advance(1000);
    EXPECT_EQ(urls.size(), 2u);
}

TEST_F(Startup, NoTickAfterAnUnhandledError) {
    startGame();
    auto& p = game::player();
    p.key = 10;
    app->errorHandler.canShowMailForm = [] { return false; };
    // Thrown from a timer, the error passes through the runtime to the error handler instead of
    // ending the test.
    rt->core().timers().performWithDelay(10, [] { throw std::runtime_error("broken"); });
    rt->advance(100);
    // An overdue key is the bait: a clock still running would raise the count to 11 within the
    // next four ticks.
    p.timeTillNextKey = rt->core().deviceSeconds() - 1;
    // Read after the error, so that checks made before it do not count.
    int checks = app->fileSaveService.saveChecks;
    rt->advance(2000);
    EXPECT_EQ(p.key, 10);
    EXPECT_EQ(app->fileSaveService.saveChecks, checks);
    // Without a mail form the crash screen shows the error itself.
    const auto texts = harness->visibleTexts();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& t) {
        // Only the beginning is compared, because more text may follow the message.
        return t.rfind("Sorry! Error occured.\n\nbroken\n", 0) == 0;
    }));
}

TEST_F(Startup, ShopFrontBackAsksBeforeQuitting) {
    startGame();
    app->world.Game->tutorialViewed[14] = 1;
    app->world.Game->tutorialViewed[1] = app->world.Game->tutorialViewed[16] =
        1; // the shop front runs no tutorial row
    rt->advance(200);
    passWelcome();
    rt->advance(200);
    ASSERT_EQ(harness->sceneName(), "MainMenu");
    // True means the game handled the key itself, here by opening the question.
    EXPECT_TRUE(harness->back());
    rt->advance(100);
    EXPECT_EQ(harness->sceneName(), "ConfirmOverlay");
    EXPECT_TRUE(harness->isTextVisible("Do you really want to exit?"));
    EXPECT_EQ(harness->tapText("Confirm"), "");
    // Quitting is only a request on the runtime, so the test can go on and read it.
    EXPECT_TRUE(rt->quitRequested());
}

} // namespace
