/*
 * Checks the tutorial's text panel, which turns pages over a dimmed screen, and the animated hand
 * that hints at taps, swipes, drags and holds. The panel tests tap the backdrop and compare the
 * recorded calls, each with its row and the page then showing, with the tutorial data. The hand
 * tests move the clock to set times and read the sprite's sequence and position. The last test
 * puts panel and hand over the main menu and compares pixels of a screenshot with colours worked
 * out from a capture made before the panel opened.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Display.h"
#include "engine/display/Stage.h"
#include "engine/render/PictureEffects.h"
#include "engine/render/RenderSystem.h"
#include "game/GameFixture.h"
#include "game/base/UIData.h"
#include "game/content/TutorialData.h"
#include "game/navigation/OpenScreen.h"
#include "game/ui/ModalBackdrop.h"
#include "game/ui/TutorialHand.h"
#include "game/ui/TutorialPanel.h"
#include "game/world/GameObject.h"
#include "support/Pixels.h"

namespace {

using game::H_;
using game::TutorialHand;
using game::TutorialPanel;
using game::W_;
using testsupport::blend;
using testsupport::colourMatches;

// The backdrop's colour, opaque.
const uint32_t BACKDROP = uint32_t(std::lround(game::ModalBackdrop::COLOR.r * 255)) << 24 |
                          uint32_t(std::lround(game::ModalBackdrop::COLOR.g * 255)) << 16 |
                          uint32_t(std::lround(game::ModalBackdrop::COLOR.b * 255)) << 8 | 0xFF;

// The colour with each channel cut to levels steps, as the figure's effect does.
uint32_t posterized(uint32_t rgba, int levels) {
    float c[3];
    for (int i = 0; i < 3; ++i)
        c[i] = float(testsupport::channel(rgba, i)) / 255.f;
    // posterize changes the three floats in place, and the loop below reads the results from the
    // same array.
    engine::PictureEffects::posterize(c[0], c[1], c[2], levels);
    // Alpha starts as 0xFF whatever the input had. Channel i goes to bit 24 - 8 * i, so red lands
    // at 24, green at 16 and blue at 8.
    uint32_t out = 0xFF;
    for (int i = 0; i < 3; ++i)
        out |= uint32_t(std::lround(c[i] * 255.f)) << (24 - 8 * i);
    return out;
}

class TutorialPanelTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        startGame();
        rt->advance(200); // the first screen is on show
        layer = engine::display::newGroup(nullptr);
    }
    std::shared_ptr<TutorialPanel> open(int row) {
        return std::make_shared<TutorialPanel>(0.15f * W_, 0.475f * H_, *layer, row, [this](int r) {
            calls.push_back(r);
            // The member is still empty while the constructor runs, so a call made that early
            // would be recorded as page 0 and not match a trigger page.
            pagesAtCall.push_back(panel ? panel->page() : 0);
        });
    }
    // A tap on the dimmed screen, away from the panel's box and the shopkeeper.
    void tapBackdrop() { ASSERT_EQ(harness->tapPoint(0.9f * W_, 0.08f * H_), ""); }

    engine::GroupPtr layer;
    std::shared_ptr<TutorialPanel> panel;
    std::vector<int> calls, pagesAtCall;
};

class EveryPanelRow : public TutorialPanelTest, public testing::WithParamInterface<int> {};

TEST_P(EveryPanelRow, TurnsPageByPageAndCallsOnlyOnItsTriggerPages) {
    const int row = GetParam();
    const game::TutorialRow& data = *game::findTutorialRow(row);
    panel = open(row);
    const int pages = int(data.textData.size());
    // Taps twice more than it takes to go past the last page, to show that the panel stays there.
    // With three pages the loop sees pages 1, 2, 3, 3, 3.
    for (int tap = 0; tap <= pages + 1; ++tap) {
        const int page = panel->page();
        EXPECT_EQ(page, std::min(tap + 1, pages));
        for (const auto& line : data.textData[size_t(page - 1)])
            if (!line.empty()) {
                EXPECT_TRUE(harness->isTextVisible(line)) << line;
            }
        tapBackdrop();
    }
    // One call for each trigger page, carrying the row number. The extra taps on the last page
    // must not repeat a call, or both lists would be too long.
    EXPECT_EQ(calls, std::vector<int>(data.sequenceTrigger.size(), row));
    EXPECT_EQ(pagesAtCall, data.sequenceTrigger);
}

// Collects the rows that have text, since rows without it open no panel. A new row with text joins
// the test by itself.
std::vector<int> panelRows() {
    std::vector<int> rows;
    for (const auto& [n, row] : game::tutorialData())
        if (row.text) rows.push_back(n);
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Rows, EveryPanelRow, testing::ValuesIn(panelRows()));

TEST_F(TutorialPanelTest, BackdropHoldsEveryTouchUntilTheScreenRemovesIt) {
    int under = 0;
    auto button = engine::display::newRect(nullptr, 0.9f * W_, 0.08f * H_, 60, 30);
    button->addTouchListener([&](engine::TouchEvent& e) {
        if (e.phase == "ended") ++under;
        return true;
    });
    // The button stands where tapBackdrop taps and was made after the layer, so the layer must be
    // raised for the backdrop to cover it.
    layer->toFront();
    panel = open(5);
    // Pages turn on the release, not the press.
    harness->press(0.9f * W_, 0.08f * H_);
    harness->move(0.8f * W_, 0.1f * H_);
    EXPECT_EQ(panel->page(), 1);
    harness->release(0.8f * W_, 0.1f * H_);
    EXPECT_EQ(panel->page(), 2);
    EXPECT_EQ(under, 0);
    // Row 5 hands over on page 2; its blank page 3 is never reached once the screen takes the panel away.
    ASSERT_EQ(calls, std::vector<int>{5});
    // Removing the group takes the backdrop with it, so the same tap now reaches the button, while
    // the kept handle stays on page 2.
    panel->group()->removeSelf();
    tapBackdrop();
    EXPECT_EQ(under, 1);
    EXPECT_EQ(panel->page(), 2);
    panel->turnPage(); // a handle kept past removal draws nothing and calls nothing
    EXPECT_EQ(panel->page(), 2);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(TutorialPanelTest, AStepThatRemovesThePanelInItsCallIsSafe) {
    // The welcome screen's pattern: the last page's call removes the whole layer.
    auto onStep = [this](int r) {
        calls.push_back(r);
        // This runs inside the panel's own page turn, so the panel has to finish that turn after
        // its display objects have been removed.
        layer->removeSelf();
    };
    // The handle is a temporary that is gone at the end of this statement, so the panel's touch
    // handling must work on without it for the taps that follow.
    TutorialPanel(0.15f * W_, 0.475f * H_, *layer, game::BETA_WELCOME_ROW, onStep);
    // More taps than needed: those after the removal must not bring a second call.
    for (int i = 0; i < 6; ++i)
        tapBackdrop();
    EXPECT_EQ(calls, std::vector<int>{game::BETA_WELCOME_ROW});
    EXPECT_TRUE(layer->isRemoved());
}

struct OpenCase {
    int row;
    bool panel;
};

class OpeningARow : public TutorialPanelTest, public testing::WithParamInterface<OpenCase> {};

// A row with a panel returns a handle, hides the global group and holds its call back until a
// trigger page. A row without one returns nothing, calls at once and leaves both the group and the
// layer as they were.
TEST_P(OpeningARow, PanelRowsWaitForTheirPageOthersStartAtOnce) {
    // Set beforehand so that a change made by openRow can be told from the state the game started
    // in.
    app->globalGroup->isVisible = true;
    auto opened = TutorialPanel::openRow(*layer, GetParam().row, [this](int r) { calls.push_back(r); });
    if (GetParam().panel) {
        ASSERT_TRUE(opened);
        EXPECT_TRUE(calls.empty());
        EXPECT_FALSE(app->globalGroup->isVisible);
        EXPECT_EQ(opened->group()->parent(), layer.get());
        EXPECT_TRUE(harness->isTextVisible(game::findTutorialRow(GetParam().row)->textData[0][0]));
    } else {
        EXPECT_FALSE(opened);
        EXPECT_EQ(calls, std::vector<int>{GetParam().row});
        EXPECT_TRUE(app->globalGroup->isVisible);
        EXPECT_EQ(layer->numChildren(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, OpeningARow,
                         testing::Values(OpenCase{10, true}, OpenCase{102, true}, OpenCase{3, false},
                                         OpenCase{15, false}, OpenCase{27, false}));

// ---- The hand ----

class TutorialHandTest : public TutorialPanelTest {
protected:
    // Advances to an absolute time since the hint began.
    void at(double ms) {
        // Advances by the difference, so at(200) followed by at(300) moves the clock 200 and then
        // 100 ms. Times must not go backwards within a test, and a hint has to begin before the
        // first call.
        rt->advance(ms - elapsed);
        elapsed = ms;
    }
    double elapsed = 0;
};

TEST_F(TutorialHandTest, TapHintPressesAndLiftsEveryHalfSecond) {
    TutorialHand hand(300, 200, *layer);
    EXPECT_EQ(hand.sprite()->xScale, 0.5f);
    EXPECT_EQ(hand.sprite()->sheetFrame(), 1);
    hand.tapHint();
    struct Moment {
        double ms;
        const char* sequence;
    };
    // The moments bracket each change: one falls between 200 and 300 ms, the next between 700 and
    // 800, then between 1200 and 1300, which gives the half-second beat.
    for (Moment m : {Moment{200, "Up"},
                     {300, "Down"},
                     {700, "Down"},
                     {800, "Up"},
                     {1200, "Up"},
                     {1300, "Down"},
                     {1800, "Up"}}) {
        at(m.ms);
        EXPECT_EQ(hand.sprite()->sequence(), m.sequence) << m.ms;
    }
    EXPECT_EQ(hand.sprite()->sheetFrame(), 1);
    EXPECT_FLOAT_EQ(hand.sprite()->x, 300);
}

TEST_F(TutorialHandTest, SwipeHintSlidesLeftThenJumpsBack) {
    TutorialHand hand(0.9f * W_, 0.5f * H_, *layer);
    // The argument is an offset from the hand's place and not a target: 0.9 less 0.1 ends the
    // stroke at 0.8 of the width.
    hand.swipeHint(-0.1f * W_);
    at(200);
    EXPECT_FLOAT_EQ(hand.sprite()->x, 0.9f * W_);
    at(300);
    EXPECT_EQ(hand.sprite()->sequence(), "Down");
    EXPECT_NEAR(hand.sprite()->x, 0.9f * W_, 10);
    // Caught in mid-stroke, well away from both ends, which shows that the hand glides and does
    // not jump.
    at(800);
    EXPECT_LT(hand.sprite()->x, 0.88f * W_);
    EXPECT_GT(hand.sprite()->x, 0.82f * W_);
    at(1350);
    EXPECT_EQ(hand.sprite()->sequence(), "Up");
    EXPECT_NEAR(hand.sprite()->x, 0.8f * W_, 0.5f);
    at(1550); // after 200 ms lifted, the next stroke begins at the start
    EXPECT_EQ(hand.sprite()->sequence(), "Down");
    EXPECT_NEAR(hand.sprite()->x, 0.9f * W_, 10);
}

TEST_F(TutorialHandTest, DragAndHoldHintsKeepTheirRhythm) {
    TutorialHand drag(100, 300, *layer);
    TutorialHand hold(400, 300, *layer);
    // Here the arguments are the target point itself, unlike swipeHint's offset, so the drag runs
    // from 100, 300 to 500, 100.
    drag.dragHint(500, 100);
    // Two hands run on one clock. The holding hand changes between "Down" and "Up" at the same
    // checks as the dragging one, but its x must stay at 400.
    hold.holdHint();
    at(1000);
    EXPECT_EQ(drag.sprite()->sequence(), "Down");
    EXPECT_EQ(hold.sprite()->sequence(), "Down");
    at(1800);
    EXPECT_EQ(drag.sprite()->sequence(), "Up");
    EXPECT_NEAR(drag.sprite()->x, 500, 0.5f);
    EXPECT_NEAR(drag.sprite()->y, 100, 0.5f);
    EXPECT_EQ(hold.sprite()->sequence(), "Up");
    EXPECT_FLOAT_EQ(hold.sprite()->x, 400);
    at(2300);
    EXPECT_EQ(drag.sprite()->sequence(), "Down");
    EXPECT_NEAR(drag.sprite()->x, 100, 20);
    EXPECT_EQ(hold.sprite()->sequence(), "Down");
}

TEST_F(TutorialHandTest, StoppingOrRemovingEndsTheHint) {
    // The running game may have timers of its own, so the count at the end is compared with this
    // one and not with zero.
    const size_t timersBefore = rt->core().timers().activeCount();
    auto stopped = std::make_unique<TutorialHand>(0.9f * W_, 0.5f * H_, *layer);
    stopped->swipeHint(-0.1f * W_);
    auto removed = std::make_unique<TutorialHand>(100, 100, *layer);
    removed->tapHint();
    at(800);
    // Stopped in mid-stroke, the hand must lift and return to its starting place at once, without
    // waiting for the stroke to end.
    stopped->stop();
    EXPECT_EQ(stopped->sprite()->sequence(), "Up");
    EXPECT_FLOAT_EQ(stopped->sprite()->x, 0.9f * W_);
    // The screen takes its whole tutorial layer away while the hint runs.
    layer->removeSelf();
    at(3000);
    EXPECT_FLOAT_EQ(stopped->sprite()->x, 0.9f * W_);
    // The tap hint was never stopped by its owner; removing the layer alone must have ended its
    // timers, although the handle still exists.
    EXPECT_EQ(rt->core().timers().activeCount(), timersBefore);
    EXPECT_EQ(rt->core().transitions().activeCount(), 0u);
    // The handles go after their sprites have been removed from the stage, so their destructors
    // must cope with that order.
    removed.reset();
    stopped.reset();
}

// ---- How it looks over a screen ----

TEST_F(TutorialPanelTest, ScreenshotOverTheShopFront) {
    using testsupport::pixelOf;
    game::openScreen("MainMenu");
    rt->advance(200);
    ASSERT_EQ(harness->sceneName(), "MainMenu");
    // As the screens open a tutorial: the top layer hidden, the panel in a layer of its own.
    app->globalGroup->isVisible = false;
    // The layer was made in SetUp, before this screen opened, so it is raised to be drawn over it.
    layer->toFront();
    const auto front = rt->render().capture(0, 0, W_, H_); // the shop front before the panel dims it
    panel = open(1);
    // Three taps bring row 1 to its trigger page, as the single call below confirms.
    for (int i = 0; i < 3; ++i)
        tapBackdrop();
    ASSERT_EQ(calls, std::vector<int>{1});
    TutorialHand hand(0.6f * W_, 0.25f * H_, *layer);
    hand.swipeHint(-0.1f * W_);
    // 700 ms into the swipe hint the hand is pressed down and on its way, so its position differs
    // from where it was placed.
    rt->advance(700);

    // Compared with an empty list instead of testing for emptiness, so that a failure prints the
    // names of the pictures.
    EXPECT_EQ(gametest::missingPictures(rt->core()), std::vector<std::string>{});
    EXPECT_EQ(gametest::uncataloguedPictures(rt->core().stage()), std::vector<std::string>{});
    // Kept for a person to look at.
    const auto dir = std::filesystem::temp_directory_path() / "bh-tutorial-panel-test";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "panel.png").string();
    // Removes the picture of an earlier run, so that what is read below can only come from this
    // screenshot.
    std::filesystem::remove(path);
    ASSERT_TRUE(rt->screenshot(path));
    std::cout << "tutorial panel: " << path << "\n";
    const auto shot = testsupport::readPicture(path);
    ASSERT_TRUE(shot);
    // With one pixel for each unit of the screen, the positions used below serve as pixel indices
    // without scaling.
    ASSERT_EQ(shot->width, int(W_));
    ASSERT_EQ(shot->height, int(H_));

    // The backdrop dims the whole screen, away from the box too; the box darkens it further.
    const int awayX = int(0.9f * W_), awayY = int(0.08f * H_), boxX = int(0.9f * W_), boxY = int(0.6f * H_);
    // The expected colour comes from the capture of the same point before the panel, so the test
    // does not depend on what the menu shows there.
    const uint32_t dimmed = blend(pixelOf(*front, awayX, awayY), BACKDROP, TutorialPanel::BACKDROP_ALPHA);
    EXPECT_TRUE(colourMatches(pixelOf(*shot, awayX, awayY), dimmed));
    // Blended in drawing order: the backdrop first, then the box's black at 0.9, which leaves a
    // tenth of the dimmed colour.
    const uint32_t boxed =
        blend(blend(pixelOf(*front, boxX, boxY), BACKDROP, TutorialPanel::BACKDROP_ALPHA), 0x000000FF, 0.9f);
    EXPECT_TRUE(colourMatches(pixelOf(*shot, boxX, boxY), boxed));

    // The shopkeeper stands at the panel's place, over the box, posterized.
    const auto figure = testsupport::readPicture(rt->core().resourceDir + "/UI/brannock_white.png");
    ASSERT_TRUE(figure);
    // The centre of the drawn figure is the centre of its picture at whatever scale it is shown,
    // so the two pixels can be compared directly.
    EXPECT_TRUE(colourMatches(pixelOf(*shot, int(0.15f * W_), int(0.475f * H_)),
                              posterized(pixelOf(*figure, figure->width / 2, figure->height / 2),
                                         TutorialPanel::FIGURE_POSTERIZE)));

    // The hand is drawn where it has swiped to, with the frame it shows.
    const auto sheet = testsupport::readPicture(rt->core().resourceDir + "/UI/Tutorial Hand_Sheet.png");
    ASSERT_TRUE(sheet);
    const auto& sprite = *hand.sprite();
    EXPECT_LT(sprite.x, 0.6f * W_) << "the hand has moved";
    // Frames are 200 pixels wide, side by side and numbered from 1, so frame 2 has its centre at 1
    // * 200 + 100 = 300. The 24 pixels below the centre are multiplied by yScale on the screen,
    // which makes 12 units at a scale of 0.5.
    const int frameX = (sprite.sheetFrame() - 1) * 200 + 100, below = 24; // its body, under the centre
    EXPECT_TRUE(colourMatches(
        pixelOf(*shot, int(std::lround(sprite.x)), int(std::lround(sprite.y + below * sprite.yScale))),
        pixelOf(*sheet, frameX, 100 + below)));
}

} // namespace
