/*
 * Runs the player's choice of command in a battle turn: attack, skills, Focus, Items and the auto
 * switch. show borrows the figures, platforms and buff rows from the battle screen, puts them in
 * its own view, builds the controls and selects slot 1. Each selection goes through selectSkill,
 * which tells Combat the slot, brings the permitted targets in front of the background and draws
 * predicted results over them. Stacking order carries meaning here: a figure sent behind
 * _focusBackground is out of sight, so hideTargets has to run before a new selection. When a
 * tutorial row from 6 to 9 is active, a backdrop blocks everything except the controls lifted
 * above it. hide restores the figures and marks an open row as viewed.
 */
#include "game/screens/battle/SkillOverlay.h"

#include <cmath>

#include "engine/display/Display.h"
#include "engine/display/Stage.h"
#include "engine/time/Easing.h"
#include "game/adventure/Combatant.h"
#include "game/adventure/QuestMap.h"
#include "game/base/Switches.h"
#include "game/economy/Player.h"
#include "game/navigation/Shell.h"
#include "game/screens/battle/BattleItemOverlay.h"
#include "game/screens/battle/BattleMenu.h"
#include "game/ui/AutoButton.h"
#include "game/ui/BattleButton.h"
#include "game/ui/BattleMotion.h"
#include "game/ui/DisplayHelpers.h"
#include "game/ui/ModalBackdrop.h"
#include "game/ui/SkillBand.h"
#include "game/ui/TutorialHand.h"
#include "game/ui/TutorialPanel.h"
#include "game/views/SkillView.h"
#include "game/world/GameObject.h"

