#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/display/Display.h"
#include "engine/scene/SceneLibrary.h"

namespace engine {
namespace {

class DisplayTree : public ::testing::Test {
protected:
    std::shared_ptr<VirtualClock> clock = std::make_shared<VirtualClock>();
    Core core{clock};
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock->advanceMillis(1000.0 / 60.0);
            core.runFrame();
        }
    }
};

TEST_F(DisplayTree, NullParentPutsObjectsOnTopOfTheStage) {
    auto a = display::newRect(nullptr, 0, 0, 10, 10);
    auto b = display::newCircle(nullptr, 0, 0, 5);
    auto& stage = core.stage();
    EXPECT_EQ(a->parent(), &stage);
    EXPECT_EQ(stage.child(stage.numChildren() - 1), b);
    EXPECT_EQ(stage.child(stage.numChildren() - 2), a);
    EXPECT_TRUE(a->isOnStage());
}

TEST_F(DisplayTree, InsertReparentsAndKeepsTheObject) {
    auto g1 = display::newGroup();
    auto g2 = display::newGroup();
    auto r = display::newRect(g1.get(), 5, 6, 10, 10);
    r->set<int>("id", 42);
    g2->insert(r);
    EXPECT_EQ(g1->numChildren(), 0u);
    ASSERT_EQ(g2->numChildren(), 1u);
    EXPECT_EQ(g2->child(0), r);
    EXPECT_EQ(r->parent(), g2.get());
    EXPECT_TRUE(isDisplayObject(r));
    EXPECT_FLOAT_EQ(r->x, 5);
    EXPECT_EQ(r->getOr<int>("id", 0), 42);
}

TEST_F(DisplayTree, InsertAtIndexAndIntoOwnSubtree) {
    auto g = display::newGroup();
    auto a = display::newRect(g.get(), 0, 0, 1, 1);
    auto b = display::newRect(g.get(), 0, 0, 1, 1);
    auto c = std::make_shared<RectObject>(1, 1);
    g->insert(1, c);
    EXPECT_EQ(g->indexOf(a.get()), 0);
    EXPECT_EQ(g->indexOf(c.get()), 1);
    EXPECT_EQ(g->indexOf(b.get()), 2);
    g->insert(99, a); // past the end: on top
    EXPECT_EQ(g->indexOf(a.get()), 2);
    EXPECT_EQ(g->child(3), nullptr);

    auto inner = display::newGroup(g.get());
    inner->insert(g); // a group never goes into its own subtree
    EXPECT_EQ(g->parent(), &core.stage());
    g->insert(g);
    EXPECT_EQ(g->parent(), &core.stage());
}

TEST_F(DisplayTree, ToFrontAndToBack) {
    auto g = display::newGroup();
    auto a = display::newRect(g.get(), 0, 0, 1, 1);
    auto b = display::newRect(g.get(), 0, 0, 1, 1);
    auto c = display::newRect(g.get(), 0, 0, 1, 1);
    a->toFront();
    EXPECT_EQ(g->children(), (std::vector<DisplayObjectPtr>{b, c, a}));
    c->toBack();
    EXPECT_EQ(g->children(), (std::vector<DisplayObjectPtr>{c, b, a}));
    auto loose = std::make_shared<RectObject>(1, 1);
    loose->toFront(); // no parent: nothing happens
    EXPECT_EQ(loose->parent(), nullptr);
}

TEST_F(DisplayTree, RemoveSelfRemovesTheWholeSubtree) {
    auto outer = display::newGroup();
    auto inner = display::newGroup(outer.get());
    auto leaf = display::newRect(inner.get(), 0, 0, 10, 10);
    auto sibling = display::newRect(nullptr, 0, 0, 10, 10);
    size_t before = core.stage().numChildren();
    outer->removeSelf();
    EXPECT_EQ(core.stage().numChildren(), before - 1);
    EXPECT_EQ(outer->parent(), nullptr);
    for (const DisplayObjectPtr& o : std::vector<DisplayObjectPtr>{outer, inner, leaf}) {
        EXPECT_TRUE(o->isRemoved());
        EXPECT_FALSE(isDisplayObject(o));
        EXPECT_FALSE(o->isOnStage());
    }
    EXPECT_TRUE(isDisplayObject(sibling));
    EXPECT_FALSE(isDisplayObject(DisplayObjectPtr()));
}

