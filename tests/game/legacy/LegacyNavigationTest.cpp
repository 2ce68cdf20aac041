/*
 * Exercises the goto handlers, the tap-distance check and the blur built from stacked captures.
 * The fixture starts a game and registers recording screens under the four target names, so a
 * handler can be called directly with a hand-made touch and judged by its return value and the
 * request it leaves pending. Requests are read before the clock moves, and time is advanced before
 * the next case so that the transition can end. The blur is checked twice: with exact offsets and
 * alphas on a bare group, and over the opened main menu for a saved picture.
 */
#include <gtest/gtest.h>

#include "engine/display/Display.h"
#include "engine/display/Stage.h"
#include "engine/render/RenderSystem.h"
#include "game/GameFixture.h"
#include "game/legacy/LegacyFixture.h"
#include "game/legacy/helpers/GotoFunctions.h"
#include "game/legacy/helpers/ScreenBlur.h"
#include "game/navigation/OpenScreen.h"

namespace {

using namespace game::legacy;

class LegacyNavigationTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        startGame();
        gametest::registerRecordingScreens(
            rt->core().scenes(), {"MainMenu", "CraftingMenu", "BattleMenu", "CraftConfirmOverlay"},
            [](const gametest::RecordingScreen&, const std::string&, const engine::SceneEvent&) {});
        rt->advance(500); // the first screen's transition
    }
    // The touch starts at (100, 100) whatever is passed, so dx and dy are the distance dragged:
    // (24, -24) ends at (124, 76).
    static engine::TouchEvent touch(const std::string& phase, float dx = 0, float dy = 0) {
        engine::TouchEvent e;
        e.phase = phase;
        e.xStart = 100, e.yStart = 100;
        e.x = 100 + dx, e.y = 100 + dy;
        return e;
    }
};

TEST_F(LegacyNavigationTest, HandlersOpenOnlyWhenTheTouchEnds) {
    using Handler = bool (*)(const engine::TouchEvent&);
    struct Case {
        Handler handler;
        const char* name;
        bool overlay;
        const char* effect;
        double time;
    };
    const std::vector<Case> cases{
        {gotoMainScene, "MainMenu", false, "fade", 0},
        {gotoCraftingScene, "CraftingMenu", false, "zoomInOutFade", 100},
        {gotoBattleScene, "BattleMenu", false, "fade", 0},
        {gotoCraftConfirmOverlay, "CraftConfirmOverlay", true, "zoomOutIn", 100},
    };
    auto& scenes = rt->core().scenes();
    for (const auto& c : cases) {
        // These phases run first, and the queue must still be empty after each, so the single
        // request found after "ended" is known to come from that last call.
        for (const char* phase : {"began", "moved", "cancelled"}) {
            EXPECT_FALSE(c.handler(touch(phase))) << c.name << " " << phase;
            EXPECT_FALSE(scenes.hasPending()) << c.name << " " << phase;
        }
        ASSERT_TRUE(c.handler(touch("ended"))) << c.name;
        // Read before the clock advances, while the request is still waiting. The size is asserted
        // because pending[0] is indexed next.
        const auto pending = scenes.pendingRequests();
        ASSERT_EQ(pending.size(), 1u) << c.name;
        EXPECT_EQ(pending[0].name, c.name);
        EXPECT_EQ(pending[0].overlay, c.overlay) << c.name;
        EXPECT_EQ(pending[0].effect, c.effect) << c.name;
        EXPECT_EQ(pending[0].time, c.time) << c.name;
        rt->advance(1000);
        // An overlay stays above its scene until it is closed, unlike a scene, which the next one
        // replaces; the second advance gives the closing time to finish.
        if (c.overlay) app->sceneManager.closeOverlay();
        rt->advance(1000);
    }
}

// The handler refuses even an "ended" touch, which the others accept. Time is advanced afterwards
// to show that nothing opens late either.
TEST_F(LegacyNavigationTest, ThePickerByItsBareNameReachesNothing) {
    auto& scenes = rt->core().scenes();
    const std::string before = scenes.currentName();
    EXPECT_FALSE(gotoAddMaterialOverlay(touch("ended")));
    EXPECT_FALSE(scenes.hasPending());
    rt->advance(500);
    EXPECT_EQ(scenes.currentName(), before);
    EXPECT_EQ(scenes.overlay(), nullptr);
    // The lock stays free: the next request is taken.
    EXPECT_TRUE(gotoMainScene(touch("ended")));
}

