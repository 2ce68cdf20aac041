/*
 * Drives the cloud save panel against a test server, from login and registration to saving,
 * loading and logging out. The panel shows one view at a time, named by activeView: a tap that
 * sends a request switches it to "pending", and the answer decides which view follows. The
 * fixture's helpers reflect this, as answered checks the waiting view before it lets the request
 * finish. Server, game and account have to be set up in that order before the panel opens, because
 * the login state decides its first view.
 */
#include <gtest/gtest.h>

#include "engine/display/Core.h"
#include "engine/display/Display.h"
#include "engine/display/Stage.h"
#include "engine/system/Console.h"
#include "game/online/CloudFixture.h"
#include "game/screens/online/CloudSaveView.h"
#include "game/ui/RectButton.h"

namespace cloudtest {
namespace {

using engine::Json;

// The panel as the options open it: over the running game, closed by its own handler.
class CloudSaveViewTest : public CloudFixture {
protected:
    // The layer comes first because the panel is handed a plain pointer to it. The handler only
    // counts, so a test can tell a closed panel from one that went back a view.
    void openPanel() {
        layer = engine::display::newGroup(nullptr);
        panel = std::make_unique<game::CloudSaveView>(
            game::CloudSaveView::Params{layer.get(), [this] { ++closes; }});
        panel->show();
        rt->advance(20);
    }
    void loggedIn() {
        startServer();
        startCloudGame();
        registerAccount();
        openPanel();
        ASSERT_EQ(panel->activeView, "manageCloud");
    }
    void tap(const std::string& text) { ASSERT_EQ(harness->tapText(text), "") << text; }
    // A request the panel waits on, through to the view that follows.
    void answered() {
        // Call this straight after the tap. Once the answer has been handled the waiting view is
        // gone and this check fails.
        EXPECT_EQ(panel->activeView, "pending");
        EXPECT_TRUE(harness->isTextVisible("Loading..."));
        settle();
    }
    void fill(const std::vector<std::string>& texts) {
        // Checked first, so that a form with other fields fails here and is not indexed past its
        // end.
        ASSERT_EQ(panel->nativeInputs.size(), texts.size());
        for (std::size_t i = 0; i < texts.size(); ++i)
            panel->nativeInputs[i]->text = texts[i];
    }
    std::vector<std::string> fields() const {
        std::vector<std::string> out;
        for (const auto& f : panel->nativeInputs)
            out.push_back(f->text);
        return out;
    }
    // Reads the line of whichever view is active, so it must be called after the view has changed.
    std::string errorLine() { return panel->childViews[panel->activeView]._errText->text(); }
    // The three manage rows take a tap on their small button, right of the caption.
    void tapRow(const std::string& caption) {
        // The button has no text to search for. Its place is worked out from the caption: 0.25 of
        // the width, about 167, right of the caption's left edge and at its middle height.
        auto found = harness->findText(caption);
        ASSERT_TRUE(found) << caption;
        const auto b = found->contentBounds();
        ASSERT_EQ(harness->tapPoint(b.xMin + 0.25f * 667, (b.yMin + b.yMax) / 2), "");
    }
    void TearDown() override {
        // The panel goes before the layer it points to, and both before the fixture takes down the
        // game.
        panel.reset();
        layer.reset();
        CloudFixture::TearDown();
    }
    // A tap beside the panel goes back one view from a form; on the first view it closes the
    // panel.
    void tapBackdrop() { ASSERT_EQ(harness->tapPoint(20, 360), ""); }

