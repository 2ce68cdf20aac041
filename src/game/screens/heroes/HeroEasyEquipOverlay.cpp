/*
 * Compares a hero's worn item with a new one and, on Equip, swaps them. show looks up the worn
 * item and slot once and keeps them in _currItem and _slotID for equip to use. equip then settles
 * the craft, the inventory and the hero in that order before closing and moving to the screen that
 * fits the origin.
 */
#include "game/screens/heroes/HeroEasyEquipOverlay.h"

#include <algorithm>

#include "engine/display/Core.h"
#include "engine/display/Display.h"
#include "game/base/UIData.h"
#include "game/economy/Player.h"
#include "game/navigation/Shell.h"
#include "game/screens/heroes/HeroEasyEquipMenu.h"
#include "game/screens/heroes/HeroEquipOverlay.h"
#include "game/screens/heroes/StatDifference.h"
#include "game/screens/shop/MainMenu.h"
#include "game/ui/ArrowButton.h"
#include "game/ui/Motion.h"
#include "game/views/EquipmentCard.h"

namespace game {

namespace {

using std::chrono::milliseconds;

// The two cards stand at equal distances either side of the arrow, worn on the left and new on the
// right.
constexpr Spot WORN{0.5f - HeroEquipOverlay::CARD_OFFSET, 0.45f};
constexpr Spot NEW{0.5f + HeroEquipOverlay::CARD_OFFSET, 0.45f};
constexpr Spot ARROW{0.5f, 0.45f};
constexpr Spot EQUIP{0.5f, 0.82f};
constexpr engine::Color FRAME_COLOR{0, 0, 0, 0.7f};

} // namespace

void HeroEasyEquipOverlay::show(const engine::SceneEvent& e) {
    namespace d = engine::display;
    if (e.phase != "will") return;
    _args = screenArgs<Args>(e);
    shade(0.6f);
    if (!_args.hero || !_args.item) return;
    // Null when the hero wears nothing of this type; the left card is then left out and the bar is
    // drawn from an empty difference.
    _currItem = _args.hero->getItemByType(_args.item->itemType);
    _slotID = _args.item->getSlotID();

    auto moving = d::newGroup(view().get());
    if (_currItem) equipCard(*_currItem, WORN.px(), WORN.py(), moving.get());
    panel(NEW,
          {EquipmentCard::WIDTH * HeroEquipOverlay::CARD_SCALE / W_,
           EquipmentCard::HEIGHT * HeroEquipOverlay::CARD_SCALE / H_},
          FRAME_COLOR, 8, moving.get());
    label("Select Item", NEW, titleFont, 30, 0, engine::TextAlign::Center, moving.get());
    equipCard(*_args.item, NEW.px(), NEW.py(), moving.get());
    ArrowButton::create(ARROW.px(), ARROW.py(), moving.get(), "Right", nullptr, 0, {},
                        HeroEquipOverlay::ARROW_WIDTH, HeroEquipOverlay::ARROW_HEIGHT);
    button(
        EQUIP, "Equip", [this] { equip(); }, "", 40, moving.get());
    // The cards and the button share one group that starts one and a half screens to the right and
    // slides to 0, so they keep their positions relative to each other.
    moving->x = 1.5f * W_;
    engine::TweenParams in;
    in.x = 0.f, in.time = modalTransitionTime, in.easing = modalTransition;
    engine::Core::get().transitions().to(moving, in);

    auto bar = d::newGroup(view().get());
    if (_currItem)
        StatDifference::between(*_args.item, *_currItem).drawBar(*bar);
    else
        StatDifference{}.drawBar(*bar);
    if (auto* app = Shell::currentPtr(); app && app->globalGroup) app->globalGroup->toBack();
}

void HeroEasyEquipOverlay::equip() {
    // Runs first so that the search below sees the inventory as the craft's completion leaves it.
    if (_args.onEquip) _args.onEquip();
    auto& inventory = player();
    // Only an entry that is this very item leaves the list: a crafted item was never in it.
    auto& list = inventory.equipmentList;
    if (auto it = std::find(list.begin(), list.end(), _args.item); it != list.end())
        inventory.removeEquipment(std::size_t(it - list.begin()));
    // The old item goes to the inventory before the hero's slot is cleared, and _currItem holds it
    // in the meantime. An empty slot gives nothing back.
    if (_currItem) inventory.addEquipment(_currItem);
    _args.hero->removeEquipment(_slotID);
    _args.hero->addEquipment(_slotID, _args.item, true);
    // Stats are worked out last, once the slot holds the new item.
    _args.hero->determineStats();
    if (auto* app = Shell::currentPtr(); app && app->globalGroup) app->globalGroup->toFront();
    // The overlay goes first, so the scene change below is not refused by the lock.
    const std::string cameFrom = _args.cameFrom;
    closeOverlay();
    if (cameFrom == HeroEasyEquipMenu::FROM_INVENTORY)
        openScreen("MainMenu", {.effect = SceneEffect::SlideRight, .time = milliseconds(200)},
                   MainMenu::Args{true});
    else
        openScreen("CrafterMenu", {.effect = SceneEffect::SlideRight, .time = milliseconds(200)});
    playClick();
}

} // namespace game
