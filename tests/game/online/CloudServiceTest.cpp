/*
 * Drives the game's cloud facade against the server process and checks sessions, backups and what
 * failures do to the two statuses, loginStatus and networkStatus. A test acts through cloud(),
 * lets the answers in with settle, and then reads the statuses, the credential store and the
 * server's request counts. The facade keeps its current request in pendingRequest, from which
 * settledValue takes the outcome. Whether the server answered decides the network status, and what
 * it said about the session decides the login status.
 */
#include <gtest/gtest.h>

#include "CloudFixture.h"
#include "engine/system/Console.h"
#include "game/assembly/Emailer.h"

#include <filesystem>

namespace cloudtest {
namespace {

using engine::Json;
using game::AccountService;
using game::CloudService;

// Compared with the settled value directly: the facade's requests fail with the bare text, not
// with the object of error and status that the backend client gives.
constexpr const char* EXPIRED = "Session expired, please log in again";

class CloudServiceTest : public CloudFixture {};

TEST_F(CloudServiceTest, AStoredSessionIsVerifiedAtStartAndTheBackupRefreshFollows) {
    startServer();
    startCloudGame();
    // Without a stored session the check still goes out, with nothing to check.
    EXPECT_EQ(server.requests("verifySession"), 1);
    EXPECT_EQ(cloud().accountService.loginStatus, AccountService::NEED_LOGIN);
    // The server refused the check but did answer, so the network counts as online while the
    // player still has to log in.
    EXPECT_EQ(cloud().networkStatus, CloudService::ONLINE);
    const std::string id = registerAccount();
    ASSERT_FALSE(id.empty());

    // The server keeps running, so the account and its session outlive this game, and the request
    // counts below cover both games.
    stopGame();
    startCloudGame(id);
    EXPECT_EQ(cloud().accountService.loginStatus, AccountService::LOGGED_IN);
    EXPECT_EQ(cloud().networkStatus, CloudService::ONLINE);
    EXPECT_EQ(server.requests("userData_v1_infoGet"), 1);
    EXPECT_FALSE(cloud().saveService.getBackupStatus()) << "the account has no backup yet";
}

// The same stored session meets four kinds of failure. Where no readable answer comes, nothing is
// known about the session, so it is kept for a later try. Where the server answers with a refusal,
// the session is dropped.
TEST_F(CloudServiceTest, TheStartUpCheckKeepsOrEndsTheStoredSessionByTheFailure) {
    startServer();
    startCloudGame();
    const std::string id = registerAccount();
    struct Case {
        const char* name;
        std::vector<std::string> switches; // empty: no server at all
        int loginStatus;
        int networkStatus;
        bool sessionKept;
    };
    // A malformed reply is treated like a server that is down, although something answered. A
    // refused client and an expired session both come as proper errors, so the network is online
    // and a login is needed.
    const Case cases[] = {
        {"server down", {}, AccountService::NOT_VERIFIED, CloudService::OFFLINE, true},
        {"a malformed reply",
         {"--malformed", "verifySession"},
         AccountService::NOT_VERIFIED,
         CloudService::OFFLINE,
         true},
        {"a refused client",
         {"--access-key", "11111111-2222-3333-4444-555555555555"},
         AccountService::NEED_LOGIN,
         CloudService::ONLINE,
         false},
        {"an expired session",
         {"--expire-sessions", "1"},
         AccountService::NEED_LOGIN,
         CloudService::ONLINE,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stopGame();
        // Lives until the end of the turn, so the dead address does not reach the next case, which
        // starts a real server.
        std::optional<testsupport::ScopedEnv> nowhere;
        if (c.switches.empty()) {
            server.stop();
            nowhere.emplace("BRANNOCK_SERVER_URL", "https://127.0.0.1:1");
        } else {
            startServer(c.switches);
        }
        // Stores the id again for each case, since a former case may have removed it.
        startCloudGame(id);
        EXPECT_EQ(cloud().accountService.loginStatus, c.loginStatus);
        EXPECT_EQ(cloud().networkStatus, c.networkStatus);
        // The credential store and the running game must agree: either both still have the session
        // or neither has.
        EXPECT_EQ(storedSession(), c.sessionKept ? std::optional<std::string>(id) : std::nullopt);
        EXPECT_EQ(app->world.Game->_cloudSessionId.has_value(), c.sessionKept);
    }
}

TEST_F(CloudServiceTest, LoginAndRegistrationKeepTheSessionInTheCredentialStoreOnly) {
    startServer();
    startCloudGame();
    const std::string registered = registerAccount();
    EXPECT_EQ(cloud().accountService.loginStatus, AccountService::LOGGED_IN);
    EXPECT_EQ(storedSession(), registered);

    cloud().logout();
    settle();
    EXPECT_EQ(cloud().accountService.loginStatus, AccountService::NEED_LOGIN);
    EXPECT_EQ(storedSession(), std::nullopt);

    // Taken before the login, so the refresh it sets off can be counted as a difference.
    const int refreshes = server.requests("userData_v1_infoGet");
    // No message means that the form was accepted and the request is on its way.
    EXPECT_EQ(cloud().login(EMAIL, PASSWORD), std::nullopt);
    // Copied before settling, because the backup refresh that follows a successful login takes the
    // place of this promise in pendingRequest.
    const engine::Promise login = *cloud().pendingRequest;
    settle();
    EXPECT_TRUE(login.isResolved());
    EXPECT_EQ(cloud().accountService.loginStatus, AccountService::LOGGED_IN);
    const auto id = storedSession();
    ASSERT_TRUE(id);
    // Logging in opens a new session instead of bringing back the one from the registration.
    EXPECT_NE(*id, registered);
    EXPECT_EQ(app->world.Game->_cloudSessionId, id);
    EXPECT_EQ(documentsFile("options.txt").find(*id), std::string::npos);
    // The login handed over to the backup refresh.
    EXPECT_EQ(server.requests("userData_v1_infoGet"), refreshes + 1);
    EXPECT_FALSE(cloud().pendingRequest == login);
}

TEST_F(CloudServiceTest, FormErrorsSendNothingAndTheResetAlwaysGoesOut) {
    startServer();
    startCloudGame();
    // Kept to show that a refused form leaves pendingRequest as it was, the same promise or none.
    const auto before = cloud().pendingRequest;
    EXPECT_EQ(cloud().login(EMAIL, ""), "Both email and password fields are required");
    // The password is too short and also differs from its confirmation; the length is reported
    // first.
    EXPECT_EQ(cloud().registerAccount(EMAIL, "short", "other"), "Password is too short");
    EXPECT_TRUE(cloud().pendingRequest == before);
    EXPECT_EQ(server.requests("login") + server.requests("register"), 0);

    // The reset has no form check, so even an empty address goes to the server, which answers it
    // like a known one.
    cloud().resetPassword("");
    EXPECT_EQ(settledValue(), Json());
    // Needed beside the value above, since settledValue also gives an empty Json when there is no
    // request at all.
    EXPECT_EQ(server.requests("resetPassword"), 1);
}

TEST_F(CloudServiceTest, AnExpiredSessionOnASaveLogsThePlayerOut) {
    startServer();
    startCloudGame();
    registerAccount();
    // Comes after the registration, so the game holds a session it believes in when the server
    // ends it.
    restartServer({"--expire-sessions", "1"});
    engine::ConsoleCapture console;
    cloud().saveGame();
    EXPECT_EQ(settledValue(), EXPIRED);
    EXPECT_EQ(cloud().accountService.loginStatus, AccountService::NEED_LOGIN);
    // The refusal was a real answer, so the player is logged out without being shown as offline.
    EXPECT_EQ(cloud().networkStatus, CloudService::ONLINE);
    EXPECT_EQ(storedSession(), std::nullopt);
    EXPECT_FALSE(console.contains("handleCommonError")) << "a logout is no error to print";
}

TEST_F(CloudServiceTest, TheBackupInformationFollowsSavesDownloadsAndLogouts) {
    startServer();
    startCloudGame();
    registerAccount();
    game::SaveService& saves = cloud().saveService;
    auto& log = app->globalLoggers.saveLoadLogger;

    // With nothing stored yet the download settles and leaves both the backup and its status
    // empty.
    cloud().loadGameData();
    settle();
    EXPECT_FALSE(saves._backup);
    EXPECT_FALSE(saves.getBackupStatus());

    cloud().saveGame();
    EXPECT_EQ(settledValue(), Json());
    auto status = saves.getBackupStatus();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->gameVersion, "0.07");
    EXPECT_EQ(status->saveVersion, 1);
    EXPECT_EQ(status->saveDiff, 0);
    EXPECT_FALSE(status->date.empty());
    // The one request is the download tried above, so the save did not fetch the backup again to
    // fill in the status.
    EXPECT_EQ(server.requests("userData_v1_get"), 1) << "the save's answer was enough";

    cloud().loadGameData();
    settle();
    // After the save the status was known but the data was not; this download brings the data.
    ASSERT_TRUE(saves._backup);
    EXPECT_TRUE(cloud().downloadedRecord());

    std::vector<std::string> lines;
    for (const auto& r : log.getEvents())
        lines.push_back(r.event);
    // Compared as a whole and in order, so an extra event or a changed sequence fails too.
    EXPECT_EQ(lines,
              (std::vector<std::string>{"updateBackup: no backup", "saving to cloud", "game saved to cloud",
                                        "getting cloud saves", "updateBackup: ok"}));

    // A newer game's backup.
    saves.saveGame(app->saveRecord(), 2, "0.08");
    settle();
    // The difference is the game's own save version minus the backup's: 1 - 1 gave 0 earlier, and
    // 1 - 2 gives -1 now, so a negative number marks a backup from a newer game.
    EXPECT_EQ(saves.getBackupStatus()->saveDiff, -1);

    cloud().logout();
    settle();
    // Both the information and the downloaded data belong to the account, so neither may remain
    // after the logout.
    EXPECT_FALSE(saves.getBackupStatus());
    EXPECT_FALSE(saves._backup);
}

TEST_F(CloudServiceTest, ASecondRefreshWithinFiveSecondsSendsNothing) {
    startServer();
    startCloudGame();
    registerAccount();
    cloud().refreshBackup();
    settle();
    const int sent = server.requests("userData_v1_infoGet");
    // Counting the advances alone, the 50 in settle and these 4000 make 4050, still under five
    // seconds; the 1000 further down make it 5050, and the refresh is sent.
    rt->advance(4000);
    cloud().refreshBackup();
    // A skipped refresh shows as an empty pendingRequest.
    EXPECT_FALSE(cloud().pendingRequest);
    rt->advance(1000);
    cloud().refreshBackup();
    settle();
    EXPECT_EQ(server.requests("userData_v1_infoGet"), sent + 1);
}

TEST_F(CloudServiceTest, AVerificationAfterAFailedDateRequestAsksForTheDateAtOnce) {
    startServer();
    startCloudGame();
    const int dates = server.requests("time");
    // Stands in for a date request that failed; the next verification must then bring one more
    // request for the time.
    app->networkDateService.lastCheckResult = false;
    cloud().verify();
    settle();
    EXPECT_EQ(server.requests("time"), dates + 1);
}

} // namespace
} // namespace cloudtest

