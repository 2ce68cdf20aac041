/*
 * Lets the player swap the item in one of a hero's slots for one from the inventory. show draws
 * the worn item and a scrolling strip of candidates; pick puts the chosen one beside it with the
 * stat change and records its index; equip makes the swap and closes. Candidates carry their
 * inventory index, so the list from show must still match the inventory when equip runs. Closing
 * the overlay redraws the hero sheet below.
 */
#include "game/screens/heroes/HeroEquipOverlay.h"

#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/display/Core.h"
#include "engine/display/Display.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Transitions.h"
#include "game/base/UIData.h"
#include "game/economy/Player.h"
#include "game/navigation/Shell.h"
#include "game/screens/heroes/HeroStatsMenu.h"
#include "game/screens/heroes/StatDifference.h"
#include "game/ui/ArrowButton.h"
#include "game/ui/DisplayHelpers.h"
#include "game/ui/Motion.h"
#include "game/ui/RectButton.h"
#include "game/views/EquipmentCard.h"
#include "game/views/ItemDraw.h"
#include "game/views/ItemIconGroup.h"

namespace game {

namespace {

constexpr Spot WORN{0.5f - HeroEquipOverlay::CARD_OFFSET, 0.34f};
constexpr Spot PICKED{0.5f + HeroEquipOverlay::CARD_OFFSET, 0.34f};
constexpr Spot ARROW{0.5f, 0.34f};
constexpr Spot EQUIP{0.5f, 0.9f};
constexpr engine::Color FRAME_COLOR{0, 0, 0, 0.8f};
constexpr engine::Color STRIP_COLOR{0, 0, 0, 0.9f};
constexpr engine::Color COVER_COLOR{1, 0, 0, 0.5f};
constexpr float STRIP_WIDTH = 675, STRIP_HEIGHT = 86, STRIP_TOP = 220;
constexpr float ICON_SIZE = 80, SELECTOR_SIZE = 80;
// How far a finger must move sideways on an icon before the touch counts as scrolling the strip
// instead of a tap.
constexpr float TAKEOVER = 25;

// Takes the object's present x as the goal, so it must be called after the object has been placed.
// An object at x 100 starts at 100 plus one and a half screen widths and slides back to 100.
void slideIn(const engine::DisplayObjectPtr& obj) {
    const float to = obj->x;
    obj->x = to + 1.5f * W_;
    engine::TweenParams p;
    p.x = to, p.time = modalTransitionTime, p.easing = modalTransition;
    engine::Core::get().transitions().to(obj, p);
}

void playCraftSound() {
    auto* app = Shell::currentPtr();
    if (app && app->sounds.craftSound) app->runtime().audio().play(app->sounds.craftSound);
}

} // namespace

// Draws a card at the shared scale over a nearly invisible rectangle of the card's size that
// catches touches, so a tap on the card does not reach what lies behind it.
engine::GroupPtr equipCard(Equipment& item, float x, float y, engine::Group* into) {
    namespace d = engine::display;
    auto g = d::newGroup(into);
    g->x = x, g->y = y;
    d::newRect(g.get(), 0, 0, EquipmentCard::WIDTH, EquipmentCard::HEIGHT)->addTouchListener(blockTouch);
    // The rectangle just added is the group's last child, so this line must stay before the card
    // is created.
    g->children().back()->alpha = 0.01f;
    EquipmentCard::newGraphic(item, 0, 0, g.get());
    g->xScale = g->yScale = HeroEquipOverlay::CARD_SCALE;
    return g;
}

// Filters by class and slot only. Whether this hero can wear an item is checked later in show, so
// some candidates may appear covered. Each entry keeps its index in the full inventory: if only
// items 1 and 4 match, their invID values are 1 and 4, not 0 and 1.
std::vector<HeroEquipOverlay::Candidate> HeroEquipOverlay::candidates(const Hero& hero,
                                                                      const std::string& slotType) {
    std::vector<Candidate> list;
    const auto& items = player().equipmentList;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] && items[i]->checkEquipType(hero.className) && items[i]->checkSlotType(slotType))
            list.push_back({items[i], i});
    return list;
}

