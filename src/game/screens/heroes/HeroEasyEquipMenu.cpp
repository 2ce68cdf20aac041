/*
 * Lays out up to five hired heroes for one item, showing who can wear it and how their stats would
 * change. create makes three empty groups that show fills and hide empties, so each visit starts
 * from the current heroes and item. Tapping a hero's status button passes the item, origin and
 * completion callback on to HeroEasyEquipOverlay, which does the equipping.
 */
#include "game/screens/heroes/HeroEasyEquipMenu.h"

#include "engine/display/Display.h"
#include "game/adventure/Hero.h"
#include "game/base/UIData.h"
#include "game/navigation/ScreenArgs.h"
#include "game/navigation/Shell.h"
#include "game/screens/crafting/CrafterMenu.h"
#include "game/screens/heroes/HeroEasyEquipOverlay.h"
#include "game/screens/heroes/HeroMenu.h"
#include "game/screens/heroes/StatDifference.h"
#include "game/ui/ExitButton.h"
#include "game/ui/JobStatusWidget.h"
#include "game/ui/TitleBar.h"
#include "game/views/CharacterDraw.h"
#include "game/views/HeroView.h"

namespace game {

namespace {

using std::chrono::milliseconds;

constexpr engine::Color BACKGROUND_COLOR{0.16f, 0.12f, 0.1f, 1};
constexpr float ROW_Y = 0.55f;  // of the height: the middle of the portraits
constexpr float BUTTON_Y = 100; // the status button, from the portrait's middle
constexpr Spot EXIT{0.06f, 0.1f};

} // namespace

HeroEasyEquipMenu::HeroEasyEquipMenu() {
    // Going back depends on where the screen was opened from. The crafting path hands the item and
    // crafter id back to CrafterMenu, since the item has not been equipped yet; a missing id is
    // sent as 0. _args is read when the function runs, so it follows the latest show.
    backFunction = [this] {
        if (_args.cameFrom == FROM_INVENTORY)
            openScreen("MainMenu", {.effect = SceneEffect::SlideRight,
                                    .time = milliseconds(200),
                                    .sound = SceneSound::BackClick});
        else
            openScreen("CrafterMenu", {.sound = SceneSound::BackClick},
                       CrafterMenu::Args{.easyEquipReturn = true,
                                         .item = _args.item,
                                         .crafterID = _args.crafterID.value_or(0)});
        return true;
    };
}

void HeroEasyEquipMenu::create(const engine::SceneEvent&) {
    namespace d = engine::display;
    backdrop(HeroMenu::BACKGROUND, BACKGROUND_COLOR);
    // The order of creation is the drawing order: the stat boxes lie above the portraits and the
    // exit button.
    _slots = d::newGroup(view().get());
    _buttons = d::newGroup(view().get());
    _boxes = d::newGroup(view().get());
}

void HeroEasyEquipMenu::show(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    _args = screenArgs<Args>(e);
    const auto& heroes = world().heroList;
    const int count = std::min(int(heroes.size()), 5);
    // Without an item no portraits are drawn, which also keeps the uses of _args.item below from
    // reading null.
    for (int n = 1; n <= count && _args.item; ++n) {
        const HeroPtr& hero = heroes[std::size_t(n - 1)];
        const float x = portraitX(count, n);
        auto portrait = newGraphic(*hero, x, ROW_Y * H_, _slots.get(), nullptr);
        // The button's handler gets its own copy of the arguments and only a weak link to the
        // hero, so it does not keep the hero alive and does nothing once the hero is gone.
        const Args args = _args;
        std::weak_ptr<Hero> heroRef = hero;
        auto widget = HeroView::drawStatusImage(hero, portrait, [args, heroRef] {
            if (auto h = heroRef.lock())
                openScreen("HeroEasyEquipOverlay", {.kind = ScreenKind::Overlay},
                           HeroEasyEquipOverlay::Args{h, args.item, args.cameFrom, args.onEquip});
        });
        const bool wearable = hero->checkItemEquip(*_args.item);
        if (widget) widget->setEquipStatus(wearable);
        const EquipmentPtr worn = hero->getItemByType(_args.item->itemType);
        // A comparison needs both sides, so a hero who cannot wear the item or has nothing of that
        // type gets no box.
        if (wearable && worn) {
            // The box ends at the top edge of the status button: 0.54 of the height, plus 100 down
            // to the button's middle, less half the button's height.
            const float bottom = ROW_Y * H_ - 0.01f * H_ + BUTTON_Y - JobStatusWidget::BUTTON_HEIGHT / 2;
            StatDifference::between(*_args.item, *worn).drawBox(*_boxes, x - 0.07f * W_, bottom);
        }
    }
    ExitButton::create(
        EXIT.px(), EXIT.py(), _buttons.get(),
        [this](engine::TouchEvent& ev) {
            if (ev.phase == "ended" && backFunction) backFunction();
            return true;
        },
        65);
    caption("Hero Equip");
    if (auto* app = Shell::currentPtr(); app && app->title) {
        app->title->hideTitle();
        app->title->hideResources();
    }
    showTopLayer(true);
}

void HeroEasyEquipMenu::hide(const engine::SceneEvent& e) {
    if (e.phase == "will") {
        if (auto* app = Shell::currentPtr(); app && app->title) {
            app->title->showTitle();
            app->title->hideResources();
        }
        return;
    }
    // The groups are emptied only after the screen has left, so the portraits stay visible during
    // the transition. The groups themselves remain for the next show.
    if (e.phase != "did") return;
    _slots->removeAll();
    _boxes->removeAll();
    _buttons->removeAll();
}

} // namespace game
