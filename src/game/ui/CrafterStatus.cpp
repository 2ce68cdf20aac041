/*
 * Shows a crafter's job on a status panel and arms the panel's button to match. refresh picks one
 * of three states from the crafter, and each state method sets the whole look: picture, texts, job
 * box, exclamation mark and tap action. Because the methods reuse the same parts, each must also
 * undo what another state may have left behind. The crafter is held weakly, so its presence is
 * checked again whenever a state is set or a tap arrives.
 */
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
#include "game/world/World.h"

namespace game {

CrafterStatus::CrafterStatus(const std::shared_ptr<Crafter>& crafter) : _crafter(crafter) {}

std::shared_ptr<CrafterStatus> CrafterStatus::create(const std::shared_ptr<Crafter>& crafter,
                                                     engine::Group* parent) {
    std::shared_ptr<CrafterStatus> widget(new CrafterStatus(crafter));
    if (parent) parent->insert(widget);
    // The parts must be built first, because refresh writes into the texts and the touch area.
    widget->build();
    widget->refresh();
    if (crafter && crafter->belongsTo())
        widget->listenForDone(crafter->belongsTo()->ports.events, EventBus::CRAFTER_CRAFT_DONE,
                              crafter->id.value_or(0));
    return widget;
}

// Throws away the children and builds them anew, which also brings back a job box that
// removeExclaim took away.
void CrafterStatus::restart() {
    removeAll();
    _state = State::None;
    build();
    refresh();
}

// Falls back to 1 when the crafter is gone or has no id.
int CrafterStatus::crafterId() const {
    return crafter() ? crafter()->id.value_or(1) : 1;
}

void CrafterStatus::build() {
    setButtonImage(BUILT_IMAGE);
    buildTouchArea(crafterId());
    craftingModal = buildJobBox("Crafting", craftingText, itemTypeText);
    buildTexts(crafter() ? crafter()->name : "", crafter() ? crafter()->level : 1);
}

void CrafterStatus::showCraftingBox(bool visible) {
    // The box may already have been removed by removeExclaim, while the state methods go on
    // calling this.
    if (!isDisplayObject(craftingModal)) return;
    if (visible && crafter() && crafter()->craftItem) setText(*itemTypeText, crafter()->craftItem->subType);
    craftingModal->isVisible = visible;
}

void CrafterStatus::refreshLevel() {
    if (crafter()) setText(*levelText, std::to_string(crafter()->level));
}

void CrafterStatus::refresh() {
    if (!crafter()) return;
    // A finished craft still holds its craftItem, so completion has to be tested before the plain
    // crafting case. Without a crafter the panel keeps its last state.
    if (crafter()->craftItem && crafter()->isComplete())
        craftComplete();
    else if (crafter()->craftItem)
        update();
    else
        craftReady();
}

void CrafterStatus::craftReady() {
    // A removed widget is left alone, since the lines below use its parts directly.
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
        // The tap can come long after this state was set, so the crafter and the shell are looked
        // up again.
        if (!crafter() || !app) return;
        if (app->globalGroup) app->globalGroup->isVisible = false;
        openScreen("CraftingMenu", {.time = std::chrono::milliseconds(150)}, CraftingMenuArgs{crafterId()});
    };
}

void CrafterStatus::update() {
    if (isRemoved() || !crafter() || !crafter()->craftItem) return;
    setButtonImage(CRAFTING_IMAGE);
    statusText->isVisible = false;
    // The time left is worked out afresh on each call: a completion time of 1300 at device time
    // 1000 passes 300 to the formatter.
    showText(timeText, convertToMinutes(crafter()->craftCompleteTime - deviceTime()), true);
    nameText->isVisible = false;
    refreshLevel();
    showCraftingBox(true);
    setVisible(exclaim, false);
    touchRect->touchEnabled = true;
    _state = State::Crafting;
    // Drops the action of an earlier state, so a tap during crafting cannot open the menu. The
    // touch area itself stays enabled.
    onCircleEvent = nullptr;
}

void CrafterStatus::craftComplete() {
    if (isRemoved() || !crafter() || !crafter()->craftItem) return;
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
        // The item may have been taken since the panel showed "Done", and then the tap does
        // nothing.
        if (!crafter() || !crafter()->craftItem || !Shell::currentPtr()) return;
        // The overlay gets a shared pointer to this panel, so the panel object lives at least as
        // long as those arguments do.
        auto self = std::static_pointer_cast<CrafterStatus>(shared_from_this());
        openFinishOverlay("CraftFinishOverlay",
                          CraftFinishOverlayArgs{crafter()->craftItem, crafterId(), self});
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
        // No text is shown in this branch, so the box behind the status text is hidden along with
        // it.
        textModal->isVisible = false;
    }
    nameText->isVisible = true;
    refreshLevel();
    showCraftingBox(false);
    setVisible(exclaim, false);
    // The other state methods switch touches on again, so this lock lasts only until one of them
    // runs.
    touchRect->touchEnabled = canLearn;
    disarm();
    _state = State::Learn;
    onCircleEvent = canLearn ? std::move(onEvent) : nullptr;
}

void CrafterStatus::removeExclaim() {
    removeExclaimAndBox(craftingModal);
}

} // namespace game
