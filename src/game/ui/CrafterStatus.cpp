#include "game/ui/CrafterStatus.h"

#include "engine/display/Display.h"
#include "game/economy/Crafter.h"
#include "game/ui/DeviceTime.h"
#include "game/navigation/OpenScreen.h"
#include "game/navigation/ScreenArgs.h"
#include "game/navigation/Shell.h"
#include "game/world/GameObject.h"
#include "game/base/UIData.h"
#include "game/base/Utilities.h"
#include "game/ui/DisplayHelpers.h"

namespace game {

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
    setButtonImage(BUILT_IMAGE);
    buildTouchArea(crafterId());
    craftingModal = buildJobBox("Crafting", craftingText, itemTypeText);
    buildTexts(_crafter ? _crafter->name : "", _crafter ? _crafter->level : 1);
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
        auto* app = Shell::currentPtr();
        if (!_crafter || !app) return;
        if (app->globalGroup) app->globalGroup->isVisible = false;
        openScreen("CraftingMenu", {.time = std::chrono::milliseconds(150)}, CraftingMenuArgs{crafterId()});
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
        if (!_crafter || !_crafter->craftItem || !Shell::currentPtr()) return;
        auto self = std::static_pointer_cast<CrafterStatus>(shared_from_this());
        openFinishOverlay("CraftFinishOverlay",
                          CraftFinishOverlayArgs{_crafter->craftItem, crafterId(), self});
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
    disarm();
    _state = State::Learn;
    onCircleEvent = canLearn ? std::move(onEvent) : nullptr;
}

void CrafterStatus::removeExclaim() {
    removeExclaimAndBox(craftingModal);
}

} // namespace game
