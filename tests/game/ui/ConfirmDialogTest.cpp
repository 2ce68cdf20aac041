/*
 * Drives the confirmation dialog over the shop front with taps, drags and the back key, and checks
 * whether its action ran and whether it stayed open. Most cases open it with an action that bumps
 * a counter, while one goes through the real question about quitting. The two results are
 * separate: Confirm runs the action and leaves the dialog open, while Cancel or a tap beside the
 * panel closes it without running the action.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/display/Display.h"
#include "engine/scene/SceneLibrary.h"
#include "game/GameFixture.h"
#include "game/base/UIData.h"
#include "game/screens/ConfirmOverlay.h"
#include "game/ui/PictureButton.h"
#include "game/ui/TitleBar.h"
#include "game/world/GameObject.h"

namespace {

using game::H_;
using game::W_;

// The shop front on show, past the welcome and the first tutorial.
class ConfirmDialogTest : public gametest::GameFixture {
protected:
    // The tutorial flags are set before the clock first advances, and the welcome is then
    // dismissed by its button, so each test begins on the main menu.
    void SetUp() override {
        startGame();
        app->world.Game->tutorialViewed[14] = 1;
        app->world.Game->tutorialViewed[1] = app->world.Game->tutorialViewed[16] =
            1; // the shop front runs no tutorial row
        rt->advance(200);
        harness->tapText("Continue");
        rt->advance(200);
        ASSERT_EQ(harness->sceneName(), "MainMenu");
    }
    // Opens the dialog but does not reset the counter, so a test that opens it repeatedly must do
    // that itself.
    void openWithCounter() {
        game::openScreen("ConfirmOverlay",
                         {.kind = game::ScreenKind::Overlay, .log = game::SceneLog::Unlogged},
                         game::ConfirmOverlay::Args{"Sell everything?", [this] { ++confirmed; }});
        rt->advance(100);
        ASSERT_EQ(harness->sceneName(), "ConfirmOverlay");
    }
    int confirmed = 0;
};

TEST_F(ConfirmDialogTest, TheBackKeyOnTheShopFrontAsksBeforeQuitting) {
    EXPECT_TRUE(harness->back());
    rt->advance(100);
    ASSERT_EQ(harness->sceneName(), "ConfirmOverlay");
    EXPECT_TRUE(harness->isTextVisible("Do you really want to exit?"));
    EXPECT_FALSE(rt->quitRequested());
    EXPECT_EQ(harness->tapText("Confirm"), "");
    // Checked before and after the tap, so the quit is tied to the confirmation and not to the
    // back key.
    EXPECT_TRUE(rt->quitRequested());
    EXPECT_EQ(harness->sceneName(), "ConfirmOverlay") << "closing is the action's business";
}

// Since confirming leaves the dialog open, a second tap runs the action again and the count
// reaches 2. A press that begins on a button and ends off it does nothing, not even close the
// dialog.
TEST_F(ConfirmDialogTest, WhereATouchEnds) {
    struct Case {
        const char* name;
        std::function<void(engine::Harness&)> touch;
        int confirmed;
        bool open;
    };
    // The height of both buttons, used by the rows that press one and let go 60 below or 90 beside
    // it.
    const float buttonsY = H_ * 0.69f;
    const std::vector<Case> cases = {
        {"Confirm", [](engine::Harness& h) { h.tapText("Confirm"); }, 1, true},
        {"Confirm twice",
         [](engine::Harness& h) {
             h.tapText("Confirm");
             h.tapText("Confirm");
         },
         2, true},
        {"Cancel", [](engine::Harness& h) { h.tapText("Cancel"); }, 0, false},
        {"the panel", [](engine::Harness& h) { h.tapPoint(W_ * 0.1f, H_ * 0.45f); }, 0, true},
        {"beside the panel", [](engine::Harness& h) { h.tapPoint(W_ * 0.5f, H_ * 0.85f); }, 0, false},
        {"Confirm let go outside",
         [&](engine::Harness& h) {
             h.press(W_ * 0.38f, buttonsY);
             h.move(W_ * 0.38f, buttonsY + 60);
             h.release(W_ * 0.38f, buttonsY + 60);
         },
         0, true},
        {"Cancel let go outside",
         [&](engine::Harness& h) {
             h.press(W_ * 0.62f, buttonsY);
             h.release(W_ * 0.62f + 90, buttonsY);
         },
         0, true},
    };
    for (const auto& c : cases) {
        confirmed = 0;
        openWithCounter();
        c.touch(*harness);
        rt->advance(100);
        EXPECT_EQ(confirmed, c.confirmed) << c.name;
        EXPECT_EQ(harness->sceneName(), c.open ? "ConfirmOverlay" : "MainMenu") << c.name;
        // Rows that leave the dialog open need it closed here, so that the next row starts from
        // the main menu.
        if (c.open) app->sceneManager.closeOverlay();
        rt->advance(100);
    }
}

TEST_F(ConfirmDialogTest, TheTitleBarStaysInFrontAndUsable) {
    openWithCounter();
    auto& stage = rt->core().stage();
    // A higher index on the stage means nearer the front, so the title bar's group must come after
    // the scene container.
    EXPECT_GT(stage.indexOf(app->globalGroup.get()), stage.indexOf(rt->core().scenes().container().get()));
    // The back key closes it like any overlay.
    EXPECT_TRUE(harness->back());
    rt->advance(100);
    EXPECT_EQ(harness->sceneName(), "MainMenu");

    // The title bar's cog still answers over the dialog.
    openWithCounter();
    ASSERT_EQ(harness->sceneName(), "ConfirmOverlay");
    const auto b = app->title->optionIcon()->contentBounds();
    harness->tapPoint((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    rt->advance(300);
    // The cog's overlay takes the dialog's place as the current scene.
    EXPECT_EQ(harness->sceneName(), "OptionsOverlay");
}

TEST_F(ConfirmDialogTest, EachOpeningStartsAfresh) {
    openWithCounter();
    harness->tapText("Cancel");
    rt->advance(100);
    openWithCounter();
    const auto texts = harness->visibleTexts();
    // A button left over from the first opening would raise this count to 2.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Confirm"), 1);
    // The question and its shadow.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Sell everything?"), 2);
}

} // namespace