    engine::GroupPtr layer;
    std::unique_ptr<game::CloudSaveView> panel;
    int closes = 0;
};

TEST_F(CloudSaveViewTest, OpenedDuringTheStartUpCheckItWaitsForItsOutcome) {
    // The server holds back its answer to the session check for 300 ms, which leaves time to open
    // the panel while the check is still running.
    startServer({"--stall", "verifySession", "--stall-ms", "300"});
    startGame([] {});
    app->world.Game->tutorialTest(35);
    openPanel();
    answered();
    EXPECT_EQ(panel->activeView, "loginRegister");
    EXPECT_TRUE(harness->isTextVisible("Login or Register to access Cloud Saving"));
}

TEST_F(CloudSaveViewTest, FormsComeBackWithTheServersTextAndTheRightFields) {
    startServer();
    startCloudGame();
    registerAccount();
    // The account has to exist, so that the login fails on its password and the registration on
    // its email, but the panel must open logged out.
    cloud().logout();
    settle();
    openPanel();

    tap("Login");
    ASSERT_EQ(panel->activeView, "login");
    fill({EMAIL, "Wrong-Pass-9"});
    tap("Login");
    answered();
    EXPECT_EQ(panel->activeView, "login");
    // A refused login empties both fields, while a refused registration below keeps the email and
    // empties only the passwords.
    EXPECT_EQ(fields(), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(errorLine(), "Invalid email or password");

    // A form error: nothing sent, the fields keep their text, no "Loading...".
    fill({EMAIL, ""});
    tap("Login");
    EXPECT_EQ(panel->activeView, "login");
    EXPECT_EQ(errorLine(), "Both email and password fields are required");
    EXPECT_EQ(fields(), (std::vector<std::string>{EMAIL, ""}));

    tapBackdrop();
    EXPECT_EQ(panel->activeView, "loginRegister");
    EXPECT_TRUE(panel->nativeInputs.empty()) << "the fields go with their form";

    tap("Register");
    fill({EMAIL, PASSWORD, PASSWORD});
    tap("Register");
    answered();
    EXPECT_EQ(panel->activeView, "register");
    EXPECT_EQ(fields(), (std::vector<std::string>{EMAIL, "", ""}));
    EXPECT_EQ(errorLine(), "Email is already registered");

    tapBackdrop();
    tap("Reset");
    fill({"nobody@example.com"});
    tap("Confirm");
    answered();
    EXPECT_EQ(panel->activeView, "loginRegister");

    // Already on the first view, so this tap closes the panel and calls the handler, for the first
    // time in this test.
    tapBackdrop();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(panel->isHidden);
}

TEST_F(CloudSaveViewTest, EnterMovesThroughTheFieldsAndSendsTheForm) {
    startServer();
    startCloudGame();
    registerAccount();
    cloud().logout();
    settle();
    openPanel();
    tap("Login");
    auto& stage = rt->core().stage();
    fill({EMAIL, PASSWORD});
    stage.setKeyboardFocus(panel->nativeInputs[0]);
    // Submitting a field moves the focus to the next one; submitting the last sends the form, just
    // as tapping "Login" would.
    panel->nativeInputs[0]->submit();
    EXPECT_EQ(stage.keyboardFocus(), panel->nativeInputs[1]);
    panel->nativeInputs[1]->submit();
    EXPECT_EQ(stage.keyboardFocus(), nullptr) << "the form drops the keyboard";
    answered();
    EXPECT_EQ(panel->activeView, "manageCloud");
}

TEST_F(CloudSaveViewTest, AConnectionFailureLeadsToOfflineAndRefreshTriesAgain) {
    startServer();
    startCloudGame();
    openPanel();
    tap("Login");
    fill({EMAIL, PASSWORD});
    // Stopped after the form is filled, so that the login is the request that fails. The reason
    // goes to the console and the panel shows only its offline view.
    ASSERT_TRUE(server.stop());
    engine::ConsoleCapture console;
    tap("Login");
    answered();
    EXPECT_EQ(panel->activeView, "offline");
    EXPECT_FALSE(harness->isTextVisible("Connection failure"));
    EXPECT_TRUE(console.contains("cloud error: Connection failure"));

    restartServer();
    tap("Refresh");
    answered();
    // No login ever succeeded, so the renewed check ends at the first view and not at the manage
    // view.
    EXPECT_EQ(panel->activeView, "loginRegister");
}

TEST_F(CloudSaveViewTest, TheManageViewShowsTheBackupAndRefreshesAtMostEveryFiveSeconds) {
    loggedIn();
    EXPECT_TRUE(harness->isTextVisible("Last Backup: N/A"));
    tapRow("Save Game");
    answered();
    EXPECT_EQ(panel->activeView, "manageCloud");
    EXPECT_TRUE(harness->isTextVisible("[v1/0.07]"));
    EXPECT_FALSE(harness->isTextVisible("Last Backup: N/A"));

    // The first refresh sends a request. The second comes within five seconds and is dropped, so
    // the view never changes to "pending".
    tapRow("Refresh");
    answered();
    tapRow("Refresh");
    EXPECT_EQ(panel->activeView, "manageCloud") << "no request went out, so no waiting";

    tap("Logout");
    answered();
    EXPECT_EQ(panel->activeView, "loginRegister");
}

TEST_F(CloudSaveViewTest, TheLoadConfirmationFollowsTheDownloadedBackup) {
    loggedIn();
    struct Case {
        int64_t saveVersion;
        std::string text;
        bool loadEnabled;
    };
    // The running game has save version 1. An equal number asks plainly, a lower one warns but
    // still allows loading, and a higher one disables the button. The number decides, not the
    // label: version 1 is stored as "0.06" here and still gets the plain question.
    const Case cases[] = {
        {1, "Are you sure?", true},
        {0,
         "Warning: save version [0.06/0] is outdated and may cause crash. Are you sure you want to load it?",
         true},
        {2, "Save version [0.06/2] is incompatible with current game version [0.07/1]", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saveVersion);
        // Saved through the service and not the panel, because only this way can the test choose
        // the version. It must settle before the load, or an older backup could be downloaded.
        cloud().saveService.saveGame(app->saveRecord(), c.saveVersion, "0.06");
        settle();
        tapRow("Load Game");
        answered();
        ASSERT_EQ(panel->activeView, "loadConfirm");
        EXPECT_TRUE(harness->isTextVisible(c.text));
        EXPECT_EQ(panel->childViews["loadConfirm"].button->isEnabled(), c.loadEnabled);
        tapBackdrop();
        EXPECT_EQ(panel->activeView, "manageCloud");
    }

    // Downloaded data that is no save, and a failed download: nothing to load, and no text.
    cloud().saveService.saveGame(Json{{"gold", 5}}, 1, "0.07");
    settle();
    tapRow("Load Game");
    answered();
    // The version number matches the game's, so it is the content alone that keeps the button
    // disabled.
    EXPECT_FALSE(panel->childViews["loadConfirm"].button->isEnabled());
    EXPECT_FALSE(harness->isTextVisible("Are you sure?"));
    tapBackdrop();
    ASSERT_TRUE(server.stop());
    tapRow("Load Game");
    answered();
    // Unlike a failed login, a failed download does not lead to the offline view; it ends at the
    // confirmation with nothing to confirm.
    EXPECT_EQ(panel->activeView, "loadConfirm");
    EXPECT_FALSE(panel->childViews["loadConfirm"].button->isEnabled());
}

} // namespace
} // namespace cloudtest