namespace cloudtest {
namespace {

// After a whole cycle the session and the password are nowhere a player or a report could read.
TEST_F(CloudServiceTest, SecretsStayOutOfFilesLoggersReportsAndTheConsole) {
    startServer();
    // Created before the game, so the lines printed during its start are searched as well.
    engine::ConsoleCapture console;
    startCloudGame();
    // Collects the session of the registration and later that of the login, because the logout
    // between them gives two different ids.
    std::vector<std::string> sessions{registerAccount()};
    cloud().logout();
    settle();
    EXPECT_EQ(cloud().login(EMAIL, PASSWORD), std::nullopt);
    settle();
    sessions.push_back(app->world.Game->_cloudSessionId.value_or(""));
    // A save and a download put their events into the loggers, which the crash text below is built
    // from.
    cloud().saveGame();
    settle();
    cloud().loadGameData();
    settle();

    std::string seen = documentsFile("options.txt");
    seen += game::Emailer::crashLogText("message", "trace", "MainMenu", 1, app->globalLoggers);
    for (const auto& line : console.lines())
        seen += line + "\n";
    for (const std::string& secret : {sessions[0], sessions[1], std::string(PASSWORD)}) {
        // Empty text is found in any string, so without this check a session that was never opened
        // would look like a leak.
        ASSERT_FALSE(secret.empty());
        EXPECT_EQ(seen.find(secret), std::string::npos) << secret;
    }
    const auto mode =
        std::filesystem::status(engine::Paths::pathFor("credentials.json", engine::Paths::Base::Documents))
            .permissions();
    // The mask leaves the nine permission bits, which must come to 0600: read and write for the
    // owner, nothing for others.
    EXPECT_EQ(mode & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

} // namespace
} // namespace cloudtest

namespace cloudtest {
namespace {

// Every failure gives its text and statuses, and leaves the local save and the running game alone.
TEST_F(CloudServiceTest, AFailureLeavesTheSaveFilesAndTheRunningGameAsTheyWere) {
    startServer();
    startCloudGame();
    registerAccount();
    // Both files are written beforehand, so the comparisons in the loop work on real content.
    app->fileSaveService.saveGame("PlayerData.txt");
    app->fileSaveService.saveGame("PlayerData.bak.txt");
    struct Case {
        const char* name;
        std::vector<std::string> switches; // empty: no server
        bool save;                         // "Save Game", else a login
        const char* password;
        std::string text;
        std::optional<int> network; // nothing: unchanged
        std::optional<int> login;   // nothing: unchanged
    };
    // An empty list means no server, so the wrong password case passes one empty string to ask for
    // a server without switches. The expired session comes last because it logs the player out,
    // and the cases before it should start from a player who is logged in.
    const Case cases[] = {
        {"server down", {}, false, PASSWORD, "Connection failure", CloudService::OFFLINE, {}},
        {"time-out",
         {"--stall", "login", "--stall-ms", "3000"},
         false,
         PASSWORD,
         "Connection failure",
         CloudService::OFFLINE,
         {}},
        {"malformed reply",
         {"--malformed", "login"},
         false,
         PASSWORD,
         "Unknown error",
         CloudService::OFFLINE,
         {}},
        {"wrong password", {""}, false, "Wrong-Pass-9", "Invalid email or password", {}, {}},
        {"expired session on a save",
         {"--expire-sessions", "1"},
         true,
         PASSWORD,
         EXPIRED,
         CloudService::ONLINE,
         AccountService::NEED_LOGIN},
    };
    // Under the 3000 ms stall, so that case ends in the client's time-out.
    testsupport::ScopedEnv timeout("BRANNOCK_HTTP_TIMEOUT_MS", "500");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<testsupport::ScopedEnv> nowhere;
        if (c.switches.empty()) {
            server.stop();
            nowhere.emplace("BRANNOCK_SERVER_URL", "https://127.0.0.1:1");
            // The game keeps running through the loop, so its client has to be told the dead
            // address; changing the variable is not enough.
            cloud().backendService.client.init(game::BackendClient::Settings::game());
        } else {
            restartServer(c.switches.front().empty() ? std::vector<std::string>{} : c.switches);
        }
        // Taken anew in each turn, after the server change and before the action, so that a
        // difference can come from the action alone.
        const std::string file = documentsFile("PlayerData.txt"),
                          backup = documentsFile("PlayerData.bak.txt");
        const Json record = app->saveRecord();
        // Where a case names no status, the value from before the action must still hold, whatever
        // earlier cases left there. A wrong password is such a case for both.
        const int network = cloud().networkStatus, login = cloud().accountService.loginStatus;
        if (c.save)
            cloud().saveGame();
        else
            EXPECT_EQ(cloud().login(EMAIL, c.password), std::nullopt);
        // The texts differ by failure: no answer gives the connection text, an unreadable one the
        // unknown error, and a readable refusal keeps the server's own words.
        EXPECT_EQ(settledValue(), c.text);
        EXPECT_EQ(cloud().networkStatus, c.network.value_or(network));
        EXPECT_EQ(cloud().accountService.loginStatus, c.login.value_or(login));
        if (c.login) {
            EXPECT_EQ(storedSession(), std::nullopt);
        }
        EXPECT_EQ(documentsFile("PlayerData.txt"), file);
        EXPECT_EQ(documentsFile("PlayerData.bak.txt"), backup);
        // The record is built from the running game, so this catches a failure that changes the
        // state in memory but not the files.
        EXPECT_EQ(app->saveRecord(), record);
    }
}

} // namespace
} // namespace cloudtest
