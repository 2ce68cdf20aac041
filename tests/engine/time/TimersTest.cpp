/*
 * Checks Timers on a virtual clock. Timers fire only inside Core::runFrame, at most once per
 * frame, ordered by due time and then by creation. The handle from performWithDelay cancels,
 * pauses and resumes a timer, and may be used after the timer has ended. Tests step time in 1/60 s
 * frames, so a timer fires on a frame that reaches its due time, not at the exact millisecond.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/Core.h"

namespace engine {
namespace {

constexpr double FRAME = 1000.0 / 60.0;

// Steps frames of 1/60 s, running a frame after each step.
void advance(Core& core, VirtualClock& clock, double ms) {
    // The last step is shorter when ms is not a whole number of frames. The 1e-9 margin absorbs
    // rounding from the repeated subtraction, which could otherwise add a tiny extra frame.
    for (double left = ms; left > 1e-9; left -= FRAME) {
        clock.advanceMillis(std::min(FRAME, left));
        core.runFrame();
    }
}

class TimersTest : public ::testing::Test {
protected:
    std::shared_ptr<VirtualClock> clock = std::make_shared<VirtualClock>();
    Core core{clock};
    Timers& timers = core.timers();
    std::vector<std::string> log;
    // Needs the engine:: prefix because this member hides the free function.
    void advance(double ms) { engine::advance(core, *clock, ms); }
};

TEST_F(TimersTest, IterationsTable) {
    struct Case {
        const char* name;
        double delay;
        int iterations;
        double runFor;
        int expected;
    };
    // Both 0 and -1 iterations repeat without end. A delay of 100 is six frames, and the run times
    // sit about 10 ms off a multiple of it so that rounding cannot decide the count: 1010 gives 10
    // firings and 210 gives 2.
    const Case cases[] = {
        {"once, not yet due", 100, 1, 90, 0},        {"once, due", 100, 1, 110, 1},
        {"once, long after", 100, 1, 2000, 1},       {"three times", 100, 3, 2000, 3},
        {"three times, two so far", 100, 3, 210, 2}, {"forever with 0", 100, 0, 1010, 10},
        {"forever with -1", 100, -1, 1010, 10},      {"zero delay fires on the next frame", 0, 1, FRAME, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto clk = std::make_shared<VirtualClock>();
        Core local(clk);
        int fired = 0;
        auto h = local.timers().performWithDelay(
            c.delay, [&] { ++fired; }, c.iterations);
        engine::advance(local, *clk, c.runFor);
        EXPECT_EQ(fired, c.expected);
        EXPECT_EQ(h.count(), c.expected);
    }
}

TEST_F(TimersTest, NothingFiresOutsideAFrame) {
    int fired = 0;
    timers.performWithDelay(0, [&] { ++fired; });
    clock->advanceMillis(500);
    EXPECT_EQ(fired, 0);
    core.runFrame();
    EXPECT_EQ(fired, 1);
}

TEST_F(TimersTest, OneShotIsInactiveOnceFired) {
    auto h = timers.performWithDelay(50, [] {});
    EXPECT_TRUE(h.isActive());
    EXPECT_EQ(timers.activeCount(), 1u);
    advance(100);
    EXPECT_FALSE(h.isActive());
    EXPECT_EQ(timers.activeCount(), 0u);
    h.cancel(); // cancelling an expired timer is harmless
    h.cancel();
    TimerHandle none;
    none.cancel();
    EXPECT_FALSE(none.isActive());
    EXPECT_FALSE(bool(none));
}

// By 250 ms both have fired twice, at about 100 and 200. The second goes on alone to 750 ms and
// reaches 7.
TEST_F(TimersTest, CancelByHandle) {
    int a = 0, b = 0;
    auto ha = timers.performWithDelay(
        100, [&] { ++a; }, 0);
    timers.performWithDelay(
        100, [&] { ++b; }, 0);
    advance(250);
    ha.cancel();
    EXPECT_FALSE(ha.isActive());
    advance(500);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 7);
}

TEST_F(TimersTest, CallbackCancelsItsOwnTimer) {
    int fired = 0;
    // Declared first so the callback can capture it by reference. It is assigned before any frame
    // runs, so the callback sees the real handle.
    TimerHandle h;
    h = timers.performWithDelay(
        50,
        [&] {
            if (++fired == 3) h.cancel();
        },
        0);
    advance(1000);
    EXPECT_EQ(fired, 3);
    EXPECT_EQ(timers.activeCount(), 0u);
}

// A timer made in a callback waits for the next frame even with delay 0. Otherwise a callback that
// keeps starting such timers could hold one frame forever.
TEST_F(TimersTest, CallbackStartsAnotherThatWaitsForTheNextFrame) {
    uint64_t firstFrame = 0, secondFrame = 0;
    timers.performWithDelay(50, [&] {
        firstFrame = core.frameCount();
        timers.performWithDelay(0, [&] { secondFrame = core.frameCount(); });
    });
    // Zero means not fired yet, and the cap of 100 frames ends the loop if the timer never fires.
    while (firstFrame == 0 && core.frameCount() < 100)
        advance(FRAME);
    ASSERT_NE(firstFrame, 0u);
    EXPECT_EQ(secondFrame, 0u);
    advance(FRAME);
    EXPECT_EQ(secondFrame, firstFrame + 1);
}

TEST_F(TimersTest, CallbackCancelsAnotherDueInTheSameFrame) {
    TimerHandle second;
    // Both timers are due in the same frame, so the second must be skipped even though its time
    // has come.
    timers.performWithDelay(10, [&] { second.cancel(); });
    second = timers.performWithDelay(10, [&] { log.push_back("second"); });
    advance(FRAME);
    EXPECT_TRUE(log.empty());
}

// A delay of 1 ms would fit into a frame 16 times, yet ten frames give ten firings.
TEST_F(TimersTest, ShortRepeatFiresOncePerFrame) {
    for (double delay : {0.0, 1.0}) {
        SCOPED_TRACE(delay);
        int fired = 0;
        auto h = timers.performWithDelay(
            delay, [&] { ++fired; }, 0);
        advance(10 * FRAME);
        EXPECT_EQ(fired, 10);
        h.cancel();
    }
}

TEST_F(TimersTest, LateFrameFiresATimerOnlyOnce) {
    int fired = 0;
    timers.performWithDelay(
        100, [&] { ++fired; }, 0);
    // Ten periods pass in one step, but the missed ones are dropped, not made up.
    clock->advanceMillis(1000);
    core.runFrame();
    EXPECT_EQ(fired, 1);
    advance(50); // the next firing counts from the late one
    EXPECT_EQ(fired, 1);
    // The next firing is due at 1100: 1050 was too early, 1110 is past it.
    advance(60);
    EXPECT_EQ(fired, 2);
}

TEST_F(TimersTest, TimersDueTogetherFireInTheOrderMade) {
    for (const char* name : {"a", "b", "c", "d"})
        timers.performWithDelay(10, [this, name] { log.push_back(name); });
    advance(FRAME);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "d"}));
}

// Both are due again in each frame, and being rescheduled must not swap them.
TEST_F(TimersTest, RepeatingTimersKeepTheirOrder) {
    timers.performWithDelay(
        10, [this] { log.push_back("a"); }, 3);
    timers.performWithDelay(
        10, [this] { log.push_back("b"); }, 3);
    advance(3 * FRAME);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a", "b", "a", "b"}));
}

// Made in the opposite order to their due times, so creation order alone would fail.
TEST_F(TimersTest, EarlierDueFiresFirstWithinAFrame) {
    timers.performWithDelay(15, [this] { log.push_back("late"); });
    timers.performWithDelay(5, [this] { log.push_back("early"); });
    advance(FRAME);
    EXPECT_EQ(log, (std::vector<std::string>{"early", "late"}));
}

// Paused with 50 ms left, and the 500 ms in between do not count. After 40 more there are 10 left,
// so the next 20 fire it.
TEST_F(TimersTest, PauseAndResumeKeepTheRemainingTime) {
    int fired = 0;
    auto h = timers.performWithDelay(100, [&] { ++fired; });
    advance(50);
    h.pause();
    advance(500);
    EXPECT_EQ(fired, 0);
    h.resume();
    advance(40);
    EXPECT_EQ(fired, 0);
    advance(20);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimersTest, CancelAllStopsEverything) {
    int fired = 0;
    auto h = timers.performWithDelay(
        10, [&] { ++fired; }, 0);
    timers.performWithDelay(10, [&] { ++fired; });
    timers.cancelAll();
    advance(100);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(h.isActive());
    EXPECT_EQ(timers.activeCount(), 0u);
}

// Both are due in the same frame; clearing the timers from inside a callback must also stop the
// one still waiting its turn.
TEST_F(TimersTest, CallbackMayCancelAll) {
    timers.performWithDelay(10, [&] {
        log.push_back("a");
        timers.cancelAll();
    });
    timers.performWithDelay(10, [&] { log.push_back("b"); });
    advance(100);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
}

} // namespace
} // namespace engine
