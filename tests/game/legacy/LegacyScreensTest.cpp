/*
 * Opens legacy scenes and overlays by name over a running game and checks what they show, how they
 * close and which names they answer to. Both fixtures begin from startSeen with a default model; a
 * test then asks for a screen, lets the clock run through the transition, and reads the scene
 * library, the view's children or the visible texts. One test instead restarts the game plainly,
 * to show that the legacy names are absent there, while AlphaIntro and BattleTest are registered
 * but not made.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/display/ImageObject.h"
#include "engine/scene/SceneLibrary.h"
#include "game/GameFixture.h"
#include "game/Readers.h"
#include "game/base/Layout.h"
#include "game/legacy/LegacyFixture.h"
#include "game/legacy/LegacyModel.h"
#include "game/legacy/LegacyScreens.h"
#include "game/legacy/scenes/SlideTest.h"
#include "game/legacy/startup/AlphaIntro.h"
#include "game/legacy/startup/BattleTest.h"
#include "game/navigation/OpenScreen.h"
#include "game/navigation/Shell.h"
#include "game/screens/ScreenRegistry.h"
#include "game/ui/TitleBar.h"
#include "game/ui/TutorialPanel.h"

namespace {

using namespace game::legacy;

// The legacy scenes opened over a running game, as a test registers them.
class LegacyScreensTest : public legacytest::LegacyGameTest {
protected:
    // Stays on the welcome screen: no tutorial row of the shop front runs, the back key's is seen.
    void SetUp() override { startSeen(LegacyModel{}); }
    // Returns whether the request was taken. The clock advances either way, so after a refusal a
    // caller can also check that nothing turned up later.
    bool open(const std::string& name, bool overlay) {
        const bool taken =
            game::openScreen(name, {.kind = overlay ? game::ScreenKind::Overlay : game::ScreenKind::Scene});
        rt->advance(1000);
        return taken;
    }
    // BH_SHOT_DIR when it is set, for a person to look at.
    void shot(const std::string& name) { legacytest::shot(*harness, name); }
    // Without an overlay the list is empty, so a text check fails in the ordinary way instead of
    // following a null pointer.
    std::vector<std::string> overlayTexts() {
        auto* overlay = rt->core().scenes().overlay();
        return overlay ? gametest::visibleTexts(*overlay->view()) : std::vector<std::string>{};
    }
    bool contains(const std::vector<std::string>& texts, const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

TEST_F(LegacyScreensTest, TheRunningGameRegistersNone) {
    // A game of its own, started as a player starts it, with nothing legacy registered.
    stopGame();
    startGame();
    rt->advance(60000);
    auto& scenes = rt->core().scenes();
    // Each name of the table is registered once; the two start-up rows took their stand-ins' places.
    for (const auto& entry : game::screenTable())
        EXPECT_TRUE(scenes.isRegistered(entry.name)) << entry.name;
    // Start-up registers the two earlier scenes with their own factories, and never makes them.
    const auto* alpha = game::findScreen("AlphaIntro");
    const auto* battle = game::findScreen("BattleTest");
    ASSERT_TRUE(alpha && battle);
    // Calling the factory directly makes a scene just for this type check. It never enters the
    // scene library, so the lookups below still find nothing made.
    EXPECT_TRUE(dynamic_cast<AlphaIntro*>(alpha->factory().get()));
    EXPECT_TRUE(dynamic_cast<BattleTest*>(battle->factory().get()));
    for (const char* name : {"AlphaIntro", "BattleTest"}) {
        // Registered and made are separate states: isRegistered knows the name, while find returns
        // null until the scene has been created.
        EXPECT_TRUE(scenes.isRegistered(name)) << name;
        EXPECT_EQ(scenes.find(name), nullptr) << name << " was made";
    }
    EXPECT_EQ(scenes.currentName(), "BetaIntro");
    for (const auto& name : legacyScreenNames())
        EXPECT_FALSE(scenes.isRegistered(name)) << name;
    // These names must be missing from both the scene library and the game's screen table.
    for (const char* bare : {"AppendixMenu", "GuildOverlay", "CrafterSelectOverlay", "IngredientsOverlay",
                             "TravelMenu", "SlideTest", "CrafterMenuORIG"}) {
        EXPECT_FALSE(scenes.isRegistered(bare)) << bare;
        EXPECT_EQ(game::findScreen(bare), nullptr) << bare;
    }
}

TEST_F(LegacyScreensTest, SkeletonsDrawNothing) {
    const auto before = rt->core().scenes().currentName();
    ASSERT_TRUE(open("TemplateScene", false));
    EXPECT_EQ(rt->core().scenes().currentName(), "TemplateScene");
    EXPECT_EQ(rt->core().scenes().current()->view()->numChildren(), 0u);
    for (const char* overlay : {"TemplateOverlay", "Old.CrafterSelectOverlay"}) {
        ASSERT_TRUE(open(overlay, true)) << overlay;
        EXPECT_EQ(rt->core().scenes().overlay()->view()->numChildren(), 0u) << overlay;
        // Back closes the overlay and leaves TemplateScene in place, so the second overlay opens
        // over the same scene. A later back, with no overlay open, leaves the scene itself.
        harness->back();
        rt->advance(1000);
        EXPECT_EQ(rt->core().scenes().overlay(), nullptr) << overlay;
    }
    // Back on the full skeleton opens the screen before it.
    harness->back();
    rt->advance(1000);
    EXPECT_EQ(rt->core().scenes().currentName(), before);
}

TEST_F(LegacyScreensTest, MockUpsShowTheirFixedTextsAndAnyTapCloses) {
    struct Case {
        const char* name;
        std::vector<std::string> texts;
        float tapX, tapY; // a dead spot of the mock-up
        // Whether closing brings the shell's globalGroup to the front of its parent. The appendix
        // mock-up is the one here that does not.
        bool raisesTopLayer;
    };
    // Tap spots are fractions of the screen size, so 0.5 and 0.45 land just above the middle. The
    // guild mock-up is listed twice to try a second spot.
    const std::vector<Case> cases{
        {"Old.GuildOverlay", {"Bear N Cubs", "Rank #1337", "0 / 50", "Members", "Trade"}, 0.5f, 0.5f, true},
        {"Old.GuildOverlay", {"Members"}, 0.25f, 0.85f, true},
        {"Old.AppendixMenu", {"Coming Soon!", "Uniques", "Synergies", "Enemies"}, 0.5f, 0.45f, false},
        {"Old.AddMaterialOverlayORIG", {"Spider Fang", "Matk +3", "Add"}, 0.02f, 0.5f, true},
    };
    auto& app = game::Shell::current();
    for (const auto& c : cases) {
        // The second round shows that a closed mock-up can be opened again with the same texts; a
        // picture is saved in the first round only.
        for (int opening = 0; opening < 2; ++opening) {
            ASSERT_TRUE(open(c.name, true)) << c.name;
            const auto texts = overlayTexts();
            for (const auto& t : c.texts)
                EXPECT_TRUE(contains(texts, t)) << c.name << " lacks " << t;
            EXPECT_TRUE(gametest::missingPictures(rt->core()).empty()) << c.name;
            if (opening == 0) shot(std::string(c.name) + ".png");
            // Put the top layer at the back, so a raise shows.
            app.globalGroup->toBack();
            harness->tapPoint(c.tapX * game::W_, c.tapY * game::H_);
            rt->advance(1000);
            EXPECT_EQ(rt->core().scenes().overlay(), nullptr) << c.name;
            auto* parent = app.globalGroup->parent();
            ASSERT_NE(parent, nullptr);
            // The last child is drawn in front. Since the group was sent to the back before the
            // tap, finding it last means that closing raised it.
            const bool onTop = parent->child(parent->numChildren() - 1).get() == app.globalGroup.get();
            EXPECT_EQ(onTop, c.raisesTopLayer) << c.name;
        }
    }
}

TEST_F(LegacyScreensTest, BattleTestMasksFivePortraits) {
    ASSERT_TRUE(open("BattleTest", false));
    auto* view = rt->core().scenes().current()->view().get();
    ASSERT_EQ(view->numChildren(), 5u);
    for (int n = 1; n <= 5; ++n) {
        // Portraits count from 1 and children from 0. The cast has to succeed because the mask
        // fields are read through ImageObject.
        auto image =
            std::dynamic_pointer_cast<engine::ImageObject>(view->child(static_cast<std::size_t>(n - 1)));
        ASSERT_TRUE(image) << n;
        // Centres are a fifth of the width apart: 0.11 of the width for the first portrait, 0.91
        // for the fifth.
        EXPECT_FLOAT_EQ(image->x, (0.2f * static_cast<float>(n) - 0.09f) * game::W_) << n;
        EXPECT_EQ(image->width, 360);
        EXPECT_EQ(image->height, 360);
        EXPECT_EQ(image->maskPath, "UI/mask_2.png");
        // The mask's shift follows the screen size, not the 360 of the portrait, and is the same
        // for all five.
        EXPECT_FLOAT_EQ(image->maskX, -0.02f * game::W_);
        EXPECT_FLOAT_EQ(image->maskY, -0.09f * game::H_);
    }
    EXPECT_EQ(game::Shell::current().title->caption(), "Heroes");
    EXPECT_TRUE(gametest::missingPictures(rt->core()).empty());
    shot("legacy-battle-test.png");
}

// The bare name is refused and leaves no overlay, while the same name with its "Old." prefix opens
// one.
TEST_F(LegacyScreensTest, ScreensOfOldAnswerOnlyToTheirPath) {
    EXPECT_FALSE(open("GuildOverlay", true));
    EXPECT_EQ(rt->core().scenes().overlay(), nullptr);
    // The lock stays free: the next request is taken.
    EXPECT_TRUE(open("Old.GuildOverlay", true));
    EXPECT_EQ(rt->core().scenes().overlayName(), "Old.GuildOverlay");
}

} // namespace

namespace {

using namespace game::legacy;

class LegacyStartupScreensTest : public legacytest::LegacyGameTest {
protected:
    void SetUp() override { startSeen(LegacyModel{}); }
    // The alpha welcome hides this group while it is up, and it has to be back once the shop is
    // open.
    bool topLayerShown() { return game::Shell::current().globalGroup->isVisible; }
};

TEST_F(LegacyStartupScreensTest, TheAlphaWelcomeTurnsFivePagesThenFadesToTheShop) {
    // Shown whatever the marks say: the fixture has marked every row of the sequence seen.
    ASSERT_TRUE(game::openScreen("AlphaIntro"));
    rt->advance(1000);
    auto* intro = dynamic_cast<AlphaIntro*>(rt->core().scenes().current());
    ASSERT_NE(intro, nullptr);
    ASSERT_TRUE(intro->panel());
    EXPECT_FALSE(topLayerShown());
    EXPECT_TRUE(harness->isTextVisible("Brannock"));
    EXPECT_TRUE(harness->isTextVisible("closed alpha of Brannock Heroes."));
    EXPECT_TRUE(gametest::missingPictures(rt->core()).empty());
    legacytest::shot(*harness, "legacy-alpha-intro-1.png");
    const float x = game::W_ / 2, y = 300;
    // Each tap turns one page, so four taps lead from page 1 to page 5, and none of them may leave
    // the scene.
    for (int page = 1; page <= 4; ++page) {
        EXPECT_EQ(intro->panel()->page(), page);
        harness->tapPoint(x, y);
        rt->advance(200);
        EXPECT_EQ(rt->core().scenes().currentName(), "AlphaIntro") << page;
    }
    EXPECT_TRUE(harness->isTextVisible("Thanks for helping!"));
    legacytest::shot(*harness, "legacy-alpha-intro-5.png");
    // The touch is sent by hand with no advance after it, so the request for the shop is still
    // pending when it is read.
    rt->touchBegan(x, y);
    rt->touchEnded(x, y);
    // Page 6 lies one past the last written page and is empty; reaching it is what asks for the
    // shop.
    EXPECT_EQ(intro->panel()->page(), 6);
    auto pending = rt->core().scenes().pendingRequests();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].name, "MainMenu");
    EXPECT_EQ(pending[0].effect, "fade");
    EXPECT_EQ(pending[0].time, 100);
    // A further tap on the empty page asks for nothing more.
    rt->touchBegan(x, y);
    rt->touchEnded(x, y);
    EXPECT_EQ(rt->core().scenes().pendingRequests().size(), 1u);
    rt->advance(1000);
    EXPECT_EQ(rt->core().scenes().currentName(), "MainMenu");
    EXPECT_TRUE(topLayerShown());
}

TEST_F(LegacyStartupScreensTest, TheSlideTestCleansUpAtEveryCarouselEvent) {
    ASSERT_TRUE(game::openScreen("Old.SlideTest"));
    rt->advance(1000);
    auto* screen = dynamic_cast<SlideTest*>(rt->core().scenes().current());
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->carousel());
    EXPECT_EQ(screen->carousel()->slideCount(), 5);
    legacytest::shot(*harness, "legacy-slide-test.png");
    const float y = 0.5f * game::H_;
    for (int flip = 1; flip <= 4; ++flip) {
        // A swipe of 150 to the left moves on by one slide, so four of them go from slide 1 to the
        // last of five.
        harness->swipe(game::W_ / 2, y, game::W_ / 2 - 150, y);
        rt->advance(1000);
        EXPECT_EQ(screen->carousel()->currentSlide(), flip + 1);
        // One clean-up per flip, so the count keeps step with the slide changes.
        EXPECT_EQ(screen->cleanUps(), flip);
    }
    // A second show draws a second carousel over the first.
    const auto first = screen->carousel();
    ASSERT_TRUE(game::openScreen("MainMenu"));
    rt->advance(1000);
    ASSERT_TRUE(game::openScreen("Old.SlideTest"));
    rt->advance(1000);
    EXPECT_NE(screen->carousel(), first);
    // A parent that is still set means the first carousel was not taken out of the display tree
    // when the second was drawn.
    EXPECT_TRUE(first->parent());
}

} // namespace
