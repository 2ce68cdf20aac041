/*
 * Drives the cloud account operations by name with JSON parameters, over a real SQLite file in a
 * test folder, and compares the JSON bodies that come back. A test typically registers an account,
 * takes the session id out of the reply and passes it to later calls. The fixture owns the clock,
 * so sessions age when a test adds to it. Reopening the fixture stands for a server restart: the
 * objects are rebuilt while the database file stays.
 */
#include "CloudOperations.h"
#include "SqliteAccountStore.h"
#include "support/TestFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace server {
namespace {

using nlohmann::json;

constexpr const char* EXPIRED = "Session expired, please log in again";

class CloudOperationsTest : public ::testing::Test {
protected:
    // The clock and the folder are initialised before this body runs, and reopen() needs both.
    CloudOperationsTest() { reopen(); }

    // The operations are built over the store, so they are dropped first, and the old connection
    // is closed before the file is opened again. The access key is overwritten here, whatever the
    // caller's settings hold.
    void reopen(CloudOperations::Settings settings = {}) {
        _ops.reset();
        _store.reset();
        _store = std::make_unique<SqliteAccountStore>(_folder / "cloud.db");
        settings.accessKey = "key";
        _ops = std::make_unique<CloudOperations>(*_store, settings, [this] { return now; });
    }

    // Hands on the body alone. An error's number is checked through the "status" member inside it.
    json call(const std::string& op, const json& params = json::object()) {
        return _ops->call(op, params).body;
    }
    json registered(const std::string& email = "ann@example.com", const std::string& password = "secret1") {
        return call(
            "register",
            {{"email", email}, {"password", password}, {"confirmPassword", password}, {"platform", "linux"}});
    }
    // Throws when the reply is an error, so a failed registration ends the test here instead of
    // passing on an empty id.
    std::string sessionOf(const json& reply) { return reply.at("result").at("sessionId").get<std::string>(); }
    json withSession(const std::string& id, json params = json::object()) {
        params["sessionId"] = id;
        params["platform"] = "linux";
        return params;
    }
    static json save(json gameData, int saveVersion = 1) {
        return {{"gameData", std::move(gameData)}, {"saveVersion", saveVersion}, {"gameVersion", "0.07"}};
    }
    // The full body of a refusal. Tests compare it whole, so an extra member in the reply would
    // fail them too.
    static json error(const std::string& text, int status) { return {{"error", text}, {"status", status}}; }
    // Reads the write-ahead log along with the main file, because SQLite can keep recent commits
    // there until a checkpoint moves them over.
    std::string databaseBytes() {
        std::ostringstream all;
        for (const char* suffix : {"", "-wal"}) {
            std::ifstream in(_folder / (std::string("cloud.db") + suffix), std::ios::binary);
            all << in.rdbuf();
        }
        return all.str();
    }

