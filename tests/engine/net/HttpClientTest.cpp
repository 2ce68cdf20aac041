/*
 * Exercises HttpClient through real transfers against a loopback server, checking replies,
 * failures, size caps, cancellation and what a callback may do to its client. Requests are queued
 * with request() or postJson(), and callbacks run only inside poll(), which the tests drive by
 * hand, through pollUntil() or through the fixture's fetch(). Many tests use ftp URLs because the
 * client refuses them without network traffic, so their callback is due at a known poll. Callbacks
 * write into locals of the test by reference, and the assertions then read those locals.
 */
#include "engine/net/HttpClient.h"
#include "engine/system/ErrorGuard.h"

#include "LoopbackHttpServer.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

using namespace std::chrono_literals;
using nettest::LoopbackHttpServer;

// Polls like the loop would, a frame every couple of milliseconds, until done() or the deadline.
bool pollUntil(HttpClient& client, const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
    // The default limit of 10s is shorter than the client's default request timeout of 20s, so a
    // request that hangs ends the wait here first.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        client.poll();
        // Asking done() again skips the sleep when this very poll() delivered the reply.
        if (!done()) std::this_thread::sleep_for(2ms);
    }
    // A last check rather than a plain false, so a condition met by the final poll() before the
    // deadline still counts as success.
    return done();
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A proxy from the environment would take the loopback requests elsewhere.
        for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            ::unsetenv(name);
        // The listener captures the fixture, so TearDown() has to remove it before the fixture and
        // its reports vector are destroyed.
        ErrorGuard::setListener([this](const UnhandledError& e) {
            reports.push_back(e.message);
            return true;
        });
    }
    void TearDown() override { ErrorGuard::setListener(nullptr); }

    // One request through to its reply; also checks that the callback waited for poll().
    HttpReply fetch(const HttpRequest& request) {
        std::optional<HttpReply> reply;
        int calls = 0;
        client.request(request, [&](const HttpReply& r) {
            ++calls;
            reply = r;
        });
        // Even a request that is refused on the spot must wait for poll(), so callers never see
        // their callback run before request() has returned.
        EXPECT_EQ(calls, 0) << "the callback ran inside request()";
        EXPECT_TRUE(pollUntil(client, [&] { return reply.has_value(); })) << "no reply for " << request.url;
        EXPECT_EQ(calls, 1);
        // After a timeout the caller still gets an error reply with status 0, so its own checks
        // fail normally instead of throwing on an empty optional.
        return reply.value_or(HttpReply{true, 0, "", "no reply"});
    }
    HttpReply get(const std::string& url) { return fetch({"GET", url, {}, "", "", {}}); }

    // Members are destroyed in reverse order, so the client drops its connections before the
    // server's destructor joins the threads that serve them.
    LoopbackHttpServer server;
    HttpClient client;
    std::vector<std::string> reports;
};

TEST_F(HttpClientTest, DefaultsAreTheGameOnes) {
    EXPECT_EQ(client.connectTimeout(), 10s);
    EXPECT_EQ(client.requestTimeout(), 20s);
    EXPECT_EQ(client.maxReplyBytes(), 1024u * 1024u);
    EXPECT_EQ(client.pendingCount(), 0u);
}

