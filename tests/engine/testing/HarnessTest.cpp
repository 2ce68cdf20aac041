/*
 * Drives a headless Runtime through Harness and checks that a tap aimed at text reaches the touch
 * listener under it, that hidden or covered text does not count, and that a signal ends a play
 * script. The fixture registers two scenes, shows ButtonScene and advances 50 ms before a test
 * body starts. tapText answers with an empty string on success and a message otherwise, so tests
 * compare strings and the tap counter. The signal test builds its own session in a child process.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/display/Display.h"
#include "engine/scene/SceneLibrary.h"
#include "engine/testing/Harness.h"
#include "engine/testing/PlaySession.h"

namespace {

using namespace engine;

Runtime::Options headless() {
    Runtime::Options o;
    o.headless = true;
    o.dataDir = (std::filesystem::temp_directory_path() / "bh-harness-test").string();
    o.resourceDir = BH_RESOURCE_DIR;
    return o;
}

// A scene with one labelled button that counts its taps.
class ButtonScene : public Scene {
public:
    // Static, so tests can read it without holding the scene the factory makes. It outlives the
    // scene, which is why SetUp resets it.
    static inline int taps = 0;
    void create(const SceneEvent&) override {
        auto button = display::newGroup(view().get());
        auto bg = display::newRect(button.get(), 200, 150, 120, 40);
        bg->setFillColor(0.2f, 0.3f, 0.6f);
        display::newText(button.get(), "Press Me", 200, 150, "default", 16);
        bg->addTouchListener([](TouchEvent& e) {
            // A touch passes through several phases; counting only this one makes a whole tap add
            // 1.
            if (e.phase == "ended") ++taps;
            return true;
        });
        display::newText(view().get(), "Just a label", 400, 300, "default", 14);
    }
};

class CoverOverlay : public Scene {
public:
    void create(const SceneEvent&) override {
        display::newText(view().get(), "Overlay Text", 500, 50, "default", 14);
    }
};

class HarnessTest : public testing::Test {
protected:
    void SetUp() override {
        ButtonScene::taps = 0;
        rt = std::make_unique<Runtime>(headless());
        h = std::make_unique<Harness>(*rt);
        rt->core().scenes().registerScene("ButtonScene", [] { return std::make_unique<ButtonScene>(); });
        rt->core().scenes().registerScene("CoverOverlay", [] { return std::make_unique<CoverOverlay>(); });
        rt->core().scenes().gotoScene("ButtonScene");
        h->advance(50);
    }
    // Declared before h so that it is destroyed after it: h is built on *rt.
    std::unique_ptr<Runtime> rt;
    std::unique_ptr<Harness> h;
};

TEST_F(HarnessTest, TapsByVisibleTextThroughTheHitTest) {
    EXPECT_EQ(h->sceneName(), "ButtonScene");
    EXPECT_EQ(h->tapText("Press Me"), "");
    EXPECT_EQ(ButtonScene::taps, 1);
    EXPECT_NE(h->tapText("Nowhere"), "");
    EXPECT_NE(h->tapText("Just a label").find("nothing there takes a tap"), std::string::npos);
}

TEST_F(HarnessTest, ListsOnlyVisibleTexts) {
    auto texts = h->visibleTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Press Me"), texts.end());
    rt->core().scenes().find("ButtonScene")->view()->isVisible = false;
    EXPECT_FALSE(h->isTextVisible("Press Me"));
}

TEST_F(HarnessTest, ModalOverlayKeepsTapsFromTheSceneBeneath) {
    rt->core().scenes().showOverlay("CoverOverlay");
    h->advance(50);
    EXPECT_EQ(h->sceneName(), "CoverOverlay");
    EXPECT_TRUE(h->isTextVisible("Overlay Text"));
    // The button still exists under the overlay, so the tap must be refused with a message, not
    // merely miss.
    EXPECT_NE(h->tapText("Press Me"), "");
    EXPECT_EQ(ButtonScene::taps, 0);
    rt->core().scenes().hideOverlay();
    EXPECT_EQ(h->tapText("Press Me"), "");
    EXPECT_EQ(ButtonScene::taps, 1);
}

} // namespace

namespace {

// SIGTERM during a script ends the run with a failure and the signal's exit code.
TEST(PlaySessionSignals, ASignalEndsTheScriptWithAFailure) {
    const auto dir = std::filesystem::temp_directory_path() / "bh-play-signal-test";
    std::filesystem::create_directories(dir);
    const std::string script = (dir / "long.play").string();
    std::ofstream(script) << "wait 3600000\n";
    // The block runs in a child process, so neither the signal nor exit ends the test program.
    // ExitedWithCode accepts only a normal exit: a child killed by SIGTERM itself would fail here.
    EXPECT_EXIT(
        {
            engine::PlaySession session(headless(), "", {});
            std::raise(SIGTERM);
            std::exit(session.runFile(script));
        },
        testing::ExitedWithCode(128 + SIGTERM), "");
}

} // namespace
