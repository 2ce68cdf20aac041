/*
 * Keeps a worker's panel in one of three looks and swaps its tap action to match. create inserts
 * the widget, builds its parts, lets refresh choose the look from the worker's job, then
 * subscribes to the event for finished work. Each look method sets texts, button image, box,
 * exclamation mark, _state and onCircleEvent together, so the looks can follow one another in any
 * order. The worker is held weakly, so its data is read only after a null check.
 */
#include "game/ui/WorkerStatus.h"

#include "engine/display/Display.h"
#include "game/economy/Worker.h"
#include "game/ui/DeviceTime.h"
#include "game/navigation/OpenScreen.h"
#include "game/navigation/ScreenArgs.h"
#include "game/navigation/Shell.h"
#include "game/world/GameObject.h"
#include "game/base/UIData.h"
#include "game/base/Utilities.h"
#include "game/ui/DisplayHelpers.h"
#include "game/world/World.h"

namespace game {

WorkerStatus::WorkerStatus(const std::shared_ptr<Worker>& worker) : _worker(worker) {}

std::shared_ptr<WorkerStatus> WorkerStatus::create(const std::shared_ptr<Worker>& worker,
                                                   engine::Group* parent) {
    // The constructor is private, which rules out make_shared. Shared ownership is needed from the
    // start, because the \"Done\" tap calls shared_from_this.
    std::shared_ptr<WorkerStatus> widget(new WorkerStatus(worker));
    if (parent) parent->insert(widget);
    widget->build();
    widget->refresh();
    if (worker && worker->belongsTo())
        widget->listenForDone(worker->belongsTo()->ports.events, EventBus::WORKER_WORK_DONE,
                              worker->id.value_or(0));
    return widget;
}

void WorkerStatus::refresh() {
    const Worker* w = worker();
    if (!w) return;
    // Completion is tested first because a finished job is still held in work; the other way round
    // it would show as working. Without a worker the state stays None.
    if (w->isComplete())
        workComplete();
    else if (w->work)
        update();
    else
        workReady();
}

void WorkerStatus::restart() {
    // Everything is built anew, which also brings back a working box that removeExclaim took away.
    // build must precede refresh, which writes into the texts made there.
    removeAll();
    _state = State::None;
    build();
    refresh();
}

void WorkerStatus::build() {
    // The button art goes in below everything by setButtonImage; the first is the idle one.
    buildTouchArea(worker() ? worker()->id.value_or(1) : 1);
    workingBox = buildJobBox("", typeText, regionText);
    buildTexts(worker() ? worker()->name : "", worker() ? worker()->getHighestLevel() : 1);
}

void WorkerStatus::showWorkingBox() {
    // The box may have been removed by removeExclaim; then there is nothing to fill or show.
    if (!isDisplayObject(workingBox)) return;
    const Work* job = worker() ? worker()->work.get() : nullptr;
    if (job) {
        setText(*typeText, job->type);
        setText(*regionText, job->region);
    }
    workingBox->isVisible = true;
}

void WorkerStatus::workReady() {
    if (isRemoved()) return;
    setButtonImage(READY_IMAGE);
    timeText->isVisible = false;
    showText(statusText, "Work", false);
    nameText->isVisible = true;
    setVisible(workingBox, false);
    setVisible(exclaim, false);
    _state = State::Ready;
    onCircleEvent = [this] {
        // Checked at the tap, not when the action is set: after forgetWorker the button does
        // nothing.
        if (!worker() || !Shell::currentPtr()) return;
        openScreen("WorkerQuestMenu", {.time = std::chrono::milliseconds(150)},
                   WorkerQuestMenuArgs{worker()->id.value_or(1)});
    };
}

void WorkerStatus::update() {
    if (isRemoved() || !worker() || !worker()->work) return;
    setButtonImage(WORKING_IMAGE);
    statusText->isVisible = false;
    // Worked out afresh on each call, so the repeated calls are what make the countdown run. Both
    // times must come from the same clock.
    showText(timeText, convertToMinutes(worker()->work->workCompleteTime - deviceTime()), true);
    showWorkingBox();
    nameText->isVisible = false;
    setVisible(exclaim, false);
    _state = State::Working;
    // Drops the action of the look before; otherwise a tap could still open the quest menu during
    // a job.
    onCircleEvent = nullptr;
}

void WorkerStatus::workComplete() {
    // Without a held job the look stays as it was, since the box and the overlay both need one.
    if (isRemoved() || !worker() || !worker()->work) return;
    setButtonImage(DONE_IMAGE);
    timeText->isVisible = false;
    showText(statusText, "Done", true);
    setVisible(exclaim, true);
    showWorkingBox();
    nameText->isVisible = false;
    _state = State::Done;
    onCircleEvent = [this] {
        if (!worker() || !worker()->work || !Shell::currentPtr()) return;
        // The overlay's arguments share ownership, so the widget stays alive as long as they are
        // kept.
        auto self = std::static_pointer_cast<WorkerStatus>(shared_from_this());
        openFinishOverlay("WorkFinishOverlay",
                          WorkFinishOverlayArgs{worker()->work, worker()->id.value_or(1), self});
    };
}

void WorkerStatus::removeExclaim() {
    removeExclaimAndBox(workingBox);
}

} // namespace game
