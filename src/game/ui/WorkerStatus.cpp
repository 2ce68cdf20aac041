#include "game/ui/WorkerStatus.h"

#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/display/Core.h"
#include "engine/display/Display.h"
#include "engine/display/Stage.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Params.h"
#include "game/economy/Worker.h"
#include "game/frame/DeviceTime.h"
#include "game/frame/GameApp.h"
#include "game/frame/GameObject.h"
#include "game/frame/UIData.h"
#include "game/frame/Utilities.h"

namespace game {

namespace {

constexpr engine::Color TOUCH_IDLE{1, 1, 1, 0.01f};
constexpr engine::Color TOUCH_PRESSED{1, 1, 0, 0.2f};
constexpr engine::Color BOX_COLOR{0.08f, 0.07f, 0.06f, 0.85f};

// Places on the portrait frame (106 by 256, centred on the widget's origin).
constexpr float BUTTON_Y = 100;
constexpr float NAME_Y = 55;
constexpr float LEVEL_Y = -108;
constexpr float WORKING_BOX_Y = 52;
constexpr float WORKING_BOX_WIDTH = 100;
constexpr float WORKING_BOX_HEIGHT = 40;
constexpr float EXCLAIM_X = 42;
constexpr float EXCLAIM_Y = 70;
constexpr float EXCLAIM_SIZE = 50;
constexpr float STATUS_SIZE = 42;
constexpr float NAME_SIZE = 40;
constexpr float LEVEL_SIZE = 36;
constexpr float TIME_SIZE = 42;
constexpr float WORKING_TEXT_SIZE = 16;

void playClick() {
    auto* app = GameApp::currentPtr();
    if (app && app->sounds.defaultClickSound) app->runtime().audio().play(app->sounds.defaultClickSound);
}

void setText(engine::TextObject& text, const std::string& value) {
    if (text.text() != value) text.setText(value);
}

void setVisible(const engine::DisplayObjectPtr& obj, bool visible) {
    if (isDisplayObject(obj)) obj->isVisible = visible;
}

} // namespace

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
    namespace d = engine::display;
    // The button art goes in below everything by setButtonImage; the first is the idle one.
    touchRect = d::newRect(this, 0, BUTTON_Y, TOUCH_WIDTH, TOUCH_HEIGHT);
    touchRect->setFillColor(TOUCH_IDLE);
    touchRect->set<int>("id", _worker ? _worker->id.value_or(1) : 1);
    std::weak_ptr<WorkerStatus> self = std::static_pointer_cast<WorkerStatus>(shared_from_this());
    touchRect->addTouchListener([self](engine::TouchEvent& event) {
        auto widget = self.lock();
        return widget && widget->handleTouch(event);
    });

    workingBox = d::newGroup(this);
    workingBox->y = WORKING_BOX_Y;
    auto box = d::newRoundedRect(workingBox.get(), 0, 0, WORKING_BOX_WIDTH, WORKING_BOX_HEIGHT, 6);
    box->setFillColor(BOX_COLOR);
    typeText =
        d::newText(workingBox.get(), "", 0, -9, textFont, WORKING_TEXT_SIZE, 0, engine::TextAlign::Center);
    typeText->setFillColor(fontColor);
    regionText =
        d::newText(workingBox.get(), "", 0, 9, textFont, WORKING_TEXT_SIZE, 0, engine::TextAlign::Center);
    regionText->setFillColor(fontColor);
    workingBox->isVisible = false;

