#include "game/ui/CrafterStatus.h"

#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/display/Core.h"
#include "engine/display/Display.h"
#include "engine/display/Stage.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Params.h"
#include "game/economy/Crafter.h"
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
constexpr float CRAFTING_BOX_Y = 52;
constexpr float CRAFTING_BOX_WIDTH = 100;
constexpr float CRAFTING_BOX_HEIGHT = 40;
constexpr float EXCLAIM_X = 42;
constexpr float EXCLAIM_Y = 70;
constexpr float EXCLAIM_SIZE = 50;
constexpr float STATUS_SIZE = 42;
constexpr float NAME_SIZE = 40;
constexpr float LEVEL_SIZE = 36;
constexpr float TIME_SIZE = 42;
constexpr float CRAFTING_TEXT_SIZE = 16;

void playClick() {
    auto* app = GameApp::currentPtr();
    if (app && app->sounds.defaultClickSound) app->runtime().audio().play(app->sounds.defaultClickSound);
}

// Unchanged texts are left alone, so a state applied on every frame does no work.
void setText(engine::TextObject& text, const std::string& value) {
    if (text.text() != value) text.setText(value);
}

void setVisible(const engine::DisplayObjectPtr& obj, bool visible) {
    if (isDisplayObject(obj)) obj->isVisible = visible;
}

} // namespace

CrafterStatus::CrafterStatus(Crafter& crafter) : _crafter(&crafter) {}

std::shared_ptr<CrafterStatus> CrafterStatus::create(Crafter& crafter, engine::Group* parent) {
    std::shared_ptr<CrafterStatus> widget(new CrafterStatus(crafter));
    if (parent) parent->insert(widget);
    widget->build();
    widget->refresh();
    return widget;
}

int CrafterStatus::crafterId() const {
    return _crafter ? _crafter->id.value_or(1) : 1;
}

void CrafterStatus::build() {
    namespace d = engine::display;
    setButtonImage(BUILT_IMAGE);
    touchRect = d::newRect(this, 0, BUTTON_Y, TOUCH_WIDTH, TOUCH_HEIGHT);
    touchRect->setFillColor(TOUCH_IDLE);
    touchRect->set<int>("id", crafterId());
    std::weak_ptr<CrafterStatus> self = std::static_pointer_cast<CrafterStatus>(shared_from_this());
    touchRect->addTouchListener([self](engine::TouchEvent& event) {
        auto widget = self.lock();
        return widget && widget->handleTouch(event);
    });

    craftingModal = d::newGroup(this);
    craftingModal->y = CRAFTING_BOX_Y;
    auto box = d::newRoundedRect(craftingModal.get(), 0, 0, CRAFTING_BOX_WIDTH, CRAFTING_BOX_HEIGHT, 6);
    box->setFillColor(BOX_COLOR);
    craftingText = d::newText(craftingModal.get(), "Crafting", 0, -9, textFont, CRAFTING_TEXT_SIZE, 0,
                              engine::TextAlign::Center);
    craftingText->setFillColor(fontColor);
    itemTypeText =
        d::newText(craftingModal.get(), "", 0, 9, textFont, CRAFTING_TEXT_SIZE, 0, engine::TextAlign::Center);
    itemTypeText->setFillColor(fontColor);
    craftingModal->isVisible = false;

    textModal = d::newRoundedRect(this, 0, BUTTON_Y, 10, 10, 6);
    textModal->setFillColor(BOX_COLOR);
    textModal->isVisible = false;
    statusText = d::newBitmapText(this, "", BITMAP_FONT_WORDS, STATUS_SIZE, 0, BUTTON_Y);
    nameText =
        d::newBitmapText(this, _crafter ? _crafter->name : "", BITMAP_FONT_WORDS, NAME_SIZE, 0, NAME_Y);
    levelText = d::newBitmapText(this, std::to_string(_crafter ? _crafter->level : 1), BITMAP_FONT_NUMBERS,
                                 LEVEL_SIZE, 0, LEVEL_Y);
    timeText = d::newBitmapText(this, "", BITMAP_FONT_NUMBERS, TIME_SIZE, 0, BUTTON_Y);
    timeText->isVisible = false;
    exclaim = d::newImageRect(this, EXCLAIM_IMAGE, EXCLAIM_SIZE, EXCLAIM_SIZE);
    if (exclaim) exclaim->x = EXCLAIM_X, exclaim->y = EXCLAIM_Y, exclaim->isVisible = false;
}

