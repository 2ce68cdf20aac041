/*
 * Moves consumables one unit at a time between the player's stock, shown as a scrolling strip, and
 * a backpack of limited size. A tap on a strip icon ends in addUnit() and a tap on a backpack icon
 * in removeUnit(); both change the player's lists at once, so closing has nothing to confirm.
 * Holding an icon opens its card, and dragging one sideways on the strip scrolls it. A kind that
 * runs out stays on the strip, disabled, until hide() erases it from the stock and refreshes the
 * quest menu.
 */
#include "game/screens/quests/QuestProvisionOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/display/Core.h"
#include "engine/display/Display.h"
#include "engine/display/Stage.h"
#include "game/base/UIData.h"
#include "game/economy/Player.h"
#include "game/navigation/Shell.h"
#include "game/screens/quests/QuestMenu.h"
#include "game/screens/quests/QuestScreens.h"
#include "game/ui/ModalBackdrop.h"
#include "game/ui/TutorialHand.h"
#include "game/ui/TutorialPanel.h"
#include "game/views/ItemDraw.h"
#include "game/world/GameObject.h"

namespace game {

namespace {

constexpr Spot CAPTION{0.2f, 0.3f};
constexpr Spot COUNTER{0.82f, 0.3f};
constexpr Extent COUNTER_PLATE{0.1f, 0.08f};
constexpr float SLOT_Y = 0.42f;
constexpr float SLOT_GAP = 86, SLOT_SIZE = 76;
constexpr float ICON_SCALE = 0.9f;
constexpr float STRIP_GAP = 84;
constexpr float CARD_ABOVE = 0.12f; // of the height, above the touch
constexpr float CARD_ALPHA = 0.75f;
constexpr float TUTORIAL_ALPHA = 0.5f;

// Centres the row of slots on the window. Three slots sit at offsets -86, 0 and 86 from the
// middle, four at -129, -43, 43 and 129.
float slotX(std::size_t i, int count) {
    return W_ / 2 + (float(i) - (float(count) - 1) / 2) * SLOT_GAP;
}

} // namespace

// The limit counts units, not kinds. Level 9 gives 3, level 10 gives 4 and level 15 or more gives
// 5.
int QuestProvisionOverlay::capacityFor(int bestLevel) {
    return bestLevel >= 15 ? 5 : bestLevel >= 10 ? 4 : 3;
}

QuestProvisionOverlay::~QuestProvisionOverlay() {
    // The timer's callback captures this, so it must not fire after the overlay is gone.
    _hold.cancel();
}

void QuestProvisionOverlay::show(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    namespace d = engine::display;
    _capacity = capacityFor(std::max(1, quests::bestLevel(screenArgs<Args>(e))));
    const auto row = Game().getTutorialID(LABEL);
    _tutorial = row.has_value();
    // During the tutorial the shade consumes touches without closing. The flag is read at each
    // touch, so closing works again as soon as endTutorial() clears it.
    const Frame frame = drawFrame("Provisions", [this](engine::TouchEvent& ev) {
        return _tutorial || ModalBackdrop::defaultClose(ev);
    });
    frame.panel->xScale = 0.01f;
    quests::tweenTo(frame.panel, {.xScale = 1, .time = 200});
    // The final height is read before the objects are raised by 40, so they drop back exactly to
    // where drawFrame() put them.
    for (const auto& obj : std::vector<engine::DisplayObjectPtr>{frame.plate, frame.title}) {
        const float y = obj->y;
        obj->y = y - 40;
        quests::tweenTo(obj, {.y = y, .time = 300});
    }
    for (int i = 0; i < _capacity; ++i) {
        auto slot = d::newRoundedRect(view().get(), slotX(std::size_t(i), _capacity), SLOT_Y * H_, SLOT_SIZE,
                                      SLOT_SIZE, 8);
        slot->setFillColor(DARK);
    }
    label("Backpack", CAPTION, titleFont, smallTextSize, 0, engine::TextAlign::Center);
    panel(COUNTER, COUNTER_PLATE, DARK, 6);
    _counter = label("", COUNTER, numberFont, smallTextSize, 0, engine::TextAlign::Center);
    _backpackRow = d::newGroup(view().get());
    _stripView = quests::newStrip(view().get(), (W_ - STRIP_W) / 2, STRIP_TOP, STRIP_W, STRIP_H, STRIP_COLOR);
    drawBackpack();
    drawStrip();
    updateCounter();
    for (const auto& obj : std::vector<engine::DisplayObjectPtr>{_backpackRow, _stripView}) {
        obj->alpha = 0;
        quests::tweenTo(obj, {.alpha = 1, .time = 200, .delay = 200});
    }
    disableBackBtn = _tutorial;
    if (_tutorial) {
        _tutorialLayer = d::newGroup(view().get());
        _panel = TutorialPanel::openRow(*_tutorialLayer, *row, [this](int r) { tutorialStep(r); });
    }
}

void QuestProvisionOverlay::hide(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    _hold.cancel();
    if (_hand) _hand->removeSelf();
    _hand.reset();
    auto& list = player().itemList;
    // Emptied kinds were kept so that a unit could still be put back. Those still at zero now
    // leave the player's items; one that is no longer in the list is passed over.
    for (const auto& entry : _strip) {
        if (entry.item->amount > 0) continue;
        const auto it = std::find(list.begin(), list.end(), std::static_pointer_cast<Item>(entry.item));
        if (it != list.end()) list.erase(it);
    }
    _strip.clear();
    auto* menu = dynamic_cast<QuestMenu*>(e.parent);
    if (!menu) return;
    // Row 20 seen and row 21 not yet means the provisions lesson is done, so the menu's Items
    // button, disabled until then, is switched on.
    if (Game().tutorialSeen(20) && !Game().tutorialSeen(21)) menu->enableProvisionButton();
    menu->updateProvText();
    menu->showTitle();
}

// Tells three gestures apart on one icon: a short press runs tap, a press lasting HOLD_MS shows
// the card, and a sideways move of DRAG_DISTANCE gives the touch up. A press is armed while it can
// still become a tap, and whichever of the other two comes first disarms it.
TouchHandler QuestProvisionOverlay::iconTouch(std::function<void()> tap, std::shared_ptr<ConsumablePtr> item,
                                              bool inStrip) {
    struct Press {
        bool armed = false;
    };
    // Shared, because the touch handler and the hold timer have to see the same flag.
    auto press = std::make_shared<Press>();
    return [this, tap = std::move(tap), item, inStrip, press](engine::TouchEvent& ev) {
        auto* core = engine::Core::current();
        auto target = ev.target ? ev.target->shared_from_this() : nullptr;
        if (ev.phase == "began") {
            press->armed = true;
            // With the focus set, the later phases of this touch keep coming to the icon even when
            // the finger leaves it.
            if (core && target) core->stage().setFocus(target, ev.id);
            const float y = ev.y;
            const int id = ev.id;
            _hold.cancel();
            // Position and touch id are copied beforehand, since the event no longer exists when
            // the timer fires. The focus is released there so that the card's backdrop can receive
            // touches.
            _hold = engine::Core::get().timers().performWithDelay(HOLD_MS, [this, press, item, y, id] {
                press->armed = false;
                if (auto* c = engine::Core::current()) c->stage().setFocus(nullptr, id);
                if (*item) showCard(*item, y);
            });
        } else if (ev.phase == "moved") {
            if (press->armed && std::fabs(ev.x - ev.xStart) >= DRAG_DISTANCE) {
                press->armed = false;
                _hold.cancel();
                if (inStrip) {
                    // The strip takes over the same finger, so a drag that begins on an icon still
                    // scrolls.
                    _stripView->takeFocus(ev);
                } else if (core) {
                    core->stage().setFocus(nullptr, ev.id);
                }
            }
        } else if (ev.phase == "ended" || ev.phase == "cancelled") {
            // Read before the flag is cleared. A cancelled touch does not count as a tap.
            const bool tapped = press->armed && ev.phase == "ended";
            press->armed = false;
            _hold.cancel();
            if (core) core->stage().setFocus(nullptr, ev.id);
            if (tapped) {
                playClick();
                auto action = tap; // the action rebuilds the icon that holds it
                action();
            }
        }
        return true;
    };
}

// Redraws the packed items with one icon for each kind. Positions are computed from the capacity,
// not from the number of kinds, so the icons land on the slots drawn in show().
void QuestProvisionOverlay::drawBackpack() {
    while (_backpackRow->numChildren() > 0)
        _backpackRow->children().back()->removeSelf();
    const auto list = player().backpackList;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const ConsumablePtr item = list[i];
        auto holder = std::make_shared<ConsumablePtr>(item);
        newIcon(item, slotX(i, _capacity), SLOT_Y * H_, _backpackRow.get(),
                iconTouch([this, item] { removeUnit(item); }, holder, false), int(i) + 1, ICON_SCALE);
    }
}

