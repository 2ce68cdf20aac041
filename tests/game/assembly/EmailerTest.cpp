/*
 * Checks the mail subjects, the layout of the crash log and the way a report leaves the game. Two
 * recorders stand at the exits: Opener keeps the links of every test here, while Mailer keeps
 * whole forms just in the tests that switch its recording on. Platform and version are global, so
 * the fixture saves them before the game starts and puts them back afterwards. A test picks its
 * platform with usePlatform before it asks for a subject or a mail.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/system/Files.h"
#include "engine/system/Mailer.h"
#include "engine/system/Opener.h"
#include "engine/system/Paths.h"
#include "engine/system/Platform.h"
#include "game/navigation/OpenScreen.h"
#include "game/GameFixture.h"
#include "game/assembly/Emailer.h"
#include "game/world/GameObject.h"
#include "game/base/GlobalLoggers.h"
#include "game/base/PlatformInfo.h"

namespace {

using engine::Paths;
using game::Emailer;

class EmailerTest : public gametest::GameFixture {
protected:
    // The globals are read before anything overrides them, and both recorders are emptied before
    // the start, so that counts of recorded links and forms begin at zero.
    void SetUp() override {
        savedPlatform = game::platformInfo();
        savedVersion = engine::Platform::appVersion();
        engine::Opener::setRecording(true);
        engine::Opener::clearRecorded();
        engine::Mailer::clearRecorded();
        startGame();
    }
    // Recording is switched off here and not in the tests, so a test that an ASSERT ends early
    // still leaves the globals as it found them. The base class takes the game down last.
    void TearDown() override {
        engine::Mailer::setRecording(false);
        engine::Mailer::clearRecorded();
        engine::Opener::setRecording(false);
        engine::Opener::clearRecorded();
        game::platformInfo() = savedPlatform;
        engine::Platform::setAppVersion(savedVersion);
        GameFixture::TearDown();
    }
    void usePlatform(const char* name) { game::platformInfo() = game::PlatformInfo::describe(name, false); }
    std::string crashLogPath() const { return Paths::pathFor("crashLog.txt", Paths::Base::Temporary); }

    game::PlatformInfo savedPlatform;
    std::string savedVersion;
};

TEST_F(EmailerTest, SubjectsNameThePlatformAndTheVersion) {
    // Differs from the game's own 0.07 on purpose, so a subject shows which of the two versions it
    // took.
    engine::Platform::setAppVersion("1.4.2");
    struct Case {
        const char* platform;
        bool withGame;
        const char* kind;
        std::string subject;
    };
    const std::vector<Case> cases = {
        {"android", true, " Bug Report", "Brannock Heroes Android v0.07 Bug Report"},
        {"ios", true, " Crash Report", "Brannock Heroes iOS v0.07 Crash Report"},
        {"linux", true, " Bug Report", "Brannock Heroes linux v0.07 Bug Report"},
        {"macos", true, " Crash Report", "Brannock Heroes macos v0.07 Crash Report"},
        {"win32", false, " Crash Report", "Brannock Heroes win32 v??1.4.2 Crash Report"},
        {"android", false, " Bug Report", "Brannock Heroes Android v??1.4.2 Bug Report"},
    };
    auto game = app->world.Game;
    for (const auto& c : cases) {
        usePlatform(c.platform);
        app->world.Game = c.withGame ? game : nullptr;
        EXPECT_EQ(Emailer::subject(c.kind), c.subject);
    }
    // The last case ran without a game, so the pointer has to be put back before the rest of the
    // test and the teardown use it.
    app->world.Game = game;
    game->version = 0.1;
    usePlatform("linux");
    EXPECT_EQ(Emailer::subject(""), "Brannock Heroes linux v0.1");
}

TEST_F(EmailerTest, NumbersKeepTheirFractionUpToFourteenDigits) {
    // The limit counts significant digits, not decimals: 123456.78901234567 has six before the
    // point, which leaves eight after it, and the last is rounded up to give .78901235. Whole
    // numbers get no point at all.
    const std::vector<std::pair<double, std::string>> cases = {
        {0, "0"},
        {1250, "1250"},
        {12.5, "12.5"},
        {0.07, "0.07"},
        {1.0 / 3, "0.33333333333333"},
        {123456.78901234567, "123456.78901235"},
        {-2.25, "-2.25"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(Emailer::formatNumber(value), text) << value;
}

TEST_F(EmailerTest, CrashLogLayoutWithEmptyLoggers) {
    game::GlobalLoggers loggers;
    // An empty scene name and empty loggers still get their headings, so the layout stays the same
    // whatever was logged.
    EXPECT_EQ(Emailer::crashLogText("attempt to index nil", "#0 a\n#1 b", "", 1234.5, loggers),
              "attempt to index nil\n\n#0 a\n#1 b\n\nCurrent Scene: \nTiming: 1234.5"
              "\n\nScene log\n\nklog\n\nwarns\n\ncloud log\n\nai debug log");
}

TEST_F(EmailerTest, CrashLogLayoutListsEachLoggerOldestFirst) {
    game::GlobalLoggers loggers;
    rt->advance(100);
    loggers.sceneLogger.logEvent("MainMenu");
    loggers.aiLogger.logEvent("pick Slash");
    // Read with no advance since the two events above, so it equals their time stamps; t2 does the
    // same for the second group.
    const double t1 = rt->core().millis();
    rt->advance(50);
    loggers.sceneLogger.logEvent("HeroMenu");
    loggers.keysLogger.logEvent("back button pressed");
    loggers.warnLogger.logEvent("no record");
    loggers.saveLoadLogger.logEvent("upload");
    const double t2 = rt->core().millis();
    // The expected stamps are built from the clock as it stands, because the start has already
    // moved it by an amount this test does not fix.
    const std::string a = Emailer::formatNumber(t1), b = Emailer::formatNumber(t2);
    EXPECT_EQ(Emailer::crashLogText("boom", "trace", "ConfirmOverlay", 99, loggers),
              "boom\n\ntrace\n\nCurrent Scene: ConfirmOverlay\nTiming: 99"
              "\n\nScene log\n" +
                  a + ":  MainMenu\n" + b +
                  ":  HeroMenu"
                  "\n\nklog\n" +
                  b +
                  ":  back button pressed"
                  "\n\nwarns\n" +
                  b +
                  ":  no record"
                  "\n\ncloud log\n" +
                  b +
                  ":  upload"
                  "\n\nai debug log\n" +
                  a + ":  pick Slash");
}

TEST_F(EmailerTest, CrashFileNamesTheOverlayOnShowAndIsReplaced) {
    // Lets the first screen's change finish, as a scene change asked for during another one is
    // dropped.
    rt->advance(200);
    game::openScreen("ConfirmOverlay", {.kind = game::ScreenKind::Overlay, .log = game::SceneLog::Unlogged});
    rt->advance(100);
    ASSERT_TRUE(Emailer::createCrashFile(crashLogPath(), "first", "t", 5));
    ASSERT_TRUE(Emailer::createCrashFile(crashLogPath(), "second", "t", 7));
    auto log = engine::Files::readText(crashLogPath());
    ASSERT_TRUE(log);
    // rfind with position 0 matches just at the beginning, so this is a starts-with test. It shows
    // that the second text replaced the first and was not appended, and leaves the logged events
    // open.
    EXPECT_EQ(log->rfind("second\n\nt\n\nCurrent Scene: ConfirmOverlay\nTiming: 7\n\nScene log\n", 0), 0u)
        << *log;
    EXPECT_NE(log->back(), '\n');
}

TEST_F(EmailerTest, BugReportOnLinuxIsAMailtoAddressNamingTheSaveFiles) {
    usePlatform("linux");
    // Mailer is not recording here, so the mail goes on to Opener as a link, where it can be read
    // back.
    ASSERT_TRUE(Emailer::sendSupportEmail());
    ASSERT_EQ(engine::Opener::recorded().size(), 1u);
    const std::string docs = Paths::documentsDir();
    // Line breaks go out as CRLF; the files follow the note, one a line.
    EXPECT_EQ(
        engine::Opener::recorded()[0],
        "mailto:support@brannock-heroes.example?subject=Brannock%20Heroes%20linux%20v0.07%20Bug%20Report"
        "&body=" +
            engine::Mailer::percentEncode(Emailer::BUG_REPORT_BODY, false) + "%0D%0A%0D%0A" +
            engine::Mailer::percentEncode(engine::Mailer::ATTACHMENT_NOTE, false) + "%0D%0A" +
            engine::Mailer::percentEncode(docs + "PlayerData.txt", false) + "%0D%0A" +
            engine::Mailer::percentEncode(docs + "PlayerData.bak.txt", false));
}

TEST_F(EmailerTest, MailsCarryTheirBodiesAndAttachments) {
    // With recording on, the form itself is kept before it becomes a link, so its fields can be
    // compared one by one.
    engine::Mailer::setRecording(true);
    struct Case {
        const char* platform;
        bool crash;
        std::string subject;
        std::string body;
        size_t attachments;
    };
    const std::vector<Case> cases = {
        {"android", false, "Brannock Heroes Android v0.07 Bug Report", Emailer::BUG_REPORT_BODY, 2},
        {"linux", false, "Brannock Heroes linux v0.07 Bug Report", Emailer::BUG_REPORT_BODY, 2},
        {"ios", true, "Brannock Heroes iOS v0.07 Crash Report", Emailer::CRASH_REPORT_BODY, 3},
        {"linux", true, "Brannock Heroes linux v0.07 Crash Report", Emailer::CRASH_REPORT_BODY, 3},
    };
    const std::vector<std::string> saves = {Paths::documentsDir() + "PlayerData.txt",
                                            Paths::documentsDir() + "PlayerData.bak.txt"};
    for (const auto& c : cases) {
        usePlatform(c.platform);
        engine::Mailer::clearRecorded();
        EXPECT_TRUE(c.crash ? Emailer::sendCrashEmail("boom", "trace", 10) : Emailer::sendSupportEmail());
        ASSERT_EQ(engine::Mailer::recorded().size(), 1u) << c.platform;
        const auto& form = engine::Mailer::recorded()[0].form;
        EXPECT_EQ(form.to, std::vector<std::string>{"support@brannock-heroes.example"});
        EXPECT_EQ(form.subject, c.subject);
        EXPECT_EQ(form.body, c.body);
        // Must stop the test if it fails, as the next check takes the first two elements. Both
        // kinds of mail begin with the two save files; a crash mail adds the log as a third.
        ASSERT_EQ(form.attachments.size(), c.attachments) << c.platform;
        EXPECT_EQ(std::vector<std::string>(form.attachments.begin(), form.attachments.begin() + 2), saves);
        if (c.crash) {
            EXPECT_EQ(form.attachments[2], crashLogPath());
        }
    }
}

TEST_F(EmailerTest, BugReportOnAPCIsALinkWithoutFiles) {
    engine::Mailer::setRecording(true);
    usePlatform("macos");
    ASSERT_TRUE(Emailer::sendSupportEmail());
    // Although Mailer is recording, it sees no form: on this platform the report goes straight to
    // Opener, and its body carries no note about files.
    EXPECT_TRUE(engine::Mailer::recorded().empty());
    ASSERT_EQ(engine::Opener::recorded().size(), 1u);
    EXPECT_EQ(
        engine::Opener::recorded()[0],
        "mailto:support@brannock-heroes.example?subject=Brannock%20Heroes%20macos%20v0.07%20Bug%20Report"
        "&body=%2A%2APlease%20describe%20the%20bug%20here.%20Include%20any%20screenshots%20you%20have%20of%"
        "20the%20issue.%2A%2A");
}

TEST_F(EmailerTest, ACrashLogThatCannotBeWrittenIsNotOffered) {
    engine::Mailer::setRecording(true);
    // Returning true makes the step fail, here the write of any file. The earlier hook is kept and
    // put back below.
    auto previous = engine::Files::setFailureHook(
        [](engine::Files::Step step, const std::string&) { return step == engine::Files::Step::Write; });
    // The mail still counts as sent; it just carries the two save files without the log.
    EXPECT_TRUE(Emailer::sendCrashEmail("boom", "trace", 10));
    engine::Files::setFailureHook(previous);
    ASSERT_EQ(engine::Mailer::recorded().size(), 1u);
    EXPECT_EQ(engine::Mailer::recorded()[0].form.attachments.size(), 2u);
}

} // namespace
