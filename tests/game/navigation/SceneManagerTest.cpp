/*
 * Tests how the scene manager moves between full screens and overlays, and how the back action
 * picks its target. A change takes a lock, disableTransition, which drops further requests until
 * the new screen's show "did" frees it; most tests therefore advance the clock between steps. Full
 * screens leave a history in backSceneData, which the back action falls back on when the screen
 * has no hooks of its own. The first half uses the game's real screen names, the second half
 * recording screens that write down their events together with the state of the lock. A table of
 * cases then runs the back action over many set-ups.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/scene/SceneLibrary.h"
#include "engine/system/Console.h"
#include "game/GameFixture.h"
#include "game/navigation/GameScene.h"
#include "game/navigation/OpenScreen.h"
#include "game/world/GameObject.h"

namespace {

using game::openScreen;
using game::SceneLog;
using game::SceneSound;
using game::ScreenKind;
using gametest::GameFixture;

class SceneManagerTest : public GameFixture {
protected:
    void SetUp() override {
        startGame();
        rt->advance(200); // the welcome screen is on show and the lock is free
        // While this row is 0 the back key is swallowed, so the tests need it set to reach the
        // rules behind it.
        app->world.Game->tutorialViewed[14] = 1;
    }
    game::SceneManager& sm() { return app->sceneManager; }
    // Waits after the request so that the change is over and the lock free when it returns. Tests
    // about the lock call openScreen directly instead.
    void go(const std::string& name, bool overlay = false) {
        openScreen(name, {.kind = overlay ? ScreenKind::Overlay : ScreenKind::Scene});
        rt->advance(50);
    }
    // Gives the overlay's name while one is open, otherwise that of the full screen.
    std::string shown() { return harness->sceneName(); }
};

TEST_F(SceneManagerTest, ASecondRequestDuringAChangeIsDropped) {
    openScreen("HeroMenu");
    openScreen("CrafterMenu"); // same call chain, 0 ms: dropped
    rt->advance(50);
    EXPECT_EQ(shown(), "HeroMenu");
    go("CrafterMenu");
    EXPECT_EQ(shown(), "CrafterMenu");
}

// Screens without a fixed back scene of their own (the crafter hub has one).
TEST_F(SceneManagerTest, BackWalksTheHistoryOneEntryPerScreen) {
    go("WorkerMenu");
    go("BattleTest");
    go("AlphaIntro"); // stand-ins: no back hooks of their own
    EXPECT_TRUE(sm().goBack());
    rt->advance(50);
    EXPECT_EQ(shown(), "BattleTest");
    EXPECT_TRUE(sm().goBack());
    rt->advance(50);
    EXPECT_EQ(shown(), "WorkerMenu");
    // Going back from AlphaIntro did not overwrite this entry. Had it done so, the second back
    // would have led to AlphaIntro again instead of WorkerMenu.
    EXPECT_EQ(sm().backSceneData["BattleTest"].value_or(""), "WorkerMenu");
}

TEST_F(SceneManagerTest, BackKeyRules) {
    go("BattleTest"); // a screen without back hooks of its own
    // Before tutorial row 14 the key is swallowed.
    app->world.Game->tutorialViewed[14] = 0;
    // True means that the key was consumed, not that the screen changed.
    EXPECT_TRUE(harness->back());
    EXPECT_EQ(shown(), "BattleTest");
    app->world.Game->tutorialViewed[14] = 1;
    // A screen that disables the key swallows it; a back button still goes back.
    auto* screen = sm().currentScreen();
    ASSERT_NE(screen, nullptr);
    screen->disableBackBtn = true;
    EXPECT_TRUE(harness->back());
    EXPECT_EQ(shown(), "BattleTest");
    // The argument tells the key (true) from an on-screen button (false); disableBackBtn holds
    // back the key alone.
    EXPECT_TRUE(sm().goBack(false));
    rt->advance(50);
    EXPECT_EQ(shown(), "BetaIntro");
    auto keys = app->globalLoggers.keysLogger.getEvents();
    ASSERT_FALSE(keys.empty());
    EXPECT_EQ(keys.back().event, "back button pressed");
}

TEST_F(SceneManagerTest, BackOnAnOverlayClosesItAndRaisesTheLayer) {
    go("HeroMenu");
    go("OptionsOverlay", true);
    // Moved away from the top first, so that finding it as the last child afterwards proves that
    // the close raised it.
    app->globalGroup->toBack();
    EXPECT_TRUE(sm().goBack(true));
    // Read without advancing the clock: the overlay is gone as soon as goBack returns.
    EXPECT_EQ(shown(), "HeroMenu");
    EXPECT_EQ(rt->core().stage().children().back(), app->globalGroup);
    EXPECT_FALSE(sm().currentSceneState->isOverlay);
    // The lock is free again at once: a change right after the close goes through.
    go("CrafterMenu");
    EXPECT_EQ(shown(), "CrafterMenu");
}

TEST_F(SceneManagerTest, BackSceneAndBackFunctionComeFirst) {
    go("HeroMenu");
    auto* screen = sm().currentScreen();
    // The history would lead to the start screen, so arriving at BattleTest shows that the back
    // scene wins.
    screen->backScene = game::GameScene::BackScene{"BattleTest", {}, {}};
    EXPECT_TRUE(sm().goBack());
    rt->advance(50);
    EXPECT_EQ(shown(), "BattleTest");
    int calls = 0;
    // Declines on the first call and handles the second, which lets one hook test both answers.
    sm().currentScreen()->backFunction = [&] { return ++calls > 1; };
    // Not handled, and the back change to BattleTest recorded no history: nothing left to do.
    EXPECT_FALSE(sm().goBack());
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(sm().goBack());
    EXPECT_EQ(calls, 2);
}

TEST_F(SceneManagerTest, SwipeSoundTakesChannelThree) {
    auto recording = std::make_unique<engine::RecordingBackend>();
    // The audio takes ownership of the backend; this plain pointer is kept to read the lines and
    // must not outlive it.
    auto* rec = recording.get();
    rt->audio().open(std::move(recording));
    // A sound not loaded plays nothing, and the change goes on.
    rt->audio().registerHandle("swipeSound", {});
    rec->clearLines();
    openScreen("CrafterMenu", {.sound = SceneSound::Swipe});
    rt->advance(50);
    EXPECT_EQ(shown(), "CrafterMenu");
    EXPECT_EQ(rec->lines(), std::vector<std::string>{});
    app->loadSounds();
    rec->clearLines();
    openScreen("HeroMenu", {.sound = SceneSound::Swipe});
    rt->advance(50);
    EXPECT_EQ(shown(), "HeroMenu");
    std::vector<std::string> lines = rec->lines();
    // Asserted before the indexing below; the exact count follows once both lines have been looked
    // at.
    ASSERT_GE(lines.size(), 2u);
    // Channel 3 is stopped before it plays, so a swipe still sounding is cut off rather than
    // blocking the new one.
    EXPECT_EQ(lines[0], "stop channel=3");
    EXPECT_EQ(lines[1].rfind("play SFX/sfx_Swipe.wav channel=3", 0), 0u) << lines[1];
    EXPECT_EQ(lines.size(), 2u);
    // Any other sound takes a free channel and stops nothing.
    rec->clearLines();
    openScreen("WorkerMenu", {.sound = SceneSound::BackClick});
    rt->advance(50);
    lines = rec->lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("play SFX/sfx_Click_Back.wav channel=", 0), 0u) << lines[0];
    // The space after the 3 keeps a channel such as 30 from matching.
    EXPECT_EQ(lines[0].find("channel=3 "), std::string::npos) << lines[0];
}

TEST_F(SceneManagerTest, KindsAndTheSceneLog) {
    auto logged = [&] {
        std::vector<std::string> names;
        for (const auto& e : app->globalLoggers.sceneLogger.getEvents())
            names.push_back(e.event);
        return names;
    };
    // Starting the game may already have logged scenes, so what is there now is cut off the front
    // of the final list.
    const auto before = logged();
    openScreen("HeroMenu");
    // The state changes within the openScreen call itself, before the clock moves.
    EXPECT_FALSE(sm().currentSceneState->isOverlay);
    rt->advance(100);
    EXPECT_EQ(shown(), "HeroMenu");
    openScreen("OptionsOverlay", {.kind = ScreenKind::Overlay});
    rt->advance(100);
    EXPECT_EQ(shown(), "OptionsOverlay");
    EXPECT_TRUE(sm().currentSceneState->isOverlay);
    openScreen("QuestMenu", {.kind = ScreenKind::Overlay});
    EXPECT_FALSE(
        openScreen("CrafterMenu", {.kind = ScreenKind::Overlay})); // dropped by the lock, but still logged
    rt->advance(100);
    // Unlogged requests and the back action's own changes leave the log alone.
    openScreen("BattleTest", {.log = SceneLog::Unlogged});
    rt->advance(100);
    EXPECT_EQ(shown(), "BattleTest");
    EXPECT_TRUE(sm().goBack());
    rt->advance(100);
    // BattleTest was requested from above overlays, yet back leads to the last full screen:
    // overlays do not become a back target.
    EXPECT_EQ(shown(), "HeroMenu");
    auto names = logged();
    ASSERT_GE(names.size(), before.size());
    names.erase(names.begin(), names.begin() + std::ptrdiff_t(before.size()));
    EXPECT_EQ(names, (std::vector<std::string>{"HeroMenu", "OptionsOverlay", "QuestMenu", "CrafterMenu"}));
}

TEST_F(SceneManagerTest, AnOverlayOpensAfreshEachTime) {
    go("HeroMenu");
    go("OptionsOverlay", true);
    // Marks the view of this opening; a view that was reused would still carry the mark.
    rt->core().scenes().overlay()->view()->set("touched", true);
    sm().closeOverlay();
    // The close sets this flag at once, and the next opening must go through although it is still
    // set.
    EXPECT_TRUE(*sm().isOverlayHiding);
    go("OptionsOverlay", true);
    ASSERT_NE(rt->core().scenes().overlay(), nullptr);
    EXPECT_FALSE(rt->core().scenes().overlay()->view()->has("touched"));
}

// ---- From recorded scene events ----

// Screens that write down each show and hide phase with the state of the lock as they see it.
class RecordedNavigation : public SceneManagerTest {
protected:
    void SetUp() override {
        // The base set-up comes first, since it creates the runtime that the screens are
        // registered with.
        SceneManagerTest::SetUp();
        gametest::registerRecordingScreens(rt->core().scenes(), {"RecA", "RecB", "RecC", "RecOverlay"},
                                           [this](const gametest::RecordingScreen& screen,
                                                  const std::string& event, const engine::SceneEvent& e) {
                                               // Other events, such as those for creating a screen,
                                               // would clutter the expected lists.
                                               if (event != "show" && event != "hide") return;
                                               events.push_back(
                                                   screen.label + " " + event + " " + e.phase +
                                                   (sm().disableTransition ? " locked" : " free"));
                                           });
    }
    // Hands over the events so far and starts a new list, so a test can drop those of its
    // preparation. The clear is needed because a moved-from vector may hold anything.
    std::vector<std::string> take() {
        auto out = std::move(events);
        events.clear();
        return out;
    }
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST_F(RecordedNavigation, TheLockHoldsUntilTheNewScreensShowDid) {
    go("RecA");
    take();
    openScreen("RecB");
    EXPECT_FALSE(openScreen("RecC")); // the same call: dropped
    EXPECT_TRUE(sm().disableTransition);
    rt->advance(50);
    // The new screen's show "will" comes before the old screen's hide "did", and the lock reads
    // free from the last phase on.
    EXPECT_EQ(take(), (Events{"RecA hide will locked", "RecB show will locked", "RecA hide did locked",
                              "RecB show did free"}));
    EXPECT_EQ(shown(), "RecB");
    EXPECT_FALSE(sm().disableTransition);
}

TEST_F(RecordedNavigation, AnEarlierOverlayCloseDoesNotFreeALaterChange) {
    go("RecA");
    go("RecOverlay", true);
    sm().closeOverlay();
    // The close has already run: its events came inside the call and are dropped by take() below.
    // The flag nevertheless stays set, and that must not make a later change free the lock too
    // early.
    EXPECT_TRUE(sm().isOverlayHiding.value_or(false));
    EXPECT_FALSE(sm().disableTransition);
    take();
    EXPECT_TRUE(openScreen("RecB"));
    rt->advance(50);
    // The outgoing screen's hide "did" leaves the lock alone; only the new show "did" frees it.
    EXPECT_EQ(take(), (Events{"RecA hide will locked", "RecB show will locked", "RecA hide did locked",
                              "RecB show did free"}));
}

TEST_F(RecordedNavigation, CloseThenOpenInOneCallGoesThrough) {
    go("RecA");
    go("RecOverlay", true);
    take();
    sm().closeOverlay();
    EXPECT_TRUE(openScreen("RecB"));
    rt->advance(50);
    // The overlay's close takes and frees the lock within its own call, which is why the request
    // right after it is accepted.
    EXPECT_EQ(take(),
              (Events{"RecOverlay hide will locked", "RecOverlay hide did free", "RecA hide will locked",
                      "RecB show will locked", "RecA hide did locked", "RecB show did free"}));
    EXPECT_EQ(shown(), "RecB");
}

TEST_F(RecordedNavigation, AnOverlayLeadingToTheScreenBeneathShowsItAgain) {
    go("RecA");
    go("RecOverlay", true);
    take();
    // RecA is already the full screen beneath, so this is no change of screen; it must close the
    // overlay and show RecA again.
    openScreen("RecA");
    rt->advance(50);
    Events got = take();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.front(), "RecOverlay hide will locked");
    // Looked up anywhere in the list, because the order between the first and last events is not
    // what this test fixes.
    EXPECT_NE(std::find(got.begin(), got.end(), "RecA show will locked"), got.end());
    EXPECT_EQ(got.back(), "RecA show did free");
    EXPECT_EQ(rt->core().scenes().overlay(), nullptr);
    EXPECT_EQ(shown(), "RecA");
    EXPECT_FALSE(sm().currentSceneState->isOverlay);
    go("RecB"); // nothing is left locked
    EXPECT_EQ(shown(), "RecB");
}

TEST_F(RecordedNavigation, AnUnknownNameChangesNothingAndWarns) {
    go("RecA");
    go("RecB");
    take();
    // A copy, so that the comparison after the failed requests has the old history to measure
    // against.
    auto history = sm().backSceneData;
    engine::ConsoleCapture console;
    EXPECT_FALSE(openScreen("NoSuchMenu"));
    EXPECT_FALSE(openScreen("NoSuchOverlay", {.kind = ScreenKind::Overlay}));
    EXPECT_TRUE(console.contains("NoSuchMenu"));
    EXPECT_TRUE(console.contains("NoSuchOverlay"));
    EXPECT_TRUE(console.contains("WARNING"));
    // A refused name must not leave the lock taken, or each later request would be dropped.
    EXPECT_FALSE(sm().disableTransition);
    EXPECT_EQ(sm().currentSceneState->scene, "RecB");
    EXPECT_EQ(sm().lastSceneName.value_or(""), "RecB");
    EXPECT_EQ(sm().backSceneData, history);
    rt->advance(50);
    EXPECT_TRUE(take().empty());
    go("RecC"); // and the next change goes through
    EXPECT_EQ(shown(), "RecC");
}

// A recorded screen's own argument struct.
struct RecArgs {
    // The defaults differ from the values passed below (3 and 9), so a result shows whether it was
    // handed over or fell back.
    int id = 7;
    std::string text = "none";
};

TEST_F(RecordedNavigation, EachOpeningHandsTheScreenItsTypedArguments) {
    std::vector<std::string> seen;
    gametest::registerRecordingScreens(
        rt->core().scenes(), {"RecArgs", "RecArgsOverlay"},
        [&](const gametest::RecordingScreen& screen, const std::string& event, const engine::SceneEvent& e) {
            // One phase per opening, so seen gets a single entry each time a screen is shown.
            if (event != "show" || e.phase != "will") return;
            const RecArgs args = game::screenArgs<RecArgs>(e);
            // Tells a real hand-over from the fallback: screenArgs returns a default RecArgs both
            // when nothing was passed and when the type is another one, such as the int 42.
            const bool carried = e.params && game::argsIn<RecArgs>(*e.params);
            seen.push_back(screen.label + " " + std::to_string(args.id) + " " + args.text +
                           (carried ? "" : " (defaults)"));
        });
    go("RecA");
    openScreen("RecArgs", {}, RecArgs{3, "three"});
    rt->advance(50);
    go("RecB");
    openScreen("RecArgs"); // a full screen kept from before still gets this opening's (none)
    rt->advance(50);
    openScreen("RecArgsOverlay", {.kind = ScreenKind::Overlay}, 42); // another struct than its own
    rt->advance(50);
    sm().closeOverlay();
    // The back scene hands its arguments on.
    sm().currentScreen()->backScene = game::GameScene::BackScene{"RecArgs", {}, RecArgs{9, "back"}};
    EXPECT_TRUE(sm().goBack());
    rt->advance(50);
    EXPECT_EQ(seen, (std::vector<std::string>{"RecArgs 3 three", "RecArgs 7 none (defaults)",
                                              "RecArgsOverlay 7 none (defaults)", "RecArgs 9 back"}));
}

// ---- The back action over screen set-ups ----

struct BackCase {
    // Also becomes the test's name, so it has to be unique and made of letters, digits and
    // underscores.
    const char* what;
    std::vector<std::string> visits; // full screens entered in order; "+RecOverlay" opens the overlay
    // True sends the key through the runtime, false calls goBack as a button would.
    bool fromKey;
    bool beforeRow14 = false;
    // Holds the lock during the back action, as if a change were still running.
    bool locked = false;
    bool disableBackBtn = false;
    std::string backScene; // "" for none; "+RecOverlay" for an overlay
    int backFunction = -1; // -1 none, 0 returns false, 1 returns true
    // The expected return value. A swallowed key counts as handled although nothing moves.
    bool handled = true;
    std::string after; // the screen on show once things settle
    bool overlayAfter = false;
};

// Found by gtest through the argument's namespace, so it must stay in the same one as BackCase.
// Failures then print the case name instead of raw bytes.
void PrintTo(const BackCase& c, std::ostream* os) {
    *os << c.what;
}

// Joins the recording fixture with the table of cases, so each case starts from a fresh game.
class BackAction : public RecordedNavigation, public testing::WithParamInterface<BackCase> {};

TEST_P(BackAction, FollowsItsOrder) {
    const BackCase& c = GetParam();
    for (const auto& v : c.visits) {
        if (v[0] == '+') {
            go(v.substr(1), true);
        } else {
            go(v);
        }
    }
    // The hooks below go on whichever screen the last visit left current.
    auto* screen = sm().currentScreen();
    ASSERT_NE(screen, nullptr);
    screen->disableBackBtn = c.disableBackBtn;
    if (!c.backScene.empty()) {
        const bool overlay = c.backScene[0] == '+';
        screen->backScene =
            game::GameScene::BackScene{overlay ? c.backScene.substr(1) : c.backScene,
                                       {.kind = overlay ? ScreenKind::Overlay : ScreenKind::Scene},
                                       {}};
    }
    int calls = 0;
    // The comma counts the call first and then gives the answer that the case asks for.
    if (c.backFunction >= 0) screen->backFunction = [&] { return ++calls, c.backFunction == 1; };
    // These two are set after the visits, since a lock taken earlier would have dropped the visits
    // themselves.
    if (c.beforeRow14) app->world.Game->tutorialViewed[14] = 0;
    if (c.locked) sm().disableTransition = true;

    bool handled = c.fromKey ? rt->backKey("back") : sm().goBack(false);
    if (c.locked) sm().disableTransition = false; // as the running change would on its end
    rt->advance(50);

    EXPECT_EQ(handled, c.handled);
    EXPECT_EQ(shown(), c.after);
    EXPECT_EQ(rt->core().scenes().overlay() != nullptr, c.overlayAfter);
    // The hook is asked once if nothing ahead of it settles the matter. In back_scene_first it
    // would return true but is not called, as the back scene wins; in back_function_declines it is
    // called once, and the history then leads to RecA.
    EXPECT_EQ(calls,
              c.backFunction >= 0 && !c.disableBackBtn && !c.beforeRow14 && !c.locked && (c.backScene.empty())
                  ? 1
                  : 0);
    // Whatever the back action did, it leaves no flag to swallow the next forward change's history.
    EXPECT_FALSE(sm().disableTrack);
    const std::string last = sm().lastSceneName.value_or("");
    go("RecC");
    // Where the case already ended on RecC, as back_scene_first does, going there again is no new
    // step to record. Otherwise RecC must now point back to the screen before it.
    if (last != "RecC") {
        EXPECT_EQ(sm().backSceneData["RecC"].value_or(""), last);
    }
}

// The values follow the order of the fields in BackCase, so a field added in the middle shifts all
// the rows; a new one with a default belongs at the end. As an example, "history" visits RecA,
// RecB and RecC, presses the key with no hooks set and must land on RecB. The last case makes no
// visits, so the game is still on its start screen and goBack reports false. The closing lambda
// names the tests after what.
INSTANTIATE_TEST_SUITE_P(
    SetUps, BackAction,
    testing::Values(
        BackCase{"key_before_row_14", {"RecA", "RecB"}, true, true, false, false, "", -1, true, "RecB"},
        BackCase{"key_while_locked", {"RecA", "RecB"}, true, false, true, false, "", -1, true, "RecB"},
        BackCase{"key_on_disabled_screen", {"RecA", "RecB"}, true, false, false, true, "", -1, true, "RecB"},
        BackCase{
            "button_on_disabled_screen", {"RecA", "RecB"}, false, false, false, true, "", -1, true, "RecA"},
        BackCase{"back_scene_first", {"RecA", "RecB"}, true, false, false, false, "RecC", 1, true, "RecC"},
        BackCase{"back_scene_overlay",
                 {"RecA", "RecB"},
                 false,
                 false,
                 false,
                 false,
                 "+RecOverlay",
                 -1,
                 true,
                 "RecOverlay",
                 true},
        BackCase{"back_function_handles", {"RecA", "RecB"}, true, false, false, false, "", 1, true, "RecB"},
        BackCase{"back_function_declines", {"RecA", "RecB"}, true, false, false, false, "", 0, true, "RecA"},
        BackCase{"overlay_closes",
                 {"RecA", "RecB", "+RecOverlay"},
                 true,
                 false,
                 false,
                 false,
                 "",
                 -1,
                 true,
                 "RecB"},
        BackCase{"overlay_declining_closes",
                 {"RecA", "+RecOverlay"},
                 false,
                 false,
                 false,
                 false,
                 "",
                 0,
                 true,
                 "RecA"},
        BackCase{"history", {"RecA", "RecB", "RecC"}, true, false, false, false, "", -1, true, "RecB"},
        BackCase{"nothing_to_go_back_to", {}, false, false, false, false, "", -1, false, "BetaIntro"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(RecordedNavigation, ABackChangeDroppedByTheLockLeavesHistoryRecording) {
    go("RecA");
    go("RecB");
    // Not followed by a wait, so the lock is still held when goBack runs.
    openScreen("RecC");              // a change under way
    EXPECT_TRUE(sm().goBack(false)); // handled, but its change is dropped
    // A back change switches off the recording of history for itself. When the lock drops that
    // change, the flag has to be reset here, or the next forward change would go unrecorded.
    EXPECT_FALSE(sm().disableTrack);
    rt->advance(50);
    EXPECT_EQ(shown(), "RecC");
    go("RecA");
    // RecA was first entered from the start screen, so finding RecC here proves that the entry was
    // written anew.
    EXPECT_EQ(sm().backSceneData["RecA"].value_or(""), "RecC");
}

} // namespace
