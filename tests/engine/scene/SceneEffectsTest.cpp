/*
 * Runs scene changes with each transition effect and checks when their events come, what the views
 * do meanwhile and that they end at rest. A test requests a change, calls frame() to have it
 * applied, and only then reaches for the new scene's view. From there it advances the clock to
 * chosen points and reads alpha, position and the recorded events.
 */
#include "SceneTestBench.h"

namespace engine::scenetest {
namespace {

// Compares without a tolerance, so the slightest remainder of an effect counts as movement.
bool atRest(const Group& v) {
    return v.alpha == 1 && v.xScale == 1 && v.yScale == 1 && v.x == 0 && v.y == 0;
}

class SceneEffects : public SceneBench, public ::testing::WithParamInterface<const char*> {};

// "did" comes once the whole time has passed; both views end at rest.
TEST_P(SceneEffects, FullChange) {
    const std::string effect = GetParam();
    showSettled("A");
    Group& a = *scenes.find("A")->view();
    scenes.gotoScene("B", {effect, 300, {}, true});
    frame();
    Group& b = *scenes.find("B")->view();
    bool moved = false;
    // The limit on frames makes a change that never ends fail at the ASSERT below instead of
    // hanging the test. Until "did" arrives the old scene has to stay visible.
    while (!find("B:show:did") && core.frameCount() < 1000) {
        moved = moved || !atRest(a) || !atRest(b);
        EXPECT_TRUE(a.isVisible);
        frame();
    }
    // Without an effect the change still takes its 300 ms, but the views stand still.
    EXPECT_EQ(moved, !effect.empty()) << "the views should change only with an effect";
    const Record* will = find("B:show:will");
    const Record* did = find("B:show:did");
    ASSERT_TRUE(will && did);
    // "did" comes in the first frame at or past 300 ms, so less than a frame late; 1e-6 absorbs
    // the rounding of summed frame times.
    EXPECT_GE(did->ms - will->ms, 300 - 1e-6);
    EXPECT_LT(did->ms - will->ms, 300 + FRAME + 1e-6);
    EXPECT_NE(find("A:hide:did"), nullptr);
    expectAtRest(a);
    expectAtRest(b);
    EXPECT_FALSE(a.isVisible);
    EXPECT_TRUE(b.isVisible);
    EXPECT_FALSE(scenes.isTransitioning());
}

TEST_P(SceneEffects, FirstSceneAndOverlay) {
    const std::string effect = GetParam();
    scenes.gotoScene("A", {effect, 200, {}, true});
    advance(300);
    EXPECT_NE(find("A:show:did"), nullptr);
    expectAtRest(*scenes.find("A")->view());
    records.clear();
    scenes.showOverlay("O1", {effect, 200, {}, true});
    // 150 ms is short of the 200 ms effect and 250 ms is past it, so "did" must fall between the
    // two checks.
    advance(150);
    EXPECT_EQ(find("O1:show:did"), nullptr);
    advance(100);
    EXPECT_NE(find("O1:show:did"), nullptr);
    expectAtRest(*scenes.overlay()->view());
    expectAtRest(*scenes.find("A")->view());
    EXPECT_TRUE(scenes.find("A")->view()->isVisible);
}

INSTANTIATE_TEST_SUITE_P(Effects, SceneEffects,
                         ::testing::Values("", "fade", "slideLeft", "slideRight", "zoomOutIn",
                                           "zoomOutInFade", "zoomInOutFade"),
                         [](const auto& info) {
                             std::string n = info.param;
                             // GoogleTest accepts no empty test name, so the case without an
                             // effect needs a word.
                             return n.empty() ? std::string("none") : n;
                         });

TEST_F(SceneBench, FadeHalvesTheTime) {
    showSettled("A");
    Group& a = *scenes.find("A")->view();
    scenes.gotoScene("B", {"fade", 400, {}, true});
    frame();
    Group& b = *scenes.find("B")->view();
    advance(100); // a quarter through: A half gone, B not yet in
    // Each scene has half of the 400 ms. After 100 ms A is at 1 - 100 / 200 = 0.5; after 300 ms B
    // is at (300 - 200) / 200 = 0.5.
    EXPECT_NEAR(a.alpha, 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(b.alpha, 0);
    advance(200); // three quarters: A gone, B half in
    EXPECT_FLOAT_EQ(a.alpha, 0);
    EXPECT_NEAR(b.alpha, 0.5f, 0.05f);
}

TEST_F(SceneBench, SlidesComeInFromOppositeSides) {
    for (const char* effect : {"slideLeft", "slideRight"}) {
        SCOPED_TRACE(effect);
        // The scenes carry over between rounds: the first goes from C to A, the second from A to
        // B.
        std::string next = scenes.currentName() == "A" ? "B" : "A";
        if (scenes.currentName().empty()) showSettled("C");
        scenes.gotoScene(next, {effect, 400, {}, true});
        frame();
        advance(200);
        float x = scenes.find(next)->view()->x;
        if (std::string(effect) == "slideLeft")
            EXPECT_NEAR(x, Stage::CONTENT_WIDTH / 2, 10);
        else
            EXPECT_NEAR(x, -Stage::CONTENT_WIDTH / 2, 10);
        // Lets the slide finish, so that the next round starts from a settled scene.
        advance(400);
    }
}

TEST_F(SceneBench, ViewChangedByTheGameIsReset) {
    showSettled("A");
    showSettled("B");
    Group& a = *scenes.find("A")->view();
    // A is hidden at this point; the change back to it has to undo all three values.
    a.alpha = 0.2f, a.x = 40, a.xScale = 3;
    scenes.gotoScene("A");
    advance(100);
    expectAtRest(a);
}

} // namespace
} // namespace engine::scenetest
