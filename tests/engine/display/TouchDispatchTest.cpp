#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/display/Display.h"

namespace engine {
namespace {

// A core of its own, a log of "name:phase" lines and the three touch phases.
struct TouchBench {
    Core core{std::make_shared<VirtualClock>()};
    Stage& stage = core.stage();
    std::vector<std::string> log;

    void listen(const DisplayObjectPtr& obj, const std::string& name, bool claim = true) {
        obj->addTouchListener([this, name, claim](TouchEvent& e) {
            log.push_back(name + ":" + e.phase);
            return claim;
        });
    }
    void listenTap(const DisplayObjectPtr& obj, const std::string& name, bool claim = true) {
        obj->addTapListener([this, name, claim](TapEvent&) {
            log.push_back(name + ":tap");
            return claim;
        });
    }
    void press(float x, float y, int id = 1) { stage.touchBegan(id, x, y, core.millis()); }
    void move(float x, float y, int id = 1) { stage.touchMoved(id, x, y, core.millis()); }
    void release(float x, float y, int id = 1) { stage.touchEnded(id, x, y, core.millis()); }
    // The whole stage, under everything else.
    RectPtr addBottom() {
        auto r = display::newRect(nullptr, 333.5f, 187.5f, 667, 375);
        listen(r, "bottom");
        return r;
    }
};

using Strings = std::vector<std::string>;

struct HitCase {
    const char* name;
    std::function<void(TouchBench&)> build; // puts objects above the bottom layer
    float x, y;
    Strings expected;
};

RectPtr topRect(TouchBench& b, Group* parent = nullptr, bool claim = true) {
    auto r = display::newRect(parent, 100, 100, 50, 50);
    b.listen(r, "top", claim);
    return r;
}

TEST(TouchDispatch, HitTestingTable) {
    const std::vector<HitCase> cases = {
        {"topmost object claims", [](TouchBench& b) { topRect(b); }, 100, 100, {"top:began"}},
        {"declined touch passes on",
         [](TouchBench& b) { topRect(b, nullptr, false); },
         100,
         100,
         {"top:began", "bottom:began"}},
        {"touch outside the object", [](TouchBench& b) { topRect(b); }, 130, 100, {"bottom:began"}},
        {"alpha 0 above everything lets touches through",
         [](TouchBench& b) { topRect(b)->alpha = 0; },
         100,
         100,
         {"bottom:began"}},
        {"alpha 0.01 touch area catches",
         [](TouchBench& b) { topRect(b)->alpha = 0.01f; },
         100,
         100,
         {"top:began"}},
        {"transparent hit-testable catcher catches",
         [](TouchBench& b) {
             auto r = topRect(b);
             r->alpha = 0;
             r->isHitTestable = true;
         },
         100,
         100,
         {"top:began"}},
        {"invisible hit-testable catcher catches",
         [](TouchBench& b) {
             auto r = topRect(b);
             r->isVisible = false;
             r->isHitTestable = true;
         },
         100,
         100,
         {"top:began"}},
        {"invisible object takes nothing",
         [](TouchBench& b) { topRect(b)->isVisible = false; },
         100,
         100,
         {"bottom:began"}},
        {"invisible parent hides its children",
         [](TouchBench& b) {
             auto g = display::newGroup();
             topRect(b, g.get());
             g->isVisible = false;
         },
         100,
         100,
         {"bottom:began"}},
        {"transparent parent hides its children",
         [](TouchBench& b) {
             auto g = display::newGroup();
             topRect(b, g.get());
             g->alpha = 0;
         },
         100,
         100,
         {"bottom:began"}},
        {"half-transparent parent and child still take touches",
         [](TouchBench& b) {
             auto g = display::newGroup();
             topRect(b, g.get())->alpha = 0.5f;
             g->alpha = 0.5f;
         },
         100,
         100,
         {"top:began"}},
        {"touchEnabled false turns one object off",
         [](TouchBench& b) { topRect(b)->touchEnabled = false; },
         100,
         100,
         {"bottom:began"}},
        {"object without a listener does not block",
         [](TouchBench&) { display::newRect(nullptr, 100, 100, 50, 50); },
         100,
         100,
         {"bottom:began"}},
        {"removed object takes nothing",
         [](TouchBench& b) { topRect(b)->removeSelf(); },
         100,
         100,
         {"bottom:began"}},
        {"circle misses the corner of its bounds",
         [](TouchBench& b) { b.listen(display::newCircle(nullptr, 100, 100, 20), "top"); },
         116,
         116,
         {"bottom:began"}},
        {"circle hits inside its radius",
         [](TouchBench& b) { b.listen(display::newCircle(nullptr, 100, 100, 20), "top"); },
         112,
         112,
         {"top:began"}},
        {"rectangle hits on its edge", [](TouchBench& b) { topRect(b); }, 125, 125, {"top:began"}},
        {"rotated rectangle misses where it was",
         [](TouchBench& b) {
             auto r = display::newRect(nullptr, 200, 200, 100, 20);
             r->rotation = 90;
             b.listen(r, "top");
         },
         240,
         200,
         {"bottom:began"}},
        {"rotated rectangle hits where it turned to",
         [](TouchBench& b) {
             auto r = display::newRect(nullptr, 200, 200, 100, 20);
             r->rotation = 90;
             b.listen(r, "top");
         },
         200,
         240,
         {"top:began"}},
        {"rotated square misses its bounding-box corner",
         [](TouchBench& b) {
             auto r = display::newRect(nullptr, 200, 200, 40, 40);
             r->rotation = 45;
             b.listen(r, "top");
         },
         218,
         218,
         {"bottom:began"}},
        {"scaled rectangle hits its scaled area",
         [](TouchBench& b) {
             auto r = display::newRect(nullptr, 200, 200, 20, 20);
             r->xScale = 3;
             b.listen(r, "top");
         },
         228,
         200,
         {"top:began"}},
        {"shrunk rectangle misses its old area",
         [](TouchBench& b) {
             auto r = display::newRect(nullptr, 200, 200, 20, 20);
             r->yScale = 0.5f;
             b.listen(r, "top");
         },
         200,
         207,
         {"bottom:began"}},
        {"scaled group scales its child",
         [](TouchBench& b) {
             auto g = display::newGroup();
             g->x = 100, g->y = 100;
             g->xScale = g->yScale = 2;
             b.listen(display::newRect(g.get(), 10, 10, 10, 10), "top");
         },
         128,
         128,
         {"top:began"}},
        {"mirrored rectangle still hits",
         [](TouchBench& b) {
             auto r = display::newRect(nullptr, 200, 200, 20, 20);
             r->xScale = -1;
             b.listen(r, "top");
         },
         208,
         205,
         {"top:began"}},
        {"image hits by its bounds",
         [](TouchBench& b) {
             auto img = std::make_shared<ImageObject>("UI/none.png", 40, 30);
             img->x = 300, img->y = 100;
             b.core.stage().insert(img);
             b.listen(img, "top");
         },
         319,
         114,
         {"top:began"}},
        {"image misses outside its bounds",
         [](TouchBench& b) {
             auto img = std::make_shared<ImageObject>("UI/none.png", 40, 30);
             img->x = 300, img->y = 100;
             b.core.stage().insert(img);
             b.listen(img, "top");
         },
         300,
         117,
         {"bottom:began"}},
        {"top-left anchor moves the hit area",
         [](TouchBench& b) {
             auto r = topRect(b);
             r->anchorX = r->anchorY = 0;
         },
         140,
         140,
         {"top:began"}},
        {"group listener comes after its children",
         [](TouchBench& b) {
             auto g = display::newGroup();
             b.listen(g, "group");
             topRect(b, g.get(), false);
         },
         100,
         100,
         {"top:began", "group:began"}},
        {"later sibling lies on top",
         [](TouchBench& b) {
             b.listen(display::newRect(nullptr, 100, 100, 50, 50), "first", false);
             b.listen(display::newRect(nullptr, 100, 100, 50, 50), "second", false);
         },
         100,
         100,
         {"second:began", "first:began", "bottom:began"}},
        {"toBack puts an object under its siblings",
         [](TouchBench& b) {
             b.listen(display::newRect(nullptr, 100, 100, 50, 50), "first", false);
             auto second = display::newRect(nullptr, 100, 100, 50, 50);
             b.listen(second, "second", false);
             second->toBack();
         },
         100,
         100,
         {"first:began", "bottom:began"}}, // under the bottom layer too
        {"clipped child misses outside the clip",
         [](TouchBench& b) {
             auto g = display::newGroup();
             g->x = 100, g->y = 100;
             g->setClip(0, 0, 50, 50);
             b.listen(display::newRect(g.get(), 80, 20, 20, 20), "top");
         },
         180,
         120,
         {"bottom:began"}},
        {"line hits along its stroke",
         [](TouchBench& b) {
             auto l = display::newLine(nullptr, 100, 300, 200, 300);
             l->strokeWidth = 4;
             b.listen(l, "top");
         },
         150,
         301,
         {"top:began"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TouchBench b;
        b.addBottom();
        c.build(b);
        b.press(c.x, c.y);
        EXPECT_EQ(b.log, c.expected);
    }
}

TEST(TouchDispatch, EventCarriesPositionsIdPhaseAndTarget) {
    TouchBench b;
    auto r = display::newRect(nullptr, 100, 100, 300, 300);
    std::vector<TouchEvent> seen;
    r->addTouchListener([&](TouchEvent& e) {
        seen.push_back(e);
        return true;
    });
    b.press(10, 20, 7);
    b.move(30, 40, 7);
    b.release(50, 60, 7);
    ASSERT_EQ(seen.size(), 3u);
    const char* phases[] = {"began", "moved", "ended"};
    float xs[] = {10, 30, 50}, ys[] = {20, 40, 60};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(phases[i]);
        EXPECT_EQ(seen[i].phase, phases[i]);
        EXPECT_FLOAT_EQ(seen[i].x, xs[i]);
        EXPECT_FLOAT_EQ(seen[i].y, ys[i]);
        EXPECT_FLOAT_EQ(seen[i].xStart, 10);
        EXPECT_FLOAT_EQ(seen[i].yStart, 20);
        EXPECT_EQ(seen[i].id, 7);
        EXPECT_EQ(seen[i].target, r.get());
    }
}

TEST(TouchDispatch, PhasesOfUnknownTouchesAreIgnored) {
    TouchBench b;
    b.addBottom();
    b.move(10, 10, 3);
    b.release(10, 10, 3);
    b.stage.touchCancelled(3);
    EXPECT_TRUE(b.log.empty());
}

TEST(TouchDispatch, TwoTouchesAreKeptApart) {
    TouchBench b;
    b.listen(display::newRect(nullptr, 100, 100, 50, 50), "left");
    b.listen(display::newRect(nullptr, 400, 100, 50, 50), "right");
    b.press(100, 100, 1);
    b.press(400, 100, 2);
    b.release(400, 100, 2);
    b.release(100, 100, 1);
    EXPECT_EQ(b.log, (Strings{"left:began", "right:began", "right:ended", "left:ended"}));
}

TEST(TouchDispatch, ListenerMayRemoveItsOwnObject) {
    TouchBench b;
    b.addBottom();
    auto r = display::newRect(nullptr, 100, 100, 50, 50);
    r->addTouchListener([&b, raw = r.get()](TouchEvent& e) {
        b.log.push_back("top:" + e.phase);
        raw->removeSelf();
        return false;
    });
    std::weak_ptr<RectObject> weak = r;
    r.reset(); // only the stage holds it now
    b.press(100, 100);
    EXPECT_TRUE(weak.expired());
    b.release(100, 100);
    EXPECT_EQ(b.log, (Strings{"top:began", "bottom:began", "bottom:ended"}));
}

// Focus: the owner of a touch gets every later phase, wherever the finger goes.
class TouchFocus : public ::testing::Test {
protected:
    TouchBench b;
    RectPtr icon = display::newRect(nullptr, 100, 100, 40, 40);
    RectPtr target = display::newRect(nullptr, 400, 100, 80, 80);
};

TEST_F(TouchFocus, FocusOwnerGetsPhasesOutsideItsBounds) {
    b.listen(target, "target");
    icon->addTouchListener([this](TouchEvent& e) {
        b.log.push_back("icon:" + e.phase);
        if (e.phase == "began") b.stage.setFocus(icon, e.id);
        return true;
    });
    b.press(100, 100);
    b.move(400, 100);
    b.move(600, 300);
    b.release(400, 100);
    EXPECT_EQ(b.log, (Strings{"icon:began", "icon:moved", "icon:moved", "icon:ended"}));
}

TEST_F(TouchFocus, DroppedFocusSendsEndedToTheObjectUnderTheFinger) {
    // An icon dragged onto a target: the target gets "ended" without having had "began".
    b.listen(target, "target");
    icon->addTouchListener([this](TouchEvent& e) {
        b.log.push_back("icon:" + e.phase);
        if (e.phase == "began") b.stage.setFocus(icon, e.id);
        if (e.phase == "moved") b.stage.setFocus(nullptr, e.id);
        return true;
    });
    b.press(100, 100);
    b.move(300, 100);
    EXPECT_EQ(b.stage.focusOf(1), nullptr);
    b.move(400, 110);
    b.release(410, 100);
    EXPECT_EQ(b.log, (Strings{"icon:began", "icon:moved", "target:moved", "target:ended"}));
}

TEST_F(TouchFocus, DroppedFocusOverNothingReachesNobody) {
    icon->addTouchListener([this](TouchEvent& e) {
        b.log.push_back("icon:" + e.phase);
        if (e.phase == "began") b.stage.setFocus(icon, e.id);
        if (e.phase == "moved") b.stage.setFocus(nullptr, e.id);
        return true;
    });
    b.listen(target, "target");
    b.press(100, 100);
    b.move(250, 300);
    b.release(250, 300);
    EXPECT_EQ(b.log, (Strings{"icon:began", "icon:moved"}));
}

TEST_F(TouchFocus, TakingTheFocusCancelsThePreviousOwner) {
    b.listen(target, "target");
    icon->addTouchListener([this](TouchEvent& e) {
        b.log.push_back("icon:" + e.phase);
        if (e.phase == "began") b.stage.setFocus(icon, e.id);
        if (e.phase == "moved") b.stage.setFocus(target, e.id);
        return true;
    });
    b.press(100, 100);
    b.move(120, 100);
    EXPECT_EQ(b.stage.focusOf(1), target);
    b.move(150, 100);
    b.release(150, 100);
    EXPECT_EQ(b.log, (Strings{"icon:began", "icon:moved", "icon:cancelled", "target:moved", "target:ended"}));
}

TEST_F(TouchFocus, SettingTheSameOwnerAgainCancelsNothing) {
    icon->addTouchListener([this](TouchEvent& e) {
        b.log.push_back("icon:" + e.phase);
        b.stage.setFocus(icon, e.id);
        return true;
    });
    b.press(100, 100);
    b.move(110, 100);
    b.release(110, 100);
    EXPECT_EQ(b.log, (Strings{"icon:began", "icon:moved", "icon:ended"}));
}

TEST_F(TouchFocus, RemovedOwnerDropsTheFocus) {
    b.listen(target, "target");
    icon->addTouchListener([this](TouchEvent& e) {
        b.log.push_back("icon:" + e.phase);
        if (e.phase == "began") b.stage.setFocus(icon, e.id);
        return true;
    });
    b.press(100, 100);
    icon->removeSelf();
    EXPECT_EQ(b.stage.focusOf(1), nullptr);
    b.move(400, 100);
    b.release(400, 100);
    EXPECT_EQ(b.log, (Strings{"icon:began", "target:moved", "target:ended"}));
}

TEST_F(TouchFocus, FreedOwnerDropsTheFocus) {
    b.listen(target, "target");
    icon->addTouchListener([this](TouchEvent& e) {
        b.log.push_back("icon:" + e.phase);
        if (e.phase == "began") b.stage.setFocus(icon, e.id);
        return true;
    });
    b.press(100, 100);
    icon->removeSelf();
    icon.reset();
    b.release(400, 100);
    EXPECT_EQ(b.log, (Strings{"icon:began", "target:ended"}));
}

TEST_F(TouchFocus, CancelAllTouchesCancelsFocusOwners) {
    icon->addTouchListener([this](TouchEvent& e) {
        b.log.push_back("icon:" + e.phase);
        if (e.phase == "began") b.stage.setFocus(icon, e.id);
        return true;
    });
    b.listen(target, "target");
    b.press(100, 100, 1);
    b.move(600, 300, 1);
    b.stage.cancelAllTouches();
    b.move(400, 100, 1); // the touch is over
    b.release(400, 100, 1);
    EXPECT_EQ(b.log, (Strings{"icon:began", "icon:moved", "icon:cancelled"}));
    EXPECT_EQ(b.stage.focusOf(1), nullptr);
}

TEST_F(TouchFocus, FocusOfAnUnknownTouchIsIgnored) {
    b.stage.setFocus(icon, 9);
    EXPECT_EQ(b.stage.focusOf(9), nullptr);
}

// A modal subtree takes no touches; what lies above it still does.
TEST(TouchDispatch, ModalBlockedSubtreeTakesNoTouches) {
    TouchBench b;
    auto scene = display::newGroup();
    b.listen(display::newRect(scene.get(), 100, 100, 50, 50), "scene");
    auto above = display::newGroup();
    b.listen(display::newRect(above.get(), 300, 100, 50, 50), "above");
    b.stage.setModalBlocked(scene);
    b.press(100, 100, 1);
    b.release(100, 100, 1);
    b.press(300, 100, 2);
    b.release(300, 100, 2);
    EXPECT_EQ(b.log, (Strings{"above:began", "above:ended"}));
    b.log.clear();
    b.stage.clearModalBlocked();
    b.press(100, 100, 3);
    EXPECT_EQ(b.log, (Strings{"scene:began"}));
}

TEST(TouchDispatch, TapDistanceTable) {
    struct Case {
        float dx, dy;
        bool tap;
    };
    const Case cases[] = {{0, 0, true},      {10, 0, true}, {6, 8, true},  {0, -10, true},
                          {10.5f, 0, false}, {8, 8, false}, {40, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "dx " << c.dx << " dy " << c.dy);
        TouchBench b;
        auto r = display::newRect(nullptr, 200, 200, 200, 200);
        b.listenTap(r, "r");
        b.press(200, 200);
        b.move(200 + c.dx, 200 + c.dy);
        b.release(200 + c.dx, 200 + c.dy);
        EXPECT_EQ(b.log, c.tap ? Strings{"r:tap"} : Strings{});
    }
}

TEST(TouchDispatch, TapGoesTopDownUntilClaimed) {
    TouchBench b;
    auto under = display::newRect(nullptr, 200, 200, 200, 200);
    auto over = display::newRect(nullptr, 200, 200, 50, 50);
    b.listenTap(under, "under", false);
    b.listenTap(over, "over", false);
    TapEvent got;
    under->addTapListener([&](TapEvent& e) {
        got = e;
        return true;
    });
    b.press(205, 195);
    b.release(205, 195);
    EXPECT_EQ(b.log, (Strings{"over:tap", "under:tap"}));
    EXPECT_FLOAT_EQ(got.x, 205);
    EXPECT_FLOAT_EQ(got.y, 195);
    EXPECT_EQ(got.target, under.get());
}

TEST(TouchDispatch, TapListenerAloneDoesNotTakeTouches) {
    TouchBench b;
    b.addBottom();
    b.listenTap(display::newRect(nullptr, 100, 100, 50, 50), "top");
    b.press(100, 100);
    b.release(100, 100);
    EXPECT_EQ(b.log, (Strings{"bottom:began", "bottom:ended", "top:tap"}));
}

} // namespace
} // namespace engine