namespace game {

namespace {

constexpr float ICON_Y = 0.525f * H_;
constexpr float BUTTON_X = 0.8725f * W_;
constexpr float BUTTON_Y[3] = {0.69f * H_, 0.81f * H_, 0.93f * H_};
constexpr float RING_SIDE = 72;
// Half of RING_SIDE, so the touch area in iconTouched matches the 72 unit square of the selection
// ring.
constexpr float ICON_HALF = 36;
constexpr float SLIDE_FROM = 1.5f * W_;
constexpr double SLIDE_TIME = 200;
constexpr double HOLD_TIME = 250;
// Horizontal travel from the start of a touch at which a hold stops counting: 4 units still allows
// it, 5 cancels it.
constexpr float DRIFT_CANCEL = 5;
constexpr float GREY = 0.5f;
constexpr float INFO_LIFT = 0.07f * H_;
constexpr float INFO_ALPHA = 0.75f;
constexpr float TUTORIAL_ALPHA = 0.5f;

// Slots with icons start at 2, which lands at 0.125 of the width; each further slot adds 0.15, so
// slot 6 lands at 0.725, left of the command buttons at 0.8725.
float iconX(int slot) {
    return 0.15f * W_ * float(slot) - 0.175f * W_;
}

// White restores the picture's own colours. A figure without a character object is left alone.
void setGrey(BattleGraphic& figure, bool grey) {
    if (!figure.character) return;
    if (grey)
        figure.character->setFillColor(GREY, GREY, GREY);
    else
        figure.character->setFillColor(1, 1, 1);
}

} // namespace

SkillOverlay::SkillOverlay() {
    disableBackBtn = true;
}

void SkillOverlay::create(const engine::SceneEvent&) {
    namespace d = engine::display;
    _band = d::newGroup(view().get());
    SkillBand::create(_band.get(), blockTouch);
    // Creation order is the first drawing order, icons lowest and the auto button highest, until
    // later toFront calls rearrange the layers.
    for (auto* layer : {&_iconLayer, &_buttonLayer, &_effectLayer, &_predictionLayer, &_autoLayer})
        *layer = d::newGroup(view().get());
}

// Returns a borrowed pointer that _buttons still owns, or null for an unknown id or before show
// has built the buttons.
BattleButton* SkillOverlay::commandButton(int id) const {
    for (const auto& b : _buttons)
        if (b->id == id) return b.get();
    return nullptr;
}

void SkillOverlay::show(const engine::SceneEvent& e) {
    if (e.phase == "did") {
        // With auto battle already on, the turn is played without input, but only once the overlay
        // is fully shown. The weak token keeps the timer from touching this object after destroy
        // has released _alive.
        if (_views.combat && _views.combat->autoBattle && _menu) {
            std::weak_ptr<int> alive = _alive;
            _autoTimer = after(1, [this, alive] {
                if (alive.lock() && _menu) _menu->aiAction();
            });
        }
        return;
    }
    if (e.phase != "will") return;
    const Args args = screenArgs<Args>(e);
    _views = args.views;
    // _menu stays null when the parent is not a BattleMenu, so each use of it is guarded.
    _menu = dynamic_cast<BattleMenu*>(e.parent ? e.parent : parent());
    if (!_views.combat) return;
    _actor = _views.combat->getCharacter(_views.actorID);
    if (!_actor) return;
    // selectSkill first removes the old highlight by looking at _selected, so it must hold a valid
    // slot before the first call. 1 stands for the Attack button.
    _selected = 1;
    _firstPrediction = true;
    _icons.clear();

    drawFocusBackground();
    // Inserting moves the widgets out of their former group into this view, where they can be
    // stacked against the background and the icon layer.
    for (int id = 1; id <= _views.count(); ++id)
        for (auto& w : _views.widgetsOf(id))
            view()->insert(w);
    drawIcons();
    // The layer starts off screen to the right and slides to x 0, the position at which iconX
    // gives the true screen place.
    _iconLayer->x = SLIDE_FROM;
    tween(_iconLayer, {.x = 0.f, .time = SLIDE_TIME, .easing = engine::easing::outQuart});
    drawButtons();
    // All figures start disabled; the selection below enables just the permitted targets. Swapping
    // the two steps would leave nothing to pick.
    for (auto& figure : _views.characters)
        figure->disable();
    _row = 0;
    if (args.tutorialID >= FIRST_ROW && args.tutorialID <= LAST_ROW) {
        bool canHold = false;
        for (auto& [slot, icon] : _icons)
            canHold = canHold || !icon->isDisabled();
        // Row 9 asks for a held icon: with none that can be pressed the row waits for a later turn.
        if (args.tutorialID != LAST_ROW || canHold) _row = args.tutorialID;
    }
    // Needs the buttons, the icons and _row in place: it highlights _buttons[0], and in the last
    // row it skips lighting and predictions.
    selectSkill(1);
    if (_row) startRow();
}

void SkillOverlay::hide(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    _infoTimer.cancel();
    _autoTimer.cancel();
    clearPredictions();
    // Closing the overlay during a tutorial row counts as having seen it. This is how rows 6 and 7
    // end, since only rows 8 and 9 call endRow.
    if (_row) {
        if (_hand) _hand->removeSelf();
        Game().tutorialViewed[size_t(_row)] = 1;
        _row = 0;
    }
    // The info layer is created without this view as its parent, so it has to be removed
    // explicitly here and in destroy.
    if (_infoLayer) _infoLayer->removeSelf();
    // Undoes the grey tint and the disabled state before the menu takes its figures back.
    if (_views.combat) showAllTargets();
    if (_menu) _menu->resetCharacters("SkillOverlay");
}

void SkillOverlay::destroy(const engine::SceneEvent&) {
    // Releasing the token makes every weak copy held by a pending timer fail to lock.
    _alive.reset();
    _infoTimer.cancel();
    _autoTimer.cancel();
    if (_infoLayer) _infoLayer->removeSelf();
}

// ---- Drawing -----------------------------------------------------------------------------------

void SkillOverlay::drawFocusBackground() {
    namespace d = engine::display;
    if (_focusBackground) _focusBackground->removeSelf();
    const std::string region = _views.combat && world().currentQuest ? world().currentQuest->region : "";
    // The turn character's focus level picks the overlay picture: level 2 multiplies the region's
    // picture with BraveryOverlay_2.png. If the picture can't be made, a plain dark rectangle
    // stands in, so _focusBackground is always set afterwards.
    const int level = _views.combat->getTurnChar() ? _views.combat->getTurnChar()->focusLv : 0;
    auto picture = d::newImageRect(view().get(), "Backgrounds/" + region + " bg narrow.png", W_, H_);
    if (picture) {
        picture->multiplyWith = "Backgrounds/BraveryOverlay_" + std::to_string(level) + ".png";
        picture->x = W_ / 2, picture->y = H_ / 2;
        _focusBackground = picture;
    } else {
        auto plain = d::newRect(view().get(), W_ / 2, H_ / 2, W_, H_);
        plain->setFillColor(0.1f, 0.1f, 0.1f);
        _focusBackground = plain;
    }
    _focusBackground->toBack();
    // The beams are made once and outlive the background, which is rebuilt on each focus change.
    // They start at zero width on the actor's x, ready for onFocus to widen.
    if (!_outerBeam) {
        BattleGraphic* figure = _views.character(_views.actorID);
        const float x = figure ? figure->x : W_ / 2;
        _outerBeam = d::newRect(_effectLayer.get(), x, H_ / 2, 0, H_);
        _innerBeam = d::newRect(_effectLayer.get(), x, H_ / 2, 0, H_);
        _outerBeam->alpha = _innerBeam->alpha = 0;
    }
}

void SkillOverlay::drawIcons() {
    const auto& abilities = _actor->abilityList;
    const bool silenced = _actor->checkForStatus("Silence");
    // Ability 1 belongs to the Attack button, so icons begin at slot 2 and stop at 6. An actor
    // with four abilities gets slots 2, 3 and 4.
    for (int slot = 2; slot <= int(abilities.size()) && slot <= 6; ++slot) {
        const Ability& ability = *abilities[size_t(slot - 1)];
        auto icon = SkillView::newIcon(
            ability, slot, iconX(slot), ICON_Y, false,
            [this](engine::TouchEvent& ev) { return iconTouched(ev); }, _iconLayer.get());
        // Too little mana or Silence disables the icon but keeps it in _icons, so the tutorial
        // check in show can tell whether any icon can be held.
        if (_actor->mp < ability.mana || silenced) icon->disable();
        _icons[slot] = icon;
    }
    _ring =
        engine::display::newImageRect(_iconLayer.get(), "UI/Skill_Highlight_128.png", RING_SIDE, RING_SIDE);
    if (_ring) _ring->isVisible = false;
}

void SkillOverlay::drawButtons() {
    const int focusAvailable =
        _views.combat->getTurnChar() ? _views.combat->getTurnChar()->focusAvailable : 0;
    auto click = [](std::function<void()> action) {
        return [action] {
            action();
            playClick();
        };
    };
    // The order of these three pushes matters: other methods reach Attack, Focus and Items as
    // _buttons[0], [1] and [2].
    _buttons.push_back(BattleButton::create(1, BUTTON_X, BUTTON_Y[0], _buttonLayer.get(), click([this] {
                                                // Targets of the former selection must be hidden
                                                // first, because selectSkill only adds light and
                                                // does not take it away.
                                                hideTargets();
                                                selectSkill(1);
                                            }),
                                            "Attack"));
    _buttons.push_back(BattleButton::create(2, BUTTON_X, BUTTON_Y[1], _buttonLayer.get(),
                                            click([this] { onFocus(); }), "Focus", focusAvailable));
    _buttons.push_back(BattleButton::create(3, BUTTON_X, BUTTON_Y[2], _buttonLayer.get(),
                                            click([this] { onItems(); }), "Items"));
    for (auto& b : _buttons)
        b->startAnim();
    if (player().backpackList.empty()) _buttons[2]->disable();
    if (DEFAULT::FEATURES.AUTO_COMBAT && Game().tutorialSeen(BattleMenu::AUTO_ROW) && _menu) {
        _auto = AutoButton::create({.x = AutoButton::X * W_,
                                    .y = AutoButton::Y * H_,
                                    .parent = _autoLayer.get(),
                                    .onRelease = [this] { onAuto(); }});
        _auto->setTextColor(_views.combat->autoBattle);
    }
}

// ---- Selection, lighting, predictions ----------------------------------------------------------

std::string SkillOverlay::targetOf(int slot) const {
    const auto& abilities = _actor->abilityList;
    // Slots count from 1. One out of range gives "None", which makes selectSkill light nothing and
    // clear the predictions.
    if (slot < 1 || slot > int(abilities.size())) return "None";
    return abilities[size_t(slot - 1)]->target;
}

void SkillOverlay::selectSkill(int slot) {
    // Slot 1 is marked on its button, all others by the one shared ring. Going from slot 1 to 3
    // unselects the button and moves the ring to 0.275 of the width.
    if (_selected == 1)
        _buttons[0]->unselect();
    else if (_ring)
        _ring->isVisible = false;
    _selected = slot;
    if (slot == 1) {
        _buttons[0]->setSelected();
    } else if (_ring && _icons.count(slot)) {
        _ring->x = iconX(slot), _ring->y = ICON_Y;
        _ring->isVisible = true;
        _ring->toFront();
    }
    _views.combat->selectSkill(slot);
    // In the last row the choice still reaches Combat, but figures and predictions stay as they
    // are until the hold ends the row.
    if (_row == LAST_ROW) return;
    const std::string target = targetOf(slot);
    if (target == "Enemy") {
        lightEnemies();
        showActionResult("Enemy");
    } else if (target == "Ally") {
        lightHeroes();
        showActionResult("Ally");
    } else if (target == "Self") {
        _focusBackground->toBack();
        light(_views.actorID);
        showActionResult("Self");
    } else if (target == "All") {
        _focusBackground->toBack();
        // Hero ids run from 1 to getHeroNum and enemies follow. With 3 heroes and 5 combatants,
        // ids 4 and 5 are raised first, so the heroes end up drawn in front.
        for (int id = _views.combat->getHeroNum() + 1; id <= _views.count(); ++id)
            light(id);
        for (int id = 1; id <= _views.combat->getHeroNum(); ++id)
            light(id);
        clearPredictions();
    } else {
        clearPredictions();
    }
}

void SkillOverlay::light(int id) {
    // Raising platform, figure and buff row in that order leaves the platform behind the figure
    // and the buffs in front.
    for (auto& w : _views.widgetsOf(id))
        w->toFront();
    if (auto* figure = _views.character(id)) {
        figure->enable();
        setGrey(*figure, false);
    }
}

void SkillOverlay::hideTargets() {
    // Each toBack goes beneath the last, background included, so the figures vanish behind it
    // until a light method sends the background down again. Counting downwards keeps lower ids
    // behind higher ones.
    for (int id = _views.count(); id >= 1; --id) {
        for (auto& w : _views.widgetsOf(id))
            w->toBack();
        _views.character(id)->disable();
        setGrey(*_views.character(id), true);
    }
}

// Expects the figures to be disabled beforehand, by show or hideTargets, as enemies passed over
// because of a Taunt are not disabled here.
void SkillOverlay::lightEnemies() {
    _focusBackground->toBack();
    auto living = _views.combat->getLivingEnemies();
    std::vector<Combatant*> targets;
    for (auto* c : living)
        if (c->checkForStatus("Taunt")) targets.push_back(c);
    // A living enemy with Taunt narrows the choice to the taunting ones. Without one, those with
    // Fade drop out. If all three of three enemies have Fade, the list would be empty, so all
    // three become targets again.
    if (targets.empty()) {
        for (auto* c : living)
            if (!c->checkForStatus("Fade"))
                targets.push_back(c);
            else if (auto* figure = _views.character(c->id.value_or(0)))
                figure->disable();
    }
    if (targets.empty()) targets = living;
    for (auto* c : targets)
        light(c->id.value_or(0));
    _iconLayer->toFront();
    // Heroes are raised above the icons without light, so they keep their disabled state and tint
    // and can't be picked for an enemy skill.
    for (int id = 1; id <= _views.combat->getHeroNum(); ++id)
        for (auto& w : _views.widgetsOf(id))
            w->toFront();
}

void SkillOverlay::lightHeroes() {
    _focusBackground->toBack();
    for (int id = 1; id <= _views.combat->getHeroNum(); ++id)
        light(id);
}

void SkillOverlay::showAllTargets() {
    _focusBackground->toBack();
    for (int id = _views.combat->getHeroNum() + 1; id <= _views.count(); ++id)
        light(id);
    _iconLayer->toFront();
    for (int id = 1; id <= _views.combat->getHeroNum(); ++id)
        light(id);
}

void SkillOverlay::clearPredictions() {
    for (auto& p : _predictions)
        p->removeSelf();
    _predictions.clear();
}

void SkillOverlay::showActionResult(const std::string& kind) {
    clearPredictions();
    // The first call after show draws nothing, so the automatic selection of Attack opens without
    // predictions; choosing a skill or pressing Attack again shows them.
    if (_firstPrediction) {
        _firstPrediction = false;
        return;
    }
    Combat& combat = *_views.combat;
    auto draw = [&](int id) {
        Combatant* c = combat.getCharacter(id);
        BattleGraphic* figure = _views.character(id);
        if (!c || !figure) return;
        _predictions.push_back(ActionPreview::create(*c, figure->x, figure->y, _predictionLayer.get()));
    };
    if (kind == "Enemy") {
        auto living = combat.getLivingEnemies();
        // The preview is drawn from the combatant itself, so each result is computed, drawn and
        // reset before the next enemy's turn.
        for (auto* enemy : living) {
            combat.getActionResult(enemy->id.value_or(0), _selected);
            draw(enemy->id.value_or(0));
            enemy->resetCombatInfo();
        }
        const auto& ability = _actor->abilityList[size_t(_selected - 1)];
        if (ability->selfEffects && !living.empty()) {
            // The loop above resets enemies only. Clearing the actor and computing once more
            // against the first living enemy shows the self effects of a single use, not of one
            // run per enemy.
            _actor->resetCombatInfo();
            combat.getActionResult(living.front()->id.value_or(0), _selected);
            draw(_views.actorID);
        }
    } else if (kind == "Hero" || kind == "Ally") {
        for (auto* hero : combat.getHeroes()) {
            combat.getActionResult(hero->id.value_or(0), _selected);
            draw(hero->id.value_or(0));
            hero->resetCombatInfo();
        }
    } else if (kind == "Self") {
        combat.getActionResult(_views.actorID, _selected);
        draw(_views.actorID);
    }
    // Previews must leave no combat info behind on any combatant, whichever branch ran.
    for (auto& c : combat.getCombatants())
        c->resetCombatInfo();
    _predictionLayer->toFront();
}

// ---- Commands ----------------------------------------------------------------------------------

void SkillOverlay::onFocus() {
    Combat& combat = *_views.combat;
    combat.useFocus();
    const int level = combat.getTurnChar() ? combat.getTurnChar()->focusLv : 0;
    _effectLayer->toFront();
    // A tween still running from an earlier press would go on overwriting the width and alpha set
    // below, and the old background is about to be removed.
    if (auto* core = engine::Core::current()) {
        core->transitions().cancel(_outerBeam.get());
        core->transitions().cancel(_innerBeam.get());
        if (_focusBackground) core->transitions().cancel(_focusBackground.get());
    }
    _outerBeam->width = _innerBeam->width = 0;
    _outerBeam->alpha = _innerBeam->alpha = 0;
    drawFocusBackground();
    _focusBackground->alpha = 1;
    // Level 0 fades to full alpha; higher levels are slightly see-through, for example 0.9 at
    // level 2.
    tween(_focusBackground, {.alpha = level == 0 ? 1.f : 0.8f + 0.05f * float(level),
                             .time = 300,
                             .easing = engine::easing::outExpo});
    if (level != 0) {
        // The callbacks hold the beams weakly, so a tween that finishes after the overlay is gone
        // has nothing to touch. Width returns to 0 for the next press.
        std::weak_ptr<engine::RectObject> outer = _outerBeam, inner = _innerBeam;
        _outerBeam->alpha = 0.5f;
        tween(_outerBeam, {.alpha = 0.f, .width = 0.2f * W_, .time = 200, .onComplete = [outer] {
                               if (auto b = outer.lock()) b->width = 0;
                           }});
        _innerBeam->alpha = 0.7f;
        tween(_innerBeam, {.alpha = 0.f, .width = 0.1f * W_, .time = 100, .onComplete = [inner] {
                               if (auto b = inner.lock()) b->width = 0;
                           }});
    }
    _buttons[1]->updateFocusText(level);
    // The focus level has changed, so the numbers on show are out of date and are computed again
    // for the same slot.
    const std::string target = targetOf(_selected);
    if (target == "Enemy" || target == "Ally" || target == "Self")
        showActionResult(target);
    else
        clearPredictions();
    if (_row == 8) endRow();
}

void SkillOverlay::onItems() {
    if (player().backpackList.empty()) return;
    if (_focusBackground) {
        _focusBackground->removeSelf();
        _focusBackground.reset();
        // An invisible one unit rectangle takes the background's place because hide still calls
        // toBack on it through showAllTargets.
        _focusBackground = engine::display::newRect(view().get(), W_ / 2, H_ / 2, 1, 1);
        _focusBackground->isVisible = false;
    }
    _views.combat->resetFocus();
    // A copy, so that setting the actor to the current turn leaves this overlay's own views
    // unchanged.
    BattleViews params = _views;
    params.actorID = _views.combat->getTurn();
    openScreen("BattleItemOverlay", {.kind = ScreenKind::Overlay}, BattleItemOverlay::Args{params});
}

void SkillOverlay::onAuto() {
    _views.combat->turnAuto();
    _auto->setTextColor(_views.combat->autoBattle);
    // Switching auto on acts at once in the present turn instead of waiting for the next.
    if (_views.combat->autoBattle && _menu) _menu->aiAction();
}

bool SkillOverlay::iconTouched(engine::TouchEvent& e) {
    if (!e.target) return true;
    const int slot = e.target->getOr<int>("id", 0);
    auto* core = engine::Core::current();
    const float ix = iconX(slot), iy = ICON_Y;
    if (e.phase == "began") {
        // Focus keeps the later phases of this touch coming to the icon; it is given back when the
        // hold fires, the finger leaves the square or the touch ends.
        if (core) core->stage().setFocus(e.target->shared_from_this(), e.id);
        BattleMenu::infoCheck = false;
        hideTargets();
        selectSkill(slot);
        _infoTimer.cancel();
        std::weak_ptr<int> alive = _alive;
        // The timer outlives the event object, so the values it needs are copied now.
        const int touchId = e.id;
        const float fingerY = e.y;
        _infoTimer = after(HOLD_TIME, [this, alive, slot, touchId, fingerY] {
            if (!alive.lock()) return;
            if (auto* c = engine::Core::current()) c->stage().setFocus(nullptr, touchId);
            // endRow has to come first: it sets _row to 0, without which selectSkill would return
            // before lighting the targets of slot 2.
            if (_row == LAST_ROW) {
                endRow();
                hideTargets();
                selectSkill(2);
            }
            if (Game().tutorialSeen(LAST_ROW)) showInfo(slot, fingerY);
        });
    } else if (e.phase == "moved" && std::abs(e.x - e.xStart) >= DRIFT_CANCEL) {
        _infoTimer.cancel();
    }
    // Leaving the icon's square ends the hold and frees the touch, so a finger can be dragged from
    // a skill towards a target. Vertical movement cancels only here, beyond 36 units.
    const bool outside = std::abs(e.x - ix) > ICON_HALF || std::abs(e.y - iy) > ICON_HALF;
    if (outside || e.phase == "ended" || e.phase == "cancelled") {
        if (core) core->stage().setFocus(nullptr, e.id);
        _infoTimer.cancel();
    }
    return true;
}

void SkillOverlay::showInfo(int slot, float fingerY) {
    namespace d = engine::display;
    if (slot < 2 || slot > int(_actor->abilityList.size())) return;
    if (_infoLayer) _infoLayer->removeSelf();
    _infoLayer = d::newGroup(nullptr);
    // A strong pointer in the handler would form a cycle, as the layer holds the backdrop that
    // holds the handler, and the layer would never be freed.
    std::weak_ptr<engine::Group> weakLayer = _infoLayer;
    ModalBackdrop::create(
        _infoLayer.get(),
        [weakLayer](engine::TouchEvent& ev) {
            if (ev.phase == "ended")
                if (auto layer = weakLayer.lock()) layer->removeSelf();
            return true;
        },
        INFO_ALPHA);
    auto desc = SkillView::newSkillDesc(*_actor->abilityList[size_t(slot - 1)], W_ / 2, 0, _infoLayer.get());
    // The description is measured at y 0 and then moved so that its bottom edge sits INFO_LIFT
    // above the finger. With yMax 60 and a finger at 400, y becomes 340 minus the lift.
    const auto bounds = desc->contentBounds();
    desc->y = fingerY - INFO_LIFT - (bounds.yMax - desc->y);
}

// ---- Tutorial rows 6 to 9 ----------------------------------------------------------------------

void SkillOverlay::startRow() {
    _tutorialLayer = engine::display::newGroup(view().get());
    // The panel comes first; its callback starts the interactive part.
    _panel = TutorialPanel::openRow(*_tutorialLayer, _row, [this](int) { startSequence(); });
}

void SkillOverlay::startSequence() {
    namespace d = engine::display;
    if (_panel) {
        _panel->group()->removeSelf();
        _panel.reset();
    }
    if (!_tutorialLayer) _tutorialLayer = d::newGroup(view().get());
    _tutorialLayer->toFront();
    _tutorialBackdrop = ModalBackdrop::create(_tutorialLayer.get(), blockTouch, TUTORIAL_ALPHA);
    std::vector<engine::DisplayObjectPtr> lifted;
    // Takes only enemies whose figures are enabled, so it relies on show having selected Attack
    // before the row starts.
    auto enemyTargets = [&] {
        for (auto* c : _views.combat->getLivingEnemies()) {
            BattleGraphic* figure = _views.character(c->id.value_or(0));
            if (figure && figure->isEnabled())
                for (auto& w : _views.widgetsOf(c->id.value_or(0)))
                    lifted.push_back(w);
        }
    };
    float hx = 0.6f * W_, hy = 0.3f * H_;
    if (_row == 6) {
        enemyTargets();
    } else if (_row == 7) {
        enemyTargets();
        lifted.push_back(_iconLayer);
        hx = 0.15f * W_, hy = 0.5f * H_;
    } else if (_row == 8) {
        lifted.push_back(_buttonLayer);
        // The whole button layer is lifted for this row, so Attack is switched off to steer the
        // player to Focus; endRow switches it on again.
        _buttons[0]->disable();
        hx = 0.85f * W_, hy = 0.88f * H_;
    } else if (_row == 9) {
        lifted.push_back(_iconLayer);
        hx = 0.1f * W_, hy = 0.55f * H_;
    }
    // The backdrop goes into the overlay just under the lifted controls, which come to the front.
    view()->insert(_tutorialBackdrop);
    for (auto& obj : lifted)
        obj->toFront();
    // The backdrop has moved out of this layer, so raising it puts the hand above the lifted
    // controls without blocking them.
    _tutorialLayer->toFront();
    _hand = std::make_shared<TutorialHand>(hx, hy, *_tutorialLayer);
    if (_row == 6 || _row == 8)
        _hand->tapHint();
    else if (_row == 7)
        _hand->dragHint(0.6f * W_, 0.3f * H_);
    else
        _hand->holdHint();
}

void SkillOverlay::endRow() {
    if (_hand) _hand->removeSelf();
    _hand.reset();
    // Marking the row and enabling Attack both read _row, so it is cleared only afterwards.
    if (_row) Game().tutorialViewed[size_t(_row)] = 1;
    if (_row == 8) _buttons[0]->enable();
    _row = 0;
    // Since startSequence moved the backdrop into the view, removing the tutorial layer would not
    // take it away.
    if (_tutorialBackdrop) _tutorialBackdrop->removeSelf();
    _tutorialBackdrop.reset();
    if (_tutorialLayer) _tutorialLayer->removeSelf();
    _tutorialLayer.reset();
}

} // namespace game
