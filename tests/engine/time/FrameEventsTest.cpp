/*
 * Checks FrameEvents, whose listeners run once per Core::runFrame and receive the clock's time in
 * milliseconds. Most of the care goes to listeners that add or remove others while a frame is
 * being dispatched. The fixture moves a virtual clock by 1/60 s and then runs a frame, so no real
 * time passes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/Core.h"

namespace engine {
namespace {

class FrameEventsTest : public ::testing::Test {
protected:
    // Order matters: core is built from clock, and frames refers into core.
    std::shared_ptr<VirtualClock> clock = std::make_shared<VirtualClock>();
    Core core{clock};
    FrameEvents& frames = core.frames();
    std::vector<std::string> log;
    void frame() {
        clock->advanceMillis(1000.0 / 60.0);
        core.runFrame();
    }
};

TEST_F(FrameEventsTest, ListenerRunsOncePerFrameWithTheTime) {
    std::vector<double> times;
    frames.add([&](double now) { times.push_back(now); });
    EXPECT_TRUE(times.empty());
    for (int i = 0; i < 3; ++i)
        frame();
    ASSERT_EQ(times.size(), 3u);
    EXPECT_DOUBLE_EQ(times[2], clock->millis());
    EXPECT_LT(times[0], times[1]);
}

TEST_F(FrameEventsTest, ListenersRunInTheOrderAdded) {
    frames.add([&](double) { log.push_back("a"); });
    frames.add([&](double) { log.push_back("b"); });
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

TEST_F(FrameEventsTest, RemovedListenerIsNotCalled) {
    int a = 0, b = 0;
    int ida = frames.add([&](double) { ++a; });
    frames.add([&](double) { ++b; });
    EXPECT_EQ(frames.count(), 2u);
    frame();
    frames.remove(ida);
    EXPECT_EQ(frames.count(), 1u);
    frame();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    frames.remove(ida); // again, and an unknown id: harmless
    frames.remove(12345);
    EXPECT_EQ(frames.count(), 1u);
}

// In frame one the first listener removes the last before its turn, and the middle one removes
// itself after running. In frame two only the first is left, and it removes an id that is already
// gone.
TEST_F(FrameEventsTest, ListenerRemovedDuringDispatchIsNotCalledAgain) {
    int later = 0, self = 0;
    int idLater = 0, idSelf = 0;
    frames.add([&](double) {
        log.push_back("first");
        frames.remove(idLater);
    });
    idSelf = frames.add([&](double) {
        ++self;
        frames.remove(idSelf);
    });
    idLater = frames.add([&](double) { ++later; });
    frame();
    frame();
    EXPECT_EQ(later, 0);
    EXPECT_EQ(self, 1);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(frames.count(), 1u);
}

TEST_F(FrameEventsTest, ListenerAddedDuringDispatchStartsNextFrame) {
    int added = 0;
    bool once = false;
    frames.add([&](double) {
        // Without the flag each frame would add one more listener.
        if (!once) frames.add([&](double) { ++added; });
        once = true;
    });
    frame();
    EXPECT_EQ(added, 0);
    frame();
    EXPECT_EQ(added, 1);
}

TEST_F(FrameEventsTest, RemoveThenAddDuringDispatch) {
    int idA = 0;
    idA = frames.add([&](double) {
        log.push_back("a");
        frames.remove(idA);
        // Uses the captures after the listener has removed itself, so removal must not destroy a
        // function that is still running. The new listener waits a frame: a, then b, b.
        frames.add([&](double) { log.push_back("b"); });
    });
    frame();
    frame();
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "b"}));
}

} // namespace
} // namespace engine
