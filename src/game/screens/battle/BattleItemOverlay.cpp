/*
 * Lets the player pick a backpack item during a hero's turn, on top of the battle screen. On show
 * it borrows that screen's combatant widgets, moving them into its own view, builds the icon row
 * and preselects the first item. A touch on an icon selects the item and previews its effect on
 * each hero, while a longer hold opens the item's card. On hide it undoes its changes to the
 * widgets and has the battle screen take them back, so hide must run before the battle goes on
 * with them.
 */
#include "game/screens/battle/BattleItemOverlay.h"

#include <cmath>

#include "engine/display/Display.h"
#include "engine/display/Stage.h"
#include "engine/time/Easing.h"
#include "game/adventure/Combatant.h"
#include "game/economy/Consumable.h"
#include "game/economy/Player.h"
#include "game/navigation/Shell.h"
#include "game/screens/battle/BattleMenu.h"
#include "game/screens/battle/SkillOverlay.h"
#include "game/ui/BattleButton.h"
#include "game/ui/BattleMotion.h"
#include "game/ui/DisplayHelpers.h"
#include "game/ui/ModalBackdrop.h"
#include "game/ui/SkillBand.h"
#include "game/views/ItemDraw.h"

namespace game {

namespace {
constexpr float ICON_Y = 0.525f * H_;
constexpr float ICON_SCALE = 0.9f;
constexpr float HIGHLIGHT_SIDE = 72;
constexpr float SQUARE_HALF = 40;
constexpr float DRIFT_CANCEL = 5;
constexpr double HOLD_TIME = 250;
constexpr float BUTTON_X = 0.8725f * W_;
constexpr float BUTTON_Y[3] = {0.69f * H_, 0.81f * H_, 0.93f * H_};
constexpr Spot CARD{0.5f, 0.6f};
constexpr float GREY = 0.5f;

// Places count from 1, like the item indices: item 1 sits at 0.15 of the width, item 3 at 0.45.
float iconX(int n) {
    return 0.15f * W_ * float(n);
}
} // namespace

BattleItemOverlay::BattleItemOverlay() {
    disableBackBtn = true;
}

void BattleItemOverlay::create(const engine::SceneEvent&) {
    namespace d = engine::display;
    // The order of creation is the order of drawing: the band lies lowest, then the items, then
    // the previews.
    _bandLayer = d::newGroup(view().get());
    SkillBand::create(_bandLayer.get(), blockTouch);
    _itemLayer = d::newGroup(view().get());
    _resultLayer = d::newGroup(view().get());
}

void BattleItemOverlay::show(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    namespace d = engine::display;
    _views = screenArgs<Args>(e).views;
    // The event's parent comes first, the scene's own parent second. The cast gives null for any
    // other screen, which is why hide tests _menu before using it.
    _menu = dynamic_cast<BattleMenu*>(e.parent ? e.parent : parent());
    _selected = 1;
    _firstLoad = true;
    if (!_views.combat) return;
    // Inserting a widget here takes it out of the battle screen's layers, so the figures draw and
    // react within this overlay.
    for (int id = 1; id <= _views.count(); ++id)
        for (auto& w : _views.widgetsOf(id))
            view()->insert(w);

    const auto& backpack = player().backpackList;
    for (size_t n = 1; n <= backpack.size(); ++n) {
        auto icon = newIcon(
            backpack[n - 1], iconX(int(n)), ICON_Y, _itemLayer.get(),
            [this](engine::TouchEvent& ev) { return iconTouched(ev); }, int(n), ICON_SCALE);
        _icons.push_back(icon);
    }
    _highlight =
        d::newImageRect(_itemLayer.get(), "UI/Skill_Highlight_128.png", HIGHLIGHT_SIDE, HIGHLIGHT_SIDE);
    if (_highlight) {
        _highlight->x = iconX(1), _highlight->y = ICON_Y;
        _highlight->isVisible = false;
    }
    _itemLayer->x = 1.5f * W_;
    tween(_itemLayer, {.x = 0.f, .time = 200, .easing = engine::easing::outQuart});

    const Combatant* actor = _views.combat->getTurnChar();
    _buttons.push_back(BattleButton::create(1, BUTTON_X, BUTTON_Y[0], _itemLayer.get(), nullptr, "Attack"));
    _buttons.push_back(BattleButton::create(2, BUTTON_X, BUTTON_Y[1], _itemLayer.get(), nullptr, "Focus",
                                            actor ? actor->focusAvailable : 0));
    _buttons.push_back(BattleButton::create(
        3, BUTTON_X, BUTTON_Y[2], _itemLayer.get(),
        [this] {
            BattleViews params = _views;
            params.actorID = _views.combat->getTurn();
            openScreen("SkillOverlay", {.kind = ScreenKind::Overlay}, SkillOverlay::Args{params, 0});
            playClick();
        },
        "Skills"));
    for (auto& b : _buttons)
        b->startAnim();
    _buttons[0]->disable();
    _buttons[1]->disable();

    // While _firstLoad is set this selects and highlights the first item but draws no previews;
    // those start with the first touch on an icon.
    selectItem(1);

    const int heroNum = _views.combat->getHeroNum();
    // Enemies can't be targets here, so they go behind everything, disabled and grey. Going down
    // from the last id keeps their order: with three heroes and ids 4 to 6, sending back 6, 5, 4
    // leaves 4 hindmost.
    for (int id = _views.count(); id > heroNum; --id) {
        for (auto& w : _views.widgetsOf(id))
            w->toBack();
        _views.character(id)->disable();
        if (auto& s = _views.character(id)->character) s->setFillColor(GREY, GREY, GREY);
    }
    for (int id = 1; id <= heroNum; ++id) {
        for (auto& w : _views.widgetsOf(id))
            w->toFront();
        _views.character(id)->enable();
        if (auto& s = _views.character(id)->character) s->setFillColor(1, 1, 1);
    }
}

void BattleItemOverlay::selectItem(int index) {
    _selected = index;
    // The combat is told as well, since a later tap on a hero is resolved by the combat and not by
    // this overlay.
    _views.combat->selectItem(index);
    if (_highlight) {
        _highlight->x = iconX(index);
        _highlight->isVisible = true;
        _highlight->toFront();
    }
    for (auto& r : _results)
        r->removeSelf();
    _results.clear();
    if (_firstLoad) {
        _firstLoad = false;
        return;
    }
    Combat& combat = *_views.combat;
    for (auto* hero : combat.getHeroes()) {
        const int id = hero->id.value_or(0);
        combat.getItemResult(id, index);
        if (auto* figure = _views.character(id))
            _results.push_back(ActionPreview::create(*hero, figure->x, figure->y, _resultLayer.get()));
    }
    // A loop of its own, run after the previews are made, so that the trial results don't linger
    // on the heroes.
    for (auto* hero : combat.getHeroes())
        hero->resetCombatInfo();
    _resultLayer->toFront();
}

bool BattleItemOverlay::iconTouched(engine::TouchEvent& e) {
    if (!e.target) return true;
    const int index = e.target->getOr<int>("id", 0);
    auto* core = engine::Core::current();
    if (e.phase == "began") {
        if (core) core->stage().setFocus(e.target->shared_from_this(), e.id);
        selectItem(index);
        _infoTimer.cancel();
        // The timer's callback holds a raw this; the weak token tells it whether destroy has run
        // in the meantime.
        std::weak_ptr<int> alive = _alive;
        const int touchId = e.id;
        _infoTimer = after(HOLD_TIME, [this, alive, index, touchId] {
            if (!alive.lock()) return;
            showCard(index);
            if (auto* c = engine::Core::current()) c->stage().setFocus(nullptr, touchId);
        });
    } else if (e.phase == "moved" && std::abs(e.x - e.xStart) >= DRIFT_CANCEL) {
        // A sideways drift of 5 or more ends the wait for the card but keeps the selection and the
        // focus; only leaving the 80 by 80 square, or the end of the touch, drops the focus.
        _infoTimer.cancel();
    }
    const bool outside = std::abs(e.x - iconX(index)) > SQUARE_HALF || std::abs(e.y - ICON_Y) > SQUARE_HALF;
    if (outside || e.phase == "ended" || e.phase == "cancelled") {
        if (core) core->stage().setFocus(nullptr, e.id);
        _infoTimer.cancel();
    }
    return true;
}

void BattleItemOverlay::showCard(int index) {
    const auto& backpack = player().backpackList;
    // The index counts from 1, so both 0, the default for a missing id, and anything past the
    // backpack are turned away.
    if (index < 1 || index > int(backpack.size())) return;
    if (_cardLayer) _cardLayer->removeSelf();
    // The card's group has no parent in this view, so it won't go away with the overlay by itself;
    // hide and destroy remove it.
    _cardLayer = engine::display::newGroup(nullptr);
    // A strong pointer in the listener would make the group own itself through its backdrop and
    // never be freed.
    std::weak_ptr<engine::Group> weak = _cardLayer;
    ModalBackdrop::create(_cardLayer.get(), [weak](engine::TouchEvent& ev) {
        if (ev.phase == "ended")
            if (auto layer = weak.lock()) layer->removeSelf();
        return true;
    });
    newCard(*backpack[size_t(index - 1)], CARD.px(), CARD.py(), _cardLayer.get());
}

void BattleItemOverlay::hide(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    _infoTimer.cancel();
    for (auto& r : _results)
        r->removeSelf();
    _results.clear();
    if (_cardLayer) _cardLayer->removeSelf();
    // Undoes what show did to the figures: enemies lose their grey and their place at the back
    // before the battle screen gets them.
    for (int id = 1; id <= _views.count(); ++id) {
        for (auto& w : _views.widgetsOf(id))
            w->toFront();
        _views.character(id)->enable();
        if (auto& s = _views.character(id)->character) s->setFillColor(1, 1, 1);
    }
    // Comes last, as it moves the widgets back into the battle screen's layers and disables the
    // figures there again.
    if (_menu) _menu->resetCharacters("BattleItemOverlay");
}

void BattleItemOverlay::destroy(const engine::SceneEvent&) {
    // Ends the token first, so a hold callback that still fires finds it expired and touches
    // nothing.
    _alive.reset();
    _infoTimer.cancel();
    if (_cardLayer) _cardLayer->removeSelf();
}

} // namespace game