// Rebuilds the strip from the player's items. The new list is gathered in kept first, because the
// old _strip is still needed to find the emptied kinds.
void QuestProvisionOverlay::drawStrip() {
    const auto& content = _stripView->content();
    while (content->numChildren() > 0)
        content->children().back()->removeSelf();
    std::vector<Entry> kept;
    for (const auto& entry : player().itemList) {
        auto item = std::dynamic_pointer_cast<Consumable>(entry);
        if (!item || item->type != "Consumable") continue;
        kept.push_back({item, nullptr});
    }
    // Kinds emptied during this opening stay, disabled, until it closes.
    for (const auto& old : _strip)
        if (old.item->amount == 0 &&
            std::none_of(kept.begin(), kept.end(), [&](const Entry& k) { return k.item == old.item; }))
            kept.push_back({old.item, nullptr});
    _strip = std::move(kept);
    for (std::size_t i = 0; i < _strip.size(); ++i) {
        auto& entry = _strip[i];
        auto holder = std::make_shared<ConsumablePtr>(entry.item);
        // The tap handler needs the icon it is attached to, which does not exist until newIcon()
        // returns, so this holder is filled afterwards. It is weak because a strong pointer would
        // make the icon keep itself alive.
        auto iconHolder = std::make_shared<std::weak_ptr<ItemIconGroup>>();
        const ConsumablePtr item = entry.item;
        entry.icon =
            newIcon(item, STRIP_GAP * (float(i) + 0.5f), STRIP_H / 2, nullptr,
                    iconTouch([this, item, iconHolder] { addUnit(item, iconHolder->lock()); }, holder, true),
                    int(i) + 1, ICON_SCALE);
        *iconHolder = entry.icon;
        _stripView->insertContent(entry.icon);
        if (item->amount <= 0) entry.icon->disable();
    }
    // Icons are centred half a gap in from the start: three kinds sit at 42, 126 and 210 in a
    // width of 252.
    _stripView->setScrollWidth(STRIP_GAP * float(_strip.size()));
}

