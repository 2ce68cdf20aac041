/*
 * Plays back one recorded action over the battle screen: the actor's and targets' figures are
 * borrowed from the screen's array, lined up on a stage, struck, labelled with their results and
 * sent home. show() reads the record, stages the figures and schedules the later steps, which run
 * as timers through react(), hit(), the end of the shake, outro() and the close. The outcome is
 * already fixed in the ActionRecord, so nothing here changes the fight. hide() does the restoring
 * again by itself, so the figures and both views end up in place even if the playback is cut
 * short.
 */
#include "game/screens/battle/BattleOverlay.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/audio/Audio.h"
#include "engine/display/Display.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Easing.h"
#include "game/adventure/Combatant.h"
#include "game/base/UIData.h"
#include "game/base/Utilities.h"
#include "game/content/AbilityData.h"
#include "game/content/EnemyData.h"
#include "game/economy/Consumable.h"
#include "game/navigation/Shell.h"
#include "game/screens/battle/BattleMenu.h"
#include "game/ui/BattleMotion.h"
#include "game/ui/BattleOverlayText.h"
#include "game/ui/CombatModal.h"
#include "game/ui/SkillIcon.h"
#include "game/views/BattleBuffs.h"

namespace game {

namespace {

constexpr float HIT_SIDE = 220;
constexpr float HIT_Y = 0.49f * H_;
constexpr double SHAKE_TIME = 500;
constexpr double SHAKE_SETTLE = 50;
constexpr float TEXT_SIZE = 80;
constexpr float ARROW_SIDE = 100;

// Compared with the display text before it is uppercased, so the match is exact and
// case-sensitive.
bool isDefenceWord(const std::string& text) {
    return text == "Defend" || text == "Cleanse" || text == "Protect" || text == "Block";
}

// An entry without an amount, an amount of zero and an empty list all count as not negative.
bool hasNegative(const std::vector<CombatTextEntry>& lines) {
    return std::any_of(lines.begin(), lines.end(),
                       [](const CombatTextEntry& e) { return e.amount() && *e.amount() < 0; });
}

} // namespace

BattleOverlay::BattleOverlay() {
    disableBackBtn = true;
}

// The layers are made from back to front: band and captions, then the borrowed figures, then hit
// images and result lines.
void BattleOverlay::create(const engine::SceneEvent&) {
    namespace d = engine::display;
    _backgroundLayer = d::newGroup(view().get());
    _figureLayer = d::newGroup(view().get());
    _effectLayer = d::newGroup(view().get());
}

// The token is tested before _isActive because this may be gone by the time the timer fires. Steps
// that restore something pass whileActive as false, so they still run after hide() has cleared the
// flag.
void BattleOverlay::at(double ms, std::function<void()> fn, bool whileActive) {
    std::weak_ptr<int> alive = _alive;
    _timers.push_back(after(ms, [this, alive, fn = std::move(fn), whileActive] {
        if (!alive.lock() || (whileActive && !_isActive)) return;
        fn();
    }));
}

void BattleOverlay::show(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    _args = screenArgs<Args>(e);
    _menu = dynamic_cast<BattleMenu*>(e.parent ? e.parent : parent());
    // Scales most durations below, so a smaller value plays faster; the 75 ms offsets and the
    // shake times stay fixed.
    _m = battleSpeed();
    const ActionRecord& action = _args.action;
    // Combatant ids count from 1: id 1 is element 0 of the array, and an id outside it gives null.
    auto figureOf = [&](int id) -> BattleGraphicPtr {
        return id >= 1 && id <= int(_args.characterArray.size()) ? _args.characterArray[size_t(id - 1)]
                                                                 : nullptr;
    };
    std::string moveName;
    // An item has no animation lists of its own, so it borrows the skill pose, shows a heal image
    // on its targets and shakes at the lowest strength.
    if (action.isItem) {
        _kind = "Skill";
        _targetAnim = {"Heal"};
        _selfAnim.clear();
        _focusLv = 0;
        if (auto* item = std::get_if<std::shared_ptr<Consumable>>(&action.skill); item && *item)
            moveName = (*item)->name;
    } else if (auto* ability = std::get_if<std::shared_ptr<Ability>>(&action.skill); ability && *ability) {
        _kind = (*ability)->moveAnim == "Attack" ? "Attack" : "Skill";
        _targetAnim = (*ability)->targetAnim.value_or(std::vector<std::string>{});
        _selfAnim = (*ability)->selfAnim.value_or(std::vector<std::string>{});
        _focusLv = action.focusLv;
        moveName = (*ability)->name;
    }
    _attacker = figureOf(action.attackerID);
    if (!_attacker) return;

    _modal = CombatModal::create(_backgroundLayer.get());
    _modal->combatModal(250 * _m);

    // The figure now hangs in this overlay's layer and has to be handed back in hide().
    _figureLayer->insert(_attacker);
    _attacker->disable();
    _attacker->removeShadow();
    // The sign serves three uses: the side an attack enters from, the direction of its drift and
    // the mirroring of hit images.
    _attackFlip = _attacker->type == "Enemy" ? -1.f : 1.f;

    _attackerIsDefender = std::find(action.defenderIDs.begin(), action.defenderIDs.end(),
                                    action.attackerID) != action.defenderIDs.end();
    _defenders.clear();
    // An actor that targets itself goes first, whatever its place in the record, so that it takes
    // slot 0; the loop then skips it to avoid staging it twice.
    if (_attackerIsDefender) _defenders.push_back(_attacker);
    for (int id : action.defenderIDs) {
        if (id == action.attackerID) continue;
        auto figure = figureOf(id);
        if (!figure) continue;
        figure->alpha = 0;
        figure->disable();
        figure->xScale = figure->yScale = STAGE_SCALE;
        _figureLayer->insert(figure);
        figure->removeShadow();
        for (const char* word : {"Defend", "Protect", "Block"})
            if (auto it = figure->statusGraphics.find(word); it != figure->statusGraphics.end())
                it->second->alpha = 1;
        _defenders.push_back(figure);
    }

    _captions = BattleOverlayText::create(_backgroundLayer.get());
    _captions->combatText(250 * _m, _attacker->name + " uses ", moveName);

    // locMod shifts the targets past the actor's slot. An actor with two other targets gives k =
    // 3, and the targets take slots 1 and 2; an actor targeting itself and one ally gives k = 2,
    // and the defenders fill slots 0 and 1.
    const int locMod = _attackerIsDefender ? 0 : 1;
    const int k = int(_defenders.size()) + locMod;
    _stage.clear();
    _slots.clear();
    // _stage and _slots share their indexes, with the actor at 0; hit() relies on this to place
    // the result lines.
    if (!_attackerIsDefender) _stage.push_back(_attacker);
    for (auto& d : _defenders)
        _stage.push_back(d);
    const std::string side = _attacker->type == "Enemy" ? "Enemy" : "Hero";
    // The layout is asked for at most four figures; a fifth would share the fourth position.
    for (int n = 1; n <= k; ++n)
        _slots.push_back(uiData.combatAnimPos(side, _kind, std::clamp(k, 1, 4), std::min(n, 4)));
    // Home positions must be saved before the figures are moved below, since outro() and hide()
    // send them back to these values.
    for (auto& figure : _stage)
        figure->startX = figure->x, figure->startY = figure->y;
    const float stageY = STAGE_Y * H_;
    const float actorSlot = _slots.front();
    // An attacker starts outside the screen, left for a hero and right for an enemy, and slides
    // in. One that is its own target is put straight on its slot by the loop below.
    if (_kind == "Attack" && !_attackerIsDefender) {
        _attacker->x = _attackFlip > 0 ? -0.5f * W_ : 1.5f * W_;
        _attacker->y = stageY;
    }
    for (size_t n = 0; n < _defenders.size(); ++n) {
        auto& figure = _defenders[n];
        // For a skill the actor glides from its home position, so it must not be moved here.
        if (figure == _attacker && _kind != "Attack") continue;
        figure->x = _slots[n + size_t(locMod)];
        figure->y = stageY;
    }

    _isActive = true;
    const double m = _m;
    if (_kind == "Attack") {
        _attacker->xScale = _attacker->yScale = STAGE_SCALE;
        tween(_attacker, {.x = actorSlot, .time = 500 * m, .easing = engine::easing::outQuart});
        at(250 * m, [this] {
            _attacker->showFrame("Attack");
            react();
        });
        // Starts 250 * ACTION_DELAY after the slide-in of 500 * m ends, and reads x only then, so
        // the slow drift continues from the slot.
        at(250 * m + 250 * (m + ACTION_DELAY),
           [this] { tween(_attacker, {.x = _attacker->x + 0.03f * W_ * _attackFlip, .time = 2000 * _m}); });
    } else {
        tween(_attacker, {.x = actorSlot, .y = stageY, .time = 500 * m, .easing = engine::easing::outQuart});
        tween(_attacker, {.xScale = STAGE_SCALE,
                          .yScale = STAGE_SCALE,
                          .time = 250 * m,
                          .easing = engine::easing::outQuart});
        at(250 * m, [this] { _attacker->showFrame("Skill"); });
        at(350 * m, [this] { react(); });
    }
    // Every later step is timed from the opening: chained timers would each add up to a frame.
    const double hitAt = 400 * m + 75;
    // With m = 1 the hit lands at 475 ms, the shake stops at 975, the views settle at 1025,
    // outro() starts at 1225 and the overlay closes at 1525.
    at(hitAt, [this] { hit(); });
    at(
        hitAt + SHAKE_TIME, [this] { stopShake(); }, false);
    at(
        hitAt + SHAKE_TIME + SHAKE_SETTLE, [this] { settleStage(); }, false);
    at(
        1150 * m + 75, [this] { outro(); }, false);
    at(
        1450 * m + 75, [] { closeOverlay(); }, false);
    for (auto& figure : _defenders)
        if (figure != _attacker) tween(figure, {.alpha = 1.f, .time = 300 * m});
}

// Sets each target's pose from its own result lines, which share the index of defenderIDs. Lines
// holding -12 give "Recoil", lines holding only +8 give "Idle", and so does a target without
// lines. The actor keeps its action pose.
void BattleOverlay::react() {
    const ActionRecord& action = _args.action;
    for (size_t n = 0; n < action.defenderIDs.size(); ++n) {
        const int id = action.defenderIDs[n];
        if (id == action.attackerID) continue;
        auto figure = id >= 1 && id <= int(_args.characterArray.size()) ? _args.characterArray[size_t(id - 1)]
                                                                        : nullptr;
        if (!figure) continue;
        const bool recoil = n < action.defenderText.size() && hasNegative(action.defenderText[n]);
        figure->showFrame(recoil ? "Recoil" : "Idle");
    }
}

// Only the generic entry "Attack" is resolved, by the enemy's row or the hero's class; other names
// are already image names.
std::string BattleOverlay::strikeImage(const std::string& entry) const {
    if (entry != "Attack") return entry;
    if (_attacker->type == "Enemy") {
        if (const EnemyRow* row = findEnemy(_attacker->name); row && !row->attackAnim.empty())
            return row->attackAnim;
        return "Attack";
    }
    const std::string& cls = _attacker->className;
    if (cls == "Stalker" || cls == "Shaman") return "Stab";
    if (cls == "Dark Knight" || cls == "Cleric") return "Bash";
    return "Attack";
}

void BattleOverlay::hitImage(const std::string& name, float x) {
    auto image = SkillIcon::newSkillIcon({.image = std::nullopt,
                                          .skillName256 = strikeImage(name),
                                          .size = HIT_SIDE,
                                          .parent = _effectLayer.get(),
                                          .x = x,
                                          .y = HIT_Y});
    if (!image) return;
    // A negative x scale mirrors the image for enemies. It is fully faded 900 * m after the hit,
    // before the overlay closes.
    const float flip = _attackFlip;
    image->xScale = 0.9f * flip, image->yScale = 0.9f;
    tween(image, {.xScale = flip, .yScale = 1.f, .time = 100 * _m});
    tween(image, {.alpha = 0.f, .time = 300 * _m, .delay = 600 * _m});
}

void BattleOverlay::hit() {
    const ActionRecord& action = _args.action;
    auto* shell = Shell::currentPtr();
    if (!action.isItem && shell) {
        if (auto* ability = std::get_if<std::shared_ptr<Ability>>(&action.skill); ability && *ability) {
            const AbilityRow* row = findAbility((*ability)->name);
            const std::string sfx = row ? row->sfx : "";
            if (auto it = shell->sounds.audioData.find(sfx);
                it != shell->sounds.audioData.end() && it->second)
                shell->runtime().audio().play(it->second);
        }
    }
    // Only the first image of each list is shown. An actor among its own targets gets both when
    // both lists are filled.
    if (!_targetAnim.empty())
        for (size_t n = 0; n < _defenders.size(); ++n)
            hitImage(_targetAnim.front(), _defenders[n]->x);
    if (!_selfAnim.empty()) hitImage(_selfAnim.front(), _attacker->x);

    // The shake: the whole battle, this overlay and the screen under it.
    const int reach = int(std::floor(1 + 0.5 * _focusLv));
    // reach is 1 at focus 0 or 1 and 2 at focus 2 or 3. The views are held weakly so the frame
    // listener neither keeps them alive nor touches them once gone.
    std::vector<std::weak_ptr<engine::Group>> shaken{view()};
    if (parent()) shaken.push_back(parent()->view());
    if (auto* core = engine::Core::current())
        _shakeListener = core->frames().add([shaken, reach](double) {
            // Its own generator: the shake must not take draws from the battle's.
            static std::minstd_rand shakeDraws;
            std::uniform_int_distribution<int> offset(-reach, reach);
            for (auto& w : shaken)
                if (auto g = w.lock()) {
                    // The offset replaces the position instead of adding to it, so the views never
                    // wander more than reach from zero.
                    g->x = float(offset(shakeDraws));
                    g->y = float(offset(shakeDraws));
                }
        });

    const int targetCount = int(action.defenderIDs.size());
    for (size_t n = 0; n < action.defenderIDs.size() && n < action.defenderText.size(); ++n) {
        // The actor's own lines come from attackerText after the loop.
        if (action.defenderIDs[n] == action.attackerID) continue;
        auto figure = _args.characterArray[size_t(action.defenderIDs[n] - 1)];
        const auto it = std::find(_stage.begin(), _stage.end(), figure);
        const size_t index = size_t(it - _stage.begin());
        // The slot is used because the figure may still be moving; the lines stay where it is
        // meant to stand.
        resultLines(action.defenderText[n], index < _slots.size() ? _slots[index] : figure->x, false,
                    targetCount);
    }
    resultLines(action.attackerText, _slots.front(), true, targetCount);
}

void BattleOverlay::resultLines(const std::vector<CombatTextEntry>& lines, float x, bool isActor,
                                int targetCount) {
    namespace d = engine::display;
    const double m = _m;
    // Stronger focus pops larger: 1.2 at level 0, 1.5 at level 3.
    const float pop = 1.2f + 0.1f * float(_focusLv);
    for (size_t i = 0; i < lines.size(); ++i) {
        const CombatTextEntry& entry = lines[i];
        const std::string word = entry.displayText();
        float size = TEXT_SIZE;
        if (isDefenceWord(word) && targetCount == 2) size = 70;
        if (isDefenceWord(word) && targetCount >= 3) size = 60;
        const float left = x - (isActor ? 0.13f : 0.1f) * W_;
        // Lines run downwards by index: a target's third line starts at 0.73 of the height, the
        // actor's at 0.62.
        const float top = isActor ? 0.42f * H_ + 0.1f * H_ * float(i) : 0.43f * H_ + 0.15f * H_ * float(i);
        auto text = d::newBitmapText(_effectLayer.get(), makeStatUppercase(word), BITMAP_FONT_BATTLE, size,
                                     left, top);
        text->anchorX = 0, text->anchorY = 0;
        text->setFillColor(entry.rgb());
        std::weak_ptr<engine::TextObject> weak = text;
        std::weak_ptr<int> alive = _alive;
        // The text is held weakly because hide() empties the effect layer, possibly between the
        // two halves of the pop.
        tween(text, {.xScale = pop, .yScale = pop, .time = 100 * m, .onComplete = [this, alive, weak, m] {
                         if (auto t = weak.lock(); t && alive.lock() && _isActive)
                             tween(t, {.xScale = 1.f, .yScale = 1.f, .time = 100 * m});
                     }});
        tween(text, {.alpha = 0.f, .time = 300 * m, .delay = 600 * m});
        if (entry.tier) {
            auto arrow = d::newImageRect(_effectLayer.get(), BattleBuffs::arrowImage(*entry.tier), ARROW_SIDE,
                                         ARROW_SIDE);
            if (arrow) {
                arrow->anchorX = 0;
                arrow->x = left + text->width + (isActor ? 0.03f : 0.05f) * W_;
                arrow->y = top + text->height / 2;
                arrow->setFillColor(entry.rgb());
                std::weak_ptr<engine::ImageObject> weakArrow = arrow;
                // The arrow settles at 1.2 by 1, so it stays a little wider than its image.
                tween(arrow, {.xScale = 1.4f, .yScale = 1.2f, .time = 100 * m, .onComplete = [weakArrow, m] {
                                  if (auto a = weakArrow.lock())
                                      tween(a, {.xScale = 1.2f, .yScale = 1.f, .time = 100 * m});
                              }});
                tween(arrow, {.alpha = 0.f, .time = 300 * m, .delay = 600 * m});
            }
        }
    }
}

// Zero stands for no listener, which makes a second call from hide() harmless.
void BattleOverlay::stopShake() {
    if (auto* core = engine::Core::current(); core && _shakeListener) core->frames().remove(_shakeListener);
    _shakeListener = 0;
}

// Must follow stopShake(), or the next frame would offset the views again.
void BattleOverlay::settleStage() {
    view()->x = view()->y = 0;
    if (parent()) parent()->view()->x = parent()->view()->y = 0;
}

void BattleOverlay::outro() {
    const double m = _m;
    auto* core = engine::Core::current();
    for (auto& figure : _stage) {
        figure->showFrame("Idle");
        // Running tweens, such as the attacker's drift, are cancelled first so they don't compete
        // for x. The way home takes 300 * m and ends just as the close is due.
        if (core) core->transitions().cancel(figure.get());
        tween(figure,
              {.x = figure->startX, .y = figure->startY, .xScale = 1.f, .yScale = 1.f, .time = 300 * m});
    }
    if (_modal && _modal->band) tween(_modal->band, {.alpha = 0.f, .yScale = 0.01f, .time = 300 * m});
}

void BattleOverlay::hide(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    _effectLayer->removeAll();
    stopShake();
    settleStage();
    // The borrowed figures go home before this overlay's view is discarded.
    auto* core = engine::Core::current();
    // Snaps the figures home, as the tweens of outro() may be unfinished or never started.
    for (auto& figure : _stage) {
        if (core) core->transitions().cancel(figure.get());
        figure->x = figure->startX, figure->y = figure->startY;
        figure->xScale = figure->yScale = 1;
        figure->showFrame("Idle");
    }
    // Comes after the figures are restored, so the menu takes them back at their home position and
    // normal scale.
    if (_menu) _menu->resetCharacters("BattleOverlay");
    _isActive = false;
}

void BattleOverlay::destroy(const engine::SceneEvent&) {
    // Dropping the token first turns any callback that still fires into a no-op.
    _alive.reset();
    for (auto& t : _timers)
        t.cancel();
    if (auto* core = engine::Core::current(); core && _shakeListener) core->frames().remove(_shakeListener);
    _shakeListener = 0;
}

} // namespace game
