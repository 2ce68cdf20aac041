/*
 * Runs the battle screen around a Combat object that holds the rules. Show builds a platform, a
 * figure and a buff row per combatant, then updateBattleMenu decides what comes next: an ending, a
 * skipped stunned turn, the command overlay for a hero, or an automatic action. A chosen action
 * goes through gotoOverlay to the playback overlay, and resetCharacters takes the widgets back
 * when an overlay is done with them. After a playback, timed steps show the result texts, the
 * deaths and the status ticks, and lead back to updateBattleMenu. Combatant ids count from 1,
 * heroes first, and the widget lists follow the same order.
 */
#include "game/screens/battle/BattleMenu.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/display/Display.h"
#include "engine/display/Stage.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneLibrary.h"
#include "game/adventure/Combatant.h"
#include "game/adventure/QuestMap.h"
#include "game/base/Switches.h"
#include "game/base/UIData.h"
#include "game/base/Utilities.h"
#include "game/navigation/ScreenArgs.h"
#include "game/navigation/Shell.h"
#include "game/screens/battle/BattleOverlay.h"
#include "game/screens/battle/SkillOverlay.h"
#include "game/ui/AutoButton.h"
#include "game/ui/BattleMotion.h"
#include "game/ui/BattleText.h"
#include "game/ui/DisplayHelpers.h"
#include "game/ui/FloorText.h"
#include "game/ui/ImageBlur.h"
#include "game/ui/ModalBackdrop.h"
#include "game/ui/RectButton.h"
#include "game/world/GameObject.h"