    // Seconds, read through the lambda at the time of use, so adding to it moves the clock for
    // operations that already exist. Members are destroyed in reverse order: operations, then
    // store, then folder.
    int64_t now = 1'800'000'000;
    testsupport::TestFolder _folder;
    std::unique_ptr<SqliteAccountStore> _store;
    std::unique_ptr<CloudOperations> _ops;
};

// The second registration differs from the first only in letter case and is still refused.
TEST_F(CloudOperationsTest, RegisterGivesASessionOnceAnEmail) {
    const json first = registered();
    ASSERT_EQ(32u, sessionOf(first).size());
    EXPECT_EQ(json::object(), call("verifySession", withSession(sessionOf(first))).at("result"));
    EXPECT_EQ(error("Email is already registered", 400), registered("ANN@example.com"));
}

TEST_F(CloudOperationsTest, RegisterRefusesEachFormRuleWithTheGamesText) {
    struct Case {
        json params;
        std::string text;
    };
    // The cases also pin the order of the rules. "short" with "other" breaks both the length and
    // the match rule, and the length text is the one expected. An e-mail of the wrong JSON type is
    // answered like a missing one, and so is a missing confirmPassword.
    const Case cases[] = {
        {{{"email", "ann@example.com"}, {"password", "secret1"}},
         "Both email and password fields are required"},
        {{{"email", 7}, {"password", "secret1"}, {"confirmPassword", "secret1"}},
         "Both email and password fields are required"},
        {{{"email", "annexample"}, {"password", "secret1"}, {"confirmPassword", "secret1"}},
         "Email is not valid: No TLD found in domain"},
        {{{"email", "ann@example.com"}, {"password", "short"}, {"confirmPassword", "other"}},
         "Password is too short"},
        {{{"email", "ann@example.com"}, {"password", "secret1"}, {"confirmPassword", "secret2"}},
         "Password and Confirm Password should match"},
        {{{"email", "ann@example.com"},
          {"password", std::string(1025, 'p')},
          {"confirmPassword", std::string(1025, 'p')}},
         "Password is too long"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(error(c.text, 400), call("register", c.params)) << c.params.dump();
    EXPECT_TRUE(registered().contains("result")); // none of them made the account
}

// Both failures have to read the same, or the reply would tell which e-mails have an account. A
// missing field is a separate case with a text of its own.
TEST_F(CloudOperationsTest, LoginGivesOneTextForAWrongPasswordAndAnUnknownEmail) {
    registered();
    const json good =
        call("login", {{"email", "Ann@Example.com"}, {"password", "secret1"}, {"platform", "linux"}});
    EXPECT_EQ(32u, sessionOf(good).size());
    EXPECT_EQ(error("Invalid email or password", 400),
              call("login", {{"email", "ann@example.com"}, {"password", "secret2"}}));
    EXPECT_EQ(error("Invalid email or password", 400),
              call("login", {{"email", "bob@example.com"}, {"password", "secret1"}}));
    EXPECT_EQ(error("Both email and password fields are required", 400),
              call("login", {{"email", "ann@example.com"}}));
}

// A session is still good at an age of exactly 30 days, 2,592,000 seconds, and refused one second
// later. The successful verifySession at the limit does not renew it, since the same session is
// refused right after.
TEST_F(CloudOperationsTest, SessionOperationsRefuseAMissingUnknownOrExpiredSessionWith2001) {
    const std::string session = sessionOf(registered());
    const std::string other = sessionOf(registered("bob@example.com"));
    now += 30 * 24 * 3600; // exactly the time a session lives
    const json expired = error(EXPIRED, CloudOperations::AUTH_ERROR_STATUS);
    // Missing and unknown ids get the same reply as an expired one. Both real sessions are left
    // untouched by this loop.
    for (const char* op :
         {"verifySession", "logout", "userData_v1_infoGet", "userData_v1_save", "userData_v1_get"}) {
        EXPECT_EQ(expired, call(op)) << op;
        EXPECT_EQ(expired, call(op, withSession("0123456789abcdef0123456789abcdef"))) << op;
    }
    EXPECT_TRUE(call("verifySession", withSession(session)).contains("result"));
    now += 1;
    EXPECT_EQ(expired, call("verifySession", withSession(session)));
    EXPECT_EQ(expired, call("userData_v1_infoGet", withSession(other)));
}

// A second logout is refused like any other call with a dead session.
TEST_F(CloudOperationsTest, LogoutEndsTheSession) {
    const std::string session = sessionOf(registered());
    EXPECT_TRUE(call("logout", withSession(session)).contains("result"));
    EXPECT_EQ(error(EXPIRED, 2001), call("verifySession", withSession(session)));
    EXPECT_EQ(error(EXPIRED, 2001), call("logout", withSession(session)));
}

// Known, unknown, empty and missing e-mails get an identical reply, so it does not show whether an
// account exists.
TEST_F(CloudOperationsTest, ResetPasswordAnswersAlikeForAnyEmail) {
    registered();
    for (const json& params : {json{{"email", "ann@example.com"}}, json{{"email", "bob@example.com"}},
                               json{{"email", ""}}, json::object()})
        EXPECT_EQ(json({{"result", json::object()}}), call("resetPassword", params));
}

// Covers the life of a backup: none, first save, replacement. The save's reply equals what infoGet
// then returns, and lastSaveTime comes from the server's clock, as the request carries no time.
TEST_F(CloudOperationsTest, ABackupIsKeptReplacedAndGivenBackAsText) {
    const std::string session = sessionOf(registered());
    EXPECT_EQ(json({{"noBackup", true}}), call("userData_v1_infoGet", withSession(session)).at("result"));
    EXPECT_EQ(json({{"noBackup", true}}), call("userData_v1_get", withSession(session)).at("result"));

    const json info = {{"lastSaveTime", now}, {"gameVersion", "0.07"}, {"saveVersion", 1}};
    EXPECT_EQ(info, call("userData_v1_save", withSession(session, save({{"gold", 1}}))).at("result"));
    EXPECT_EQ(info, call("userData_v1_infoGet", withSession(session)).at("result"));

    // Moving the clock makes the new lastSaveTime differ from the first, which proves that the
    // time is replaced together with the data.
    now += 60;
    const json second = {{"gold", 2}, {"name", "Ünïcode \"quoted\""}};
    call("userData_v1_save", withSession(session, save(second, 2)));
    const json got = call("userData_v1_get", withSession(session)).at("result");
    EXPECT_EQ(now, got.at("lastSaveTime"));
    EXPECT_EQ(2, got.at("saveVersion"));
    // The game data goes in as an object and comes back as a string of JSON, so it is parsed
    // before the comparison. Quotes and non-ASCII letters have to survive that trip.
    ASSERT_TRUE(got.at("gameData").is_string());
    EXPECT_EQ(second, json::parse(got.at("gameData").get<std::string>()));
}

TEST_F(CloudOperationsTest, ASaveOfTheWrongShapeOrSizeIsRefusedAndTheOldOneKept) {
    const std::string session = sessionOf(registered());
    call("userData_v1_save", withSession(session, save({{"gold", 1}})));
    json noVersion = save({{"gold", 2}});
    noVersion.erase("saveVersion");
    json textVersion = save({{"gold", 2}});
    textVersion["gameVersion"] = 7;
    // In turn: game data that is a string, game data that is an array, no saveVersion, and a
    // gameVersion that is a number.
    for (const json& bad : {save("text"), save(json::array()), noVersion, textVersion})
        EXPECT_EQ(error("Invalid save data", 400), call("userData_v1_save", withSession(session, bad)));

    CloudOperations::Settings small;
    small.maxSaveBytes = 100;
    // The session and the first save are in the file, so both outlast the change of settings.
    reopen(small);
    // The 100 letters alone fill the limit, and the JSON around them brings the text to 111 bytes.
    EXPECT_EQ(error("Save is too large", 413),
              call("userData_v1_save", withSession(session, save({{"text", std::string(100, 'x')}}))));
    EXPECT_EQ(R"({"gold":1})", call("userData_v1_get", withSession(session)).at("result").at("gameData"));
}

// A session survives a reopening and ends with removeAllSessions(). The backup belongs to the
// account, so a new login finds it.
TEST_F(CloudOperationsTest, ExpiringSessionsAtStartKeepsAccountsAndBackups) {
    const std::string session = sessionOf(registered());
    call("userData_v1_save", withSession(session, save({{"gold", 1}})));
    reopen();
    EXPECT_TRUE(call("verifySession", withSession(session)).contains("result")); // a restart keeps it
    _store->removeAllSessions();
    EXPECT_EQ(error(EXPIRED, 2001), call("verifySession", withSession(session)));
    const std::string again =
        sessionOf(call("login", {{"email", "ann@example.com"}, {"password", "secret1"}}));
    EXPECT_EQ(1, call("userData_v1_infoGet", withSession(again)).at("result").at("saveVersion"));
}

TEST_F(CloudOperationsTest, TheDatabaseHoldsNoPasswordAndNoSessionId) {
    const std::string password = "Plain-Password-42";
    const std::string session = sessionOf(registered("ann@example.com", password));
    const std::string second =
        sessionOf(call("login", {{"email", "ann@example.com"}, {"password", password}}));
    const std::string bytes = databaseBytes();
    // The e-mail has to be found first. Otherwise an empty read would let the three absences below
    // pass without proving anything.
    EXPECT_NE(std::string::npos, bytes.find("ann@example.com"));
    EXPECT_EQ(std::string::npos, bytes.find(password));
    EXPECT_EQ(std::string::npos, bytes.find(session));
    EXPECT_EQ(std::string::npos, bytes.find(second));
}

// An accepted client gives an empty result. Four of the wrong rows change a single value each, so
// every one of the four is shown to matter, and the last row leaves them all blank.
TEST_F(CloudOperationsTest, OnlyTheGamesClientIsServed) {
    EXPECT_FALSE(_ops->refuseClient("2", "key", "Scope1", "BrannockHeroes"));
    const std::string wrong[][4] = {{"1", "key", "Scope1", "BrannockHeroes"},
                                    {"2", "other", "Scope1", "BrannockHeroes"},
                                    {"2", "key", "Scope2", "BrannockHeroes"},
                                    {"2", "key", "Scope1", "Other"},
                                    {"", "", "", ""}};
    for (const auto& w : wrong) {
        const auto refused = _ops->refuseClient(w[0], w[1], w[2], w[3]);
        ASSERT_TRUE(refused) << w[1];
        EXPECT_EQ(403, refused->httpStatus);
        EXPECT_EQ("Unknown client", refused->body.at("error"));
    }
    EXPECT_EQ(error("Unknown operation", 404), call("dropEverything"));
}

} // namespace
} // namespace server
