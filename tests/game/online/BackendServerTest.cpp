/*
 * Asks the server process over HTTPS with the game's HTTP client and checks the date operation,
 * the certificate check, the test switches, the time-outs and the not-found answer. A test starts
 * the server with its own switches, get sends a request and polls until the callback has delivered
 * the reply, and dateOf takes the date out of it. Some tests start the server again midway, and
 * requests then go to the address that is current at that moment.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/net/HttpClient.h"
#include "engine/system/Json.h"
#include "game/online/Api.h"
#include "support/TestServer.h"

namespace {

using engine::HttpClient;
using engine::HttpReply;
using testsupport::TestServer;

// The server over HTTPS on loopback, asked through the game's own client with its TLS checks on.
class BackendServerTest : public testing::Test {
protected:
    HttpReply get(const std::string& path, const std::string& caFile = TestServer::caFile()) {
        // The base address is asked for on each call, so get still finds a server that was started
        // again within the test.
        engine::HttpRequest req = game::Api::request("GET", game::Api::baseUrl() + path);
        req.caFile = caFile;
        std::optional<HttpReply> reply;
        client.request(req, [&](const HttpReply& r) { reply = r; });
        // Bounds the wait, so a lost reply fails the test instead of hanging it; the steady clock
        // is not moved by changes to the system time.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!reply && std::chrono::steady_clock::now() < deadline) {
            client.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_TRUE(reply) << "no answer in time";
        // After a missed deadline an empty reply goes back, so the caller's own checks still run.
        return reply.value_or(HttpReply{});
    }
    // The checks here do not end the test, because a value has to be returned; a body that does
    // not parse gives an empty Json.
    engine::Json dateOf(const HttpReply& r) {
        EXPECT_FALSE(r.isError) << r.errorMessage;
        EXPECT_EQ(r.status, 200);
        auto parsed = engine::parseJson(r.body);
        EXPECT_TRUE(parsed.value) << r.body;
        return parsed.value ? (*parsed.value)["date"] : engine::Json();
    }

    TestServer server;
    HttpClient client;
};

TEST_F(BackendServerTest, AnswersTheUtcDateOfItsClockAndStepsThroughTheTestTimes) {
    // The first request gets the first time and the second request the next one.
    server.start({"--time", "2026-12-31T18:59:50Z,2027-01-01T00:00:00Z"});
    EXPECT_EQ(game::Api::baseUrl(), server.url());
    const engine::Json first = dateOf(get("/utils/time"));
    // Compared as a whole object, so an extra or missing field fails too. 2026 is no leap year, so
    // 31 December is day 365 when counting from 1.
    EXPECT_EQ(first, (engine::Json{{"year", 2026},
                                   {"month", 12},
                                   {"day", 31},
                                   {"hour", 18},
                                   {"min", 59},
                                   {"sec", 50},
                                   {"yday", 365}}));
    // The last entry stays.
    for (int i = 0; i < 2; ++i) {
        const engine::Json next = dateOf(get("/utils/time"));
        EXPECT_EQ(next["year"], 2027);
        EXPECT_EQ(next["yday"], 1) << "1 January is day 1";
        EXPECT_EQ(next["hour"], 0);
    }
    // One request before the loop and two in it.
    EXPECT_EQ(server.requests("time"), 3);
    EXPECT_TRUE(server.stop()) << "SIGTERM stops it cleanly";
}

TEST_F(BackendServerTest, WithoutTestTimesAnswersTheRealClock) {
    server.start();
    const auto before = std::chrono::system_clock::now();
    const engine::Json d = dateOf(get("/utils/time"));
    const std::time_t t = std::chrono::system_clock::to_time_t(before);
    // The struct tm counts years from 1900 and days of the year from 0, hence the two corrections:
    // on 1 January tm_yday is 0 and the server says 1.
    std::tm tm{};
    gmtime_r(&t, &tm);
    EXPECT_EQ(d["year"], tm.tm_year + 1900);
    EXPECT_EQ(d["yday"], tm.tm_yday + 1);
}

TEST_F(BackendServerTest, TheGameRefusesTheServerWithoutTheTestCa) {
    server.start();
    const HttpReply refused = get("/utils/time", "");
    EXPECT_TRUE(refused.isError);
    EXPECT_NE(refused.errorMessage.find("certificate"), std::string::npos) << refused.errorMessage;
    // The TLS handshake fails before an HTTP request is sent, so the server's count stays at zero.
    EXPECT_EQ(server.requests("time"), 0) << "nothing reaches an operation over a refused connection";
}

TEST_F(BackendServerTest, TestSwitchesSpoilTheNamedAnswer) {
    struct Case {
        std::vector<std::string> switches;
        bool decodes;
        bool hasSec;
    };
    // Malformed breaks the JSON itself, while incomplete leaves valid JSON without "sec". The
    // third case names another operation, so the time answer must come through untouched.
    const Case cases[] = {
        {{"--malformed", "time"}, false, false},
        {{"--incomplete", "time"}, true, false},
        {{"--malformed", "other"}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.switches[0] + " " + c.switches[1]);
        server.start(c.switches);
        const HttpReply r = get("/utils/time");
        // A spoiled body is still a delivered reply; the damage shows in the parsing, not as a
        // transport failure.
        EXPECT_FALSE(r.isError) << r.errorMessage;
        auto parsed = engine::parseJson(r.body);
        EXPECT_EQ(bool(parsed.value), c.decodes) << r.body;
        if (parsed.value) {
            EXPECT_EQ((*parsed.value)["date"].contains("sec"), c.hasSec);
        }
    }
}

TEST_F(BackendServerTest, AStalledAnswerIsHeldAndTheTimeOutEndsTheRequest) {
    // This stall is short enough for the request to survive it, so the answer must arrive late but
    // whole.
    server.start({"--stall", "time", "--stall-ms", "600"});
    auto started = std::chrono::steady_clock::now();
    dateOf(get("/utils/time"));
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(600));

    server.start({"--stall", "time", "--stall-ms", "60000"});
    // Set after the first half, because a limit of 300 ms would have cut off the 600 ms stall
    // above.
    testsupport::ScopedEnv limit("BRANNOCK_HTTP_TIMEOUT_MS", "300");
    started = std::chrono::steady_clock::now();
    const HttpReply r = get("/utils/time");
    EXPECT_TRUE(r.isError) << "a request that never ends must end at the time-out";
    // Ten seconds lies well below both the 60 s stall and the 20 s that get waits, so a pass means
    // that the client's own time-out ended the request.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    // A stalled answer does not hold up the stop.
    started = std::chrono::steady_clock::now();
    // The server is still holding the 60 s answer at this point.
    EXPECT_TRUE(server.stop());
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

TEST_F(BackendServerTest, UnknownPathsAnswerAJsonNotFound) {
    server.start();
    const HttpReply r = get("/no/such/thing");
    EXPECT_EQ(r.status, 404);
    // Compared as text, so key order and spacing count as well.
    EXPECT_EQ(r.body, R"({"error":"not found"})");
}

} // namespace
