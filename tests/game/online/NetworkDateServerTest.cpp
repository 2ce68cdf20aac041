/*
 * Pins down when the date service sends a request, what it keeps from the answer and when it posts
 * a change. A test calls start, which brings up the server before the game so that the first
 * request finds it, then moves the device clock and asks again, directly or by schedule. Answers
 * arrive asynchronously, so settle has to run before counters or stored dates are read. Requests
 * are counted on both sides, by the service and by the server.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameFixture.h"
#include "game/base/EventBus.h"
#include "support/TestServer.h"

namespace {

using testsupport::TestServer;

// The game's date service against the real server on loopback, over HTTPS with the test CA: the
// game starts (its start-up asks at once) and every answer comes over the network.
class NetworkDateServerTest : public gametest::GameFixture {
protected:
    void start(const std::vector<std::string>& switches) {
        server.start(switches);
        startGame();
        app->eventBus.registerHandler(game::EventBus::NETWORK_DATE_CHANGED,
                                      [this](const game::BusEvent&) { ++posted; });
        settle();
    }
    // The answers land, the virtual clock standing still.
    void settle() { ASSERT_EQ(harness->waitForNetwork(), ""); }
    // The device clock moves on, then one tick of the game clock runs.
    void later(int64_t seconds) {
        // Time is skipped before the tick runs, so a scheduled check made in that tick already
        // sees the moved clock.
        rt->skipDeviceSeconds(seconds);
        rt->advance(600);
        settle();
    }
    game::NetworkDateService& dates() { return app->networkDateService; }

    TestServer server;
    int posted = 0;
};

TEST_F(NetworkDateServerTest, TheFirstScheduledCheckSendsAtOnceAndTheClockWaitsHalfAnHour) {
    start({"--time", "2026-12-27T10:00:00Z"});
    EXPECT_EQ(dates().requestsSent, 1) << "the start-up's check";
    EXPECT_EQ(server.requests("time"), 1);
    EXPECT_TRUE(dates().lastCheckResult);
    ASSERT_TRUE(dates().serverDateUtc);
    EXPECT_EQ((*dates().serverDateUtc)["hour"], 10);
    // The tick adds 0.6 s to the skip: 1798.6 s after the answer is still short of 1800, and the
    // next call brings the total to 1801.2 s.
    later(1798);
    EXPECT_EQ(server.requests("time"), 1) << "nothing before 1800 s after the answer";
    later(2);
    EXPECT_EQ(server.requests("time"), 2);
    EXPECT_EQ(dates().requestsSent, 2);
}

TEST_F(NetworkDateServerTest, AfterAFailureTheShortScheduleWaitsSixtySecondsFromTheFailedAnswer) {
    start({"--time", "2026-12-27T10:00:00Z"});
    ASSERT_TRUE(server.stop());
    dates().check();
    settle();
    EXPECT_FALSE(dates().lastCheckResult) << "a refused connection is a network failure";
    const int sent = dates().requestsSent;
    // The runtime is not advanced here, so no tick adds a fraction of a second: the two calls fall
    // at exactly 59 s and 59 + 1 = 60 s.
    rt->skipDeviceSeconds(59);
    dates().checkBySchedule(60);
    settle();
    EXPECT_EQ(dates().requestsSent, sent) << "not at 59 s";
    rt->skipDeviceSeconds(1);
    dates().checkBySchedule(60);
    settle();
    EXPECT_EQ(dates().requestsSent, sent + 1);
}

TEST_F(NetworkDateServerTest, NothingIsSentWhileARequestIsInFlight) {
    start({"--time", "2026-12-27T10:00:00Z", "--stall", "time", "--stall-ms", "400"});
    const int before = server.requests("time");
    // 4000 s is past both the 60 s and the 1800 s wait, so the calls below are held back by the
    // request in flight and not by the schedule.
    rt->skipDeviceSeconds(4000);
    dates().check();
    ASSERT_TRUE(dates().isInProgress);
    dates().check();
    dates().checkBySchedule(0);
    dates().checkBySchedule();
    dates().checkBySchedule(60);
    settle();
    EXPECT_EQ(server.requests("time"), before + 1);
    EXPECT_FALSE(dates().isInProgress);
}

TEST_F(NetworkDateServerTest, EveryDecodedAnswerIsPostedEvenWithTheSameDate) {
    start({"--time", "2026-12-27T10:00:00Z"});
    // Drops what the start-up's answer counted, leaving the two direct checks.
    posted = 0;
    dates().check();
    settle();
    dates().check();
    settle();
    EXPECT_EQ(posted, 2);
}

TEST_F(NetworkDateServerTest, AnswersWithoutAFullDateChangeNothing) {
    for (const char* spoil : {"--malformed", "--incomplete"}) {
        SCOPED_TRACE(spoil);
        start({"--time", "2026-12-27T10:00:00Z", spoil, "time"});
        EXPECT_EQ(server.requests("time"), 1);
        EXPECT_FALSE(dates().serverDateUtc);
        EXPECT_TRUE(dates().lastCheckResult) << "an answer came: no network failure";
        dates().check();
        settle();
        EXPECT_FALSE(dates().serverDateUtc);
        EXPECT_EQ(posted, 0);
        stopGame();
    }
}

TEST_F(NetworkDateServerTest, ADeviceClockSetBackDelaysTheNextScheduledRequestAsMuch) {
    start({"--time", "2026-12-27T10:00:00Z"});
    const int64_t answered = dates().lastCheckTime;
    // The wait is measured from the stored answer time: 10800 s back and 1800 s on leaves the
    // clock about 9000 s before that answer.
    rt->skipDeviceSeconds(-3 * 3600);
    later(1800);
    EXPECT_EQ(server.requests("time"), 1) << "half an hour on the device clock is not enough now";
    // Three hours and half an hour on: due again.
    rt->skipDeviceSeconds(answered + 1800 - 1 - now());
    // The device clock now stands at the answer time plus 1799 s, one second short of due.
    dates().checkBySchedule();
    settle();
    EXPECT_EQ(server.requests("time"), 1);
    rt->skipDeviceSeconds(1);
    dates().checkBySchedule();
    settle();
    EXPECT_EQ(server.requests("time"), 2);
}

} // namespace