TEST_F(DisplayTree, RemovingStopsTransitionsOfTheSubtree) {
    auto g = display::newGroup();
    auto leaf = display::newRect(g.get(), 0, 0, 10, 10);
    auto other = display::newRect(nullptr, 0, 0, 10, 10);
    int completed = 0;
    TweenParams p;
    p.x = 100;
    p.time = 100;
    p.onComplete = [&] { ++completed; };
    core.transitions().to(leaf, p);
    core.transitions().to(g, p);
    core.transitions().to(other, p);
    frames(3);
    float frozen = leaf->x;
    g->removeSelf();
    EXPECT_EQ(core.transitions().activeCount(), 1u);
    frames(20);
    EXPECT_FLOAT_EQ(leaf->x, frozen);
    EXPECT_FLOAT_EQ(other->x, 100);
    EXPECT_EQ(completed, 1);
}

TEST_F(DisplayTree, StaleHandleIsSafeToUse) {
    auto g = display::newGroup();
    auto r = display::newRect(g.get(), 0, 0, 10, 10);
    int calls = 0;
    r->addTouchListener([&](TouchEvent&) { return ++calls, true; });
    g->removeSelf();
    EXPECT_FALSE(r->hasTouchListener()); // listeners go with the object
    r->removeSelf();
    g->removeSelf();
    r->toFront();
    r->x = 30;
    r->alpha = 0.5f;
    auto fresh = display::newGroup();
    fresh->insert(r); // a removed object never comes back
    EXPECT_EQ(fresh->numChildren(), 0u);
    EXPECT_FALSE(r->contentBounds().empty);
    core.transitions().to(r, TweenParams{});
    EXPECT_EQ(core.transitions().activeCount(), 0u);
    core.stage().touchBegan(1, 0, 0, 0);
    EXPECT_EQ(calls, 0);
}

TEST_F(DisplayTree, RemoveAllRemovesEveryChild) {
    auto g = display::newGroup();
    auto a = display::newRect(g.get(), 0, 0, 1, 1);
    auto b = display::newGroup(g.get());
    auto c = display::newRect(b.get(), 0, 0, 1, 1);
    g->removeAll();
    EXPECT_EQ(g->numChildren(), 0u);
    EXPECT_TRUE(isDisplayObject(g));
    EXPECT_FALSE(isDisplayObject(a));
    EXPECT_FALSE(isDisplayObject(c));
}

TEST_F(DisplayTree, WeakHandlesExpireWhenNothingHoldsTheObject) {
    auto g = display::newGroup();
    DisplayObjectRef groupRef = g;
    DisplayObjectRef leafRef = display::newRect(g.get(), 0, 0, 1, 1);
    EXPECT_TRUE(isDisplayObject(leafRef)); // the group holds it
    TweenParams p;
    p.alpha = 0;
    core.transitions().to(leafRef.lock(), p); // a transition holds nothing
    g->removeSelf();
    EXPECT_FALSE(leafRef.expired()); // the removed group still holds it
    g.reset();
    EXPECT_TRUE(groupRef.expired());
    EXPECT_TRUE(leafRef.expired());
    EXPECT_FALSE(isDisplayObject(leafRef));
    frames(40); // the orphaned transition is dropped quietly
    EXPECT_EQ(core.transitions().activeCount(), 0u);
}

TEST_F(DisplayTree, DetachedChildOutlivesItsGroup) {
    auto g = std::make_shared<Group>();
    auto r = std::make_shared<RectObject>(1, 1);
    g->insert(r);
    g.reset();
    EXPECT_EQ(r->parent(), nullptr);
    EXPECT_TRUE(isDisplayObject(r));
}

TEST_F(DisplayTree, ContentBoundsOfGroups) {
    auto g = display::newGroup();
    g->x = 100, g->y = 50;
    display::newRect(g.get(), 0, 0, 20, 10);
    display::newRect(g.get(), 50, 20, 10, 10);
    display::newRect(g.get(), 500, 500, 10, 10)->isVisible = false; // hidden: not counted
    Bounds b = g->contentBounds();
    EXPECT_FLOAT_EQ(b.xMin, 90);
    EXPECT_FLOAT_EQ(b.xMax, 155);
    EXPECT_FLOAT_EQ(b.yMin, 45);
    EXPECT_FLOAT_EQ(b.yMax, 75);
    EXPECT_FLOAT_EQ(g->contentWidth(), 65);
    EXPECT_FLOAT_EQ(g->contentHeight(), 30);
    g->xScale = 2;
    EXPECT_FLOAT_EQ(g->contentWidth(), 130);
    b = g->contentBounds();
    EXPECT_FLOAT_EQ(b.xMin, 80);
    EXPECT_FLOAT_EQ(b.xMax, 210);

    auto empty = display::newGroup();
    EXPECT_TRUE(empty->contentBounds().empty);
    EXPECT_FLOAT_EQ(empty->contentWidth(), 0);
}

