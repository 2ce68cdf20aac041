/*
 * Checks a catcher that turns a drag into the word "left" or "right", handed to a callback, and
 * how it shares touches with buttons above and beneath it. The words run against the finger: a
 * drag to the right gives "left". The fixture provides a layer over the running game, and each
 * test adds the catcher itself, because the order in the layer decides who meets a touch first.
 * Objects that take the focus, or claim just part of a touch, stand in its way to show when it
 * must stay silent.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/Display.h"
#include "game/GameFixture.h"
#include "game/ui/SwipeCatcher.h"

namespace {

// The touch the runtime makes of the mouse.
constexpr int MOUSE_TOUCH = 1;

using game::SwipeCatcher;

// A layer of its own on top of the running game, with a catcher that records what it decided.
class SwipeCatcherTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        startGame();
        rt->advance(200);
        layer = engine::display::newGroup(nullptr);
    }
    // Left to the tests because a later child lies above the earlier ones: calling this before or
    // after addFocusButton puts the catcher under or over the button.
    void addCatcher() {
        catcher = SwipeCatcher::newSwipeModal(layer.get(),
                                              [this](const std::string& d) { directions.push_back(d); });
    }
    // A button that takes the touch for itself when it begins, as the kit's buttons do.
    engine::RectPtr addFocusButton(float x, float y) {
        auto b = engine::display::newRect(layer.get(), x, y, 100, 60);
        // The button stores this listener, so capturing the shared pointer itself would make the
        // button own itself and never be freed.
        std::weak_ptr<engine::RectObject> self = b;
        b->addTouchListener([this, self](engine::TouchEvent& e) {
            // With the focus set, later phases go to the button wherever the finger moves, so its
            // release is counted even when the drag ends at 420, outside its 100 units of width.
            if (e.phase == "began") rt->core().stage().setFocus(self.lock(), e.id);
            if (e.phase == "ended") ++buttonReleases;
            return true;
        });
        return b;
    }
    void drag(float x1, float y1, float x2, float y2) { harness->swipe(x1, y1, x2, y2, 6); }

    engine::GroupPtr layer;
    engine::RectPtr catcher;
    std::vector<std::string> directions;
    int buttonReleases = 0;
};

TEST_F(SwipeCatcherTest, DecidesOnTheHorizontalDistanceAlone) {
    addCatcher();
    struct Case {
        float dx, dy;
        std::optional<std::string> direction;
    };
    // 24 units decide nothing and 25 do, in both directions. Vertical travel neither helps nor
    // spoils: {24, 60} stays undecided, {30, -70} is still "left".
    const std::vector<Case> cases = {
        {24, 0, std::nullopt}, {25, 0, "left"},        {-24, 0, std::nullopt}, {-25, 0, "right"},
        {0, 80, std::nullopt}, {24, 60, std::nullopt}, {30, -70, "left"},      {-120, 40, "right"},
    };
    for (const auto& c : cases) {
        directions.clear();
        drag(300, 180, 300 + c.dx, 180 + c.dy);
        if (c.direction) {
            // Comparing the whole list also proves that one drag reports once.
            EXPECT_EQ(directions, std::vector<std::string>{*c.direction}) << c.dx << "," << c.dy;
        } else {
            EXPECT_TRUE(directions.empty()) << c.dx << "," << c.dy;
        }
        EXPECT_FALSE(rt->core().stage().focusOf(MOUSE_TOUCH)) << "the focus is released";
    }
}

TEST_F(SwipeCatcherTest, IsTransparentButTakesTouches) {
    addCatcher();
    EXPECT_FALSE(catcher->isVisible);
    // Although it is not drawn, the catcher must come first among the objects hit at this point.
    auto hits = rt->core().stage().hitObjects(600, 350);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front(), catcher);
}

TEST_F(SwipeCatcherTest, TakesTheFocusOnceTheTouchHasMovedFarEnough) {
    addCatcher();
    // Taking the focus goes by horizontal and vertical travel added together, unlike the decision.
    // 11 + 15 = 26 is enough, and the release at 340 then gives 40 units across, hence "left".
    rt->touchBegan(300, 180);
    rt->touchMoved(310, 195); // 10 + 15 is not beyond 25
    EXPECT_FALSE(rt->core().stage().focusOf(MOUSE_TOUCH));
    rt->touchMoved(311, 195);
    EXPECT_EQ(rt->core().stage().focusOf(MOUSE_TOUCH), catcher);
    rt->touchEnded(340, 195);
    EXPECT_EQ(directions, std::vector<std::string>{"left"});
}

TEST_F(SwipeCatcherTest, AButtonThatTakesTheTouchKeepsItFromTheCatcher) {
    // The button under the catcher, and a button over it.
    for (bool catcherOnTop : {true, false}) {
        // Both rounds share one layer, so the first round's catcher and button must go before the
        // second pair is added in the other order.
        layer->removeAll();
        directions.clear();
        buttonReleases = 0;
        if (catcherOnTop) {
            addFocusButton(300, 180);
            addCatcher();
        } else {
            addCatcher();
            addFocusButton(300, 180);
        }
        // 120 units would be a clear "left". The button has the focus from the start, so nothing
        // may be reported, even when the catcher lies on top and meets the touch first.
        drag(300, 180, 420, 180);
        EXPECT_TRUE(directions.empty()) << catcherOnTop;
        EXPECT_EQ(buttonReleases, 1) << catcherOnTop;
        // A swipe begun beside the button still moves on.
        drag(100, 300, 20, 300);
        EXPECT_EQ(directions, std::vector<std::string>{"right"}) << catcherOnTop;
    }
}

TEST_F(SwipeCatcherTest, ButtonsBeneathStillGetTheirTaps) {
    int taps = 0;
    auto b = engine::display::newRect(layer.get(), 300, 180, 100, 60);
    b->addTouchListener([&](engine::TouchEvent& e) {
        // This button takes no focus, so its release arrives only if the catcher above lets an
        // unmoved touch through from start to end.
        if (e.phase == "ended") ++taps;
        return true;
    });
    addCatcher();
    harness->tapPoint(300, 180);
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(directions.empty());
}

TEST_F(SwipeCatcherTest, ATouchItDidNotSeeBeginDecidesNothing) {
    addFocusButton(300, 180);
    addCatcher();
    // Something above that claims only the start of a touch.
    auto starter = engine::display::newRect(layer.get(), 100, 300, 60, 60);
    // Lying on top, it keeps the "began" phase from the catcher but lets the later phases fall
    // through, so the catcher sees a touch without a start.
    starter->addTouchListener([](engine::TouchEvent& e) { return e.phase == "began"; });
    struct Case {
        const char* name;
        std::function<void()> before;
    };
    // Both preparations start a touch at 300 that does not end normally for the catcher. Had it
    // kept that start, the later release at 250 would be 50 units to the left and report "right".
    const std::vector<Case> cases = {
        {"after a cancelled touch",
         [this] {
             rt->touchBegan(300, 180);
             rt->touchMoved(360, 180);
             rt->core().stage().cancelAllTouches();
         }},
        {"after a touch a button took", [this] { drag(300, 180, 420, 180); }},
    };
    for (const auto& c : cases) {
        directions.clear();
        c.before();
        EXPECT_FALSE(rt->core().stage().focusOf(MOUSE_TOUCH)) << c.name;
        drag(100, 300, 250, 300);
        EXPECT_TRUE(directions.empty()) << c.name;
    }
}

} // namespace
