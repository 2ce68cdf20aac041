/*
 * Builds the game's buttons, backdrops and title bar icons, drives them with synthetic touches
 * through the harness, and checks what they show and which callbacks run. A table of button kinds
 * feeds two parameterised tests, so the shared picture, label and touch area rules are written
 * once, while kind-specific behaviour has its own tests. ButtonsTest needs only a made game and an
 * empty layer; the backdrop and title icon fixtures start the game and advance the clock until a
 * given scene is on show. There the order counts: touch, advance time, then read the scene name.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/display/Display.h"
#include "engine/scene/SceneLibrary.h"
#include "game/GameFixture.h"
#include "game/base/Layout.h"
#include "game/base/UIData.h"
#include "game/base/Utilities.h"
#include "game/navigation/OpenScreen.h"
#include "game/ui/ArrowButton.h"
#include "game/ui/ConfirmButton.h"
#include "game/ui/DisplayHelpers.h"
#include "game/ui/ExitButton.h"
#include "game/ui/ModalBackdrop.h"
#include "game/ui/NavButton.h"
#include "game/ui/OptionsRow.h"
#include "game/ui/PictureButton.h"
#include "game/ui/PriceButton.h"
#include "game/ui/RectButton.h"
#include "game/ui/SkillBand.h"
#include "game/ui/SmallRectButton.h"
#include "game/ui/SortChip.h"
#include "game/ui/TitleBar.h"
#include "game/world/GameObject.h"

namespace {

using game::ButtonBase;
using game::H_;
using game::TouchFunction;
using game::W_;

// Reports each phase as handled and does nothing else, for tests that look at the button and not
// at its callback.
bool claim(engine::TouchEvent&) {
    return true;
}

// GoogleTest makes a new fixture object for each test, so buttons left in the layer by one test
// are not carried into the next through this member.
class ButtonsTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        makeGame();
        layer = engine::display::newGroup(nullptr);
    }
    // Presses and lets go at one point with no time passing between, so a handler that waits for
    // "ended" has run by the time this returns.
    void tap(float x, float y) {
        harness->press(x, y);
        harness->release(x, y);
    }
    // Buttons are given this group as a raw pointer, so the fixture must hold the owning pointer
    // for the whole test.
    engine::GroupPtr layer;
};

// One row of expectations for a button kind. The rows are filled by position, so a field added or
// moved here means every row of the table must follow.
struct LookCase {
    const char* name;
    // Takes the layer as an argument because the table is built before any fixture exists.
    // Returning the base type lets one test body read the image, label and touch area of each
    // kind.
    std::function<std::shared_ptr<ButtonBase>(engine::Group*)> make;
    std::string image;
    float width, height;
    std::string labelFace; // empty: no label
    float labelY;          // below the button's centre
    bool round;
    // It need not follow from the picture: the arrow is 60 by 53, yet its circle has a radius of
    // 32.5 and so is 65 across, wider than the picture.
    float areaSize; // the circle's radius, or the rectangle's width
};

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores. Label offsets are fractions of the screen height, while picture sizes are fixed
// numbers. The price button row passes the "Confirm" style and still expects the plain rectangle,
// which pins down that the style does not change its picture.
const LookCase looks[] = {
    {"RectButtonPlain",
     [](engine::Group* g) { return game::RectButton::create(100, 100, g, "", claim, "Sell"); },
     "UI/UI rectangle.png", 128, 45, game::BITMAP_FONT_WORDS, 0.0125f * H_, false, 128},
    {"RectButtonConfirm",
     [](engine::Group* g) { return game::RectButton::create(100, 100, g, "Confirm", claim, "Yes"); },
     "UI/UI rectangle_Confirm.png", 128, 45, game::BITMAP_FONT_WORDS, 0.0125f * H_, false, 128},
    {"RectButtonCancel",
     [](engine::Group* g) { return game::RectButton::create(100, 100, g, "Cancel", claim, "No"); },
     "UI/UI rectangle_Cancel.png", 128, 45, game::BITMAP_FONT_WORDS, 0.0125f * H_, false, 128},
    {"RectButtonGreen",
     [](engine::Group* g) { return game::RectButton::create(100, 100, g, "Green", claim, "Go"); },
     "UI/UI rectangle G.png", 128, 45, game::BITMAP_FONT_WORDS, 0.0125f * H_, false, 128},
    {"SmallRectButton",
     [](engine::Group* g) {
         // The last argument is the id carried by the touch area, as the later test that reads
         // back 4 shows. "Green" is passed here, yet the expected picture is the same one the
         // options row uses.
         return game::SmallRectButton::create(100, 100, g, "Green", claim, "Tab", 35, 3);
     },
     "UI/UI rectangle_Small.png", 88, 45, game::BITMAP_FONT_WORDS, 0.0125f * H_, false, 88},
    {"ConfirmButton",
     [](engine::Group* g) { return game::ConfirmButton::create(100, 100, g, claim, "Craft"); },
     "UI/Confirm_Button.png", 88, 88, game::BITMAP_FONT_WORDS, 0.015f * H_, true, 44},
    {"RepeatButton",
     [](engine::Group* g) {
         // The caption "Craft" is passed on purpose: with the "Repeat" kind the button must come
         // out without a label.
         return game::ConfirmButton::create(100, 100, g, claim, "Craft", 40, 1, "Repeat");
     },
     "UI/Repeat_Button.png", 88, 88, "", 0, true, 44},
    {"ArrowButton",
     [](engine::Group* g) { return game::ArrowButton::create(100, 100, g, "Left", claim, -1); },
     "UI/Arrow_Button_Left.png", 60, 53, "", 0, true, 32.5f},
    {"ExitButton", [](engine::Group* g) { return game::ExitButton::create(100, 100, g, claim, 50); },
     "UI/Exit_Button.png", 50, 50, "", 0, true, 25},
    {"BackButton", [](engine::Group* g) { return game::NavButton::create("back", g, claim); },
     "UI/Back_Button.png", 65, 65, "", 0, true, 32.5f},
    {"ForwardButton", [](engine::Group* g) { return game::NavButton::create("forward", g, claim); },
     "UI/Forward_Button.png", 65, 65, "", 0, true, 32.5f},
    {"PriceButtonAnyStyle",
     [](engine::Group* g) { return game::PriceButton::create(100, 100, g, "Confirm", claim, "250"); },
     "UI/UI rectangle.png", 128, 45, game::BITMAP_FONT_NUMBERS, 0.007f * H_, false, 128},
    {"OptionsRow",
     [](engine::Group* g) { return game::OptionsRow::create(400, 100, g, claim, "Music", "On"); },
     "UI/UI rectangle_Small.png", 88, 45, game::BITMAP_FONT_WORDS, 0.0125f * H_, false, 88},
};

// Joins the button fixture with the table row, so a parameterised test has both the layer and its
// case at hand.
class ButtonLook : public ButtonsTest, public testing::WithParamInterface<LookCase> {};

// Runs once for each row of the table and checks a button as created, before any touch or change
// of state.
TEST_P(ButtonLook, PictureLabelAndTouchArea) {
    const LookCase& c = GetParam();
    auto b = c.make(layer.get());
    ASSERT_EQ(b->parent(), layer.get());
    // An assertion that ends the test here, since the next lines read through the pointer.
    ASSERT_TRUE(b->image);
    EXPECT_EQ(b->image->path(), c.image);
    EXPECT_EQ(b->image->width, c.width);
    EXPECT_EQ(b->image->height, c.height);
    if (c.labelFace.empty()) {
        EXPECT_FALSE(b->label);
    } else {
        ASSERT_TRUE(b->label);
        EXPECT_TRUE(b->label->isBitmap());
        EXPECT_EQ(b->label->font(), c.labelFace);
        // The offset comes from a float product, so it is compared with a tolerance. It is
        // measured within the button and not on the screen, which is why the button's own position
        // does not enter.
        EXPECT_NEAR(b->label->y, c.labelY, 1e-4);
        EXPECT_EQ(b->label->fill, game::fontColor);
    }
    ASSERT_TRUE(b->touchArea);
    EXPECT_EQ(b->touchArea->fill, ButtonBase::IDLE_TINT); // invisible, yet it takes touches
    EXPECT_EQ(b->touchArea->kind(),
              c.round ? engine::DisplayObject::Kind::Circle : engine::DisplayObject::Kind::Rect);
    // A circle's width is its diameter: the confirm button's 88 gives 44, and the back button's 65
    // gives 32.5. Halves like these are exact in floating point, so plain equality holds.
    EXPECT_EQ(c.round ? b->touchArea->width / 2 : b->touchArea->width, c.areaSize);
    // The touch area lies over everything else of the button.
    EXPECT_EQ(b->children().back(), b->touchArea);
}

// GoogleTest expands the table when it starts up, so the parameterised test below this line is
// covered as well. The lambda names each test after its row instead of a bare index.
INSTANTIATE_TEST_SUITE_P(Kinds, ButtonLook, testing::ValuesIn(looks),
                         [](const testing::TestParamInfo<LookCase>& info) { return info.param.name; });

// Disabling greys picture and label alike, but enabling gives them different colours back: the
// picture its enabled tint, the label the font colour. A kind without a label skips those checks.
TEST_P(ButtonLook, DisableGreysAndEnableRestores) {
    const LookCase& c = GetParam();
    auto b = c.make(layer.get());
    b->disable();
    EXPECT_FALSE(b->touchArea->touchEnabled);
    EXPECT_EQ(b->image->fill, ButtonBase::DISABLED_TINT);
    if (b->label) {
        EXPECT_EQ(b->label->fill, ButtonBase::DISABLED_TINT);
    }
    b->enable();
    EXPECT_TRUE(b->touchArea->touchEnabled);
    EXPECT_EQ(b->image->fill, ButtonBase::ENABLED_TINT);
    if (b->label) {
        EXPECT_EQ(b->label->fill, game::fontColor);
    }
}

TEST_F(ButtonsTest, PressLightsTheAreaYellowUntilLetGo) {
    auto b = game::RectButton::create(200, 200, layer.get(), "", claim, "Sell");
    harness->press(200, 200);
    EXPECT_EQ(b->touchArea->fill, ButtonBase::PRESSED_TINT);
    // The button is 128 by 45 around (200, 200), so it ends at x 264 and y 222.5. This point is
    // well outside, and the tint must stay because the button still holds the touch.
    harness->move(400, 300);
    EXPECT_EQ(b->touchArea->fill, ButtonBase::PRESSED_TINT);
    // Letting go outside must clear the pressed state too, or the button would stay lit.
    harness->release(400, 300);
    EXPECT_EQ(b->touchArea->fill, ButtonBase::IDLE_TINT);
    EXPECT_FALSE(b->isPressed());
}

// Covers the handover of a touch from a button to the scroll view that contains it, in the middle
// of a drag.
TEST_F(ButtonsTest, ATouchHandedToAScrollViewStaysThere) {
    engine::ScrollView::Options o;
    o.width = 400, o.height = 100, o.scrollWidth = 1200;
    auto view = engine::display::newScrollView(layer.get(), o);
    // The position is the view's top left corner: the button at (100, 50) in the content then lies
    // at (200, 200) on the screen, where the press lands.
    view->x = 100, view->y = 150;
    std::vector<std::string> scrolled, saw;
    view->listener = [&](const engine::ScrollEvent& e) { scrolled.push_back(e.phase); };
    // Made without a parent, because inserting it into the view's content gives it one.
    auto b = game::RectButton::create(
        100, 50, nullptr, "",
        [&](engine::TouchEvent& e) {
            saw.push_back(e.phase);
            // Only sideways travel of more than 10 hands the touch over. The first move goes from
            // x 200 to 240, a distance of 40, so it happens there.
            if (e.phase == "moved" && std::abs(e.x - e.xStart) > 10) view->takeFocus(e);
            return true;
        },
        "Sell");
    view->insertContent(b);
    harness->press(200, 200);
    harness->move(240, 200);
    harness->move(150, 320); // the finger leaves the view, which keeps the touch
    harness->release(150, 320);
    // The button hears a cancel in place of the second move and the release, and that is what ends
    // its pressed state. The view starts its own sequence with "began", though the finger went
    // down on the button.
    EXPECT_EQ(saw, (std::vector<std::string>{"began", "moved", "cancelled"}));
    EXPECT_EQ(scrolled, (std::vector<std::string>{"began", "moved", "ended"}));
    EXPECT_FALSE(b->isPressed());
}

// Callers learn which button was touched from values stored on the touch area, so a relabelled
// button must update the stored text along with the visible label.
TEST_F(ButtonsTest, TouchAreasCarryWhatCallersReadBack) {
    std::string text;
    int id = 0;
    bool click = false;
    TouchFunction read = [&](engine::TouchEvent& e) {
        // Earlier phases are accepted but not read, so the values come from the release alone.
        if (e.phase != "ended") return true;
        text = e.target->getOr<std::string>("text", "");
        id = e.target->getOr<int>("id", 0);
        click = e.target->getOr<bool>("click", false);
        return true;
    };
    auto rect = game::RectButton::create(100, 100, layer.get(), "", read, "Sell");
    auto small = game::SmallRectButton::create(300, 100, layer.get(), "", read, "Items", 40, 4);
    auto price = game::PriceButton::create(500, 100, layer.get(), "", read, "200", 40, "Silver");
    struct Case {
        float x;
        std::function<void()> before;
        std::string text;
        int id;
        bool click;
    };
    // The rows depend on their order, since the buttons live through the whole loop: the third row
    // still expects "Scrap" because the second one renamed the button.
    const Case cases[] = {
        {100, [] {}, "Sell", 0, false},
        {100, [&] { rect->changeText("Scrap"); }, "Scrap", 0, false},
        {100, [&] { rect->setClick(); }, "Scrap", 0, true},
        {300, [] {}, "Items", 4, false},
        {500, [&] { price->changeText("150"); }, "150", 0, false},
    };
    for (const Case& c : cases) {
        c.before();
        // Resetting first keeps a tap that reaches no button from passing on the values of the row
        // before.
        text.clear(), id = 0, click = false;
        tap(c.x, 100);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(id, c.id);
        EXPECT_EQ(click, c.click);
    }
    EXPECT_EQ(price->label->text(), "150");
}

// The arrow carries both a number and a function, and the handler joins them: the id of -1 is
// passed to the tick function, so two taps bring the sum from 0 to -2.
TEST_F(ButtonsTest, ArrowCarriesIdAndTickFunction) {
    int ticked = 0;
    game::ArrowButton::TickFunction tick = [&](int step) { ticked += step; };
    TouchFunction fn = [](engine::TouchEvent& e) {
        if (e.phase == "began") {
            auto* f = e.target->get<game::ArrowButton::TickFunction>("tickFunction");
            // Two checks are needed: the value may be absent, and a stored function may be empty,
            // in which case calling it would throw.
            if (f && *f) (*f)(e.target->getOr<int>("id", 0));
        }
        return true;
    };
    game::ArrowButton::create(200, 200, layer.get(), "Down", fn, -1, tick);
    tap(200, 200);
    tap(200, 200);
    EXPECT_EQ(ticked, -2);
}

// A button with hidden text must keep taking touches, so the tap between hiding and showing has to
// reach the handler.
TEST_F(ButtonsTest, HideTextHidesTheLabelOnly) {
    int ended = 0;
    auto b = game::RectButton::create(
        200, 200, layer.get(), "",
        [&](engine::TouchEvent& e) {
            // Adds 1 for a release and 0 for other phases, so the press does not count.
            ended += e.phase == "ended";
            return true;
        },
        "Sell");
    b->hideText(true);
    EXPECT_TRUE(b->hidden);
    EXPECT_FALSE(b->label->isVisible);
    tap(200, 200);
    EXPECT_EQ(ended, 1);
    b->hideText(false);
    EXPECT_FALSE(b->hidden);
    EXPECT_TRUE(b->label->isVisible);
}

// The handler does the switching by calling the function it finds on the touch area. Each call
// flips the state, and the highlight must follow it.
TEST_F(ButtonsTest, SortChipTogglesItsHighlightThroughSetActive) {
    auto chip = game::SortChip::create(200, 200, layer.get(), "def", [](engine::TouchEvent& e) {
        if (e.phase == "ended")
            if (auto* f = e.target->get<std::function<void()>>("setActive")) (*f)();
        return true;
    });
    EXPECT_EQ(chip->touchArea->getOr<std::string>("stat", ""), "def");
    EXPECT_FALSE(chip->isActive());
    EXPECT_FALSE(chip->highlight->isVisible);
    // Three taps from the inactive state show a real toggle; a function that only switched on
    // would fail at the second.
    for (bool expected : {true, false, true}) {
        tap(200, 200);
        EXPECT_EQ(chip->isActive(), expected);
        EXPECT_EQ(chip->highlight->isVisible, expected);
    }
}

// The price is centred when there is no coin. With one, the label moves right by 0.015 of the
// screen width and the coin sits left of centre by 0.04 of it.
TEST_F(ButtonsTest, PriceButtonCoinLayout) {
    struct Case {
        const char* coinKind;
        std::string coinImage; // empty: no coin
        float labelX;
    };
    for (const Case& c : {Case{"", "", 0}, Case{"Silver", "IAPs/Silver_Coin.png", 0.015f * W_},
                          Case{"Gold", "UI/Coin.png", 0.015f * W_}}) {
        auto b = game::PriceButton::create(300, 200, layer.get(), "Green", claim, "200", 40, c.coinKind);
        EXPECT_NEAR(b->label->x, c.labelX, 1e-4) << c.coinKind;
        if (c.coinImage.empty()) {
            EXPECT_FALSE(b->coin) << c.coinKind;
            continue;
        }
        ASSERT_TRUE(b->coin);
        EXPECT_EQ(b->coin->path(), c.coinImage);
        EXPECT_EQ(b->coin->width, 32);
        EXPECT_NEAR(b->coin->x, -0.04f * W_, 1e-4);
        EXPECT_NEAR(b->coin->y, 0.002f * H_, 1e-4);
        // The coin is a separate picture, so it has to be greyed and restored together with the
        // rest of the button.
        b->disable();
        EXPECT_EQ(b->coin->fill, ButtonBase::DISABLED_TINT);
        b->enable();
        EXPECT_EQ(b->coin->fill, ButtonBase::ENABLED_TINT);
        b->removeSelf();
    }
}

// A price that fits stands where the coin layout puts it; a longer one moves right of the coin,
// shrinking when it must, and never leaves the button.
TEST_F(ButtonsTest, ALongPriceStandsClearOfItsCoin) {
    // Prices grow from three digits to five, to pass from the case that fits to those that must
    // move or shrink.
    for (const char* price : {"200", "1500", "15000", "30000", "50000"}) {
        SCOPED_TRACE(price);
        auto b = game::PriceButton::create(300, 200, layer.get(), "", claim, price, 40, "Gold");
        const auto label = b->label->contentBounds(), coin = b->coin->contentBounds();
        const auto button = b->image->contentBounds();
        auto ink = label; // the digits, within the face's blank of a tenth of the size each side
        // The blank shrinks with the label: it is 4 on each side at full scale and would be 2 at
        // half scale.
        const float margin = 0.1f * 40 * b->label->xScale;
        ink.xMin += margin, ink.xMax -= margin;
        EXPECT_FALSE(gametest::overlaps(ink, coin));
        // The button's edges are checked against the full label bounds, blank included, which is
        // stricter than the coin check above.
        EXPECT_GE(label.xMin, button.xMin);
        EXPECT_LE(label.xMax, button.xMax);
        if (std::string(price) == "200") {
            EXPECT_NEAR(b->label->x, 0.015f * W_, 1e-4);
        }
        b->removeSelf();
    }
}

// The scale applies to the position as well as the size, so a caller has to pass coordinates
// divided by the scale. Here 0.96 times 0.8 puts the centre at 0.768 of the width, and 1.08 times
// 0.8 brings it from below the screen to 0.864 of the height.
TEST_F(ButtonsTest, ConfirmButtonScalesAboutItsGroupsOrigin) {
    int released = 0;
    auto repeat = game::ConfirmButton::create(
        0.96f * W_, 1.08f * H_, layer.get(),
        [&](engine::TouchEvent&) {
            // Counts calls without looking at the phase, so a total of 1 after a full tap also
            // shows that press and release together make a single call.
            ++released;
            return true;
        },
        "", 40, 0.8f, "Repeat");
    auto b = repeat->image->contentBounds();
    EXPECT_NEAR((b.xMin + b.xMax) / 2, 0.768f * W_, 0.01f);
    EXPECT_NEAR((b.yMin + b.yMax) / 2, 0.864f * H_, 0.01f);
    EXPECT_NEAR(b.xMax - b.xMin, 88 * 0.8f, 0.01f);
    tap(0.768f * W_, 0.864f * H_);
    EXPECT_EQ(released, 1);
    // The scaled radius is 44 times 0.8, or 35.2, so a tap 40 from the centre must miss.
    tap(0.768f * W_ + 40, 0.864f * H_); // inside the unscaled circle, outside the scaled one
    EXPECT_EQ(released, 1);
}

// The plate and caption are placed relative to the button's x: with the button at 0.7 of the
// width, the plate runs from 0.44 to 0.64 and the caption starts at 0.45. Relabelling changes the
// button's text and leaves the caption alone.
TEST_F(ButtonsTest, OptionsRowCaptionPlateAndRelabel) {
    auto row = game::OptionsRow::create(0.7f * W_, 100, layer.get(), claim, "Music", "On");
    auto plate = row->plate->contentBounds();
    EXPECT_NEAR(plate.xMin, 0.7f * W_ - 0.26f * W_, 0.01f);
    EXPECT_NEAR(plate.xMax - plate.xMin, 0.2f * W_, 0.01f);
    EXPECT_NEAR(row->caption->contentBounds().xMin, 0.7f * W_ - 0.25f * W_, 0.01f);
    EXPECT_EQ(row->caption->text(), "Music");
    row->changeText("Off");
    EXPECT_EQ(row->label->text(), "Off");
    EXPECT_EQ(row->caption->text(), "Music");
}

// Backdrops over a real overlay.
class BackdropTest : public gametest::GameFixture {
protected:
    // Ends with the overlay open and the global group at the back, so a later test that finds this
    // group in front knows the touch moved it there.
    void SetUp() override {
        startGame();
        rt->advance(500);
        game::openScreen("OptionsOverlay", {.kind = game::ScreenKind::Overlay});
        rt->advance(300);
        ASSERT_EQ(harness->sceneName(), "OptionsOverlay");
        app->globalGroup->toBack(); // as an overlay does when it opens
        layer = engine::display::newGroup(nullptr);
    }
    // The last child of the stage is the one drawn in front.
    bool layerInFront() const { return rt->core().stage().children().back() == app->globalGroup; }
    engine::GroupPtr layer;
};

TEST_F(BackdropTest, DefaultCloseActsOnReleaseAndBringsTheLayerToFront) {
    struct Case {
        const char* name;
        std::function<void(engine::Group*)> make;
        float x, y;
    };
    const Case cases[] = {
        {"backdrop", [](engine::Group* g) { game::ModalBackdrop::create(g); }, W_ / 2, H_ / 2},
        {"skill band", [](engine::Group* g) { game::SkillBand::create(g); }, W_ / 2, 0.5275f * H_},
    };
    for (const Case& c : cases) {
        // The first row finds the overlay from the setup still open. Its release closes it and
        // raises the global group, so the next row has to rebuild both conditions.
        if (harness->sceneName() != "OptionsOverlay") {
            game::openScreen("OptionsOverlay", {.kind = game::ScreenKind::Overlay});
            rt->advance(300);
            app->globalGroup->toBack();
        }
        // Removes the shape of the row before, so only the one under test can take the touch.
        layer->removeAll();
        c.make(layer.get());
        harness->press(c.x, c.y);
        EXPECT_EQ(harness->sceneName(), "OptionsOverlay") << c.name << ": a press does not close";
        harness->release(c.x, c.y);
        rt->advance(300);
        EXPECT_NE(harness->sceneName(), "OptionsOverlay") << c.name;
        EXPECT_TRUE(layerInFront()) << c.name;
    }
}

// With a blocking handler in place of the default, neither a tap nor a swipe may close the overlay
// or raise the global group.
TEST_F(BackdropTest, BlockingBackdropNeverCloses) {
    game::ModalBackdrop::create(layer.get(), game::blockTouch, 0.6f);
    harness->tapPoint(W_ / 2, H_ / 2);
    harness->swipe(100, 100, 500, 100);
    rt->advance(300);
    EXPECT_EQ(harness->sceneName(), "OptionsOverlay");
    EXPECT_FALSE(layerInFront());
}

TEST_F(BackdropTest, ColourAndSize) {
    struct Case {
        float alpha;
        bool given;
    };
    // The first row leaves the alpha out and so pins the default of 0.75; the others pass their
    // own, with an empty handler.
    for (const Case& c : {Case{0.75f, false}, Case{0.6f, true}, Case{0.2f, true}}) {
        auto r = c.given ? game::ModalBackdrop::create(layer.get(), {}, c.alpha)
                         : game::ModalBackdrop::create(layer.get());
        EXPECT_EQ(r->fill, (engine::Color{24 / 255.f, 13 / 255.f, 3 / 255.f, c.alpha}));
        auto b = r->contentBounds();
        EXPECT_NEAR(b.xMin, 0, 0.01f);
        EXPECT_NEAR(b.yMax, H_, 0.01f);
        EXPECT_EQ(r->parent(), layer.get());
    }
    game::SkillBand::create(layer.get(), game::blockTouch);
    // The band is fetched as the layer's newest child. The cast is unchecked, so this holds only
    // while the band is the last thing added and is a rectangle.
    auto band = std::static_pointer_cast<engine::RectObject>(layer->children().back());
    EXPECT_EQ(band->fill, (engine::Color{0, 0, 0, 0.5f}));
    auto b = band->contentBounds();
    EXPECT_NEAR(b.yMax - b.yMin, 0.2f * H_, 0.01f);
    EXPECT_NEAR((b.yMin + b.yMax) / 2, 0.5275f * H_, 0.01f);
    EXPECT_NEAR(b.xMax - b.xMin, W_, 0.01f);
}

// The title bar's icons, on the shop front.
class TitleIconsTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        startGame();
        // The flags must be set before the clock advances, so that the tutorial rows already count
        // as viewed when the shop front runs.
        app->world.Game->tutorialViewed[1] = app->world.Game->tutorialViewed[16] =
            1; // the shop front runs no tutorial row
        rt->advance(300);
        passWelcome();
        rt->advance(400);
        ASSERT_EQ(harness->sceneName(), "MainMenu");
    }
};

// An icon acts only when the finger is let go on it: the rows with a release 60 or 80 to the side
// must leave the main menu on show.
TEST_F(TitleIconsTest, IconsOpenTheirOverlaysOnARelease) {
    struct Case {
        std::function<std::shared_ptr<game::PictureButton>()> icon;
        float releaseDx;
        std::string scene;
    };
    const Case cases[] = {
        {[this] { return app->title->optionIcon(); }, 0, "OptionsOverlay"},
        {[this] { return app->title->iapIcon(); }, 0, "IAPOverlay"},
        {[this] { return app->title->optionIcon(); }, 60, "MainMenu"},
        {[this] { return app->title->iapIcon(); }, 80, "MainMenu"},
    };
    for (const Case& c : cases) {
        // The icon is looked up and measured anew in each row, so the touch aims at where it
        // stands now.
        auto b = c.icon()->contentBounds();
        const float x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
        harness->press(x, y);
        harness->release(x + c.releaseDx, y);
        rt->advance(300);
        EXPECT_EQ(harness->sceneName(), c.scene);
        // Puts the scene back for the next row, also after rows that opened nothing. Raising and
        // showing the global group matters because opening an overlay sends it to the back, and
        // the icons must be reachable again.
        app->sceneManager.closeOverlay();
        rt->advance(300);
        app->globalGroup->toFront();
        app->globalGroup->isVisible = true;
    }
}

} // namespace
