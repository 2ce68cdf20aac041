/*
 * Runs the server process and asks it through the game's own client, then feeds hand-made replies
 * straight to the client's mapping functions. In the first group SetUp starts server and game, and
 * call sends one operation, settles it and turns the promise into a Json that can be compared
 * whole. The tests either go through the game's service or build a second BackendService after
 * changing an environment variable, so that its init works with the changed value. The
 * BackendClientMapping tests start neither server nor game.
 */
#include <gtest/gtest.h>

#include "CloudFixture.h"
#include "engine/net/HttpReply.h"
#include "engine/system/Console.h"
#include "game/online/BackendClient.h"

namespace cloudtest {
namespace {

using engine::HttpReply;
using engine::Json;
using game::BackendClient;
using testsupport::TestServer;

// The server as a process, asked through the game's own client and adapter.
class BackendTest : public CloudFixture {
protected:
    // The server has to be up before the game, because the game sends a session check while it
    // starts.
    void SetUp() override {
        startServer();
        startCloudGame();
    }
    // One operation through to its answer: {result} or {error, status?}. It never answers inside the call.
    Json call(const std::string& op, const Json& params = Json::object()) {
        // The answer must come in during settle, so callers can attach to the promise first; a
        // promise already settled here breaks that rule.
        const engine::Promise p = cloud().backendService.executeRequest(op, params);
        EXPECT_TRUE(p.isPending()) << op << " answered inside the call";
        settle();
        EXPECT_TRUE(p.isSettled()) << op;
        // A value is wrapped under "result" while an error object is passed on as it is, so one
        // comparison covers both outcomes and the key tells them apart.
        return p.isResolved() ? Json{{"result", p.value()}} : p.error();
    }
    Json registered(const std::string& email = EMAIL) {
        return call(
            "register",
            {{"email", email}, {"password", PASSWORD}, {"confirmPassword", PASSWORD}, {"platform", "linux"}});
    }
    // Needs the reply of a successful login or registration, so the tests assert on its sessionId
    // before they come here.
    static Json session(const Json& reply) {
        return {{"sessionId", reply["result"]["sessionId"]}, {"platform", "linux"}};
    }
    static Json error(const std::string& text, int status) { return {{"error", text}, {"status", status}}; }
};

// One long scenario in which later steps use what earlier ones left: first and login are two
// sessions of the same account, and the logout ends first while login carries the backup steps and
// the restart.
TEST_F(BackendTest, TheServerKeepsAccountsSessionsAndBackups) {
    const Json first = registered();
    ASSERT_TRUE(first["result"]["sessionId"].is_string()) << first.dump();
    // The address differs from EMAIL just in the case of "ann", so registration must compare
    // addresses without regard to it.
    EXPECT_EQ(registered("ANN@example.com"), error("Email is already registered", 400));
    EXPECT_EQ(call("register", {{"email", "ann"}, {"password", "x"}, {"confirmPassword", "x"}}),
              error("Email is not valid: No TLD found in domain", 400));

    const Json login = call("login", {{"email", EMAIL}, {"password", PASSWORD}, {"platform", "linux"}});
    ASSERT_TRUE(login["result"]["sessionId"].is_string());
    // A wrong password and an unknown address get the same answer, so a login attempt does not
    // tell which addresses have an account.
    const Json wrong = error("Invalid email or password", 400);
    EXPECT_EQ(call("login", {{"email", EMAIL}, {"password", "Other-Pass-1"}}), wrong);
    EXPECT_EQ(call("login", {{"email", "bob@example.com"}, {"password", PASSWORD}}), wrong);

    // 2001 is the status in the reply's JSON body, not the HTTP status of the reply.
    const Json expired = error("Session expired, please log in again", 2001);
    EXPECT_TRUE(call("verifySession", session(login)).contains("result"));
    // No session, an unknown one and one that was logged out are all answered alike.
    EXPECT_EQ(call("verifySession"), expired);
    EXPECT_EQ(call("verifySession", {{"sessionId", "00112233445566778899aabbccddeeff"}}), expired);
    EXPECT_TRUE(call("logout", session(first)).contains("result"));
    EXPECT_EQ(call("verifySession", session(first)), expired);

    // Known, unknown and empty addresses get the same empty result, so the reply does not give
    // away whether an account exists.
    for (const char* email : {EMAIL, "nobody@example.com", ""})
        EXPECT_EQ(call("resetPassword", {{"email", email}}), (Json{{"result", Json::object()}}));

    // Having no backup is a result with a flag, not an error.
    EXPECT_EQ(call("userData_v1_infoGet", session(login))["result"], (Json{{"noBackup", true}}));
    Json save = session(login);
    save["gameData"] = {{"gold", 1}};
    save["saveVersion"] = 1;
    save["gameVersion"] = "0.07";
    // The save answers with the backup's information, and infoGet must repeat exactly that below;
    // the time is checked by type because it depends on the clock.
    const Json saved = call("userData_v1_save", save)["result"];
    EXPECT_EQ(saved["gameVersion"], "0.07");
    EXPECT_EQ(saved["saveVersion"], 1);
    EXPECT_TRUE(saved["lastSaveTime"].is_number_integer());
    EXPECT_EQ(call("userData_v1_infoGet", session(login))["result"], saved);
    // The second save replaces the first. The quotes in the name test the escaping: the data goes
    // out as an object, comes back as JSON text, and must parse to the same object.
    save["gameData"] = {{"gold", 2}, {"name", "Ann \"the\" Bold"}};
    call("userData_v1_save", save);
    const Json got = call("userData_v1_get", session(login))["result"];
    ASSERT_TRUE(got["gameData"].is_string());
    EXPECT_EQ(engine::parseJson(got["gameData"].get<std::string>()).value, save["gameData"]);

    // The text alone has 1,100,000 characters, over the server's limit. The refused save must
    // leave the stored backup alone, which the comparison after the restart shows as well.
    save["gameData"] = {{"text", std::string(1'100'000, 'x')}};
    EXPECT_EQ(call("userData_v1_save", save), error("Save is too large", 413));

    // A restart on the same database keeps the account, its session and its backup.
    ASSERT_TRUE(server.stop());
    restartServer();
    // Uses the session opened before the restart, without a new login.
    const Json again = call("userData_v1_get", session(login))["result"];
    EXPECT_EQ(again["gameData"], got["gameData"]);

    // Nothing secret reaches the database or the server's log.
    ASSERT_TRUE(server.stop());
    // Recent rows may still be in SQLite's write-ahead file, so it is searched too; a file that
    // does not exist reads as empty text.
    std::string stored = fileText(db()) + fileText(db() + "-wal");
    for (const auto& line : server.requestLog())
        stored += line + "\n";
    // The address must be found: this proves the files were really read, since a search in empty
    // text would let the checks below pass for nothing.
    EXPECT_NE(stored.find(EMAIL), std::string::npos);
    for (const Json& secret : {Json(PASSWORD), first["result"]["sessionId"], login["result"]["sessionId"]})
        EXPECT_EQ(stored.find(secret.get<std::string>()), std::string::npos) << secret;
}

TEST_F(BackendTest, AClientWithoutTheAccessKeyIsRefused) {
    testsupport::ScopedEnv key("BRANNOCK_ACCESS_KEY", "00000000-0000-0000-0000-000000000000");
    // The game's client was set up in SetUp, before the variable changed, so the test needs a
    // client of its own. A request without a session would otherwise get 2001; the 403 shows that
    // the client is judged first.
    game::BackendService other;
    other.init();
    const engine::Promise p = other.executeRequest("verifySession");
    settle();
    EXPECT_EQ(p.error(), error("Unknown client", 403));
}

// A CA of its own, which signed nothing the server shows.
std::string otherCa() {
    // Static, so the folder outlives the call and the returned path stays usable while the cases
    // run.
    static testsupport::TestFolder folder("bh-other-ca");
    const std::string command =
        std::string(BH_SOURCE_DIR) + "/tools/make-test-certs " + folder.path() + " >/dev/null 2>&1";
    // ASSERT macros need a function returning void, so the failure is recorded here and the path
    // returned all the same.
    if (std::system(command.c_str()) != 0) ADD_FAILURE() << "could not make another CA";
    return folder / "ca.pem";
}

// The network layer's failures, each through the real client.
TEST_F(BackendTest, TransportFailuresBecomeTheGamesTexts) {
    const Json connection{{"error", BackendClient::CONNECTION_FAILURE}};
    const Json unknown{{"error", BackendClient::UNKNOWN_ERROR}};
    struct Case {
        const char* name;
        std::vector<std::string> switches;
        std::optional<std::string> ca; // over the test CA
        Json expected;
    };
    // The last case is the contrast: a readable error from the server passes through with its own
    // text and status.
    const Case cases[] = {
        {"a stalled reply past the time-out",
         {"--stall", "verifySession", "--stall-ms", "3000"},
         {},
         connection},
        {"a certificate of another CA", {}, otherCa(), connection},
        {"a body that is not JSON", {"--malformed", "verifySession"}, {}, unknown},
        {"JSON without result or error", {"--incomplete", "verifySession"}, {}, unknown},
        {"the server's own error",
         {},
         {},
         Json{{"error", "Session expired, please log in again"}, {"status", 2001}}},
    };
    // Far below the 3000 ms stall, so the client gives up before the held reply comes.
    testsupport::ScopedEnv timeout("BRANNOCK_HTTP_TIMEOUT_MS", "500");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startServer(c.switches);
        // Made just for the case that names a CA and undone at the end of each turn, so the next
        // case trusts the test server again.
        std::optional<testsupport::ScopedEnv> ca;
        if (c.ca) ca.emplace("BRANNOCK_SERVER_CA", *c.ca);
        game::BackendService backend;
        backend.init();
        const engine::Promise p = backend.executeRequest("verifySession");
        EXPECT_TRUE(p.isPending());
        settle();
        EXPECT_EQ(p.error(), c.expected);
    }
    // Refused: nothing listens there.
    ASSERT_TRUE(server.stop());
    testsupport::ScopedEnv nowhere("BRANNOCK_SERVER_URL", "https://127.0.0.1:1");
    // Created after the address has changed, as the settings are read in the init below.
    game::BackendService backend;
    backend.init(game::BackendClient::Settings::game());
    const engine::Promise p = backend.executeRequest("verifySession");
    settle();
    EXPECT_EQ(p.error(), connection);
}

TEST(BackendClientMapping, EachReplyBecomesAResultOrAnError) {
    using F = HttpReply::Failure;
    // The words given as curl's message appear in no expected value, so the library's text must
    // not reach the player.
    auto failed = [](F kind) { return HttpReply{true, 0, "", "curl's words", kind}; };
    auto replied = [](int status, std::string body) {
        return HttpReply{false, status, std::move(body), "", F::None};
    };
    const Json connection{{"error", "Connection failure"}};
    const Json unknown{{"error", "Unknown error"}};
    // A reply counts as a result when the key is there, even if its value is null. An array, an
    // empty object or a numeric error is valid JSON and still unknown. The 401 reply yields 2001
    // from its body, and the 400 reply without a body status yields no status at all.
    const std::pair<HttpReply, Json> cases[] = {
        {failed(F::Resolve), Json{{"error", "Unable to resolve host \"cloud.example\""}}},
        {failed(F::Connect), connection},
        {failed(F::Timeout), connection},
        {failed(F::Tls), connection},
        {failed(F::EmptyReply), connection},
        {failed(F::TooLarge), unknown},
        {failed(F::Other), unknown},
        {replied(502, "<html><body>Bad Gateway</body></html>"), unknown},
        {replied(200, "[1, 2]"), unknown},
        {replied(200, "{}"), unknown},
        {replied(200, R"({"error": 7})"), unknown},
        {replied(200, R"({"result": null})"), Json{{"result", nullptr}}},
        {replied(401, R"({"error": "Session expired", "status": 2001})"),
         Json{{"error", "Session expired"}, {"status", 2001}}},
        {replied(400, R"({"error": "Bad"})"), Json{{"error", "Bad"}}},
    };
    // Transport failures have an empty body, so the failure kind is printed to tell them apart.
    for (const auto& [reply, expected] : cases)
        EXPECT_EQ(BackendClient::answerOf(reply, "cloud.example"), expected)
            << reply.body << int(reply.failure);
    EXPECT_EQ(BackendClient::hostOf("https://cloud.example:8787/rpc"), "cloud.example");
    // The colons inside the brackets belong to the address and must not be taken for the start of
    // the port.
    EXPECT_EQ(BackendClient::hostOf("https://[::1]:8787"), "[::1]");
}

TEST(BackendClientMapping, AnAddressThatIsNotHttpsIsRefused) {
    BackendClient client;
    // Differs from the game's settings in the address alone, so the scheme is what gets refused,
    // even on loopback.
    BackendClient::Settings s = BackendClient::Settings::game();
    s.url = "http://127.0.0.1:8787";
    // Must exist before init, which prints the message looked for.
    engine::ConsoleCapture console;
    EXPECT_FALSE(client.init(s));
    EXPECT_TRUE(console.contains("not https"));
}

} // namespace
} // namespace cloudtest