void CrafterStatus::setButtonImage(const char* path) {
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
    // Below the texts and the touch area.
    art->toBack();
    statusButton = art;
}

void CrafterStatus::showText(const engine::TextPtr& text, const std::string& value, bool boxed) {
    setText(*text, value);
    text->isVisible = true;
    textModal->isVisible = boxed;
    if (boxed) {
        textModal->width = text->width + 5;
        textModal->height = text->height + 2;
        textModal->x = text->x, textModal->y = text->y;
    }
}

void CrafterStatus::showCraftingBox(bool visible) {
    if (!isDisplayObject(craftingModal)) return;
    if (visible && _crafter && _crafter->craftItem) setText(*itemTypeText, _crafter->craftItem->subType);
    craftingModal->isVisible = visible;
}

void CrafterStatus::refreshLevel() {
    if (_crafter) setText(*levelText, std::to_string(_crafter->level));
}

void CrafterStatus::refresh() {
    if (!_crafter) return;
    if (_crafter->craftItem && _crafter->isComplete())
        craftComplete();
    else if (_crafter->craftItem)
        update();
    else
        craftReady();
}

void CrafterStatus::craftReady() {
    if (isRemoved()) return;
    setButtonImage(READY_IMAGE);
    timeText->isVisible = false;
    showText(statusText, "Craft", false);
    nameText->isVisible = true;
    refreshLevel();
    showCraftingBox(false);
    setVisible(exclaim, false);
    touchRect->touchEnabled = true;
    _state = State::Ready;
    onCircleEvent = [this] {
        auto* app = GameApp::currentPtr();
        if (!_crafter || !app) return;
        if (app->globalGroup) app->globalGroup->isVisible = false;
        Game().gotoScene("CraftingMenu", {}, "fade", 150, engine::Params().set<int>("id", crafterId()));
    };
}

void CrafterStatus::update() {
    if (isRemoved() || !_crafter || !_crafter->craftItem) return;
    setButtonImage(CRAFTING_IMAGE);
    statusText->isVisible = false;
    showText(timeText, convertToMinutes(_crafter->craftCompleteTime - deviceTime()), true);
    nameText->isVisible = false;
    refreshLevel();
    showCraftingBox(true);
    setVisible(exclaim, false);
    touchRect->touchEnabled = true;
    _state = State::Crafting;
    onCircleEvent = nullptr;
}

void CrafterStatus::craftComplete() {
    if (isRemoved() || !_crafter || !_crafter->craftItem) return;
    setButtonImage(DONE_IMAGE);
    timeText->isVisible = false;
    showText(statusText, "Done", true);
    setVisible(exclaim, true);
    showCraftingBox(true);
    nameText->isVisible = false;
    refreshLevel();
    touchRect->touchEnabled = true;
    _state = State::Done;
    onCircleEvent = [this] {
        auto* app = GameApp::currentPtr();
        if (!_crafter || !_crafter->craftItem || !app) return;
        auto self = std::static_pointer_cast<CrafterStatus>(shared_from_this());
        engine::Params params;
        params.set<EquipmentPtr>("item", _crafter->craftItem)
            .set<int>("id", crafterId())
            .set<CrafterStatusPtr>("statusGroup", self);
        Game().gotoScene("CraftFinishOverlay", "overlay", "", 0, std::move(params));
        if (app->globalGroup) app->globalGroup->toBack();
    };
}

void CrafterStatus::setLearnStatus(bool canLearn, std::function<void()> onEvent) {
    if (isRemoved()) return;
    setButtonImage(canLearn ? DONE_IMAGE : CRAFTING_IMAGE);
    timeText->isVisible = false;
    if (canLearn) {
        showText(statusText, "Learn", false);
    } else {
        statusText->isVisible = false;
        textModal->isVisible = false;
    }
    nameText->isVisible = true;
    refreshLevel();
    showCraftingBox(false);
    setVisible(exclaim, false);
    touchRect->touchEnabled = canLearn;
    _armed = false;
    _state = State::Learn;
    onCircleEvent = canLearn ? std::move(onEvent) : nullptr;
}

void CrafterStatus::removeExclaim() {
    if (exclaim) exclaim->removeSelf();
    if (craftingModal) craftingModal->removeSelf();
}

bool CrafterStatus::handleTouch(engine::TouchEvent& event) {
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