void HeroEquipOverlay::show(const engine::SceneEvent& e) {
    namespace d = engine::display;
    if (e.phase != "will") return;
    _args = screenArgs<Args>(e);
    // Places count from 1, so place 1 reads equipment[0]. A missing hero or a place out of range
    // leaves just the shade.
    if (!_args.hero || _args.itemID < 1 || _args.itemID > Hero::SLOT_COUNT) {
        shade(0.6f);
        return;
    }
    _item = _args.hero->equipment[std::size_t(_args.itemID - 1)];
    shade(0.6f);
    _cards = d::newGroup(view().get());
    if (_item) equipCard(*_item, WORN.px(), WORN.py(), _cards.get());
    panel(PICKED, {EquipmentCard::WIDTH * CARD_SCALE / W_, EquipmentCard::HEIGHT * CARD_SCALE / H_},
          FRAME_COLOR, 8, _cards.get());
    label("Select Item", PICKED, titleFont, 30, 0, engine::TextAlign::Center, _cards.get());
    // Made after the "Select Item" label, so a picked card covers the label.
    _newCard = d::newGroup(_cards.get());
    auto equipButton = button(EQUIP, "Equip", [this] { equip(); });
    _bar = d::newGroup(view().get());

    engine::ScrollView::Options o;
    o.width = STRIP_WIDTH, o.height = STRIP_HEIGHT, o.backgroundColor = STRIP_COLOR;
    _strip = d::newScrollView(view().get(), o);
    _strip->x = (W_ - STRIP_WIDTH) / 2, _strip->y = STRIP_TOP;
    _candidates = candidates(*_args.hero, _args.slotType);
    for (std::size_t i = 0; i < _candidates.size(); ++i) {
        // The first icon's middle is at 40 + 12 = 52, and each next one is ICON_STEP of the screen
        // width further on.
        const float x = ICON_STEP * W_ * float(i) + ICON_SIZE / 2 + 12, y = STRIP_HEIGHT / 2;
        const bool wearable = _args.hero->checkItemEquip(*_candidates[i].item);
        std::weak_ptr<engine::ScrollView> strip = _strip; // the icon lives inside it
        auto icon = newIcon(_candidates[i].item, x, y, _strip->content().get(),
                            [this, i, wearable, strip](engine::TouchEvent& ev) {
                                // An item the hero cannot wear takes the touch but is never
                                // picked, and gets the red cover below.
                                if (!wearable) return true;
                                // Hands the touch to the strip, so a drag that began on an icon
                                // scrolls and does not end as a pick.
                                if (ev.phase == "moved" && std::fabs(ev.x - ev.xStart) >= TAKEOVER) {
                                    if (auto s = strip.lock()) s->takeFocus(ev);
                                    return true;
                                }
                                if (ev.phase == "ended") pick(i);
                                return true;
                            });
        if (!wearable) {
            auto cover = d::newRect(icon.get(), 0, 0, ICON_SIZE, ICON_SIZE);
            cover->setFillColor(COVER_COLOR);
        }
        _icons.push_back(icon);
    }
    // Never narrower than the strip itself, so a few icons do not shrink the scroll area.
    _strip->setScrollWidth(std::max(STRIP_WIDTH, ICON_STEP * W_ * float(_candidates.size()) + 40));
    _selector =
        d::newImageRect(_strip->content().get(), "UI/Selector_Thick.png", SELECTOR_SIZE, SELECTOR_SIZE);
    if (_selector)
        _selector->isVisible = false, _selector->x = ICON_SIZE / 2 + 12, _selector->y = STRIP_HEIGHT / 2;

    for (const engine::DisplayObjectPtr& obj :
         {engine::DisplayObjectPtr(_cards), engine::DisplayObjectPtr(_strip),
          engine::DisplayObjectPtr(equipButton)})
        slideIn(obj);
}

// Can be called again and again: the card and the bar are cleared and redrawn, while the arrow is
// made on the first pick and then kept.
void HeroEquipOverlay::pick(std::size_t index) {
    namespace d = engine::display;
    if (index >= _candidates.size()) return;
    _picked = index;
    _newCard->removeAll();
    equipCard(*_candidates[index].item, PICKED.px(), PICKED.py(), _newCard.get());
    if (!_arrow) {
        _arrow = d::newGroup(_cards.get());
        ArrowButton::create(ARROW.px(), ARROW.py(), _arrow.get(), "Right", nullptr, 0, {}, ARROW_WIDTH,
                            ARROW_HEIGHT);
    }
    _arrow->toFront();
    _bar->removeAll();
    // With nothing worn there is nothing to compare, so the bar stays empty.
    if (_item) StatDifference::between(*_candidates[index].item, *_item).drawBar(*_bar);
    if (_selector) {
        _selector->isVisible = true;
        _selector->x = _icons[index]->x, _selector->y = _icons[index]->y;
        // Icons and selector share the strip's content, so the selector has to be raised to lie
        // over the icon.
        _selector->toFront();
    }
    playClick();
}

void HeroEquipOverlay::equip() {
    if (!_picked || !_item) {
        playClick();
        return;
    }
    const Candidate chosen = _candidates[*_picked];
    auto& inventory = player();
    // The removal comes first because invID is a position in the inventory as it was in show;
    // changing the list earlier could make it point at another item.
    inventory.removeEquipment(chosen.invID);
    inventory.addEquipment(_item);
    _args.hero->removeEquipment(_args.itemID);
    _args.hero->addEquipment(_args.itemID, chosen.item, true);
    // The stats must be ready before closeOverlay, since hide redraws them on the hero sheet.
    _args.hero->determineStats();
    closeOverlay();
    playCraftSound();
}

// Runs on every close, with or without a swap, because the sheet needs its buttons back either
// way. If no sheet is found there is nothing to refresh.
void HeroEquipOverlay::hide(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    if (auto* sheet = HeroStatsMenu::find()) {
        sheet->redrawStats();
        sheet->showButtons();
    }
}

} // namespace game