    textModal = d::newRoundedRect(this, 0, BUTTON_Y, 10, 10, 6);
    textModal->setFillColor(BOX_COLOR);
    textModal->isVisible = false;
    statusText = d::newBitmapText(this, "", BITMAP_FONT_WORDS, STATUS_SIZE, 0, BUTTON_Y);
    nameText = d::newBitmapText(this, _worker ? _worker->name : "", BITMAP_FONT_WORDS, NAME_SIZE, 0, NAME_Y);
    levelText = d::newBitmapText(this, std::to_string(_worker ? _worker->getHighestLevel() : 1),
                                 BITMAP_FONT_NUMBERS, LEVEL_SIZE, 0, LEVEL_Y);
    timeText = d::newBitmapText(this, "", BITMAP_FONT_NUMBERS, TIME_SIZE, 0, BUTTON_Y);
    timeText->isVisible = false;
    exclaim = d::newImageRect(this, EXCLAIM_IMAGE, EXCLAIM_SIZE, EXCLAIM_SIZE);
    if (exclaim) exclaim->x = EXCLAIM_X, exclaim->y = EXCLAIM_Y, exclaim->isVisible = false;
}

void WorkerStatus::setButtonImage(const char* path) {
    // Every frame asks again: the art is replaced only when the state's picture changes.
    if (isDisplayObject(statusButton) && statusButtonImage == path) return;
    namespace d = engine::display;
    if (statusButton) statusButton->removeSelf();
    statusButtonImage = path;
    engine::DisplayObjectPtr art = d::newImageRect(this, path, BUTTON_WIDTH, BUTTON_HEIGHT);
    if (!art) {
        auto plain = d::newRoundedRect(this, 0, 0, BUTTON_WIDTH, BUTTON_HEIGHT, 8);
        plain->setFillColor(0.3f, 0.24f, 0.2f);
        art = plain;
    }
    art->x = 0, art->y = BUTTON_Y;
    art->toBack();
    statusButton = art;
}

void WorkerStatus::showText(const engine::TextPtr& text, const std::string& value, bool boxed) {
    setText(*text, value);
    text->isVisible = true;
    textModal->isVisible = boxed;
    if (boxed) {
        textModal->width = text->width + 5;
        textModal->height = text->height + 2;
        textModal->x = text->x, textModal->y = text->y;
    }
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
        if (!_worker || !GameApp::currentPtr()) return;
        Game().gotoScene("WorkerQuestMenu", {}, "fade", 150,
                         engine::Params().set<int>("id", _worker->id.value_or(1)));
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
        auto* app = GameApp::currentPtr();
        if (!_worker || !_worker->work || !app) return;
        auto self = std::static_pointer_cast<WorkerStatus>(shared_from_this());
        engine::Params params;
        params.set<WorkPtr>("work", _worker->work)
            .set<int>("id", _worker->id.value_or(1))
            .set<WorkerStatusPtr>("statusGroup", self);
        Game().gotoScene("WorkFinishOverlay", "overlay", "", 0, std::move(params));
        if (app->globalGroup) app->globalGroup->toBack();
    };
}

void WorkerStatus::removeExclaim() {
    if (exclaim) exclaim->removeSelf();
    if (workingBox) workingBox->removeSelf();
}

bool WorkerStatus::handleTouch(engine::TouchEvent& event) {
    auto* core = engine::Core::current();
    auto release = [&] {
        touchRect->setFillColor(TOUCH_IDLE);
        if (core) core->stage().setFocus(nullptr, event.id);
    };
    if (event.phase == "began") {
        _armed = true;
        touchRect->setFillColor(TOUCH_PRESSED);
        if (core) core->stage().setFocus(touchRect, event.id);
    } else if (event.phase == "moved") {
        // A sideways drag is the hub's swipe, not a tap.
        if (_armed && std::fabs(event.x - event.xStart) >= MOVE_RELEASE_DISTANCE) {
            _armed = false;
            release();
        }
    } else if (event.phase == "ended") {
        const bool tapped = _armed;
        _armed = false;
        release();
        if (tapped && onCircleEvent) {
            playClick();
            // A copy: the action may lead to this widget being rebuilt.
            auto action = onCircleEvent;
            action();
        }
    } else if (event.phase == "cancelled") {
        _armed = false;
        release();
    }
    return true;
}

} // namespace game