// isError is about the transport only: a 404 or 500 that arrived in full is a normal reply with
// its status and body, and leaves errorMessage empty.
TEST_F(HttpClientTest, EveryStatusTheServerSendsIsAReplyNotAnError) {
    struct Case {
        const char* path;
        int status;
        const char* body;
    };
    const Case cases[] = {
        {"/ok", 200, "hello"},
        {"/missing", 404, "not here"},
        {"/error", 500, "broken"},
        {"/redirect", 302, "moved"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const HttpReply reply = get(server.url(c.path));
        EXPECT_FALSE(reply.isError) << reply.errorMessage;
        EXPECT_EQ(reply.status, c.status);
        EXPECT_EQ(reply.body, c.body);
        EXPECT_TRUE(reply.errorMessage.empty());
    }
}

TEST_F(HttpClientTest, RedirectIsNotFollowed) {
    const HttpReply reply = get(server.url("/redirect"));
    EXPECT_EQ(reply.status, 302);
    const auto seen = server.seen();
    // The server answers with a Location of /ok, so a client that followed it would leave a second
    // entry here.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].path, "/redirect");
}

TEST_F(HttpClientTest, SlowReplyTimesOut) {
    // Far below the ten seconds the server holds /slow back, and also below the limit of
    // pollUntil(), so the client's own timeout is what ends the request.
    client.setRequestTimeout(200ms);
    const HttpReply reply = get(server.url("/slow"));
    EXPECT_TRUE(reply.isError);
    EXPECT_EQ(reply.status, 0);
    EXPECT_TRUE(reply.body.empty());
    EXPECT_FALSE(reply.errorMessage.empty());
    EXPECT_EQ(reply.failure, HttpReply::Failure::Timeout);
}

TEST_F(HttpClientTest, ReplySizeIsCapped) {
    struct Case {
        std::string path;
        std::size_t cap; // 0 keeps the default
        bool tooLarge;
    };
    const std::size_t mib = HttpClient::DEFAULT_MAX_REPLY_BYTES;
    // The cap is inclusive: with a cap of 1000, a stream of 1000 bytes passes and one of 1001
    // fails. The /large/ cases announce their length up front.
    const Case cases[] = {
        {"/large/" + std::to_string(mib), 0, false},
        {"/large/" + std::to_string(mib + 1), 0, true},
        {"/large/2000", 1000, true},
        // Without a length the cap has to be met while reading.
        {"/stream/1000", 1000, false},
        {"/stream/1001", 1000, true},
        {"/stream/" + std::to_string(3 * mib), 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + " cap " + std::to_string(c.cap));
        // Set on each round because the client is shared by all cases; otherwise the 1000 of the
        // fifth case would still apply to the sixth, which wants the default.
        client.setMaxReplyBytes(c.cap ? c.cap : mib);
        const HttpReply reply = get(server.url(c.path));
        EXPECT_EQ(reply.isError, c.tooLarge);
        if (c.tooLarge) {
            EXPECT_EQ(reply.errorMessage, HttpClient::REPLY_TOO_LARGE);
            EXPECT_EQ(reply.failure, HttpReply::Failure::TooLarge);
            // An oversized reply hands over nothing, not even the part that was read before the
            // cap was hit.
            EXPECT_TRUE(reply.body.empty());
        } else {
            EXPECT_EQ(reply.status, 200);
            // Both accepted cases ask for exactly as many bytes as their cap allows, so the cap
            // doubles as the expected size.
            EXPECT_EQ(reply.body.size(), c.cap ? c.cap : mib);
        }
    }
}

TEST_F(HttpClientTest, TransportFailuresAreErrors) {
    using F = HttpReply::Failure;
    // A second server on its own port, which drops connections before reading anything.
    LoopbackHttpServer hangsUp(true);
    // Each URL is paired with the failure kinds it may produce. The hang-up case accepts two, as
    // the moment at which the client notices the close is not fixed.
    const std::pair<std::string, std::vector<F>> cases[] = {
        {"http://127.0.0.1:" + std::to_string(LoopbackHttpServer::closedPort()) + "/ok",
         {F::Connect}},                                    // refused
        {hangsUp.url("/ok"), {F::Connect, F::EmptyReply}}, // closes as soon as it accepts
        {server.url("/close"), {F::EmptyReply}},           // reads the request, answers nothing
    };
    for (const auto& [url, kinds] : cases) {
        SCOPED_TRACE(url);
        const HttpReply reply = get(url);
        EXPECT_TRUE(reply.isError);
        EXPECT_EQ(reply.status, 0);
        EXPECT_FALSE(reply.errorMessage.empty());
        // Prints the failure as a number, since the enum has no text form here.
        EXPECT_NE(std::find(kinds.begin(), kinds.end(), reply.failure), kinds.end()) << int(reply.failure);
    }
}

TEST_F(HttpClientTest, RefusedRequestsAnswerAtTheNextPollWithoutReachingTheServer) {
    const std::string port = std::to_string(server.port());
    // The first five cases fail on the URL. The last three use a URL that works, so only the
    // unknown method or the line break inside a header can be the reason for refusal; such a break
    // would split one header into two lines on the wire.
    const HttpRequest cases[] = {
        {"GET", "ftp://127.0.0.1:" + port + "/ok", {}, "", "", {}},
        {"GET", "file:///etc/hostname", {}, "", "", {}},
        {"GET", "gopher://127.0.0.1:" + port + "/", {}, "", "", {}},
        {"GET", "127.0.0.1:" + port + "/ok", {}, "", "", {}}, // no scheme: curl would guess one
        {"GET", "", {}, "", "", {}},
        {"BREW", server.url("/ok"), {}, "", "", {}},
        {"GET", server.url("/ok"), {"X-Name: a\r\nX-Injected: b"}, "", "", {}},
        {"GET", server.url("/ok"), {"X-Name: a\nb"}, "", "", {}},
    };
    for (const auto& request : cases) {
        SCOPED_TRACE(request.method + " " + request.url);
        const HttpReply reply = fetch(request);
        EXPECT_TRUE(reply.isError);
        EXPECT_FALSE(reply.errorMessage.empty());
        EXPECT_EQ(reply.failure, HttpReply::Failure::Refused);
    }
    // Checked once after the loop: none of the cases may have left a request at the server.
    EXPECT_TRUE(server.seen().empty());
}

TEST_F(HttpClientTest, MethodsHeadersAndBodiesReachTheServer) {
    struct Case {
        const char* method;
        const char* body;
        const char* seenMethod;
        const char* seenBody;
    };
    const Case cases[] = {
        {"GET", "", "GET", ""},       {"post", "a=1", "POST", "a=1"}, // the method in any case
        {"POST", "", "POST", ""},     {"PUT", "{\"x\":1}", "PUT", "{\"x\":1}"},
        {"PATCH", "p", "PATCH", "p"}, {"DELETE", "", "DELETE", ""},
        {"HEAD", "", "HEAD", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        // The server's record grows across the loop, so each case is checked against the size it
        // had before.
        const std::size_t before = server.seen().size();
        const HttpReply reply = fetch({c.method, server.url("/echo"), {"X-Token: abc"}, c.body, "", {}});
        EXPECT_FALSE(reply.isError) << reply.errorMessage;
        EXPECT_EQ(reply.status, 200);
        const auto seen = server.seen();
        ASSERT_EQ(seen.size(), before + 1);
        EXPECT_EQ(seen.back().method, c.seenMethod);
        EXPECT_EQ(seen.back().body, c.seenBody);
        // The server stores header names in lower case, hence x-token for a header sent as
        // X-Token. A missing header compares as empty instead of throwing from at().
        EXPECT_EQ(seen.back().headers.count("x-token") ? seen.back().headers.at("x-token") : "", "abc");
        // curl can add "Expect: 100-continue" to uploads by itself, and this server never sends
        // the interim answer such a client waits for.
        EXPECT_EQ(seen.back().headers.count("expect"), 0u);
        // A reply to HEAD carries no body in HTTP, so there is no echo to compare.
        if (std::string(c.method) != "HEAD") {
            EXPECT_EQ(reply.body, c.seenBody);
        }
    }
}

TEST_F(HttpClientTest, PostJsonSendsTheDocumentAsJson) {
    const nlohmann::ordered_json document = {
        {"name", "Brannock"}, {"gold", 120}, {"items", {"sword", "shield"}}};
    std::optional<HttpReply> reply;
    client.postJson(server.url("/echo"), document, [&](const HttpReply& r) { reply = r; }, {"X-Session: s1"});
    ASSERT_TRUE(pollUntil(client, [&] { return reply.has_value(); }));
    ASSERT_FALSE(reply->isError) << reply->errorMessage;
    // ordered_json keeps its keys in insertion order and compares them in that order, so the echo
    // must bring back name, gold and items in this sequence.
    EXPECT_EQ(nlohmann::ordered_json::parse(reply->body), document);

    const auto seen = server.seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].headers.at("content-type"), "application/json");
    EXPECT_EQ(seen[0].headers.at("x-session"), "s1");
}