// Moves one unit from the stock to the backpack, unless the backpack is full or the stock is
// empty. The packed entry is an object of its own, matched by name, so the two amounts are counted
// separately.
void QuestProvisionOverlay::addUnit(const ConsumablePtr& item, const ItemIconGroupPtr& icon) {
    auto& p = player();
    if (p.getBackpackTotal() >= _capacity || item->amount <= 0) return;
    item->updateAmount(-1);
    if (icon) {
        showAmount(*icon, *item);
        if (item->amount <= 0) icon->disable();
    }
    auto it = std::find_if(p.backpackList.begin(), p.backpackList.end(),
                           [&](const ConsumablePtr& b) { return b->name == item->name; });
    if (it != p.backpackList.end()) {
        (*it)->updateAmount(1);
    } else {
        p.backpackList.push_back(std::make_shared<Consumable>(item->name, 1));
    }
    drawBackpack();
    updateCounter();
    // The first unit packed completes the tutorial. The hand exists only after tutorialStep(), so
    // endTutorial() can use it without a check.
    if (_tutorial && _hand) endTutorial();
}

// Moves one unit back to the stock. A kind on the strip is counted up in place and enabled again;
// one missing from it gets a new stock entry, and the strip is redrawn to show it.
void QuestProvisionOverlay::removeUnit(const ConsumablePtr& unit) {
    auto& p = player();
    const std::string name = unit->name;
    unit->updateAmount(-1);
    auto entry =
        std::find_if(_strip.begin(), _strip.end(), [&](const Entry& s) { return s.item->name == name; });
    if (entry != _strip.end()) {
        entry->item->updateAmount(1);
        if (entry->icon) {
            entry->icon->enable();
            showAmount(*entry->icon, *entry->item);
        }
        // An emptied kind put back is held again.
        auto& list = p.itemList;
        if (std::find(list.begin(), list.end(), std::static_pointer_cast<Item>(entry->item)) == list.end())
            list.push_back(entry->item);
    } else {
        p.itemList.push_back(std::make_shared<Consumable>(name, 1));
        drawStrip();
    }
    // A kind leaves the backpack with its last unit, so no icon with an amount of zero stays in a
    // slot.
    if (unit->amount <= 0) {
        auto& bp = p.backpackList;
        bp.erase(std::remove(bp.begin(), bp.end(), unit), bp.end());
    }
    drawBackpack();
    updateCounter();
}