TEST_F(LegacyNavigationTest, MoveCheckIsStrictAtTwentyFive) {
    struct Case {
        float dx, dy;
        bool tap;
    };
    const std::vector<Case> cases{{24, 0, true},   {0, -24, true}, {25, 0, false},
                                  {-25, 0, false}, {0, 25, false}, {0, -25, false}};
    for (const auto& c : cases)
        EXPECT_EQ(moveCheck(touch("ended", c.dx, c.dy)), c.tap) << c.dx << "," << c.dy;
    // This drag is about 34 long on the diagonal yet still counts as a tap: the limit of 25
    // applies to each axis by itself, not to the distance.
    EXPECT_TRUE(moveCheck(touch("ended", 24, -24)));
}

TEST_F(LegacyNavigationTest, ScreenBlurStacksTenOffsetCaptures) {
    auto layer = engine::display::newGroup(nullptr);
    // The bounds are given as left, right, top, bottom, which is why each capture below is 200
    // wide and 100 high.
    ScreenBlur blur(*layer, rt->render(), {0, 200, 0, 100});
    ASSERT_EQ(blur.images().size(), 10u);
    ASSERT_EQ(blur.group()->numChildren(), 10u);
    // Pairs run from the back to the front. Pair k, from 0, sits at plus and minus 20 - 4k with
    // alpha 0.125 + 0.025k, so pair 3 is at -8 and 8 with alpha 0.2: the nearer the front, the
    // smaller the shift and the stronger the image.
    const std::vector<float> xs{-20, 20, -16, 16, -12, 12, -8, 8, -4, 4};
    const std::vector<float> alphas{0.125f, 0.125f, 0.15f, 0.15f, 0.175f, 0.175f, 0.2f, 0.2f, 0.225f, 0.225f};
    for (std::size_t i = 0; i < 10; ++i) {
        const auto& child = *blur.group()->child(i);
        EXPECT_EQ(child.x, xs[i]) << "from the back, " << i;
        EXPECT_NEAR(child.alpha, alphas[i], 1e-6) << i;
        EXPECT_EQ(child.y, 0);
        EXPECT_TRUE(child.isVisible);
        EXPECT_EQ(child.width, 200);
        EXPECT_EQ(child.height, 100);
    }
    // A copy of the list, not a reference, since Update replaces the images and the old ones are
    // compared with the new below.
    const auto first = blur.images();
    blur.Update();
    ASSERT_EQ(blur.images().size(), 10u);
    // Still ten, so the earlier captures have left the group and the new ones do not pile up on
    // them.
    EXPECT_EQ(blur.group()->numChildren(), 10u);
    for (std::size_t i = 0; i < 10; ++i)
        EXPECT_NE(blur.images()[i], first[i]);
    EXPECT_EQ(blur.group()->child(0)->x, -20);

    blur.Hide();
    for (const auto& image : blur.images())
        EXPECT_FALSE(image->isVisible);
    blur.Show();
    for (const auto& image : blur.images())
        EXPECT_TRUE(image->isVisible);
    // Remove takes the blur's own group out of the layer and empties the image list; the layer
    // itself belongs to the caller and stays.
    blur.Remove();
    EXPECT_EQ(layer->numChildren(), 0u);
    EXPECT_TRUE(blur.images().empty());
}

} // namespace

namespace {

// The blur over the live shop front, for a person to look at.
class ScreenBlurPictureTest : public legacytest::LegacyGameTest {};

TEST_F(ScreenBlurPictureTest, BlursTheShopFront) {
    startSeen(game::legacy::LegacyModel{});
    ASSERT_TRUE(game::openScreen("MainMenu"));
    rt->advance(1000);
    auto layer = engine::display::newGroup(&rt->core().stage());
    game::legacy::ScreenBlur blur(*layer, rt->render(), {0, game::W_, 0, game::H_});
    // One frame passes between building the blur and taking the picture.
    rt->advance(engine::Runtime::FRAME_MS);
    EXPECT_EQ(blur.images().size(), 10u);
    legacytest::shot(*harness, "legacy-screen-blur.png");
    blur.Remove();
    EXPECT_EQ(layer->numChildren(), 0u);
}

} // namespace
