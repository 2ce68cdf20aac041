/*
 * Lets uncaught errors strike a running game, from a timer, a touch listener or a direct report,
 * and checks the screen the error handler then puts up: its text, its place above the game, the
 * halted clock and the mail a tap sends. The opener's recording collects mail addresses in the
 * order they were sent, so a test reads them back by index. That recording and the platform info
 * are both global, so the fixture switches the one on and saves the other before each test, and
 * puts both back after it. Two table tests check the screen text and the platform fields without
 * raising an error.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/display/Display.h"
#include "engine/system/Error.h"
#include "engine/system/Files.h"
#include "engine/system/Mailer.h"
#include "engine/system/Opener.h"
#include "engine/system/Paths.h"
#include "game/GameFixture.h"
#include "game/economy/Player.h"
#include "game/assembly/Emailer.h"
#include "game/assembly/ErrorHandler.h"
#include "game/base/PlatformInfo.h"

namespace {

using game::ErrorHandler;

// A running game whose mails are recorded by the opener instead of reaching a mail program.
class CrashScreen : public gametest::GameFixture {
protected:
    // The platform is saved before a test can change it, and recording is on before the game
    // starts, so no mail of the run can slip past it.
    void SetUp() override {
        savedPlatform = game::platformInfo();
        engine::Opener::setRecording(true);
        engine::Opener::clearRecorded();
        startGame();
        rt->advance(200);
    }
    void TearDown() override {
        engine::Opener::setRecording(false);
        engine::Opener::clearRecorded();
        game::platformInfo() = savedPlatform;
        GameFixture::TearDown();
    }

    // Counts whole, exact matches, so a result of 1 rules out a missing screen as well as a
    // doubled one.
    int textCount(const std::string& text) const {
        auto texts = harness->visibleTexts();
        return int(std::count(texts.begin(), texts.end(), text));
    }
    // A full-screen button on top that throws when touched.
    void addThrowingButton(const std::string& message) {
        auto r = engine::display::newRect(nullptr, 300, 200, 80, 40);
        // The message is copied into the listener, which runs after this call has returned. Only
        // the began phase throws, so one tap raises one error.
        r->addTouchListener([message](engine::TouchEvent& e) {
            if (e.phase == "began") throw std::runtime_error(message);
            return true;
        });
    }

    game::PlatformInfo savedPlatform;
};

enum class ErrorSource { Timer, TouchCallback };

class CrashFromEverySource : public CrashScreen, public testing::WithParamInterface<ErrorSource> {};

TEST_P(CrashFromEverySource, OneScreenAndTheClockStopsForGood) {
    auto& p = game::player();
    p.key = 10;
    // The next key is already one second overdue, so a clock that still ran would add one; the 10
    // below shows that it stopped.
    p.timeTillNextKey = rt->core().deviceSeconds() - 1;
    const int checks = app->fileSaveService.saveChecks;
    if (GetParam() == ErrorSource::Timer) {
        rt->core().timers().performWithDelay(10, [] { throw std::runtime_error("from a timer"); });
        rt->advance(20);
    } else {
        addThrowingButton("from a touch");
        harness->tapPoint(300, 200);
    }
    // A second error is swallowed without a second screen.
    rt->core().timers().performWithDelay(30, [] { throw std::logic_error("second"); });
    rt->advance(3000);

    EXPECT_TRUE(app->errorHandler.isErrorHandled());
    EXPECT_EQ(textCount(ErrorHandler::TAP_TEXT), 1);
    EXPECT_EQ(p.key, 10) << "no key regenerated";
    EXPECT_EQ(app->fileSaveService.saveChecks, checks) << "no save check after the error";
    // The screen covers everything and stays on top, whatever a screen brings forward later.
    app->globalGroup->toFront();
    rt->advance(20);
    auto screen = app->errorHandler.crashScreen();
    ASSERT_TRUE(screen);
    // The last child of the stage is drawn on top, so the screen must have moved itself there
    // again after toFront().
    EXPECT_EQ(rt->core().stage().children().back(), screen);
    auto hits = rt->core().stage().hitObjects(10, 10);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front()->parent(), screen.get());
}

INSTANTIATE_TEST_SUITE_P(Sources, CrashFromEverySource,
                         testing::Values(ErrorSource::Timer, ErrorSource::TouchCallback),
                         [](const testing::TestParamInfo<ErrorSource>& info) {
                             return info.param == ErrorSource::Timer ? "Timer" : "TouchCallback";
                         });

// On a PC the mail flag changes nothing; elsewhere it chooses between the request to tap and the
// error with its trace.
TEST_F(CrashScreen, TheScreenTextFollowsThePlatformAndTheMailForm) {
    const engine::UnhandledError error{"bad index", "#0 here\n#1 there"};
    struct Case {
        bool isPC;
        bool canMail;
        std::string text;
    };
    const std::vector<Case> cases = {
        {true, true, "Sorry! Error occured. PC errors handling not implemented"},
        {true, false, "Sorry! Error occured. PC errors handling not implemented"},
        {false, true,
         "Sorry! Error occured.\nPlease, tap on the screen and pick email client to send a bug report."},
        {false, false, "Sorry! Error occured.\n\nbad index\n#0 here\n#1 there"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorHandler::screenText(c.isPC, c.canMail, error), c.text) << c.isPC << c.canMail;
}

TEST_F(CrashScreen, EveryReleaseOnTheScreenOffersTheCrashMail) {
    rt->core().timers().performWithDelay(10, [] { throw engine::Error("broken", "#0 frame"); });
    rt->advance(100);
    ASSERT_EQ(textCount(ErrorHandler::TAP_TEXT), 1);
    EXPECT_TRUE(engine::Opener::recorded().empty());
    harness->tapPoint(50, 50);
    // A swipe ends in a release just as a tap does, so the two gestures make two mails.
    harness->swipe(100, 300, 400, 300);
    ASSERT_EQ(engine::Opener::recorded().size(), 2u);
    const std::string& address = engine::Opener::recorded()[0];
    // rfind() with position 0 finds the text only at the very start, so this is a prefix check;
    // the body that follows is left open.
    EXPECT_EQ(address.rfind(
                  "mailto:support@brannock-heroes.example?subject=Brannock%20Heroes%20linux%20v0.07%20Crash%"
                  "20Report&body=",
                  0),
              0u)
        << address;
    // The crash log went out with the message and trace of the error.
    auto log =
        engine::Files::readText(engine::Paths::pathFor("crashLog.txt", engine::Paths::Base::Temporary));
    ASSERT_TRUE(log);
    EXPECT_EQ(log->rfind("broken\n\n#0 frame\n\nCurrent Scene: BetaIntro\nTiming: ", 0), 0u) << *log;
}

TEST_F(CrashScreen, WithoutAMailFormTheErrorShowsFromItsFirstLine) {
    app->errorHandler.canShowMailForm = [] { return false; };
    std::string trace;
    for (int i = 0; i < 60; ++i)
        trace += "#" + std::to_string(i) + " frame\n";
    const engine::UnhandledError error{"broken", trace};
    engine::ErrorGuard::report(error.message, error.trace);
    auto text = harness->findText(ErrorHandler::screenText(false, false, error));
    ASSERT_TRUE(text);
    // Sixty trace lines make a tall text; if it were centred, its top could leave the screen, and
    // the message with it.
    EXPECT_GE(text->contentBounds().yMin, 0) << "the headline is on screen";
    harness->tapPoint(50, 50);
    EXPECT_EQ(engine::Opener::recorded().size(), 1u) << "a tap still tries the mail";
}

TEST_F(CrashScreen, OnAPCTouchesAreSwallowedAndNoMailGoesOut) {
    // Set before the error, since the screen's text and its answer to a touch follow the platform.
    // TearDown() puts the old value back.
    game::platformInfo() = game::PlatformInfo::describe("win32", false);
    int buttonTouches = 0;
    auto r = engine::display::newRect(nullptr, 300, 200, 80, 40);
    r->addTouchListener([&](engine::TouchEvent&) { return ++buttonTouches, true; });
    rt->core().timers().performWithDelay(10, [] { throw std::runtime_error("broken"); });
    rt->advance(100);
    EXPECT_EQ(textCount(ErrorHandler::PC_TEXT), 1);
    harness->tapPoint(300, 200);
    EXPECT_EQ(buttonTouches, 0);
    EXPECT_TRUE(engine::Opener::recorded().empty());
}

TEST_F(CrashScreen, TouchesNeverReachTheGameBeneath) {
    int buttonTouches = 0;
    auto r = engine::display::newRect(nullptr, 300, 200, 80, 40);
    r->addTouchListener([&](engine::TouchEvent&) { return ++buttonTouches, true; });
    engine::ErrorGuard::report("broken", "");
    harness->tapPoint(300, 200);
    EXPECT_EQ(buttonTouches, 0);
    // Same button and tap as on the PC, but here the release goes to the mail: the screen takes
    // the touch and the button gets none.
    EXPECT_EQ(engine::Opener::recorded().size(), 1u);
}

TEST_F(CrashScreen, PlatformFieldsFollowTheName) {
    struct Case {
        const char* platform;
        bool android, ios, mac, win, pc;
    };
    // Only macos and win32 count as a PC. linux sets none of the five flags, so a linux run gets
    // the tap text and not the PC one.
    const std::vector<Case> cases = {
        {"android", true, false, false, false, false}, {"ios", false, true, false, false, false},
        {"macos", false, false, true, false, true},    {"win32", false, false, false, true, true},
        {"linux", false, false, false, false, false},
    };
    for (const auto& c : cases) {
        auto info = game::PlatformInfo::describe(c.platform, true);
        EXPECT_EQ(info.platform, c.platform);
        EXPECT_EQ(info.isAndroid, c.android) << c.platform;
        EXPECT_EQ(info.isIos, c.ios) << c.platform;
        EXPECT_EQ(info.isMac, c.mac) << c.platform;
        EXPECT_EQ(info.isWin, c.win) << c.platform;
        EXPECT_EQ(info.isPC, c.pc) << c.platform;
        EXPECT_TRUE(info.isSim);
    }
}

} // namespace
