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

namespace game {

WorkerStatus::WorkerStatus(Worker& worker) : _worker(&worker) {}

std::shared_ptr<WorkerStatus> WorkerStatus::create(Worker& worker, engine::Group* parent) {
    std::shared_ptr<WorkerStatus> widget(new WorkerStatus(worker));
    if (parent) parent->insert(widget);
    widget->build();
    if (worker.isComplete())
        widget->workComplete();
    else if (worker.work)
        widget->update();
    else
        widget->workReady();
    return widget;
}

void WorkerStatus::build() {
    // The button art goes in below everything by setButtonImage; the first is the idle one.
    buildTouchArea(_worker ? _worker->id.value_or(1) : 1);
    workingBox = buildJobBox("", typeText, regionText);
    buildTexts(_worker ? _worker->name : "", _worker ? _worker->getHighestLevel() : 1);
}

void WorkerStatus::showWorkingBox() {
    if (!isDisplayObject(workingBox)) return;
    const Work* job = _worker ? _worker->work.get() : nullptr;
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
        if (!_worker || !Shell::currentPtr()) return;
        openScreen("WorkerQuestMenu", {.time = std::chrono::milliseconds(150)},
                   WorkerQuestMenuArgs{_worker->id.value_or(1)});
    };
}

void WorkerStatus::update() {
    if (isRemoved() || !_worker || !_worker->work) return;
    setButtonImage(WORKING_IMAGE);
    statusText->isVisible = false;
    showText(timeText, convertToMinutes(_worker->work->workCompleteTime - deviceTime()), true);
    showWorkingBox();
    nameText->isVisible = false;
    setVisible(exclaim, false);
    _state = State::Working;
    onCircleEvent = nullptr;
}

void WorkerStatus::workComplete() {
    if (isRemoved() || !_worker || !_worker->work) return;
    setButtonImage(DONE_IMAGE);
    timeText->isVisible = false;
    showText(statusText, "Done", true);
    setVisible(exclaim, true);
    showWorkingBox();
    nameText->isVisible = false;
    _state = State::Done;
    onCircleEvent = [this] {
        if (!_worker || !_worker->work || !Shell::currentPtr()) return;
        auto self = std::static_pointer_cast<WorkerStatus>(shared_from_this());
        openFinishOverlay("WorkFinishOverlay",
                          WorkFinishOverlayArgs{_worker->work, _worker->id.value_or(1), self});
    };
}

void WorkerStatus::removeExclaim() {
    removeExclaimAndBox(workingBox);
}

} // namespace game