TEST_F(HttpClientTest, PostJsonKeepsAContentTypeTheCallerGave) {
    std::optional<HttpReply> reply;
    // The caller's header is written in lower case on purpose of the check: the JSON default must
    // give way whatever the case of the name.
    client.postJson(server.url("/echo"), {{"a", 1}}, [&](const HttpReply& r) { reply = r; },
                    {"content-type: application/vnd.game+json"});
    ASSERT_TRUE(pollUntil(client, [&] { return reply.has_value(); }));
    const auto seen = server.seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].headers.at("content-type"), "application/vnd.game+json");
}

TEST_F(HttpClientTest, PendingCountCoversRequestsUntilTheirCallbackRan) {
    int answered = 0;
    client.request({"GET", server.url("/ok"), {}, "", "", {}}, [&](const HttpReply&) { ++answered; });
    client.request({"GET", "ftp://nowhere/", {}, "", "", {}}, [&](const HttpReply&) { ++answered; });
    // The refused request counts too: its answer is ready, but it stays pending until poll() has
    // delivered it.
    EXPECT_EQ(client.pendingCount(), 2u);
    ASSERT_TRUE(pollUntil(client, [&] { return answered == 2; }));
    EXPECT_EQ(client.pendingCount(), 0u);
}

TEST_F(HttpClientTest, CancelledRequestIsNeverAnswered) {
    int cancelledCalls = 0;
    std::optional<HttpReply> kept;
    // Nothing is polled before the cancels, so one request is cancelled while its transfer is
    // outstanding and the other while its refusal waits for delivery.
    const auto running = client.request({"GET", server.url("/ok"), {}, "", "", {}},
                                        [&](const HttpReply&) { ++cancelledCalls; });
    const auto refused = client.request({"GET", "ftp://nowhere/", {}, "", "", {}},
                                        [&](const HttpReply&) { ++cancelledCalls; });
    client.request({"GET", server.url("/missing"), {}, "", "", {}}, [&](const HttpReply& r) { kept = r; });
    EXPECT_TRUE(client.cancel(running));
    EXPECT_TRUE(client.cancel(refused));
    // An id works once; after a successful cancel it is as unknown as the made-up one below.
    EXPECT_FALSE(client.cancel(running));
    EXPECT_FALSE(client.cancel(12345));
    EXPECT_EQ(client.pendingCount(), 1u);
    ASSERT_TRUE(pollUntil(client, [&] { return kept.has_value(); }));
    EXPECT_EQ(kept->status, 404);
    // Extra polls give a cancelled callback that was merely delayed the chance to show up.
    for (int i = 0; i < 20; ++i)
        client.poll();
    EXPECT_EQ(cancelledCalls, 0);
}

