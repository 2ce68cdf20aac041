/*
 * Builds a headless engine::Runtime for each case and drives it by hand. advance() runs the frames
 * of a span of milliseconds, and timers and the device clock move with them, while
 * skipDeviceSeconds() moves the device clock alone. The tests hang listeners on the core that
 * write down what reaches them, then compare those notes with the expected order and counts. Audio
 * and error handling are checked through the same loop, since both depend on frames being run.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/display/Display.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneLibrary.h"
#include "engine/system/ErrorGuard.h"
#include "support/TestFolder.h"

namespace {

// The fixed deviceStart lets tests compare the device clock to the second. The data folder lies in
// the system's temporary directory and is the same for each runtime made here.
engine::Runtime::Options headless() {
    engine::Runtime::Options o;
    o.headless = true;
    o.dataDir = (std::filesystem::temp_directory_path() / "bh-runtime-test").string();
    o.resourceDir = BH_RESOURCE_DIR;
    o.deviceStart = 1800000000;
    return o;
}

TEST(Runtime, AdvanceRunsEveryFrameInTheSpan) {
    engine::Runtime rt(headless());
    int frames = 0;
    rt.core().frames().add([&](double) { ++frames; });
    int fired = 0;
    rt.core().timers().performWithDelay(
        1, [&] { ++fired; }, 0);
    rt.advance(1000);
    EXPECT_EQ(frames, 60);
    // A thousand calls would be due in 1000 ms, but a timer does not catch up within a frame, so
    // 60 frames give 60 calls.
    EXPECT_EQ(fired, 60); // a 1 ms repeating timer fires once a frame
    // The time is a sum of 60 frame lengths of 1000 / 60 ms, which binary fractions can't hold
    // exactly, hence the tolerance. The device clock has moved on by one whole second.
    EXPECT_NEAR(rt.core().millis(), 1000, 1e-6);
    EXPECT_EQ(rt.core().deviceSeconds(), 1800000001);
}

TEST(Runtime, DeviceClockMovesOnAlone) {
    engine::Runtime rt(headless());
    int frames = 0;
    rt.core().frames().add([&](double) { ++frames; });
    // An hour passes on the device clock without a frame, so frame listeners must not be called.
    rt.skipDeviceSeconds(3600);
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(rt.core().deviceSeconds(), 1800003600);
}

TEST(Runtime, LifeCycleEventsInOrder) {
    engine::Runtime rt(headless());
    std::vector<std::string> seen;
    rt.core().addSystemListener([&](const std::string& t) { seen.push_back(t); });
    rt.suspend();
    rt.suspend(); // already suspended
    rt.resume();
    EXPECT_EQ(seen, (std::vector<std::string>{"applicationSuspend", "applicationResume"}));
}

TEST(Runtime, BackKeyReportsWhetherHandled) {
    engine::Runtime rt(headless());
    EXPECT_FALSE(rt.backKey());
    std::vector<std::string> phases;
    rt.core().addKeyListener([&](const engine::KeyEvent& e) {
        phases.push_back(e.keyName + " " + e.phase);
        // Handling one of the two phases is enough for backKey() to return true; "down" is refused
        // here and "up" still follows.
        return e.phase == "up";
    });
    EXPECT_TRUE(rt.backKey("escape"));
    EXPECT_EQ(phases, (std::vector<std::string>{"escape down", "escape up"}));
}

TEST(Runtime, ScreenshotIsContentSized) {
    engine::Runtime rt(headless());
    engine::display::newRect(nullptr, 100, 100, 50, 50)->setFillColor(1, 0, 0);
    const testsupport::TestFolder folder;
    const std::string path = folder / "shot.png";
    ASSERT_TRUE(rt.screenshot(path));
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 667);
    EXPECT_EQ(s->h, 375);
    // IMG_Load leaves the surface to its caller, so it has to be freed here.
    SDL_FreeSurface(s);
}

TEST(Runtime, CallbackErrorsReachTheListenerAndTheLoopGoesOn) {
    engine::Runtime rt(headless());
    std::vector<std::string> errors;
    // The listener is set for the whole process and holds a reference to the local errors.
    engine::ErrorGuard::setListener([&](const engine::UnhandledError& e) {
        errors.push_back(e.message);
        return true;
    });
    int after = 0;
    rt.core().timers().performWithDelay(10, [] { throw std::runtime_error("tick broke"); });
    rt.core().timers().performWithDelay(20, [&] { ++after; });
    rt.advance(100);
    // Taken off before the ASSERT, which leaves the function when it fails and would let the
    // listener outlive the vector it writes to.
    engine::ErrorGuard::setListener(nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("tick broke"), std::string::npos);
    // The timer at 20 ms is due after the one that throws at 10 ms, so it shows that the error did
    // not end the loop.
    EXPECT_EQ(after, 1);
}

// The device opens once the first frame has run, not before: the window shows sooner. A back end a
// test gave the audio before then stays.
TEST(Runtime, AudioOpensAfterTheFirstFrame) {
    for (const bool ownBackend : {false, true}) {
        engine::Runtime rt(headless());
        EXPECT_TRUE(rt.audio().isDeferred());
        if (ownBackend) rt.audio().open(std::make_unique<engine::RecordingBackend>());
        // Until the first frame the audio reports "silent", unless a back end was opened by hand.
        EXPECT_EQ(rt.audio().backendName(), ownBackend ? "recording" : "silent");
        rt.advance(engine::Runtime::FRAME_MS);
        EXPECT_FALSE(rt.audio().isDeferred());
        EXPECT_EQ(rt.audio().backendName(), ownBackend ? "recording" : "sdl_mixer") << ownBackend;
    }
}

TEST(Runtime, HeadlessAudioStillRuns) {
    engine::Runtime rt(headless());
    EXPECT_FALSE(rt.audio().backendName().empty());
    // A sound that can't be loaded must still be accepted by play(), and the frames after it must
    // run.
    rt.audio().play(rt.audio().loadSound("no/such/sound.wav")); // harmless
    rt.advance(50);
}

} // namespace

// A signal only notes itself; the next frame of a headless run stops it. Run in a child process,
// because the caught signal stays for the rest of the process.
TEST(RuntimeSignals, ASignalStopsAHeadlessRunAtTheNextFrame) {
    for (int signal : {SIGTERM, SIGINT}) {
        EXPECT_EXIT(
            {
                engine::Runtime rt(headless());
                int frames = 0;
                rt.core().frames().add([&](double) { ++frames; });
                rt.advance(100);
                const int before = frames;
                std::raise(signal);
                try {
                    rt.advance(1000);
                } catch (const engine::Interrupted& stop) {
                    // The exit code carries the result out of the child: 42 if the run stopped for
                    // this signal before another frame, 1 if the signal was wrong or a frame still
                    // ran. A run that is not stopped at all ends with 0.
                    std::exit(stop.signal == signal && frames == before ? 42 : 1);
                }
                std::exit(0);
            },
            testing::ExitedWithCode(42), "")
            << signal;
    }
}
