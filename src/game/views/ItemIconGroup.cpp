/*
 * Gives an item's icon its touch handling, sale states, red shade and amount text. installTouch
 * makes the button if there is none, and handleTouch then passes events to the given handler or,
 * without one, to the tap tracker, which gets whatever onCircleEvent holds at that moment.
 * createSellInfo belongs before updateSellTime and itemSold, which skip the sale pieces that are
 * still null. Pieces added later are drawn over the button, so the button is raised again after
 * them.
 */
#include "game/views/ItemIconGroup.h"

#include <cstdlib>

#include "engine/display/Display.h"
#include "game/base/UIData.h"
#include "game/base/Utilities.h"
#include "game/economy/Item.h"
#include "game/economy/Player.h"
#include "game/navigation/OpenScreen.h"
#include "game/navigation/ScreenArgs.h"
#include "game/navigation/Shell.h"
#include "game/ui/DeviceTime.h"
#include "game/ui/TapTracker.h"
#include "game/world/GameObject.h"

namespace game {

namespace {

constexpr const char* ID_KEY = "id";

// Slots count from 1, so slot 1 reads sellList[0]. The range check has to come before the cast: id
// 0, which id() gives without a button, would otherwise become a huge index. An empty slot gives
// 0, as does a missing player.
int slotBuyer(int slotID) {
    auto* app = Shell::currentPtr();
    if (!app || !app->world.player || slotID < 1 || slotID > Player::SELL_SLOTS) return 0;
    const auto& sale = app->world.player->sellList[static_cast<size_t>(slotID - 1)];
    return sale ? static_cast<int>(sale->customerID) : 0;
}

void openOverlay(const std::string& name, std::any args) {
    if (!Shell::currentPtr()) return;
    openScreen(name, {.kind = ScreenKind::Overlay}, std::move(args));
}

} // namespace

ItemIconGroup::ItemIconGroup(std::weak_ptr<Item> item) : _item(std::move(item)) {}

int ItemIconGroup::id() const {
    return touchRect ? touchRect->getOr<int>(ID_KEY, 0) : 0;
}

void ItemIconGroup::setId(int id) {
    if (touchRect) touchRect->set<int>(ID_KEY, id);
}

void ItemIconGroup::installTouch(std::function<bool(engine::TouchEvent&)> onEvent) {
    namespace d = engine::display;
    _onEvent = std::move(onEvent);
    if (!touchRect) {
        touchRect = d::newRoundedRect(this, 0, 0, SIZE, SIZE, 12);
        touchRect->setFillColor(TapTracker::IDLE_COLOR);
    }
    touchRect->addTouchListener([this](engine::TouchEvent& event) { return handleTouch(event); });
}

bool ItemIconGroup::handleTouch(engine::TouchEvent& event) {
    if (_disabled) return false;
    // A handler given to installTouch decides the result alone; the tap tracker is bypassed and
    // onCircleEvent does not run from here.
    if (_onEvent) return _onEvent(event);
    return _tap.handle(event, touchRect, onCircleEvent);
}

void ItemIconGroup::createSellInfo() {
    namespace d = engine::display;
    timeBox = d::newRoundedRect(this, 0, 30, 60, 26, 6);
    timeBox->setFillColor(0.1f, 0.1f, 0.1f, 0.8f);
    timeText = d::newBitmapText(this, "", BITMAP_FONT_NUMBERS, 38, 0, 30);
    // Made without a parent because the box behind it needs the measured width first. Inserted
    // after the box, the word is drawn over it.
    soldText = d::newBitmapText(nullptr, "Sold", BITMAP_FONT_WORDS, 44, 0, 0);
    soldBox = d::newRect(this, 0, 0, soldText->width + 10, soldText->height);
    soldBox->setFillColor(0, 0, 0, 1);
    insert(soldText);
    exclaim = d::newImageRect(this, "UI/Exclaim.png", 50, 50);
    // With SIZE 80 the centre lands at (35, -35), near the upper right corner.
    if (exclaim) exclaim->x = SIZE / 2 - 5, exclaim->y = -SIZE / 2 + 5, exclaim->isVisible = false;
    soldBox->isVisible = false;
    soldText->isVisible = false;
    // The touch button stays on top so the sale pieces do not swallow taps.
    if (touchRect) touchRect->toFront();
    // Kept as a copy, so the countdown can go on from the last known time when the item is gone.
    if (auto item = _item.lock()) _sellCompleteTime = item->sellCompleteTime;
    onCircleEvent = [this] { openOverlay("CancelSaleOverlay", CancelSaleOverlayArgs{id()}); };
}

void ItemIconGroup::updateSellTime() {
    if (!timeText) return;
    if (auto item = _item.lock()) _sellCompleteTime = item->sellCompleteTime;
    timeText->setText(convertToMinutes(_sellCompleteTime - deviceTime()));
    // The box follows the text, whose width changes with the time shown.
    if (timeBox) timeBox->width = timeText->width + 5;
}

void ItemIconGroup::itemSold() {
    if (timeBox) timeBox->isVisible = false;
    if (timeText) timeText->isVisible = false;
    if (soldBox) soldBox->isVisible = true, soldBox->alpha = 0.8f;
    if (soldText) soldText->isVisible = true;
    if (exclaim) exclaim->isVisible = true;
    // Replaces the cancel action set by createSellInfo. The slot and its buyer are looked up at
    // the tap, so an id set after this call still counts.
    onCircleEvent = [this] {
        const int slot = id();
        openOverlay("CustomerOverlay", CustomerOverlayArgs{slotBuyer(slot), slot});
    };
}

// Blocks touches twice: the button stops taking them, and handleTouch turns away those that still
// arrive.
void ItemIconGroup::disable() {
    _disabled = true;
    _tap.disarm();
    if (touchRect) touchRect->touchEnabled = false;
    layShade();
}

void ItemIconGroup::enable() {
    _disabled = false;
    if (touchRect) touchRect->touchEnabled = true;
    if (shade) shade->removeSelf(), shade.reset();
}

// Changes only the mark and its shade; the touch stays as it was, unlike with disable and enable.
void ItemIconGroup::setScrap() {
    if (scrap) {
        if (shade) shade->alpha = 0;
        scrap = false;
    } else {
        layShade();
        scrap = true;
    }
}

void ItemIconGroup::layShade() {
    shade = engine::display::newRect(this, 0, 0, SIZE, SIZE);
    shade->setFillColor(0.7f, 0, 0, 0.5f);
    // Under the touch button, so a marked reward can still be tapped to unmark it.
    if (touchRect) touchRect->toFront();
}

void ItemIconGroup::updateAmountText(double amnt) {
    if (!amountText) return;
    const std::string& shown = amountText->text();
    char* end = nullptr;
    // Reads the leading number of the text: "120" with 30 added becomes "150". When the text
    // starts with no number, `end` stays at its beginning and the sum starts from 0.
    double current = std::strtod(shown.c_str(), &end);
    if (end == shown.c_str()) current = 0;
    const double total = current + amnt;
    amountText->setText(std::to_string(static_cast<long long>(mathRound(total))));
}

} // namespace game
