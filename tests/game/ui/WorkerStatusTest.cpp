/*
 * Takes the status widget in a worker's portrait through its ready, working and done states and
 * checks its texts, art, taps and lifetime. Device time is skipped forward by hand, and frame()
 * then calls the hook that fits the worker, as the hub would. The fixture keeps portraits and
 * widgets in maps keyed by worker, and a worker needs its portrait before a widget can be drawn
 * into it. Recording screens stand in for the two screens a tap can open and append their
 * arguments to a list that the tests read.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/display/Display.h"
#include "engine/display/Stage.h"
#include "engine/scene/SceneLibrary.h"
#include "game/GameFixture.h"
#include "game/economy/Work.h"
#include "game/economy/Worker.h"
#include "game/navigation/OpenScreen.h"
#include "game/navigation/ScreenArgs.h"
#include "game/ui/WorkerStatus.h"
#include "game/views/CharacterDraw.h"
#include "game/views/StatusViews.h"

namespace {

using engine::Json;
using game::Worker;
using game::WorkerStatus;
using State = game::WorkerStatus::State;
using gametest::shown;

// One opening of a screen the widget leads to, with the parameters it carried.
struct Opened {
    std::string name;
    // Stays empty if the screen was opened without parameters or with a type the recorder does not
    // know, so a wrong argument type shows up as a missing id.
    std::optional<int> id;
    game::WorkPtr work;
    game::WorkerStatusPtr statusGroup;
};

class WorkerStatusTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        startGame();
        gametest::registerRecordingScreens(
            rt->core().scenes(), {"WorkerQuestMenu", "WorkFinishOverlay"},
            [this](const gametest::RecordingScreen& screen, const std::string& event,
                   const engine::SceneEvent& e) {
                // A screen gets several events in its life; counting creation alone makes one
                // opening one entry.
                if (event != "create") return;
                Opened entry{screen.label, {}, {}, {}};
                if (!e.params) {
                } else if (auto* v = game::argsIn<game::WorkerQuestMenuArgs>(*e.params)) {
                    entry.id = v->id;
                } else if (auto* f = game::argsIn<game::WorkFinishOverlayArgs>(*e.params)) {
                    // The work and the widget are kept as shared handles, so tests can compare
                    // them by identity with the worker's own.
                    entry.id = f->id, entry.work = f->work, entry.statusGroup = f->statusGroup;
                }
                opened.push_back(entry);
            });
        rt->advance(500); // the first screen's transition
        layer = engine::display::newGroup(nullptr);
    }

    // A hired worker with its portrait and widget, as the worker hub builds them.
    std::shared_ptr<Worker> hire(Json record = Json{{"id", 1}, {"name", "Sawyer"}}) {
        auto w = std::make_shared<Worker>(record);
        app->world.workerList.push_back(w);
        w->setWorld(&app->world);
        // The portrait has to be in the map before redraw, which looks it up there and draws into
        // it.
        portraits[w.get()] = game::newGraphic(*w, 300, 180, layer.get(), nullptr);
        redraw(w);
        return w;
    }
    // The hub draws the widget into the portrait and keeps it.
    void redraw(const std::shared_ptr<Worker>& w) {
        // The assignment drops the map's handle to the previous widget; the result may be null
        // when there is no portrait to draw into.
        widgets[w.get()] = game::drawStatusImage(w, portraits[w.get()]);
    }
    // Returns the map entry itself, so a test can also reset it. An unknown worker gets a new,
    // empty entry.
    game::WorkerStatusPtr& statusOf(const std::shared_ptr<Worker>& w) { return widgets[w.get()]; }
    // The hub's choice of hook on every frame.
    void frame(Worker& w) {
        auto& widget = widgets[&w];
        // Completion is asked first: a finished worker that still holds its work would otherwise
        // keep getting update.
        if (w.isComplete())
            widget->workComplete();
        else if (w.work)
            widget->update();
        else
            widget->workReady();
    }
    // dx is the sideways drift between press and release; zero gives a plain tap. The wait
    // afterwards lets an opened screen get created before the test reads the list.
    void tapButton(const WorkerStatus& widget, float dx = 0) {
        pressDriftRelease(*widget.touchRect, dx);
        rt->advance(300);
    }

    std::vector<Opened> opened;
    engine::GroupPtr layer;
    // The raw pointers serve as keys alone and are not followed, so an entry may outlast its
    // worker.
    std::map<const Worker*, game::WorkerStatusPtr> widgets;
    std::map<const Worker*, engine::GroupPtr> portraits;
};

TEST_F(WorkerStatusTest, FirstStateFollowsTheWorker) {
    auto idle = hire();
    auto& ready = *statusOf(idle);
    EXPECT_EQ(ready.parent(), portraits[idle.get()].get()) << "inside the portrait";
    EXPECT_EQ(ready.state(), State::Ready);
    EXPECT_EQ(ready.statusText->text(), "Work");
    EXPECT_TRUE(shown(ready.statusText));
    EXPECT_EQ(ready.statusButtonImage, WorkerStatus::READY_IMAGE);
    EXPECT_FALSE(shown(ready.timeText));
    EXPECT_FALSE(shown(ready.textModal));
    EXPECT_FALSE(shown(ready.workingBox));
    EXPECT_FALSE(shown(ready.exclaim));
    EXPECT_TRUE(shown(ready.nameText));
    EXPECT_EQ(ready.nameText->text(), "Sawyer");
    EXPECT_EQ(ready.levelText->text(), "1");

    auto busy = hire(Json{{"id", 2}, {"name", "Randy"}});
    ASSERT_TRUE(busy->startWork("Kuftal Mining", "Kuftal"));
    // startWork alone is not relied on to change the widget here; drawing again shows which state
    // a new widget begins in.
    redraw(busy);
    auto& working = *statusOf(busy);
    EXPECT_EQ(working.state(), State::Working);
    EXPECT_EQ(working.statusButtonImage, WorkerStatus::WORKING_IMAGE);
    EXPECT_EQ(working.timeText->text(), "10:00");
    EXPECT_TRUE(shown(working.timeText));
    EXPECT_TRUE(shown(working.textModal));
    EXPECT_FALSE(shown(working.statusText));
    EXPECT_TRUE(shown(working.workingBox));
    EXPECT_EQ(working.typeText->text(), "Mining");
    EXPECT_EQ(working.regionText->text(), "Kuftal");
    EXPECT_FALSE(shown(working.nameText));
    EXPECT_FALSE(shown(working.exclaim));

    // One second more than the ten-minute job, because at exactly 600 seconds the widget still
    // counts as working.
    rt->skipDeviceSeconds(601);
    // This replaces the widget held in the map, so the reference named working must not be read
    // from here on.
    redraw(busy);
    auto& done = *statusOf(busy);
    EXPECT_EQ(done.state(), State::Done);
    EXPECT_EQ(done.statusText->text(), "Done");
    EXPECT_EQ(done.statusButtonImage, WorkerStatus::DONE_IMAGE);
    EXPECT_TRUE(shown(done.exclaim));
    EXPECT_TRUE(shown(done.workingBox));
    EXPECT_TRUE(shown(done.textModal));
    EXPECT_FALSE(shown(done.timeText));
    EXPECT_FALSE(shown(done.nameText));
    // The busy worker was drawn three times and the idle one once. Equal counts mean the earlier
    // widgets left the portrait.
    EXPECT_EQ(portraits[busy.get()]->numChildren(), portraits[idle.get()]->numChildren())
        << "a redraw replaces the widget";
}

TEST_F(WorkerStatusTest, EveryFrameLeavesOneWidgetThatSwitchesWhenTheTimeIsPast) {
    auto w = hire();
    ASSERT_TRUE(w->startWork("Kuftal Mining", "Kuftal"));
    auto widget = statusOf(w);
    // Counted while the widget is still ready, so the loop also proves that changing state neither
    // adds nor drops a part.
    const std::size_t parts = widget->numChildren();
    frame(*w);
    // Taken after the first frame, since the widget was built ready and that frame turns it to
    // working, which may swap the button art.
    const auto button = widget->statusButton;
    std::vector<std::string> seen{widget->timeText->text()};
    // Eleven minutes of device time, the hub asking every second.
    for (int second = 0; second < 11 * 60; ++second) {
        rt->skipDeviceSeconds(1);
        frame(*w);
        frame(*w); // twice in one frame changes nothing
        ASSERT_EQ(widget->numChildren(), parts) << "second " << second;
        // Notes a text just when it differs from the last one, so the second frame call and the
        // minute after completion add nothing.
        if (seen.back() != widget->timeText->text()) seen.push_back(widget->timeText->text());
        if (widget->state() == State::Working) {
            ASSERT_EQ(widget->statusButton, button) << "art kept while working";
        }
    }
    // Ten minutes give 600 steps, plus the starting text.
    ASSERT_EQ(seen.size(), 601u) << "one countdown text a second, 10:00 to 0:00";
    EXPECT_EQ(seen[0], "10:00");
    EXPECT_EQ(seen[1], "9:59");
    EXPECT_EQ(seen.back(), "0:00");
    EXPECT_EQ(widget->state(), State::Done);
    EXPECT_EQ(widget->statusText->text(), "Done");
    EXPECT_EQ(statusOf(w), widget) << "the hooks never rebuild";

    // The switch comes when end minus now falls below zero, not at zero.
    auto v = hire(Json{{"id", 2}, {"name", "Reed"}});
    ASSERT_TRUE(v->startWork("Tuvale Logging", "Tuvale"));
    // After 600 seconds the time left is 0, which still shows as working; one more second makes it
    // -1 and the state changes.
    rt->skipDeviceSeconds(600);
    frame(*v);
    EXPECT_EQ(statusOf(v)->state(), State::Working);
    EXPECT_EQ(statusOf(v)->timeText->text(), "0:00");
    rt->skipDeviceSeconds(1);
    frame(*v);
    EXPECT_EQ(statusOf(v)->state(), State::Done);
}

TEST_F(WorkerStatusTest, WorkTapOpensTheJobChoiceOfThatWorker) {
    // A second worker at the same spot. The one hired next lies in front, so the opened screen
    // must carry id 2 and not 1.
    hire();
    auto w = hire(Json{{"id", 2}, {"name", "Mason"}});
    auto recording = std::make_unique<engine::RecordingBackend>();
    // Ownership moves to the audio system on the next line; this plain pointer stays usable as
    // long as that system keeps the backend.
    auto* sound = recording.get();
    rt->audio().open(std::move(recording));
    app->loadSounds();
    // Removes what opening and loading may have recorded, so that the single line checked below
    // comes from the tap.
    sound->clearLines();
    tapButton(*statusOf(w));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].name, "WorkerQuestMenu");
    EXPECT_EQ(opened[0].id, 2);
    EXPECT_EQ(harness->sceneName(), "WorkerQuestMenu");
    ASSERT_EQ(sound->lines().size(), 1u);
    EXPECT_NE(sound->lines()[0].find("sfx_Click_Main"), std::string::npos) << sound->lines()[0];
}

TEST_F(WorkerStatusTest, SidewaysDriftOfFortyUnitsIsNoTap) {
    auto w = hire();
    // The 39 must come last: it does open a screen, and the list is not cleared between rounds.
    // The expected sizes are 0, 0 and 1.
    for (float dx : {40.f, -40.f, 39.f}) {
        tapButton(*statusOf(w), dx);
        EXPECT_EQ(opened.size(), dx == 39.f ? 1u : 0u) << "drift " << dx;
    }
    EXPECT_EQ(statusOf(w)->touchRect->fill.a, 0.01f) << "the press tint is gone";
}

TEST_F(WorkerStatusTest, WorkingTapDoesNothingAndDoneTapOpensTheResults) {
    auto w = hire();
    ASSERT_TRUE(w->startWork("Dunmor Tracking", "Dunmor"));
    // The widget was built before the job began, so it needs this frame to leave the ready state;
    // a tap before it would open the job choice.
    frame(*w);
    tapButton(*statusOf(w));
    EXPECT_TRUE(opened.empty());

    rt->skipDeviceSeconds(601);
    frame(*w);
    tapButton(*statusOf(w));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].name, "WorkFinishOverlay");
    EXPECT_EQ(opened[0].id, 1);
    // Both handles must be the very objects the worker and the map hold, not copies.
    EXPECT_EQ(opened[0].work, w->work);
    EXPECT_EQ(opened[0].statusGroup, statusOf(w));
    EXPECT_EQ(rt->core().stage().indexOf(app->globalGroup.get()), 0) << "the top layer goes to the back";
}

TEST_F(WorkerStatusTest, RemovedExclaimStaysGoneAndEndWorkBuildsAnIdleWidget) {
    auto w = hire();
    ASSERT_TRUE(w->startWork("Kuftal Mining", "Kuftal"));
    rt->skipDeviceSeconds(601);
    frame(*w);
    auto old = statusOf(w);
    // Takes away the exclaim and the working box together, and both must stay away although the
    // widget remains in its done state.
    old->removeExclaim();
    EXPECT_TRUE(old->exclaim->isRemoved());
    EXPECT_TRUE(old->workingBox->isRemoved());
    frame(*w); // the hub goes on calling workComplete under the results overlay
    EXPECT_TRUE(old->exclaim->isRemoved());
    EXPECT_EQ(old->state(), State::Done);

    // Counted before the job ends, to show that the fresh start puts no second widget into the
    // portrait.
    const std::size_t portraitParts = portraits[w.get()]->numChildren();
    // No frame or redraw follows, so the changes checked below come from endWork itself. The
    // widget object stays the same one, which is why handles taken earlier remain valid.
    w->endWork();
    // The announcement starts the widget afresh, ready, in the portrait.
    EXPECT_FALSE(old->isRemoved());
    ASSERT_TRUE(statusOf(w));
    EXPECT_EQ(statusOf(w), old);
    EXPECT_FALSE(shown(old->exclaim));
    EXPECT_EQ(statusOf(w)->parent(), portraits[w.get()].get());
    EXPECT_EQ(portraits[w.get()]->numChildren(), portraitParts);
    EXPECT_EQ(statusOf(w)->state(), State::Ready);
    EXPECT_EQ(statusOf(w)->levelText->text(), "2") << "Mining reached level 2";
    EXPECT_TRUE(shown(statusOf(w)->nameText));
    old->workReady(); // a stale handle is harmless
    old->update();
}

TEST_F(WorkerStatusTest, NoPortraitNoWidgetAndAGoneWorkerIsNotRead) {
    auto loose = std::make_shared<Worker>();
    EXPECT_FALSE(game::drawStatusImage(loose, nullptr));

    auto w = hire();
    portraits[w.get()]->removeSelf();
    statusOf(w).reset();
    // The map still holds the removed portrait, so drawStatusImage gets a group that is not null
    // but has left the stage, and must return null.
    redraw(w);
    EXPECT_FALSE(statusOf(w)) << "the portrait has gone";

    auto v = hire(Json{{"id", 2}, {"name", "Reed"}});
    ASSERT_TRUE(v->startWork("Kuftal Mining", "Kuftal"));
    frame(*v);
    auto widget = statusOf(v);
    // The world list and v both own the worker, and both must let go. A null worker() then shows
    // that neither widget nor portrait keeps it alive.
    app->world.workerList.clear();
    v.reset(); // a cloud restore drops the worker while its widget is still on screen
    EXPECT_EQ(widget->worker(), nullptr);
    // The hooks are called directly, since frame() would need the worker. Without one they leave
    // the state as it was.
    widget->update();
    widget->workComplete();
    EXPECT_EQ(widget->state(), State::Working);
}

TEST_F(WorkerStatusTest, AReloadedWorkerMidJobShowsTheTimeLeft) {
    // Exists just to produce save data and is not put on the world's worker list.
    Worker first(Json{{"id", 1}, {"name", "Tobias"}});
    first.setWorld(&app->world);
    ASSERT_TRUE(first.startWork("Cavern Mining", "Kuftal")); // 30 minutes
    rt->skipDeviceSeconds(5 * 60);
    // Passing through text checks that the job's timing survives a real save. The widget is drawn
    // at once in the working state: 30 minutes less the 5 already gone gives 25:00.
    auto w = hire(Json::parse(first.getSaveData().dump()));
    ASSERT_TRUE(w->isWorking);
    EXPECT_EQ(statusOf(w)->state(), State::Working);
    EXPECT_EQ(statusOf(w)->timeText->text(), "25:00");
    EXPECT_EQ(statusOf(w)->regionText->text(), "Kuftal");
}

} // namespace
