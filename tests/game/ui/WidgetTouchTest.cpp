/*
 * Plays a table of touch gestures against buttons, a toast and a backdrop, and checks who receives
 * the touch. A row builds its widget, then a press, a move and a release go through the harness.
 * The widget's callback notes the phases handed to it, while a screen-sized floor behind it notes
 * what got through. The two results together tell apart a widget that acted, one that swallowed
 * the touch silently and one that let it pass. The floor must be created before the widget's
 * layer, or it would lie in front and take the touches itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Display.h"
#include "game/GameFixture.h"
#include "game/base/Layout.h"
#include "game/base/Utilities.h"
#include "game/ui/ArrowButton.h"
#include "game/ui/ConfirmButton.h"
#include "game/ui/ExitButton.h"
#include "game/ui/ModalBackdrop.h"
#include "game/ui/NavButton.h"
#include "game/ui/PriceButton.h"
#include "game/ui/RectButton.h"
#include "game/ui/SmallRectButton.h"
#include "game/ui/SortChip.h"
#include "game/ui/Toast.h"
#include "game/ui/DisplayHelpers.h"

namespace {

using game::H_;
using game::TouchFunction;
using game::W_;
using Phases = std::vector<std::string>;

// What a case leaves on the stage; kept alive until the touch is over.
struct Built {
    // The void pointer lets one type hold widgets of unrelated classes; the shared pointer still
    // destroys the widget as the type it was made with.
    std::shared_ptr<void> keep;
};

struct TouchCase {
    const char* name;
    // Builds the widget on the layer, handing its touches to `fn`.
    std::function<Built(engine::Group*, TouchFunction)> build;
    // Stage coordinates of the press and the release. The test adds a move to the point halfway
    // between them.
    float pressX, pressY, releaseX, releaseY;
    // Compared in full, so order and repeats count. Empty together with floorTouched false means
    // the widget claimed the touch without telling its callback.
    Phases widgetSaw; // the phases the widget handed over
    // True if at least one phase reached the floor; which phases they were is not compared.
    bool floorTouched;
};

const float CX = W_ / 2, CY = H_ / 2;

TouchCase cases[] = {
    {"IdleToastLetsTouchesThrough",
     [](engine::Group*, TouchFunction) { return Built{std::make_shared<game::Toast>()}; },
     CX,
     CY,
     CX,
     CY,
     {},
     true},
    {"ShownToastLetsTouchesThrough",
     [](engine::Group*, TouchFunction) {
         // The toast gets neither the layer nor the callback, so its phase list must stay empty
         // and the floor alone decides the case.
         auto t = std::make_shared<game::Toast>();
         t->showMessage("Inventory Full");
         return Built{t};
     },
     CX,
     CY,
     CX,
     CY,
     {},
     true},
    {"RectButtonAreaCatches",
     [](engine::Group* g, TouchFunction fn) {
         return Built{game::RectButton::create(CX, CY, g, "", fn, "Sell")};
     },
     CX,
     CY,
     CX,
     CY,
     {"began", "moved", "ended"},
     false},
    {"RectButtonReleaseOutsideIsNoRelease",
     [](engine::Group* g, TouchFunction fn) {
         // The move lands at CX + 50 and the release at CX + 100, off the button. The widget still
         // gets the end of the touch, but as "cancelled", so a handler that acts on "ended" does
         // nothing, and the floor sees none of it.
         return Built{game::RectButton::create(CX, CY, g, "", fn, "Sell")};
     },
     CX,
     CY,
     CX + 100,
     CY,
     {"began", "moved", "cancelled"},
     false},
    {"DisabledRectButtonCatchesNothing",
     [](engine::Group* g, TouchFunction fn) {
         auto b = game::RectButton::create(CX, CY, g, "", fn, "Sell");
         b->disable();
         return Built{b};
     },
     CX,
     CY,
     CX,
     CY,
     {},
     true},
    {"EnabledAgainCatches",
     [](engine::Group* g, TouchFunction fn) {
         auto b = game::RectButton::create(CX, CY, g, "", fn, "Sell");
         // Disabling and enabling in turn must restore the full phase list, not just the look of
         // the button.
         b->disable();
         b->enable();
         return Built{b};
     },
     CX,
     CY,
     CX,
     CY,
     {"began", "moved", "ended"},
     false},
    {"TouchBeganBesideButtonIsNotItsRelease",
     [](engine::Group* g, TouchFunction fn) {
         // The press at CX + 100 misses the button, so the touch goes to the floor. Lifting the
         // finger over the button afterwards must not count as its release.
         return Built{game::SmallRectButton::create(CX, CY, g, "", fn, "Tab", 40, 2)};
     },
     CX + 100,
     CY,
     CX,
     CY,
     {},
     true},
    {"ButtonHiddenWhileHeldTakesNoRelease",
     [](engine::Group* g, TouchFunction fn) {
         // Hidden while the finger is down, as a screen hiding its title bar would.
         auto self = std::make_shared<std::weak_ptr<game::RectButton>>();
         // The callback is needed before the button exists, so it captures a shared slot that is
         // filled after create returns. The slot holds a weak pointer because a button owning a
         // callback that owns the button would never be freed.
         auto b = game::RectButton::create(
             CX, CY, g, "",
             [fn, self](engine::TouchEvent& e) {
                 // The phase is recorded before the button is hidden, so "moved" is in the list in
                 // either case.
                 bool claimed = fn(e);
                 // The finger stays at the centre, so hiding is the sole reason for the release to
                 // arrive as "cancelled".
                 if (auto button = self->lock(); button && e.phase == "moved") button->isVisible = false;
                 return claimed;
             },
             "Sell");
         *self = b;
         return Built{b};
     },
     CX,
     CY,
     CX,
     CY,
     {"began", "moved", "cancelled"},
     false},
    {"ConfirmButtonActsOnReleaseInside",
     [](engine::Group* g, TouchFunction fn) {
         // Unlike RectButton, this button hands over just the final phase, here 10 units off its
         // centre.
         return Built{game::ConfirmButton::create(CX, CY, g, fn, "Craft")};
     },
     CX,
     CY,
     CX + 10,
     CY,
     {"ended"},
     false},
    {"ConfirmButtonReleaseOutsideDoesNothing",
     [](engine::Group* g, TouchFunction fn) {
         // Sixty units off centre is outside the button. The callback hears nothing, yet the floor
         // stays untouched because the press was claimed.
         return Built{game::ConfirmButton::create(CX, CY, g, fn, "Craft")};
     },
     CX,
     CY,
     CX + 60,
     CY,
     {},
     false},
    {"ConfirmButtonCornerOutsideCircleIsNotHit",
     [](engine::Group* g, TouchFunction fn) {
         // The point is 40 units off on both axes, which is about 56.6 from the centre. A square
         // hit area reaching 40 units each way would catch it; the circle does not.
         return Built{game::ConfirmButton::create(CX, CY, g, fn, "Craft")};
     },
     CX + 40,
     CY + 40,
     CX + 40,
     CY + 40,
     {},
     true},
    {"DisabledConfirmButtonCatchesNothing",
     [](engine::Group* g, TouchFunction fn) {
         auto b = game::ConfirmButton::create(CX, CY, g, fn, "", 40, 1, "Repeat");
         b->disable();
         return Built{b};
     },
     CX,
     CY,
     CX,
     CY,
     {},
     true},
    {"ExitButtonActsOnReleaseInside",
     [](engine::Group* g, TouchFunction fn) { return Built{game::ExitButton::create(CX, CY, g, fn)}; },
     CX,
     CY,
     CX,
     CY,
     {"ended"},
     false},
    {"ArrowWithoutFunctionReactsToNothing",
     [](engine::Group* g, TouchFunction) {
         // With a null function the arrow must not claim the touch, so it passes to the floor.
         return Built{game::ArrowButton::create(CX, CY, g, "Up", nullptr, 1)};
     },
     CX,
     CY,
     CX,
     CY,
     {},
     true},
    {"NavButtonHandsOverEveryPhase",
     [](engine::Group* g, TouchFunction fn) { return Built{game::NavButton::create("back", g, fn)}; },
     0.065f * W_,
     0.885f * H_,
     0.065f * W_ + 5,
     0.885f * H_,
     {"began", "moved", "ended"},
     false},
    {"DisabledPriceButtonCatchesNothing",
     [](engine::Group* g, TouchFunction fn) {
         auto b = game::PriceButton::create(CX, CY, g, "", fn, "250", 40, "Gold");
         b->disable();
         return Built{b};
     },
     CX,
     CY,
     CX,
     CY,
     {},
     true},
    {"SortChipAreaCatches",
     [](engine::Group* g, TouchFunction fn) { return Built{game::SortChip::create(CX, CY, g, "atk", fn)}; },
     CX,
     CY,
     CX,
     CY,
     {"began", "moved", "ended"},
     false},
    {"BlockingBackdropSwallowsTouches",
     [](engine::Group* g, TouchFunction) {
         // The backdrop gets blockTouch in place of the recording callback. The phase list is
         // therefore empty, and the untouched floor is the proof that the touch was swallowed.
         return Built{game::ModalBackdrop::create(g, game::blockTouch, 0.2f)};
     },
     CX,
     CY,
     CX,
     CY,
     {},
     false},
};

class WidgetTouch : public gametest::GameFixture, public testing::WithParamInterface<TouchCase> {
protected:
    void SetUp() override {
        makeGame();
        floor = engine::display::newRect(nullptr, CX, CY, W_, H_);
        // Returning true claims the touch, so the floor goes on receiving the later phases of a
        // press that reached it.
        floor->addTouchListener([this](engine::TouchEvent& e) {
            floorPhases.push_back(e.phase);
            return true;
        });
        // Created after the floor, so that widgets on this layer are in front of it.
        layer = engine::display::newGroup(nullptr);
    }
    engine::RectPtr floor;
    engine::GroupPtr layer;
    Phases floorPhases;
};

TEST_P(WidgetTouch, GoesWhereThePlayerExpects) {
    const TouchCase& c = GetParam();
    Phases saw;
    // The callback refers to the local list, which is declared first and so outlives the widget.
    // The widget itself is held until the test ends, past the release.
    Built built = c.build(layer.get(), [&saw](engine::TouchEvent& e) {
        saw.push_back(e.phase);
        return true;
    });
    harness->press(c.pressX, c.pressY);
    // For a press at CX and a release at CX + 60 this moves to CX + 30.
    harness->move((c.pressX + c.releaseX) / 2, (c.pressY + c.releaseY) / 2);
    harness->release(c.releaseX, c.releaseY);
    EXPECT_EQ(saw, c.widgetSaw);
    EXPECT_EQ(!floorPhases.empty(), c.floorTouched);
}

// The row name becomes the test name, so it must be unique and made of characters that GoogleTest
// accepts in names.
INSTANTIATE_TEST_SUITE_P(Widgets, WidgetTouch, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<TouchCase>& info) { return info.param.name; });

} // namespace