void QuestProvisionOverlay::updateCounter() {
    _counter->setText(std::to_string(player().getBackpackTotal()) + "/" + std::to_string(_capacity));
}

void QuestProvisionOverlay::showCard(const ConsumablePtr& item, float y) {
    namespace d = engine::display;
    auto layer = d::newGroup(view().get());
    // The backdrop's listener lives inside this layer, so holding the layer strongly there would
    // keep both alive for good.
    std::weak_ptr<engine::Group> weak = layer;
    // The holding finger's own release lands here too: only a touch begun on the backdrop closes it.
    auto began = std::make_shared<bool>(false);
    ModalBackdrop::create(
        layer.get(),
        [weak, began](engine::TouchEvent& ev) {
            if (ev.phase == "began") *began = true;
            if (ev.phase == "ended" && *began)
                if (auto l = weak.lock()) l->removeSelf();
            return true;
        },
        CARD_ALPHA);
    // The card goes 0.12 of the height above the touch but no higher than 0.2 from the top: a
    // touch at 0.42 puts it at 0.30, and one at 0.25 would give 0.13 and is held at 0.2.
    newCard(*item, W_ / 2, std::max(H_ * 0.2f, y - CARD_ABOVE * H_), layer.get());
}

void QuestProvisionOverlay::tutorialStep(int) {
    namespace d = engine::display;
    if (_panel && _panel->group()) _panel->group()->removeSelf();
    _panel.reset();
    _blocker = ModalBackdrop::create(
        _tutorialLayer.get(), [](engine::TouchEvent&) { return true; }, TUTORIAL_ALPHA);
    // Placed in the tutorial layer after the blocker, the strip lies above it and still takes
    // touches while the rest is covered. The hand is created next, to lie over the strip at its
    // first icon.
    _tutorialLayer->insert(_stripView);
    _hand = std::make_unique<TutorialHand>(_stripView->x + STRIP_GAP / 2, _stripView->y + STRIP_H / 2,
                                           *_tutorialLayer);
    _hand->tapHint();
}

void QuestProvisionOverlay::endTutorial() {
    _hand->removeSelf();
    _hand.reset();
    if (_blocker) _blocker->removeSelf();
    _blocker.reset();
    // The strip returns to the screen's own view, since it was only lent to the tutorial layer.
    view()->insert(_stripView);
    // Rows 15 to 20 are marked as seen together, including the row that hide() checks before
    // enabling the menu's button.
    for (int r = 15; r <= 20; ++r)
        Game().tutorialViewed[std::size_t(r)] = 1;
    _tutorial = false;
}

} // namespace game
