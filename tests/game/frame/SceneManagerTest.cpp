/*
 * Drives the scene manager inside a started game and checks which scene is on show after changes,
 * back steps and overlay closes. The tests request a change through go() or gotoScene(), advance
 * the clock so it can finish, and read the result with shown(). Where a test leaves the advance
 * out, the result has to hold at once. SetUp marks tutorial row 14 as viewed because the back key
 * is swallowed without it.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/scene/SceneLibrary.h"
#include "game/GameFixture.h"
#include "game/frame/GameObject.h"
#include "game/frame/GameScene.h"

namespace {

using gametest::GameFixture;

class SceneManagerTest : public GameFixture {
protected:
    void SetUp() override {
        startGame();
        rt->advance(200); // the welcome screen is on show and the lock is free
        app->world.Game->tutorialViewed[14] = 1;
    }
    game::SceneManager& sm() { return app->sceneManager; }
    // The 50 ms let the change finish and free the lock, so consecutive go() calls are not dropped
    // as two bare gotoScene() calls would be.
    void go(const std::string& name, bool overlay = false) {
        game::SceneOptions o;
        o.isOverlay = overlay;
        sm().gotoScene(name, o);
        rt->advance(50);
    }
    std::string shown() { return harness->sceneName(); }
};

TEST_F(SceneManagerTest, ASecondRequestDuringAChangeIsDropped) {
    sm().gotoScene("HeroMenu");
    sm().gotoScene("CrafterMenu"); // same call chain, 0 ms: dropped
    rt->advance(50);
    EXPECT_EQ(shown(), "HeroMenu");
    go("CrafterMenu");
    EXPECT_EQ(shown(), "CrafterMenu");
}

TEST_F(SceneManagerTest, BackWalksTheHistoryOneEntryPerScreen) {
    go("WorkerMenu");
    go("CrafterMenu");
    go("HeroMenu");
    // If this step back were stored as a new entry, the second goBack() would land on HeroMenu
    // instead of WorkerMenu.
    EXPECT_TRUE(sm().goBack());
    rt->advance(50);
    EXPECT_EQ(shown(), "CrafterMenu");
    EXPECT_TRUE(sm().goBack());
    rt->advance(50);
    EXPECT_EQ(shown(), "WorkerMenu");
    // Keyed by screen, the entry names the screen it was opened from and is still there after the
    // walk.
    EXPECT_EQ(sm().backSceneData["CrafterMenu"].value_or(""), "WorkerMenu");
}

TEST_F(SceneManagerTest, BackKeyRules) {
    go("HeroMenu");
    // Before tutorial row 14 the key is swallowed.
    app->world.Game->tutorialViewed[14] = 0;
    EXPECT_TRUE(harness->back());
    EXPECT_EQ(shown(), "HeroMenu");
    app->world.Game->tutorialViewed[14] = 1;
    // A screen that disables the key swallows it; a back button still goes back.
    auto* screen = sm().currentScreen();
    ASSERT_NE(screen, nullptr);
    screen->disableBackBtn = true;
    EXPECT_TRUE(harness->back());
    EXPECT_EQ(shown(), "HeroMenu");
    EXPECT_TRUE(sm().goBack(false));
    rt->advance(50);
    // HeroMenu was the first change after start-up, so its history leads to the welcome screen.
    EXPECT_EQ(shown(), "BetaIntro");
    auto keys = app->globalLoggers.keysLogger.getEvents();
    ASSERT_FALSE(keys.empty());
    EXPECT_EQ(keys.back().event, "back button pressed");
}

TEST_F(SceneManagerTest, BackOnAnOverlayClosesItAndRaisesTheLayer) {
    go("HeroMenu");
    go("OptionsOverlay", true);
    // Sent to the bottom first, so that finding it last among the stage's children proves the
    // close raised it.
    app->globalGroup->toBack();
    EXPECT_TRUE(sm().goBack(true));
    EXPECT_EQ(shown(), "HeroMenu");
    EXPECT_EQ(rt->core().stage().children().back(), app->globalGroup);
    EXPECT_FALSE(sm().currentSceneState->isOverlay);
    // The lock is free again at once: a change right after the close goes through.
    go("CrafterMenu");
    EXPECT_EQ(shown(), "CrafterMenu");
}

TEST_F(SceneManagerTest, BackSceneAndBackFunctionComeFirst) {
    go("HeroMenu");
    auto* screen = sm().currentScreen();
    // HeroMenu's history leads to BetaIntro, so arriving at WorkerMenu can only come from
    // backScene.
    screen->backScene = game::GameScene::BackScene{"WorkerMenu", {}};
    EXPECT_TRUE(sm().goBack());
    rt->advance(50);
    EXPECT_EQ(shown(), "WorkerMenu");
    int calls = 0;
    // False on the first call and true on the second: false lets goBack() try its other ways, true
    // counts as handled.
    sm().currentScreen()->backFunction = [&] { return ++calls > 1; };
    // Not handled, and the back change to WorkerMenu recorded no history: nothing left to do.
    EXPECT_FALSE(sm().goBack());
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(sm().goBack());
    EXPECT_EQ(calls, 2);
}

TEST_F(SceneManagerTest, SwipeSoundTakesChannelThree) {
    auto recording = std::make_unique<engine::RecordingBackend>();
    auto* rec = recording.get();
    rt->audio().open(std::move(recording));
    app->loadSounds();
    rec->clearLines();
    game::SceneOptions o;
    o.sfx = "swipeSound";
    sm().gotoScene("HeroMenu", o);
    rt->advance(50);
    // An unknown sound must not stop the change, and it adds no line: the total stays at 2.
    o.sfx = "noSuchSound";
    sm().gotoScene("WorkerMenu", o);
    rt->advance(50);
    EXPECT_EQ(shown(), "WorkerMenu");
    std::vector<std::string> lines = rec->lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "stop channel=3");
    EXPECT_EQ(lines[1].rfind("play SFX/sfx_Swipe.wav channel=3", 0), 0u) << lines[1];
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(SceneManagerTest, AnOverlayOpensAfreshEachTime) {
    go("HeroMenu");
    go("OptionsOverlay", true);
    rt->core().scenes().overlay()->view()->set("touched", true);
    sm().closeOverlay();
    EXPECT_TRUE(*sm().isOverlayHiding);
    // Requested while the closed overlay is still hiding, so the mark would show up if its view
    // were reused.
    go("OptionsOverlay", true);
    ASSERT_NE(rt->core().scenes().overlay(), nullptr);
    EXPECT_FALSE(rt->core().scenes().overlay()->view()->has("touched"));
}

} // namespace