TEST_F(HttpClientTest, DestroyingTheClientCancelsWithoutCallbacks) {
    int calls = 0;
    {
        HttpClient doomed;
        doomed.request({"GET", server.url("/slow"), {}, "", "", {}}, [&](const HttpReply&) { ++calls; });
        doomed.request({"GET", "ftp://nowhere/", {}, "", "", {}}, [&](const HttpReply&) { ++calls; });
        // Let the slow one reach the server before the client goes.
        pollUntil(doomed, [&] { return !server.seen().empty(); });
        ASSERT_EQ(server.seen().size(), 1u);
        EXPECT_EQ(calls, 1); // the refused one, delivered by that poll
        // Queued after the last poll, so the client is destroyed with both a transfer in progress
        // and an undelivered refusal; neither may call back.
        doomed.request({"GET", "ftp://nowhere/", {}, "", "", {}}, [&](const HttpReply&) { ++calls; });
    }
    EXPECT_EQ(calls, 1);
}

TEST_F(HttpClientTest, CallbackThatDestroysTheClientEndsTheDelivery) {
    auto owned = std::make_unique<HttpClient>();
    HttpClient* raw = owned.get();
    int calls = 0;
    raw->request({"GET", "ftp://a/", {}, "", "", {}}, [&](const HttpReply&) {
        ++calls;
        owned.reset();
    });
    raw->request({"GET", "ftp://b/", {}, "", "", {}}, [&](const HttpReply&) { ++calls; });
    // Both refusals are due in this poll. The first callback deletes the client while poll() is
    // still on the stack, so poll() must not touch its members afterwards and must drop the second
    // delivery.
    raw->poll();
    EXPECT_EQ(owned, nullptr);
    EXPECT_EQ(calls, 1);
}

TEST_F(HttpClientTest, CallbackThatCancelsAllStopsTheOthers) {
    int calls = 0;
    client.request({"GET", "ftp://a/", {}, "", "", {}}, [&](const HttpReply&) {
        ++calls;
        client.cancelAll();
    });
    client.request({"GET", "ftp://b/", {}, "", "", {}}, [&](const HttpReply&) { ++calls; });
    client.poll();
    // The second poll shows that the other callback was dropped and not just put off.
    client.poll();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(client.pendingCount(), 0u);
}

TEST_F(HttpClientTest, ThrowingCallbackIsReportedAndTheNextStillArrives) {
    int secondCalls = 0;
    client.request({"GET", "ftp://a/", {}, "", "", {}},
                   [](const HttpReply&) { throw std::runtime_error("callback broke"); });
    client.request({"GET", "ftp://b/", {}, "", "", {}}, [&](const HttpReply&) { ++secondCalls; });
    // One poll has to deliver both: the exception is caught around the single callback and reaches
    // the ErrorGuard listener set in SetUp(), which stores its message.
    client.poll();
    EXPECT_EQ(secondCalls, 1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], "callback broke");
}

TEST_F(HttpClientTest, RequestMadeInACallbackIsAnsweredAtALaterPoll) {
    int retries = 0;
    int answered = 0;
    // The lambda refers to retry by reference to queue itself again, so retry has to outlive every
    // poll below.
    std::function<void(const HttpReply&)> retry = [&](const HttpReply&) {
        ++answered;
        if (retries++ < 3) client.request({"GET", "ftp://again/", {}, "", "", {}}, retry);
    };
    client.request({"GET", "ftp://first/", {}, "", "", {}}, retry);
    // The first request plus three retries make four answers, one for each poll. Were new requests
    // delivered in the poll that created them, answered would already be 4 after the first round.
    for (int poll = 1; poll <= 4; ++poll) {
        client.poll();
        EXPECT_EQ(answered, poll);
    }
    EXPECT_EQ(client.pendingCount(), 0u);
}

} // namespace
} // namespace engine