TEST_F(DisplayTree, ContentBoundsFollowRotationAndNesting) {
    auto outer = display::newGroup();
    outer->x = 200, outer->y = 100;
    auto inner = display::newGroup(outer.get());
    inner->x = 10;
    auto r = display::newRect(inner.get(), 0, 0, 20, 10);
    r->rotation = 90;
    Bounds b = r->contentBounds();
    EXPECT_NEAR(b.xMin, 205, 1e-3);
    EXPECT_NEAR(b.xMax, 215, 1e-3);
    EXPECT_NEAR(b.yMin, 90, 1e-3);
    EXPECT_NEAR(b.yMax, 110, 1e-3);
    Bounds ob = outer->contentBounds();
    EXPECT_NEAR(ob.xMin, 205, 1e-3);
    EXPECT_NEAR(ob.yMax, 110, 1e-3);
}

TEST_F(DisplayTree, AlphaAndVisibilityCombineDownTheTree) {
    auto g = display::newGroup();
    auto r = display::newRect(g.get(), 0, 0, 1, 1);
    g->alpha = 0.5f;
    r->alpha = 0.5f;
    EXPECT_FLOAT_EQ(r->worldAlpha(), 0.25f);
    EXPECT_TRUE(r->isOnStage());
    g->isVisible = false;
    EXPECT_FALSE(r->isOnStage());
    auto loose = std::make_shared<RectObject>(1, 1);
    EXPECT_FALSE(loose->isOnStage());
}

TEST_F(DisplayTree, TypedDataOnObjects) {
    auto r = display::newRect(nullptr, 0, 0, 1, 1);
    r->set<int>("id", 7);
    r->set<std::string>("name", "Sword");
    int hits = 0;
    r->set<std::function<void()>>("onHit", [&] { ++hits; });
    ASSERT_NE(r->get<int>("id"), nullptr);
    EXPECT_EQ(*r->get<int>("id"), 7);
    EXPECT_EQ(r->get<std::string>("id"), nullptr); // wrong type: nothing
    EXPECT_EQ(r->getOr<std::string>("name", ""), "Sword");
    EXPECT_EQ(r->getOr<int>("missing", -1), -1);
    (*r->get<std::function<void()>>("onHit"))();
    EXPECT_EQ(hits, 1);
    r->set<int>("id", 8); // replaced, and may change type
    EXPECT_EQ(r->getOr<int>("id", 0), 8);
    r->set<float>("id", 1.5f);
    EXPECT_EQ(r->get<int>("id"), nullptr);
    EXPECT_TRUE(r->has("id"));
    r->unset("id");
    EXPECT_FALSE(r->has("id"));
}

TEST_F(DisplayTree, ListenersAreAddedAndRemovedById) {
    auto r = display::newRect(nullptr, 100, 100, 50, 50);
    std::string log;
    int a = r->addTouchListener([&](TouchEvent&) { return log += "a", false; });
    r->addTouchListener([&](TouchEvent&) { return log += "b", true; });
    r->addTouchListener([&](TouchEvent&) { return log += "c", true; });
    core.stage().touchBegan(1, 100, 100, 0);
    EXPECT_EQ(log, "ab"); // in the order added, until one claims
    r->removeListener(a);
    core.stage().touchBegan(2, 100, 100, 0);
    EXPECT_EQ(log, "abb");
    r->removeAllListeners();
    EXPECT_FALSE(r->hasTouchListener());
}

TEST_F(DisplayTree, CoreIsCurrentWhileItLives) {
    EXPECT_EQ(Core::current(), &core);
    {
        Core inner(std::make_shared<VirtualClock>());
        EXPECT_EQ(&Core::get(), &inner);
        // The scenes container is the stage's first child.
        EXPECT_EQ(inner.stage().child(0), inner.scenes().container());
    }
    EXPECT_EQ(Core::current(), &core);
}

} // namespace
} // namespace engine
