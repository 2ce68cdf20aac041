// The exact order of scene events in the changes the game makes.
#include "SceneTestBench.h"

namespace engine::scenetest {
namespace {

class SceneOrder : public SceneBench {};

TEST_F(SceneOrder, FirstScene) {
    EXPECT_TRUE(scenes.gotoScene("A"));
    EXPECT_TRUE(records.empty()); // applied at the next frame's safe point
    EXPECT_EQ(scenes.currentName(), "");
    frame();
    EXPECT_EQ(take(), (Strings{"A:create", "A:show:will"}));
    EXPECT_EQ(scenes.currentName(), "A");
    frame();
    EXPECT_EQ(take(), (Strings{"A:show:did"}));
    advance(500);
    EXPECT_TRUE(records.empty());
}

TEST_F(SceneOrder, DidComesOnALaterFrameEvenWithoutTimePassing) {
    scenes.gotoScene("A");
    core.runFrame();
    EXPECT_EQ(take(), (Strings{"A:create", "A:show:will"}));
    core.runFrame(); // the clock stood still, yet this is a later frame
    EXPECT_EQ(take(), (Strings{"A:show:did"}));
}

TEST_F(SceneOrder, AToBWithFade) {
    showSettled("A");
    scenes.gotoScene("B", {"fade", 400, {}, true});
    advance(1000);
    EXPECT_EQ(lines(), (Strings{"A:hide:will", "B:create", "B:show:will", "A:hide:did", "B:show:did"}));
    const Record* will = find("B:show:will");
    const Record* did = find("B:show:did");
    ASSERT_TRUE(will && did);
    EXPECT_GE(did->ms - will->ms, 400 - 1e-6);
    EXPECT_LT(did->ms - will->ms, 400 + FRAME + 1e-6);
    EXPECT_EQ(find("A:hide:did")->frame, did->frame);
}

TEST_F(SceneOrder, OverlayOverBThenClose) {
    showSettled("B");
    scenes.showOverlay("O1");
    advance(100);
    EXPECT_EQ(take(), (Strings{"O1:create", "O1:show:will", "O1:show:did"}));
    scenes.hideOverlay(); // synchronous: both hide phases inside the call
    EXPECT_EQ(take(), (Strings{"O1:hide:will", "O1:hide:did", "O1:destroy"}));
    advance(500);
    EXPECT_TRUE(records.empty()); // the scene beneath is not shown again
    scenes.hideOverlay();         // none open: nothing happens
    EXPECT_TRUE(records.empty());
}

TEST_F(SceneOrder, OverlayReplacedByAnother) {
    showSettled("B");
    scenes.showOverlay("O1");
    advance(100);
    records.clear();
    scenes.showOverlay("O2");
    advance(100);
    EXPECT_EQ(lines(), (Strings{"O1:hide:will", "O1:hide:did", "O1:destroy", "O2:create", "O2:show:will",
                                "O2:show:did"}));
    EXPECT_EQ(scenes.overlayName(), "O2");
}

TEST_F(SceneOrder, FullChangeWhileAnOverlayIsOpen) {
    showSettled("B");
    scenes.showOverlay("O1");
    advance(100);
    records.clear();
    scenes.gotoScene("C");
    advance(100);
    EXPECT_EQ(lines(), (Strings{"O1:hide:will", "O1:hide:did", "O1:destroy", "B:hide:will", "C:create",
                                "C:show:will", "B:hide:did", "C:show:did"}));
    EXPECT_EQ(scenes.overlay(), nullptr);
    EXPECT_EQ(scenes.currentName(), "C");
}

TEST_F(SceneOrder, RequestForTheSceneUnderTheOverlay) {
    showSettled("B");
    scenes.showOverlay("O1");
    advance(100);
    records.clear();
    scenes.gotoScene("B");
    advance(100);
    EXPECT_EQ(lines(), (Strings{"O1:hide:will", "O1:hide:did", "O1:destroy", "B:hide:will", "B:hide:did",
                                "B:show:will", "B:show:did"}));
    EXPECT_EQ(made["B"], 1);
    EXPECT_TRUE(scenes.find("B")->view()->isVisible);
}

TEST_F(SceneOrder, RemoveHiddenThenRevisit) {
    showSettled("A");
    showSettled("B");
    scenes.removeHidden();
    EXPECT_EQ(take(), (Strings{"A:destroy"}));
    EXPECT_EQ(scenes.find("A"), nullptr);
    EXPECT_NE(scenes.find("B"), nullptr);
    scenes.gotoScene("A");
    advance(100);
    EXPECT_EQ(lines(), (Strings{"B:hide:will", "A:create", "A:show:will", "B:hide:did", "A:show:did"}));
    EXPECT_EQ(made["A"], 2);
}

TEST_F(SceneOrder, NewChangeEndsTheRunningOneAtOnce) {
    showSettled("A");
    scenes.gotoScene("B", {"fade", 1000, {}, true});
    advance(200);
    records.clear();
    scenes.gotoScene("C", {"fade", 300, {}, true});
    frame();
    EXPECT_EQ(take(), (Strings{"A:hide:did", "B:show:did", "B:hide:will", "C:create", "C:show:will"}));
    EXPECT_FALSE(scenes.find("A")->view()->isVisible);
    advance(400);
    EXPECT_EQ(take(), (Strings{"B:hide:did", "C:show:did"}));
}

TEST_F(SceneOrder, ObserverSeesShowAndHideBeforeTheScene) {
    scenes.setObserver([this](const Scene& s, const std::string& event, const std::string& phase) {
        records.push_back({"observer " + s.name() + ":" + event + ":" + phase, 0, 0, -1, nullptr});
    });
    showSettled("A");
    scenes.gotoScene("B");
    advance(100);
    scenes.showOverlay("O1");
    advance(100);
    scenes.hideOverlay();
    EXPECT_EQ(lines(), (Strings{"observer A:hide:will", "A:hide:will", "B:create", "observer B:show:will",
                                "B:show:will", "observer A:hide:did", "A:hide:did", "observer B:show:did",
                                "B:show:did", "O1:create", "observer O1:show:will", "O1:show:will",
                                "observer O1:show:did", "O1:show:did", "observer O1:hide:will",
                                "O1:hide:will", "observer O1:hide:did", "O1:hide:did", "O1:destroy"}));
}

TEST_F(SceneOrder, TwoRequestsInOneCallbackApplyInOrder) {
    showSettled("A");
    scenes.gotoScene("B");
    scenes.showOverlay("O1");
    advance(100);
    EXPECT_EQ(lines(), (Strings{"A:hide:will", "B:create", "B:show:will", "A:hide:did", "B:show:did",
                                "O1:create", "O1:show:will", "O1:show:did"}));
    EXPECT_EQ(scenes.overlay()->parent(), scenes.find("B"));
}

TEST_F(SceneOrder, ParamsReachCreateAndShow) {
    SceneRequest o;
    o.params.set<int>("level", 3);
    scenes.gotoScene("A", o);
    advance(100);
    ASSERT_EQ(records.size(), 3u);
    for (const auto& r : records) {
        SCOPED_TRACE(r.line);
        EXPECT_EQ(r.level, 3);
    }
    records.clear();
    scenes.gotoScene("B"); // no params: an empty record, never null
    advance(100);
    for (const auto& r : records)
        EXPECT_EQ(r.level, -1);
}

} // namespace
} // namespace engine::scenetest