namespace game {

// True once a long press has opened the stat panel, so that the release ending that press doesn't
// also pick the combatant. The next press clears it.
bool BattleMenu::infoCheck = false;

namespace {

constexpr float HERO_PLATFORM_Y = 0.73f * H_;
constexpr float HERO_BASE_Y = 0.95f * H_;
constexpr float ENEMY_PLATFORM_Y = 0.16f * H_;
constexpr float ENEMY_BASE_Y = 0.38f * H_;
constexpr float FIGURE_SHIFT = 0.02f * W_;
constexpr Spot FLOOR_TEXT{0.015f, 0.07f};
constexpr int BLUR_STEPS = 10;
constexpr float BLUR_STEP = 2;
constexpr float CHECK_RISE = 70;
constexpr float PRESS_SCALE = 1.1f;
constexpr double DEATH_FADE = 500;
constexpr double DEATH_CHECK = 600;
constexpr double TICK_WAIT = 400;
constexpr double ENDING_WAIT = 800;
constexpr double ENDING_ADD = 100;
constexpr float RESULT_SIZE = 50;
constexpr float LOST_ALPHA = 0.6f;
constexpr Spot RETURN_AT{0.5f, 0.75f};
constexpr float STAT_SLIDE = -0.5f * W_;
// Result words that are not drawn; they still shift the other lines of their list, see resultRows.
const std::vector<std::string> HIDDEN_WORDS{"Defend", "Block", "Protect", "Deflect", "Resist"};

const SceneOptions OVERLAY{.kind = ScreenKind::Overlay, .effect = SceneEffect::Fade};
const SceneOptions FADE_500{.effect = SceneEffect::Fade, .time = std::chrono::milliseconds(500)};

engine::Audio* audio() {
    auto* shell = Shell::currentPtr();
    return shell ? &shell->runtime().audio() : nullptr;
}

// Plays from the start on channel 1, the one the endings stop. The rewind is needed because the
// same handle may have been played part way before.
void playTrack(const engine::SoundHandle& sound, int loops) {
    auto* a = audio();
    if (!a || !sound) return;
    a->rewind(sound);
    a->play(sound, {.channel = 1, .loops = loops, .fadeinMs = 1000});
}

// Both must hold: the feature is switched on, and the player has already seen the tutorial row
// that belongs to it.
bool autoOffered() {
    return DEFAULT::FEATURES.AUTO_COMBAT && Game().tutorialSeen(BattleMenu::AUTO_ROW);
}

} // namespace

BattleMenu::BattleMenu() {
    disableBackBtn = true;
}

void BattleMenu::create(const engine::SceneEvent&) {
    namespace d = engine::display;
    // The order of creation is the order of drawing, from the background up to the auto button.
    // The layers live as long as the view; show only empties and refills them.
    for (auto* layer : {&_backgroundLayer, &_battleLayer, &_buffLayer, &_bannerLayer, &_statLayer,
                        &_resultLayer, &_blockerLayer, &_autoLayer})
        *layer = d::newGroup(view().get());
}

// Delays a step of the battle and drops it if the screen has been shown anew or destroyed since.
// The callback holds only a weak pointer to the _showing token, which show replaces and destroy
// clears. Hiding leaves the token alone, so it doesn't cancel a pending step.
void BattleMenu::later(double ms, std::function<void()> fn) {
    std::weak_ptr<int> showing = _showing;
    after(ms, [showing, fn = std::move(fn)] {
        if (showing.lock()) fn();
    });
}

Combatant* BattleMenu::combatant(int id) const {
    return _combat ? _combat->getCharacter(id) : nullptr;
}

void BattleMenu::show(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    namespace d = engine::display;
    // The former token dies here, and with it each step still waiting from an earlier showing.
    _showing = std::make_shared<int>(0);
    showTopLayer(false);
    _speed = Game().animationSpeedMod;
    _quest = world().currentQuest;
    // The world's current quest has priority; the quest in the arguments counts only when that one
    // is missing or has no combat.
    if (!_quest || !_quest->combat) {
        const auto args = screenArgs<Args>(e);
        if (args.quest) _quest = args.quest;
    }
    _combat = _quest ? _quest->combat : nullptr;
    // Makes the first wait of the battle exactly FIRST_WAIT, since startTurn adds this to
    // TURN_WAIT and then sets it to zero.
    _extraTime = FIRST_WAIT - TURN_WAIT;
    // Ends running animations before their targets are removed below.
    if (auto* core = engine::Core::current()) core->transitions().cancelAll();
    _tutorialID = Game().getTutorialID(LABEL);
    _views = BattleViews{_combat, {}, {}, {}, 0};
    _fadeInChars.clear();
    _action.reset();
    _autoButton.reset();
    _returnButton.reset();
    _infoTimer.cancel();
    for (auto& layer : {_backgroundLayer, _battleLayer, _buffLayer, _bannerLayer, _statLayer, _resultLayer,
                        _blockerLayer, _autoLayer}) {
        layer->removeAll();
        // The stat layer may still be off to the left, where gotoOverlay slides it.
        layer->x = 0;
    }
    // Emptying the blocker layer has already removed the rectangle; this lets go of the pointer to
    // it.
    _touchCancel.reset();

    // The background.
    if (_quest) {
        _background =
            ImageBlur::create(_backgroundLayer.get(), "Backgrounds/" + _quest->region + " bg narrow.png", W_,
                              H_, BLUR_STEPS, BLUR_STEP);
        _background->x = W_ / 2, _background->y = H_ / 2;
        _background->HideBlur();
    } else {
        _background.reset();
        panel({0.5f, 0.5f}, {1, 1}, uiData.backgroundColor, 0, _backgroundLayer.get());
    }

    if (_combat) {
        _heroNum = _combat->getHeroNum();
        _enemyNum = _combat->getCharNum() - _heroNum;
        TouchFunction onTouch = [this](engine::TouchEvent& ev) { return characterPressed(ev); };
        for (int id = 1; id <= _combat->getCharNum(); ++id) {
            Combatant& c = *combatant(id);
            // Ids run through the heroes and then the enemies, while places on screen count from 1
            // on each side. With three heroes, id 5 is enemy number 2.
            const bool isHero = id <= _heroNum;
            const int n = isHero ? id : id - _heroNum;
            const float x = isHero ? uiData.heroPos(_heroNum, n) : uiData.enemyPos(_enemyNum, n);
            auto platform =
                BattlePlatform::create(c, x, isHero ? HERO_PLATFORM_Y : ENEMY_PLATFORM_Y, _battleLayer.get());
            platform->id = id;
            platform->startAnim();
            auto figure = BattleGraphic::create(c, x - FIGURE_SHIFT, isHero ? HERO_BASE_Y : ENEMY_BASE_Y,
                                                _battleLayer.get(), id, onTouch);
            figure->startAnim();
            // Figures start disabled and get enabled only while a target may be picked, as the
            // item overlay does for the heroes.
            figure->disable();
            auto buffs = BattleBuffs::create(figure->x, figure->y, _buffLayer.get());
            buffs->startAnim();
            // The three lists grow together in id order, so the widgets of an id sit at index id -
            // 1; resetCharacters relies on that.
            _views.platforms.push_back(platform);
            _views.characters.push_back(figure);
            _views.buffs.push_back(buffs);
        }
        // A battle can be shown with combatants already down. Setting both flags at once hides
        // them without a fade and keeps checkDeath from treating them as newly fallen.
        for (int id = 1; id <= _combat->getCharNum(); ++id) {
            if (combatant(id)->hp > 0) continue;
            auto* figure = _views.character(id);
            figure->dead = figure->deathFade = true;
            figure->alpha = 0;
            _views.platform(id)->fadeDeath();
            _views.buffRow(id)->alpha = 0;
        }
        if (auto* p = _views.platform(_combat->getTurn())) p->setCurrentTurn();
        // The button shows the state held by the combat. It is made only if there is a combat, and
        // resetCharacters recolours it in case the state changed under an overlay.
        if (autoOffered()) {
            _autoButton = AutoButton::create({.x = AutoButton::X * W_,
                                              .y = AutoButton::Y * H_,
                                              .parent = _autoLayer.get(),
                                              .onRelease = [this] {
                                                  if (!_combat) return;
                                                  _combat->turnAuto();
                                                  _autoButton->setTextColor(_combat->autoBattle);
                                              }});
            _autoButton->setTextColor(_combat->autoBattle);
        }
    }

    const std::string stageText = "Stage " + std::to_string(_quest ? _quest->currStage : 1);
    _questText = BattleText::create(_bannerLayer.get(), stageText);
    if (_combat) {
        _questText->stageIntro(_quest && _quest->rareSpawn ? "Rare Spawn!" : stageText);
        _floorText = FloorText::create(FLOOR_TEXT.px(), FLOOR_TEXT.py(), _battleLayer.get(), stageText);
        _floorText->startAnim();
    } else {
        // Without a combat there is no stage to announce, so the bands stay hidden; the text
        // object itself is still needed for the "Quest Failed" message.
        _questText->band1->alpha = _questText->band2->alpha = 0;
        _floorText.reset();
    }

    // Shadows, buffs and status icons are brought up to date first, because updateBattleMenu may
    // at once start a turn or an ending. With no combat the latter goes straight to the lost
    // ending, whose button leads home.
    preUpdate();
    updateBattleMenu();
}

void BattleMenu::hide(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    _statLayer->removeAll();
    // The layer may be lodged in an overlay's view after a long press there; it has to be back
    // before that view goes away.
    restoreStatLayer();
    _infoTimer.cancel();
    _battleLayer->removeAll();
    _backgroundLayer->removeAll();
}

void BattleMenu::destroy(const engine::SceneEvent&) {
    _showing.reset();
    _infoTimer.cancel();
}

// ---- Refresh and the turn loop ----------------------------------------------------------------

void BattleMenu::preUpdate() {
    if (!_combat) return;
    // Once an enemy taunts, those without the status are shaded to show who can be aimed at. If
    // enemy 5 of 4, 5 and 6 taunts, then 4 and 6 are shaded; with no taunt, all shadows come off.
    bool taunt = false;
    for (auto* enemy : _combat->getEnemies())
        taunt = taunt || enemy->checkForStatus("Taunt");
    for (int id = _heroNum + 1; id <= _combat->getCharNum(); ++id) {
        const bool shade = taunt && !combatant(id)->checkForStatus("Taunt");
        if (shade) {
            _views.character(id)->shadow();
            _views.platform(id)->shadow();
        } else {
            _views.character(id)->removeShadow();
            _views.platform(id)->removeShadow();
        }
    }
    for (int id = 1; id <= _combat->getCharNum(); ++id) {
        Combatant& c = *combatant(id);
        BattleGraphic& figure = *_views.character(id);
        if (figure.character) figure.character->alpha = c.checkForStatus("Fade") ? 0.8f : 1;
        _views.buffRow(id)->update(c.buffList);
        // Only missing icons are added, so repeated refreshes don't stack the same one.
        for (const Status& status : c.statusList)
            if (status.graphic && !figure.statusCheck(status.name)) figure.addStatusGraphic(status.name);
        // The names are collected first because removing an icon changes the container being
        // walked.
        std::vector<std::string> gone;
        for (const auto& [name, icon] : figure.statusGraphics)
            if (!c.checkForStatus(name)) gone.push_back(name);
        for (const auto& name : gone)
            figure.removeStatusGraphic(name);
        _views.platform(id)->updateTurnMeter(_combat->getTurn());
    }
    _buffLayer->toFront();
    layersToFront();
}

// Each call lifts its layer above the ones before, so the final order is banner, stats, results,
// blocker, auto. The auto button must end above the blocker, or it couldn't be pressed while an
// action plays.
void BattleMenu::layersToFront() {
    _bannerLayer->toFront();
    _statLayer->toFront();
    _resultLayer->toFront();
    _blockerLayer->toFront();
    _autoLayer->toFront();
}

// Decides the next step from the state of the combat, in a fixed order: defeat, quest won, stage
// won, stunned actor, ordinary turn. It is entered once from show and again after each action's
// aftermath.
void BattleMenu::updateBattleMenu() {
    if (!_combat || _combat->checkHeroLoss()) return questLostText();
    for (int id = 1; id <= _combat->getCharNum(); ++id) {
        _views.platform(id)->updateHp(combatant(id)->hp, combatant(id)->mp);
        // The mark is taken off every platform and then set on the current one, so it can't stay
        // on the previous actor.
        _views.platform(id)->resetCurrentTurn();
    }
    if (auto* p = _views.platform(_combat->getTurn())) p->setCurrentTurn();
    // Has to stand before the plain stage test: the last stage satisfies both, and the other order
    // would send the player back to the map.
    if (_combat->checkEndStage() && _combat->checkEndQuest()) return questCompleteText();
    if (_combat->checkEndStage()) return stageClearText();
    for (int id = 1; id <= _combat->getCharNum(); ++id)
        _views.platform(id)->setHpColor(combatant(id)->checkForStatus("Poison"));
    Combatant* actor = _combat->getTurnChar();
    // A stunned combatant loses the turn without playback. The turn is ended, the widgets
    // refreshed, and the whole decision made again for the next actor, since that one may be
    // stunned too.
    if (actor && actor->checkForStatus("Stun")) {
        if (auto* p = _views.platform(_combat->getTurn())) p->resetCurrentTurn();
        _combat->endTurn();
        preUpdate();
        return updateBattleMenu();
    }
    startTurn();
}

void BattleMenu::startTurn() {
    const double wait = TURN_WAIT + _extraTime;
    // Enemies act by themselves, and so do heroes in auto battle. The blocker is left as it is on
    // this path and removed only when the player is to give a command.
    if (_combat->getTurn() > _heroNum || _combat->autoBattle) {
        later(wait, [this] { aiAction(); });
    } else {
        removeBlocker();
        later(wait, [this] { openCommand(); });
    }
    // Spent on the first turn; the later ones wait TURN_WAIT alone.
    _extraTime = 0;
}

void BattleMenu::openCommand() {
    // The overlay gets a copy of the view lists. The copy shares the widgets themselves, so moving
    // one there moves the same object this screen knows.
    BattleViews params = _views;
    params.actorID = _combat->getTurn();
    openScreen("SkillOverlay", OVERLAY, SkillOverlay::Args{params, _tutorialID.value_or(0)});
}

void BattleMenu::aiAction() {
    if (!_combat) return;
    // With no decision nothing is played and no further step is scheduled from here.
    if (auto record = _combat->aiDecision()) gotoOverlay(*record);
}

// ---- Touches on the combatants -----------------------------------------------------------------

bool BattleMenu::characterPressed(engine::TouchEvent& e) {
    if (!e.target) return true;
    const int id = e.target->getOr<int>("id", 0);
    BattleGraphic* figure = _views.character(id);
    if (!figure) return true;
    auto* core = engine::Core::current();
    auto dropFocus = [&] {
        if (core) core->stage().setFocus(nullptr, e.id);
    };
    if (e.phase == "began") {
        figure->xScale = figure->yScale = PRESS_SCALE;
        infoCheck = false;
        // Focus keeps the moves coming to this figure after the finger has left it, which the test
        // for sliding off needs.
        if (core) core->stage().setFocus(e.target->shared_from_this(), e.id);
        _infoTimer.cancel();
        const int touchId = e.id;
        std::weak_ptr<int> showing = _showing;
        // When the hold is long enough the focus is given up and infoCheck set, so the coming
        // release selects nobody even if it lands on the figure.
        _infoTimer = after(LONG_PRESS, [this, id, touchId, showing] {
            if (!showing.lock()) return;
            showCharacterInfo(id);
            if (auto* c = engine::Core::current()) c->stage().setFocus(nullptr, touchId);
            infoCheck = true;
        });
    }
    // The touch box is centred 70 above the figure's base point, so that it covers the body and
    // not the ground at its feet.
    const float cx = figure->xReal, cy = figure->yReal - CHECK_RISE;
    const float halfW = BattleGraphic::TOUCH_W * W_ / 2, halfH = BattleGraphic::TOUCH_H * H_ / 2;
    // This is tested in every phase, the press included. Leaving the box undoes the enlargement
    // and stops the timer, so neither the stats nor a selection follow.
    if (std::abs(e.x - cx) > halfW || std::abs(e.y - cy) > halfH) {
        figure->xScale = figure->yScale = 1;
        dropFocus();
        _infoTimer.cancel();
        return true;
    }
    if (e.phase == "ended") {
        figure->xScale = figure->yScale = 1;
        _infoTimer.cancel();
        dropFocus();
        if (!infoCheck) characterSelected(id);
    } else if (e.phase == "cancelled") {
        _infoTimer.cancel();
    }
    return true;
}

void BattleMenu::characterSelected(int id) {
    if (!_combat) return;
    // The combat judges whether the pick completes an action; if it gives no record, the screen
    // stays as it is.
    if (auto record = _combat->combatantSelect(id)) gotoOverlay(*record);
}

void BattleMenu::showCharacterInfo(int id) {
    namespace d = engine::display;
    Combatant* c = combatant(id);
    if (!c) return;
    // One panel at a time: a new one takes the place of the old.
    _statLayer->removeAll();
    auto box = d::newRect(_statLayer.get(), 0.01f * W_, 0.13f * H_, 0.205f * W_, 0.21f * H_);
    // With the anchor at 0 the coordinates name the box's top left corner instead of its centre.
    box->anchorX = box->anchorY = 0;
    box->setFillColor(0, 0, 0, 0.6f);
    // Names of up to 9 characters stay whole. A longer one keeps 9 and gets a full stop, so
    // "Alexandria" becomes "Alexandri.".
    const std::string name = c->name.size() > 9 ? c->name.substr(0, 9) + "." : c->name;
    auto line = [&](const std::string& text, float size, const engine::Color& color, float x, float y) {
        auto t = d::newText(_statLayer.get(), text, x * W_, y * H_, textFont, size);
        t->anchorX = 0;
        t->setFillColor(color);
    };
    auto color = [](const char* name) { return colorTable(name).value_or(fontColor); };
    line("Lv " + std::to_string(c->level) + "  " + name, 16, fontColor, 0.015f, 0.1525f);
    line("Atk:  " + std::to_string(c->atk), 14, color("Red"), 0.015f, 0.205f);
    line("Matk:  " + std::to_string(c->matk), 14, color("Blue"), 0.11f, 0.205f);
    line("Def:  " + std::to_string(c->def), 14, color("Orange"), 0.015f, 0.255f);
    line("Mdef:  " + std::to_string(c->mdef), 14, color("Purple"), 0.11f, 0.255f);
    line("Spd:  " + std::to_string(c->spd), 14, color("Yellow"), 0.015f, 0.305f);
    // Above an open command or item overlay, so a long press there shows the panel; it comes home
    // before the overlay goes.
    if (auto* core = engine::Core::current(); core && core->scenes().overlay())
        core->scenes().overlay()->view()->insert(_statLayer);
    else
        _statLayer->toFront();
}

// Brings the stat layer back from an overlay's view to its place just above the banner layer. It
// does nothing if the layer is already home, so callers needn't check.
void BattleMenu::restoreStatLayer() {
    if (_statLayer->parent() == view().get()) return;
    view()->insert(size_t(view()->indexOf(_bannerLayer.get()) + 1), _statLayer);
}

void BattleMenu::putBlocker() {
    // One blocker is enough. The pointer alone doesn't prove there is one, since emptying the
    // layer removes the rectangle but leaves the pointer set.
    if (_touchCancel && isDisplayObject(_touchCancel)) return;
    _touchCancel = engine::display::newRect(_blockerLayer.get(), W_ / 2, H_ / 2, W_, H_);
    _touchCancel->isVisible = false;
    // An invisible object is normally passed over by touches; this flag makes it catch them all
    // the same.
    _touchCancel->isHitTestable = true;
    _touchCancel->addTouchListener(blockTouch);
}

void BattleMenu::removeBlocker() {
    if (_touchCancel) _touchCancel->removeSelf();
    _touchCancel.reset();
}

// ---- Playback ----------------------------------------------------------------------------------

void BattleMenu::gotoOverlay(const ActionRecord& action) {
    _statLayer->removeAll();
    restoreStatLayer();
    putBlocker();
    if (auto* p = _views.platform(action.attackerID)) p->resetCurrentTurn();
    for (int id = 1; id <= _views.count(); ++id) {
        BattleGraphic* figure = _views.character(id);
        // Attacker and defenders stay visible, as the overlay animates these very figures. The
        // rest are noted in _fadeInChars so that exactly they fade in again.
        const bool inAction =
            id == action.attackerID ||
            std::find(action.defenderIDs.begin(), action.defenderIDs.end(), id) != action.defenderIDs.end();
        if (!inAction) {
            figure->outroAnim();
            _fadeInChars.push_back(id);
        }
        figure->disable();
        figure->hideLevel();
        _views.platform(id)->outroAnim();
        _views.buffRow(id)->outroAnim();
        for (auto& [name, icon] : figure->statusGraphics)
            icon->alpha = 0;
    }
    if (_floorText) _floorText->outroAnim();
    tween(_statLayer, {.x = STAT_SLIDE, .time = 150 * _speed});
    if (_background) _background->ShowBlur();
    // Kept because the texts of the action are drawn only after the overlay has closed, in
    // postVisualUpdate.
    _action = action;
    openScreen("BattleOverlay", OVERLAY, BattleOverlay::Args{action, _views.characters});
}

// Called when an overlay gives the widgets back. The name tells which one: "BattleOverlay" means
// an action was played and its aftermath follows, while the item overlay only returns the widgets.
void BattleMenu::resetCharacters(const std::string& sceneName) {
    restoreStatLayer();
    if (_autoButton && _combat) _autoButton->setTextColor(_combat->autoBattle);
    // The platforms go in before the figures, each in id order, so that no platform covers a
    // figure and the order of drawing is the same after each overlay.
    for (int id = 1; id <= _views.count(); ++id)
        _battleLayer->insert(_views.platforms[size_t(id - 1)]);
    for (int id = 1; id <= _views.count(); ++id) {
        _battleLayer->insert(_views.characters[size_t(id - 1)]);
        _views.character(id)->disable();
    }
    for (int id = 1; id <= _views.count(); ++id)
        _buffLayer->insert(_views.buffs[size_t(id - 1)]);
    _buffLayer->toFront();
    layersToFront();
    _tutorialID = Game().getTutorialID(LABEL);
    if (sceneName == "BattleOverlay") characterFadeIn();
    _blockerLayer->toFront();
    _autoLayer->toFront();
}

// ---- The aftermath -----------------------------------------------------------------------------

void BattleMenu::characterFadeIn() {
    // Those already dead stay hidden. Someone felled by the action just played is marked only
    // later by checkDeath, so that figure may still appear here and then fade.
    for (int id : _fadeInChars)
        if (auto* figure = _views.character(id); figure && !figure->dead) figure->introAnim();
    _fadeInChars.clear();
    for (int id = 1; id <= _views.count(); ++id)
        if (!_views.character(id)->dead) _views.platform(id)->introAnim();
    if (_floorText) _floorText->introAnim();
    tween(_statLayer, {.x = 0.f, .time = 150 * _speed});
    for (int id = 1; id <= _views.count(); ++id)
        if (!_views.character(id)->dead) _views.buffRow(id)->introAnim();
    if (_background) _background->HideBlur();
    for (int id = 1; id <= _views.count(); ++id)
        for (auto& [name, icon] : _views.character(id)->statusGraphics)
            icon->alpha = 1;
    // Starts the timed part of the aftermath: result texts, then checkDeath, then preVisualUpdate
    // with the status ticks, then updateBattleMenu for the next turn.
    postVisualUpdate();
    preUpdate();
}

void BattleMenu::resultText(const CombatTextEntry& entry, float x, float y) {
    auto text = engine::display::newBitmapText(_resultLayer.get(), makeStatUppercase(entry.displayText()),
                                               BITMAP_FONT_BATTLE, RESULT_SIZE, x, y);
    text->setFillColor(entry.rgb());
    // The callbacks hold the text weakly, so they skip one that has been destroyed before they
    // fire and don't keep it alive themselves.
    std::weak_ptr<engine::TextObject> weak = text;
    const double m = _speed;
    tween(text, {.xScale = 1.2f, .yScale = 1.2f, .time = 100 * m, .onComplete = [weak, m] {
                     if (auto t = weak.lock()) tween(t, {.xScale = 1.f, .yScale = 1.f, .time = 100 * m});
                 }});
    tween(text, {.alpha = 0.f, .time = 300 * m, .delay = 500 * m, .onComplete = [weak] {
                     if (auto t = weak.lock()) t->removeSelf();
                 }});
}

// Gives each entry its height relative to the figure in fractions of the screen height, negative
// being higher, or nothing for a hidden word. The result has the same length as the list, so the
// caller can use one index for both. Two drawn lines get -0.2 and -0.1. If the second is a hidden
// word, the first moves up to 0.1 - 0.1 - 0.3 = -0.3.
std::vector<std::optional<float>> BattleMenu::resultRows(const std::vector<CombatTextEntry>& list) {
    auto isHidden = [](const CombatTextEntry& entry) {
        // Numbers are always drawn; only exact matches with the listed words are left out.
        return !entry.isNumber() &&
               std::find(HIDDEN_WORDS.begin(), HIDDEN_WORDS.end(), entry.displayText()) != HIDDEN_WORDS.end();
    };
    // Every drawn line moves up by the number of hidden words of its whole list.
    const float hidden = float(std::count_if(list.begin(), list.end(), isHidden));
    std::vector<std::optional<float>> rows;
    for (size_t m = 1; m <= list.size(); ++m) {
        if (isHidden(list[m - 1]))
            rows.emplace_back();
        else
            rows.emplace_back(0.1f * float(m) - 0.1f * hidden - 0.3f);
    }
    return rows;
}

void BattleMenu::postVisualUpdate() {
    // Without a played action there is nothing to show, and the chain of timed steps isn't
    // started.
    if (!_action) return;
    auto drawList = [&](int id, const std::vector<CombatTextEntry>& list) {
        BattleGraphic* figure = _views.character(id);
        if (!figure) return;
        const auto rows = resultRows(list);
        for (size_t i = 0; i < list.size(); ++i)
            if (rows[i]) resultText(list[i], figure->x, figure->y + H_ * *rows[i]);
    };
    // The two lists are read in parallel, so the loop stops at the shorter one.
    for (size_t n = 0; n < _action->defenderIDs.size() && n < _action->defenderText.size(); ++n)
        drawList(_action->defenderIDs[n], _action->defenderText[n]);
    drawList(_action->attackerID, _action->attackerText);
    later(DEATH_CHECK, [this] { checkDeath(); });
}

// Uses two flags per figure: dead says the hit points have run out, deathFade that the fade has
// been started. The first loop marks the newly fallen, the second fades whoever is marked but not
// yet faded, so nobody fades twice.
void BattleMenu::checkDeath() {
    bool fellNow = false;
    for (int id = 1; id <= _views.count(); ++id) {
        BattleGraphic* figure = _views.character(id);
        if (combatant(id)->hp <= 0 && !figure->dead) figure->dead = fellNow = true;
    }
    for (int id = 1; id <= _views.count(); ++id) {
        BattleGraphic* figure = _views.character(id);
        if (!figure->dead || figure->deathFade) continue;
        figure->deathFade = true;
        figure->fadeDeath();
        _views.platform(id)->fadeDeath();
        _views.buffRow(id)->fadeDeath();
    }
    // The next step waits for the fade only if someone fell just now; otherwise the battle goes on
    // at once.
    if (fellNow)
        later(DEATH_FADE, [this] { preVisualUpdate(); });
    else
        preVisualUpdate();
}

// Lists the texts for the actor's running statuses, in the order of the status list. It changes
// nothing on the combatant.
std::vector<CombatTextEntry> BattleMenu::tickTexts(const Combatant& actor) {
    std::vector<CombatTextEntry> ticks;
    const Status* poison = nullptr;
    const Status* bleed = nullptr;
    const Status* mend = nullptr;
    for (const Status& s : actor.statusList) {
        if (s.name == "Poison") poison = &s;
        if (s.name == "Bleed") bleed = &s;
        if (s.name == "Mend") mend = &s;
    }
    // Healing and damage over time on the same actor are shown as one net number instead of lines
    // that contradict each other.
    const bool conflict = (poison || bleed) && mend;
    if (conflict) {
        const double p = poison ? poison->magicalDmg.value_or(0) : 0;
        const double b = bleed ? bleed->physicalDmg.value_or(0) : 0;
        // The damage values are added as they stand, and the sum is cut to a whole number only at
        // the end. Poison -30, bleed -10 and mend 20 give -20, purple because -30 is below -10.
        // Poison -12 with mend 20 gives "+8" in red.
        const int total = int(p + b + mend->healAmnt.value_or(0));
        if (total > 0)
            ticks.emplace_back("+" + std::to_string(total), "Red");
        else
            ticks.emplace_back(total, p < b ? "Purple" : "Red");
    }
    // The merged statuses are skipped here, but refresh, stun and silence always get their own
    // line.
    for (const Status& s : actor.statusList) {
        if (!conflict && s.name == "Poison") ticks.emplace_back(int(s.magicalDmg.value_or(0)), "Purple");
        if (!conflict && s.name == "Bleed") ticks.emplace_back(int(s.physicalDmg.value_or(0)), "Red");
        if (!conflict && s.name == "Mend")
            ticks.emplace_back("+" + std::to_string(int(s.healAmnt.value_or(0))), "Red");
        if (s.name == "Refresh")
            ticks.emplace_back("+" + std::to_string(int(s.refreshAmnt.value_or(0))), "Blue");
        if (s.name == "Stun") ticks.emplace_back("Stunned", "Yellow");
        if (s.name == "Silence") ticks.emplace_back("Silenced", "Blue");
    }
    return ticks;
}

void BattleMenu::preVisualUpdate() {
    const int turn = _combat->getTurn();
    Combatant* actor = combatant(turn);
    BattleGraphic* figure = _views.character(turn);
    // If the current turn has no actor or figure to decorate, the battle simply goes on to the
    // next decision.
    if (!actor || !figure) return updateBattleMenu();
    // The actor's sprite gives a short pulse, but not when the stage is over or the heroes have
    // lost, as no turn follows then.
    if (!_combat->checkEndStage() && !_combat->checkHeroLoss() && figure->character) {
        std::weak_ptr<engine::SpriteObject> sprite = figure->character;
        const double m = _speed;
        tween(figure->character, {.xScale = 1.1f, .yScale = 1.1f, .time = 100 * m, .onComplete = [sprite, m] {
                                      if (auto s = sprite.lock())
                                          tween(s, {.xScale = 1.f, .yScale = 1.f, .time = 100 * m});
                                  }});
    }
    const std::vector<CombatTextEntry> ticks = tickTexts(*actor);
    // The lines run downwards as in resultRows with no hidden words: the first at -0.2 of the
    // height, the second at -0.1.
    for (size_t k = 1; k <= ticks.size(); ++k)
        resultText(ticks[k - 1], figure->x, figure->y + H_ * (0.1f * float(k) - 0.3f));
    // The extra wait gives the ticks time to be read before the next turn or an ending covers
    // them.
    if (ticks.empty())
        updateBattleMenu();
    else
        later(TICK_WAIT, [this] { updateBattleMenu(); });
}

// ---- The endings -------------------------------------------------------------------------------

void BattleMenu::disableCharacters() {
    for (auto& figure : _views.characters)
        figure->disable();
}

// Called before an ending's music starts, so that a battle track still waiting on this timer can't
// cut in on it.
void BattleMenu::stopBattleMusicTimer() {
    if (auto* shell = Shell::currentPtr()) {
        shell->battleMusicTimer.cancel();
        shell->battleMusicTimer = {};
    }
}

// Takes a pointer to a member of Sounds, so the caller can name the jingle without a shell; it is
// looked up only if there is one.
void BattleMenu::endingMusic(engine::SoundHandle Sounds::*jingle) {
    stopBattleMusicTimer();
    if (auto* a = audio()) a->stop(1);
    if (auto* shell = Shell::currentPtr()) playTrack(shell->sounds.*jingle, 0);
}

void BattleMenu::stageClearText() {
    disableCharacters();
    _bannerLayer->toFront();
    _questText->stageIntro("Stage " + std::to_string(_quest->currStage) + " Clear", ENDING_ADD);
    later(ENDING_WAIT, [this] {
        // Only the combatants and the stat panel go; the banner stays, so the "Clear" text remains
        // on screen while the map fades in.
        clearGraphics(false);
        stopBattleMusicTimer();
        if (auto* a = audio()) a->stop(0);
        if (auto* shell = Shell::currentPtr()) playTrack(shell->sounds.questMusic, -1);
        openScreen("QuestMapMenu", FADE_500);
    });
}

void BattleMenu::questCompleteText() {
    disableCharacters();
    _bannerLayer->toFront();
    _questText->stageIntro("Quest Complete", ENDING_ADD);
    endingMusic(&Sounds::battleVictory);
    later(ENDING_WAIT, [this] {
        // The order matters: clearGraphics removes the widgets by walking the lists that cleanUp
        // then empties.
        clearGraphics(true);
        cleanUp();
        openScreen("QuestFinishMenu", FADE_500, QuestFinishMenuArgs{world().currentQuest});
    });
}

// Also the way out when the screen was opened without a combat. The blocker and the shade hold off
// touches until the return button exists.
void BattleMenu::questLostText() {
    disableCharacters();
    putBlocker();
    ModalBackdrop::create(_resultLayer.get(), blockTouch, LOST_ALPHA);
    _bannerLayer->toFront();
    _questText->questEnd("Quest Failed", ENDING_ADD);
    endingMusic(&Sounds::battleLost);
    later(ENDING_WAIT, [this] {
        removeBlocker();
        // The results layer holds the shade and the button, so it has to rise above the battle,
        // and the banner above it again for its text to stay readable.
        _resultLayer->toFront();
        _bannerLayer->toFront();
        _returnButton = button(
            RETURN_AT, "Return", [this] { onReturn(); }, "", 40, _resultLayer.get());
    });
}

void BattleMenu::onReturn() {
    // The button's pointer doubles as a guard: it is cleared at the first release, so a second one
    // can't reset the heroes or change the scene again.
    if (!_returnButton) return;
    _returnButton.reset();
    clearGraphics(true);
    cleanUp();
    // With a quest it resets its own heroes; without one, those left behind in the world are reset
    // instead.
    if (_quest)
        _quest->resetHeroes();
    else
        Quest::resetStrandedHeroes(world());
    playClick();
    openScreen("MainMenu", FADE_500);
    if (auto* a = audio()) a->stop(1);
    if (auto* shell = Shell::currentPtr()) playTrack(shell->sounds.backgroundMusic, 0);
}

// Takes the widgets off the screen but leaves the lists filled. With isEnd it also empties the
// buff, banner and result layers, for an ending after which no stage follows.
void BattleMenu::clearGraphics(bool isEnd) {
    for (auto& p : _views.platforms)
        p->removeSelf();
    for (auto& c : _views.characters)
        c->removeSelf();
    for (auto& b : _views.buffs)
        b->removeSelf();
    _statLayer->removeAll();
    if (isEnd) {
        _buffLayer->removeAll();
        _bannerLayer->removeAll();
        _resultLayer->removeAll();
        if (_questText) _questText->removeSelf();
    }
}

// Lets go of the widgets. Run it after clearGraphics, which needs the lists to find what to
// remove.
void BattleMenu::cleanUp() {
    _views.characters.clear();
    _views.platforms.clear();
    _views.buffs.clear();
}

} // namespace game
