/*
 * Checks how transitions move an object's fields over time, when their callbacks run, and how
 * cancelling, pausing or losing the target ends or holds them. A test starts a transition on a
 * rectangle, then steps a virtual clock shared with the core and runs a frame after each step, so
 * results depend on simulated time, not on the speed of the machine. Midway values are compared
 * with a tolerance or a bound, and finished ones mostly for exact equality.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/Display.h"

namespace engine {
namespace {

constexpr double FRAME = 1000.0 / 60.0;

class TransitionsTest : public ::testing::Test {
protected:
    // Members initialise in declaration order: the core is built from the clock, and transitions
    // refers into the core, so these three must keep this order.
    std::shared_ptr<VirtualClock> clock = std::make_shared<VirtualClock>();
    Core core{clock};
    Transitions& transitions = core.transitions();
    RectPtr rect = display::newRect(nullptr, 0, 0, 10, 10);

    // Steps frames of 1/60 s, running a frame after each step.
    void advance(double ms) {
        // The last step is cut to what is left: 20 ms gives steps of about 16.67 and 3.33. The
        // 1e-9 threshold drops the rounding residue of repeated subtraction, which could otherwise
        // add a frame. Zero runs no frame at all.
        for (double left = ms; left > 1e-9; left -= FRAME) {
            clock->advanceMillis(std::min(FRAME, left));
            core.runFrame();
        }
    }
    // Sets only x and time (in milliseconds), leaving the other fields at their defaults so that a
    // test can add to them.
    static TweenParams moveX(float x, double time) {
        TweenParams p;
        p.x = x;
        p.time = time;
        return p;
    }
};

TEST_F(TransitionsTest, EveryFieldReachesItsExactTarget) {
    rect->width = 10, rect->height = 20;
    TweenParams p;
    p.x = 123.456f, p.y = -7.77f, p.alpha = 0.3f, p.xScale = 2.5f, p.yScale = -1.1f;
    p.width = 99.9f, p.height = 0.01f, p.rotation = 359.9f;
    p.time = 300;
    transitions.to(rect, p);
    advance(150);
    EXPECT_NEAR(rect->x, 123.456f / 2, 1);
    // Halfway from an alpha of 1 to 0.3 is 0.65.
    EXPECT_NEAR(rect->alpha, 0.65f, 0.01f);
    EXPECT_NEAR(rect->width, (10 + 99.9f) / 2, 1);
    EXPECT_NEAR(rect->rotation, 359.9f / 2, 2);
    advance(200);
    // Exact equality is meant from here: interpolating to the end could leave a float slightly off
    // its target.
    EXPECT_EQ(rect->x, 123.456f);
    EXPECT_EQ(rect->y, -7.77f);
    EXPECT_EQ(rect->alpha, 0.3f);
    EXPECT_EQ(rect->xScale, 2.5f);
    EXPECT_EQ(rect->yScale, -1.1f);
    EXPECT_EQ(rect->width, 99.9f);
    EXPECT_EQ(rect->height, 0.01f);
    EXPECT_EQ(rect->rotation, 359.9f);
}

TEST_F(TransitionsTest, UntouchedFieldsStayFree) {
    transitions.to(rect, moveX(100, 200));
    advance(100);
    rect->y = 42; // the game moves what the transition does not
    advance(200);
    EXPECT_FLOAT_EQ(rect->y, 42);
    EXPECT_FLOAT_EQ(rect->x, 100);
}

TEST_F(TransitionsTest, NothingMovesOutsideAFrame) {
    // Even a time of 0 must not write the target at once; the value lands in the next frame.
    transitions.to(rect, moveX(100, 0));
    EXPECT_FLOAT_EQ(rect->x, 0);
    clock->advanceMillis(1000);
    EXPECT_FLOAT_EQ(rect->x, 0);
    core.runFrame();
    EXPECT_FLOAT_EQ(rect->x, 100);
}

TEST_F(TransitionsTest, DelayWaitsAndTakesTheStartValueWhenItEnds) {
    TweenParams p = moveX(150, 100);
    p.delay = 200;
    transitions.to(rect, p);
    advance(100);
    EXPECT_FLOAT_EQ(rect->x, 0);
    rect->x = 50; // moved before the delay ends: the transition starts from here
    // 250 ms have now passed, 200 of them delay, so the transition is 50 ms into its 100: halfway
    // from 50 to 150 is 100.
    advance(150);
    EXPECT_NEAR(rect->x, 100, 2);
    advance(100);
    EXPECT_EQ(rect->x, 150);
}

TEST_F(TransitionsTest, EasingShapesTheWay) {
    TweenParams p = moveX(100, 400);
    p.easing = easing::inQuad;
    transitions.to(rect, p);
    advance(200);
    // Half the time squared is a quarter of the way: 0.5 * 0.5 * 100 = 25.
    EXPECT_NEAR(rect->x, 25, 0.5);
}

TEST_F(TransitionsTest, OvershootingEasingOvershoots) {
    TweenParams p = moveX(100, 1000);
    p.easing = easing::outBack;
    transitions.to(rect, p);
    advance(700); // outBack(0.7) is about 1.08
    // Progress is read from the clock, so the expected value follows the time actually stepped.
    EXPECT_NEAR(rect->x, 100 * easing::outBack(float(clock->millis() / 1000)), 0.01);
    EXPECT_GT(rect->x, 100);
    advance(400);
    EXPECT_EQ(rect->x, 100);
}

TEST_F(TransitionsTest, OnCompleteRunsOnceOnTheLoop) {
    // A time of 0 takes the same path as a real duration: the callback waits for a frame and never
    // runs inside to().
    for (double time : {0.0, 100.0}) {
        SCOPED_TRACE(time);
        int completed = 0;
        auto h = transitions.to(rect, [&] {
            TweenParams p = moveX(float(time), time);
            p.onComplete = [&] { ++completed; };
            return p;
        }());
        EXPECT_EQ(completed, 0);
        EXPECT_TRUE(h.isActive());
        advance(time + FRAME);
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(h.isActive());
        advance(500);
        EXPECT_EQ(completed, 1);
    }
}

TEST_F(TransitionsTest, OnCompleteSeesTheTargetValueAndMayChain) {
    std::vector<float> seen;
    TweenParams p = moveX(50, 100);
    p.onComplete = [&] {
        seen.push_back(rect->x);
        TweenParams back = moveX(0, 100);
        back.onComplete = [&] { seen.push_back(rect->x); };
        transitions.to(rect, back);
    };
    transitions.to(rect, p);
    // Covers both 100 ms legs, with room for the second to start from within the first one's
    // callback.
    advance(300);
    EXPECT_EQ(seen, (std::vector<float>{50, 0}));
}

TEST_F(TransitionsTest, CancelOne) {
    int completed = 0, cancelled = 0;
    TweenParams p = moveX(100, 200);
    p.onComplete = [&] { ++completed; };
    p.onCancel = [&] { ++cancelled; };
    auto h = transitions.to(rect, p);
    TweenParams q;
    q.alpha = 0;
    q.time = 200;
    transitions.to(rect, q);
    advance(100);
    float at = rect->x;
    transitions.cancel(h);
    transitions.cancel(h); // twice is harmless
    EXPECT_FALSE(h.isActive());
    advance(300);
    EXPECT_FLOAT_EQ(rect->x, at);
    EXPECT_EQ(rect->alpha, 0); // the other one ran on
    EXPECT_EQ(completed, 0);
    // The second cancel of the same handle must not call onCancel again.
    EXPECT_EQ(cancelled, 1);
    transitions.cancel(TransitionHandle()); // an empty handle is harmless
}

TEST_F(TransitionsTest, CancelAllOfAnObject) {
    auto other = display::newRect(nullptr, 0, 0, 10, 10);
    transitions.to(rect, moveX(100, 200));
    TweenParams fade;
    fade.alpha = 0;
    fade.time = 200;
    transitions.to(rect, fade);
    transitions.to(other, moveX(100, 200));
    advance(50);
    transitions.cancel(rect.get());
    // Only the transition on the other rectangle is left; both on this one went in a single call.
    EXPECT_EQ(transitions.activeCount(), 1u);
    float x = rect->x, alpha = rect->alpha;
    advance(300);
    EXPECT_FLOAT_EQ(rect->x, x);
    EXPECT_FLOAT_EQ(rect->alpha, alpha);
    EXPECT_EQ(other->x, 100);
}

TEST_F(TransitionsTest, CancelAll) {
    auto other = display::newRect(nullptr, 0, 0, 10, 10);
    int completed = 0;
    for (auto& o : {rect, other}) {
        TweenParams p = moveX(100, 200);
        p.onComplete = [&] { ++completed; };
        transitions.to(o, p);
    }
    advance(50);
    transitions.cancelAll();
    EXPECT_EQ(transitions.activeCount(), 0u);
    advance(300);
    // Stopped 50 ms into 200, so x stays short of 100.
    EXPECT_LT(rect->x, 100);
    EXPECT_LT(other->x, 100);
    EXPECT_EQ(completed, 0);
}

TEST_F(TransitionsTest, CancelByTag) {
    TweenParams p = moveX(100, 200);
    p.tag = "bounce";
    transitions.to(rect, p);
    TweenParams q;
    q.alpha = 0;
    q.time = 200;
    transitions.to(rect, q);
    advance(50);
    transitions.cancelTag("bounce");
    advance(300);
    EXPECT_LT(rect->x, 100);
    // The fade carries no tag, so it runs to its end.
    EXPECT_EQ(rect->alpha, 0);
}

TEST_F(TransitionsTest, TransitionNeverKeepsItsTargetAlive) {
    auto loose = std::make_shared<RectObject>(10, 10);
    std::weak_ptr<RectObject> weak = loose;
    int completed = 0;
    TweenParams p = moveX(100, 200);
    p.onComplete = [&] { ++completed; };
    auto h = transitions.to(loose, p);
    advance(50);
    loose.reset();
    // Expires at once, with the transition still unfinished, which shows that it holds no owning
    // reference.
    EXPECT_TRUE(weak.expired());
    advance(300);
    EXPECT_FALSE(h.isActive());
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(transitions.activeCount(), 0u);
}

TEST_F(TransitionsTest, RemovedTargetStopsIt) {
    int completed = 0;
    TweenParams p = moveX(100, 200);
    p.onComplete = [&] { ++completed; };
    auto h = transitions.to(rect, p);
    advance(50);
    rect->removeSelf();
    float at = rect->x;
    // Checked before another frame runs: removal itself must end the transition, although the
    // fixture still owns the rectangle.
    EXPECT_FALSE(h.isActive());
    advance(300);
    EXPECT_FLOAT_EQ(rect->x, at);
    EXPECT_EQ(completed, 0);
}

TEST_F(TransitionsTest, NullOrRemovedTargetStartsNothing) {
    int completed = 0;
    // With a time of 0, a transition started by mistake would complete within the frames run below
    // and be counted.
    TweenParams p = moveX(100, 0);
    p.onComplete = [&] { ++completed; };
    EXPECT_FALSE(transitions.to(nullptr, p).isActive());
    rect->removeSelf();
    EXPECT_FALSE(transitions.to(rect, p).isActive());
    advance(100);
    EXPECT_EQ(completed, 0);
}

TEST_F(TransitionsTest, PauseAndResume) {
    transitions.to(rect, moveX(100, 200));
    advance(100);
    transitions.pause(rect.get());
    float at = rect->x;
    advance(500);
    EXPECT_FLOAT_EQ(rect->x, at);
    transitions.resume(rect.get());
    advance(50);
    // Only 150 of the 200 ms have counted. If the 500 ms pause counted too, x would already be at
    // 100.
    EXPECT_LT(rect->x, 100);
    advance(100);
    EXPECT_EQ(rect->x, 100);
}

} // namespace
} // namespace engine
