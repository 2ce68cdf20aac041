/*
 * Drives the scene library frame by frame and compares the events its scenes record with the
 * expected order. A requested change waits for the next frame, which sends the "will" events and
 * makes new scenes; "did" follows in a later frame, after any effect. Full scenes stay alive while
 * hidden until removeHidden() destroys them, whereas an overlay is destroyed when it closes and
 * made anew when it opens. Hooks, timers and touch listeners place requests at awkward moments,
 * such as inside the library's own events. take() hands over the events since the last look, so
 * successive calls show what each frame added.
 */
#include "SceneTestBench.h"

#include "engine/system/Console.h"

namespace engine::scenetest {
namespace {

class SceneLibraryTest : public SceneBench {};

TEST_F(SceneLibraryTest, QueriesFollowTheShownScenes) {
    EXPECT_EQ(scenes.currentName(), "");
    EXPECT_EQ(scenes.current(), nullptr);
    EXPECT_EQ(scenes.overlayName(), "");
    EXPECT_TRUE(scenes.isRegistered("A"));
    EXPECT_FALSE(scenes.isRegistered("Z"));
    scenes.gotoScene("A");
    // The request is only noted here; the scene is made and becomes current in the frame that
    // follows.
    EXPECT_TRUE(scenes.hasPending());
    frame();
    EXPECT_FALSE(scenes.hasPending());
    EXPECT_EQ(scenes.currentName(), "A");
    EXPECT_EQ(scenes.current(), scenes.find("A"));
    EXPECT_EQ(scenes.current()->name(), "A");
    EXPECT_FALSE(scenes.current()->isOverlay());
    // B is registered but was never shown. find() knows only scenes that have been made.
    EXPECT_EQ(scenes.find("B"), nullptr);
    scenes.showOverlay("O1");
    frame();
    EXPECT_EQ(scenes.overlayName(), "O1");
    ASSERT_NE(scenes.overlay(), nullptr);
    EXPECT_TRUE(scenes.overlay()->isOverlay());
    EXPECT_EQ(scenes.overlay()->parent(), scenes.find("A"));
    EXPECT_EQ(scenes.find("O1"), nullptr); // overlays are not kept scenes
    EXPECT_EQ(scenes.currentName(), "A");
}

TEST_F(SceneLibraryTest, ViewsLiveInTheContainerAtTheBottomOfTheStage) {
    display::newRect(nullptr, 0, 0, 10, 10); // a layer above the scenes
    showSettled("A");
    // Children are drawn in order, so index 0 keeps the scenes below other layers such as the
    // rectangle above.
    EXPECT_EQ(core.stage().child(0), scenes.container());
    EXPECT_EQ(scenes.find("A")->view()->parent(), scenes.container().get());
    scenes.showOverlay("O1");
    frame();
    EXPECT_EQ(scenes.overlay()->view()->parent(), scenes.container().get());
    EXPECT_EQ(scenes.container()->children().back(), scenes.overlay()->view()); // above its scene
}

TEST_F(SceneLibraryTest, UnknownNamesFailSoftlyWithAWarning) {
    showSettled("A");
    ConsoleCapture console;
    // An unknown name is refused at the call itself: it returns false and queues nothing, so the
    // frames run below record no event and A stays.
    EXPECT_FALSE(scenes.gotoScene("Nowhere"));
    EXPECT_FALSE(scenes.showOverlay("Nothing"));
    EXPECT_TRUE(console.contains("Nowhere"));
    EXPECT_TRUE(console.contains("Nothing"));
    EXPECT_TRUE(console.contains("WARNING"));
    advance(100);
    EXPECT_TRUE(records.empty());
    EXPECT_EQ(scenes.currentName(), "A");
}

TEST_F(SceneLibraryTest, HiddenFullScenesKeepTheirViewAndState) {
    showSettled("A");
    RecScene* a = scene("A");
    // A value that a freshly made scene would not have, so finding it again proves that the same
    // object came back.
    a->state = 5;
    GroupPtr view = a->view();
    RectPtr marker = a->marker;
    showSettled("B");
    EXPECT_FALSE(view->isVisible);
    scenes.gotoScene("A");
    advance(100);
    // Both "will" events come before both "did" events, with the leaving scene first in each pair.
    // There is no "A:create", because A was kept.
    EXPECT_EQ(lines(), (Strings{"B:hide:will", "A:show:will", "B:hide:did", "A:show:did"}));
    EXPECT_EQ(made["A"], 1);
    EXPECT_EQ(scene("A"), a);
    EXPECT_EQ(a->state, 5);
    EXPECT_EQ(a->view(), view);
    EXPECT_TRUE(view->isVisible);
    EXPECT_EQ(marker->parent(), view.get());
    EXPECT_FALSE(scenes.find("B")->view()->isVisible);
}

TEST_F(SceneLibraryTest, RemoveHiddenKeepsTheCurrentScene) {
    showSettled("A");
    showSettled("B");
    showSettled("C");
    // Fetched beforehand, since A can't be found once it is removed. The pointer also keeps the
    // view's object alive for the check below.
    GroupPtr aView = scenes.find("A")->view();
    scenes.removeHidden();
    // Sorting the lines keeps the test independent of the order in which hidden scenes are
    // destroyed.
    std::sort(records.begin(), records.end(),
              [](const Record& x, const Record& y) { return x.line < y.line; });
    EXPECT_EQ(lines(), (Strings{"A:destroy", "B:destroy"}));
    EXPECT_FALSE(isDisplayObject(aView));
    EXPECT_EQ(scenes.currentName(), "C");
    EXPECT_TRUE(isDisplayObject(scenes.find("C")->view()));
}

TEST_F(SceneLibraryTest, OverlayIsMadeAfreshAtEveryOpening) {
    showSettled("B");
    scenes.showOverlay("O1");
    advance(100);
    auto* first = static_cast<RecScene*>(scenes.overlay());
    first->state = 9;
    GroupPtr firstView = first->view();
    // Without an effect the overlay closes within this call, so its view is gone before another
    // frame runs. From here on first points to a destroyed scene and must not be used; firstView
    // still holds its object.
    scenes.hideOverlay();
    EXPECT_FALSE(isDisplayObject(firstView));
    scenes.showOverlay("O1");
    advance(100);
    auto* second = static_cast<RecScene*>(scenes.overlay());
    ASSERT_NE(second, nullptr);
    // The first overlay had 9 here, so 0 shows that nothing was carried over.
    EXPECT_EQ(second->state, 0);
    EXPECT_NE(second->view(), firstView);
    EXPECT_EQ(made["O1"], 2);
}

TEST_F(SceneLibraryTest, OverlayKnowsItsParentScene) {
    showSettled("B");
    scenes.showOverlay("O1");
    advance(100);
    // The records date from after B settled, so they are all the overlay's own, and each must name
    // B as parent.
    for (const auto& r : records) {
        SCOPED_TRACE(r.line);
        EXPECT_EQ(r.parent, scenes.find("B"));
    }
}

// The scene under a modal overlay takes no touches; the overlay and layers above still do.
TEST_F(SceneLibraryTest, OverlayIsModal) {
    showSettled("B");
    auto above = display::newRect(nullptr, 600, 300, 40, 40);
    Strings touched;
    auto listen = [&](const DisplayObjectPtr& o, const std::string& name) {
        o->addTouchListener([&touched, name](TouchEvent& e) {
            // Noting just "began" gives one entry for each tap, though a tap also sends the end of
            // the touch.
            if (e.phase == "began") touched.push_back(name);
            return true;
        });
    };
    listen(scene("B")->marker, "scene");
    listen(above, "above");
    scenes.showOverlay("O1");
    advance(100);
    auto* overlay = static_cast<RecScene*>(scenes.overlay());
    // Moved off the scene's marker at 100, so that the first tap tests whether the overlay shields
    // the scene, not whether its marker is in the way.
    overlay->marker->x = 300;
    listen(overlay->marker, "overlay");
    int id = 0;
    auto tap = [&](float x, float y) {
        // Each tap takes a new id, so that it counts as a touch of its own.
        core.stage().touchBegan(++id, x, y, core.millis());
        core.stage().touchEnded(id, x, y, core.millis());
    };
    tap(100, 100);
    tap(300, 100);
    tap(600, 300);
    // The tap at 100 leaves no entry: the scene's marker lies there, but the overlay keeps the
    // touch from it.
    EXPECT_EQ(touched, (Strings{"overlay", "above"}));
    touched.clear();
    scenes.hideOverlay();
    // No frame runs after hideOverlay(), so the scene must take touches again at once.
    tap(100, 100);
    EXPECT_EQ(touched, (Strings{"scene"}));
}

TEST_F(SceneLibraryTest, NonModalOverlayLetsTheSceneTakeTouches) {
    showSettled("B");
    int touches = 0;
    // The comma operator counts the touch and then returns true, which marks it as handled.
    scene("B")->marker->addTouchListener([&](TouchEvent&) { return ++touches, true; });
    SceneRequest o;
    o.isModal = false;
    scenes.showOverlay("O1", o);
    advance(100);
    scenes.overlay()->view()->x = 400; // its marker out of the way
    core.stage().touchBegan(1, 100, 100, core.millis());
    EXPECT_EQ(touches, 1);
}

TEST_F(SceneLibraryTest, ChangeRequestedInATouchWaitsForTheFrame) {
    showSettled("A");
    scene("A")->marker->addTouchListener([&](TouchEvent& e) {
        if (e.phase == "began") scenes.gotoScene("B");
        return true;
    });
    core.stage().touchBegan(1, 100, 100, core.millis());
    core.stage().touchEnded(1, 100, 100, core.millis());
    // Both touch calls fall between two frames, so the request is still waiting. Applying it
    // inside the listener would swap scenes while the touch is being delivered.
    EXPECT_TRUE(records.empty());
    EXPECT_EQ(scenes.currentName(), "A");
    frame();
    EXPECT_EQ(take(), (Strings{"A:hide:will", "B:create", "B:show:will"}));
    frame();
    EXPECT_EQ(take(), (Strings{"A:hide:did", "B:show:did"}));
}

TEST_F(SceneLibraryTest, RequestMadeInsideASceneEventWaitsForTheNextFrame) {
    hooks["A"] = [this](RecScene&, const std::string& ev, const SceneEvent&) {
        if (ev == "show:did") scenes.gotoScene("B");
    };
    scenes.gotoScene("A");
    frame();
    // The first frame shows A and the second sends its "show:did", where the hook asks for B. That
    // request must not be served in the same frame, so nothing of B may be recorded yet.
    frame();
    EXPECT_EQ(take(), (Strings{"A:create", "A:show:will", "A:show:did"}));
    frame();
    EXPECT_EQ(take(), (Strings{"A:hide:will", "B:create", "B:show:will"}));
    frame();
    EXPECT_EQ(take(), (Strings{"A:hide:did", "B:show:did"}));
}

TEST_F(SceneLibraryTest, DidNeverComesInTheFrameThatAppliedTheChange) {
    // The third round returns to A, which exists by then, so a kept scene is held to the same rule
    // as a new one. Even a time of 0 does not bring "did" into the first frame.
    for (const char* name : {"A", "B", "A"}) {
        SCOPED_TRACE(name);
        records.clear();
        scenes.gotoScene(name, {"", 0, {}, true});
        frame();
        EXPECT_EQ(find(std::string(name) + ":show:did"), nullptr);
        frame();
        EXPECT_NE(find(std::string(name) + ":show:did"), nullptr);
    }
    records.clear();
    scenes.showOverlay("O1");
    frame();
    EXPECT_EQ(find("O1:show:did"), nullptr);
    frame();
    EXPECT_NE(find("O1:show:did"), nullptr);
}

TEST_F(SceneLibraryTest, HideOverlayDuringItsShowEffect) {
    showSettled("B");
    scenes.showOverlay("O1", {"fade", 500, {}, true});
    advance(100);
    scenes.hideOverlay();
    advance(600);
    // The overlay is hidden 100 ms into a 500 ms effect, so its "show:did" must never come. The
    // hide still runs in full and ends with the destruction.
    EXPECT_EQ(lines(), (Strings{"O1:create", "O1:show:will", "O1:hide:will", "O1:hide:did", "O1:destroy"}));
    EXPECT_FALSE(scenes.isTransitioning());
    // The scene beneath is whole again and takes touches.
    expectAtRest(*scenes.find("B")->view());
    int touches = 0;
    scene("B")->marker->addTouchListener([&](TouchEvent&) { return ++touches, true; });
    core.stage().touchBegan(1, 100, 100, core.millis());
    EXPECT_EQ(touches, 1);
}

// Asked from a handler of a change, removeHidden waits for the change to end, then runs in that frame.
class RemoveHiddenInAChange : public SceneBench,
                              public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(RemoveHiddenInAChange, WaitsForTheChangeToEnd) {
    auto [who, when] = GetParam();
    // when is copied into a std::string under its own name, because C++17 lambdas can't capture a
    // structured binding and because the comparison with ev must be by text.
    hooks[who] = [this, when = std::string(when)](RecScene&, const std::string& ev, const SceneEvent&) {
        if (ev == when) scenes.removeHidden();
    };
    // Settling A sends none of the events that the cases pick for A, which are both "hide" events,
    // so the hook first acts during the change to B.
    showSettled("A");
    scenes.gotoScene("B", {"fade", 300, {}, true});
    advance(500);
    // The expected list is the same for all cases. Even when asked at the very first event, A is
    // destroyed only after "B:show:did", since the fade still needs its view.
    EXPECT_EQ(lines(),
              (Strings{"A:hide:will", "B:create", "B:show:will", "A:hide:did", "B:show:did", "A:destroy"}));
    EXPECT_EQ(scenes.find("A"), nullptr);
    ASSERT_NE(scenes.find("B"), nullptr);
    expectAtRest(*scenes.find("B")->view());
    EXPECT_TRUE(scenes.find("B")->view()->isVisible);
}

// Covers the five events of the change, in the order in which they come.
INSTANTIATE_TEST_SUITE_P(Handlers, RemoveHiddenInAChange,
                         ::testing::Values(std::pair{"A", "hide:will"}, std::pair{"B", "create"},
                                           std::pair{"B", "show:will"}, std::pair{"A", "hide:did"},
                                           std::pair{"B", "show:did"}));

TEST_F(SceneLibraryTest, RemoveHiddenFromATimerDuringAFade) {
    showSettled("A");
    scenes.gotoScene("B", {"fade", 300, {}, true});
    // Fires a third of the way into the fade, outside any scene event, so the wait must depend on
    // the running change and not on being inside a handler.
    core.timers().performWithDelay(100, [this] { scenes.removeHidden(); });
    advance(500);
    EXPECT_EQ(lines(),
              (Strings{"A:hide:will", "B:create", "B:show:will", "A:hide:did", "B:show:did", "A:destroy"}));
    EXPECT_EQ(scenes.find("A"), nullptr);
}

TEST_F(SceneLibraryTest, RemoveHiddenDuringAnOverlayEffectRunsAtOnce) {
    showSettled("A");
    showSettled("B");
    scenes.showOverlay("O1", {"fade", 300, {}, true});
    frame();
    records.clear();
    // An overlay's effect involves the overlay and the scene below it, not the hidden A. Nothing
    // has to wait, so A is destroyed before the next frame.
    scenes.removeHidden();
    EXPECT_EQ(take(), (Strings{"A:destroy"}));
    advance(400);
    // The removal must leave the running effect alone, so the overlay still gets its "did".
    EXPECT_EQ(take(), (Strings{"O1:show:did"}));
}

TEST_F(SceneLibraryTest, DestroyHandlerMayAskForMore) {
    showSettled("A");
    showSettled("B");
    showSettled("C");
    hooks.clear();
    // Set on this one object and not by name in hooks, so the A made later does not ask again when
    // it is destroyed.
    scene("A")->hook = [this](const std::string& ev, const SceneEvent&) {
        if (ev == "destroy") {
            // The nested call comes while the outer one is still removing scenes. It must neither
            // destroy A twice nor make the outer call miss B.
            scenes.removeHidden(); // again, from inside
            scenes.gotoScene("A");
        }
    };
    scenes.removeHidden();
    EXPECT_EQ(scenes.find("A"), nullptr);
    EXPECT_EQ(scenes.find("B"), nullptr);
    advance(100);
    EXPECT_EQ(scenes.currentName(), "A");
    // The request for A made during its own destruction waits for a frame. By then the old A is
    // gone, so the factory runs a second time.
    EXPECT_EQ(made["A"], 2);
}

TEST_F(SceneLibraryTest, FactoryReturningNothingWarns) {
    scenes.registerScene("Broken", [] { return std::unique_ptr<Scene>(); });
    showSettled("A");
    ConsoleCapture console;
    // The name is registered, so the request is accepted. The failure shows when the frame calls
    // the factory, and A must then remain current without having received a "hide" event.
    EXPECT_TRUE(scenes.gotoScene("Broken"));
    advance(100);
    EXPECT_TRUE(console.contains("Broken"));
    EXPECT_EQ(scenes.currentName(), "A");
    EXPECT_TRUE(records.empty());
}

} // namespace
} // namespace engine::scenetest
