#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/display/Display.h"

namespace engine {
namespace {

// A 200 by 100 view at (50, 50) onto a strip 600 wide: it scrolls from 0 to -400.
class ScrollViewTest : public ::testing::Test {
protected:
    std::shared_ptr<VirtualClock> clock = std::make_shared<VirtualClock>();
    Core core{clock};
    ScrollViewPtr view;
    std::vector<ScrollEvent> events;
    std::vector<std::string> childLog;

    void SetUp() override { makeView(600); }
    void makeView(float stripWidth) {
        ScrollView::Options o;
        o.width = 200, o.height = 100;
        view = display::newScrollView(nullptr, o);
        view->x = 50, view->y = 50;
        auto strip = std::make_shared<RectObject>(stripWidth, 100);
        strip->anchorX = strip->anchorY = 0;
        view->insertContent(strip);
        view->listener = [this](const ScrollEvent& e) { events.push_back(e); };
    }
    void advance(double ms) {
        for (double done = 0; done < ms - 1e-9; done += 1000.0 / 60.0) {
            clock->advanceMillis(1000.0 / 60.0);
            core.runFrame();
        }
    }
    void press(float x, float y) { core.stage().touchBegan(1, x, y, core.millis()); }
    void move(float x, float y) { core.stage().touchMoved(1, x, y, core.millis()); }
    void release(float x, float y) { core.stage().touchEnded(1, x, y, core.millis()); }
    // A button in the strip, at (150, 100) on screen, that hands sideways drags to the view.
    RectPtr addChild(bool takesFocusOnBegan) {
        auto child = display::newRect(view->content().get(), 100, 50, 60, 60);
        child->addTouchListener([this, takesFocusOnBegan, raw = child.get()](TouchEvent& e) {
            childLog.push_back(e.phase);
            if (e.phase == "began" && takesFocusOnBegan) core.stage().setFocus(raw->shared_from_this(), e.id);
            if (e.phase == "moved" && std::fabs(e.x - e.xStart) > 5) view->takeFocus(e);
            return true;
        });
        return child;
    }
};

TEST_F(ScrollViewTest, DragScrollsAndClamps) {
    EXPECT_FALSE(view->isLocked());
    EXPECT_FLOAT_EQ(view->scrollWidth(), 600);
    press(100, 100);
    move(40, 100);
    EXPECT_FLOAT_EQ(view->contentX(), -60);
    move(-500, 100);
    EXPECT_FLOAT_EQ(view->contentX(), -400);
    move(400, 100);
    EXPECT_FLOAT_EQ(view->contentX(), 0);
    move(70, 100);
    release(70, 100);
    EXPECT_FLOAT_EQ(view->contentX(), -30);
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events.front().phase, "began");
    EXPECT_EQ(events.back().phase, "ended");
    EXPECT_FLOAT_EQ(events.back().dragDistance, -30);
    EXPECT_FLOAT_EQ(events.back().xStart, 100);
}

TEST_F(ScrollViewTest, DragKeepsGoingOutsideTheView) {
    press(100, 100);
    move(100, 300); // below the view: the view keeps the touch
    move(20, 300);
    release(20, 300);
    EXPECT_FLOAT_EQ(view->contentX(), -80);
    EXPECT_EQ(events.back().phase, "ended");
}

TEST_F(ScrollViewTest, LockedWhenTheContentFits) {
    view->removeSelf();
    makeView(150);
    EXPECT_TRUE(view->isLocked());
    press(100, 100);
    move(20, 100);
    release(20, 100);
    EXPECT_FLOAT_EQ(view->contentX(), 0);
    view->scrollToPosition(-50);
    EXPECT_FLOAT_EQ(view->contentX(), 0);
}

TEST_F(ScrollViewTest, ScrollWidthOptionOverridesTheContent) {
    view->setScrollWidth(300);
    EXPECT_FLOAT_EQ(view->scrollWidth(), 300);
    view->scrollToPosition(-1000);
    EXPECT_FLOAT_EQ(view->contentX(), -100);
}

TEST_F(ScrollViewTest, ScrollToPositionWithoutTime) {
    struct Case {
        float to, expected;
    };
    for (Case c : {Case{-100, -100}, Case{-1000, -400}, Case{50, 0}, Case{-400, -400}}) {
        SCOPED_TRACE(c.to);
        view->scrollToPosition(c.to);
        EXPECT_FLOAT_EQ(view->contentX(), c.expected);
    }
    view->scrollToStart();
    EXPECT_FLOAT_EQ(view->contentX(), 0);
}

TEST_F(ScrollViewTest, ScrollToPositionWithTime) {
    view->scrollToPosition(-250, 300);
    EXPECT_FLOAT_EQ(view->contentX(), 0); // moves on the loop
    advance(150);
    EXPECT_LT(view->contentX(), 0);
    EXPECT_GT(view->contentX(), -250);
    advance(200);
    EXPECT_FLOAT_EQ(view->contentX(), -250);
}

TEST_F(ScrollViewTest, DragStopsAScrollInProgress) {
    view->scrollToPosition(-300, 500);
    advance(100);
    float at = view->contentX();
    press(100, 100);
    advance(600);
    EXPECT_FLOAT_EQ(view->contentX(), at);
    release(100, 100);
}

TEST_F(ScrollViewTest, ChildWithFocusHandsASidewaysDragToTheView) {
    addChild(true);
    press(150, 100);
    move(160, 100);
    EXPECT_EQ(core.stage().focusOf(1).get(), view->child(0).get()); // the view's own catcher
    move(100, 100);
    release(100, 100);
    EXPECT_EQ(childLog, (std::vector<std::string>{"began", "moved", "cancelled"}));
    EXPECT_FLOAT_EQ(view->contentX(), -50);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().phase, "ended");
    EXPECT_FLOAT_EQ(events.back().dragDistance, -50);
}

TEST_F(ScrollViewTest, ChildWithoutFocusIsCancelledToo) {
    addChild(false);
    press(150, 100);
    move(140, 100);
    move(120, 100);
    release(120, 100);
    EXPECT_EQ(childLog, (std::vector<std::string>{"began", "moved", "cancelled"}));
    EXPECT_FLOAT_EQ(view->contentX(), -30);
    EXPECT_FLOAT_EQ(events.back().dragDistance, -30);
}

TEST_F(ScrollViewTest, ChildGetsATapWhenTheFingerStaysPut) {
    auto child = addChild(true);
    int taps = 0;
    child->addTapListener([&](TapEvent&) { return ++taps, true; });
    press(150, 100);
    move(152, 100);
    release(152, 100);
    EXPECT_EQ(childLog, (std::vector<std::string>{"began", "moved", "ended"}));
    EXPECT_EQ(taps, 1);
    EXPECT_FLOAT_EQ(view->contentX(), 0);
}

TEST_F(ScrollViewTest, ContentOutsideTheViewTakesNoTouches) {
    auto child = display::newRect(view->content().get(), 350, 50, 60, 60); // at x 400 on screen
    int touches = 0;
    child->addTouchListener([&](TouchEvent&) { return ++touches, true; });
    press(400, 100);
    release(400, 100);
    EXPECT_EQ(touches, 0);
    view->scrollToPosition(-300);
    press(100, 100);
    release(100, 100);
    EXPECT_EQ(touches, 2);
}

} // namespace
} // namespace engine
