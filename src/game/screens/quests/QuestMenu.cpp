/*
 * Builds the region picker and routes the player's choice to the confirm, team and provisions
 * overlays. show() settles mode, team, level and region first, then draws into one layer that
 * hide() discards. A swipe on the carousel goes through regionChanged() to putRegion(), which
 * keeps the region number, quest record, caption, Select button and background in step; Select
 * ends in openConfirm(). A request carried in the screen arguments is parked in _pending during
 * "will" and run from a timer after "did". Tutorial rows are drawn in a layer of their own on top
 * and continue in tutorialStep().
 */
#include "game/screens/quests/QuestMenu.h"

#include <chrono>

#include "engine/display/Core.h"
#include "engine/display/Display.h"
#include "engine/system/Console.h"
#include "game/base/UIData.h"
#include "game/base/Utilities.h"
#include "game/content/TutorialData.h"
#include "game/economy/Consumable.h"
#include "game/economy/Player.h"
#include "game/navigation/Shell.h"
#include "game/screens/quests/QuestConfirmOverlay.h"
#include "game/screens/quests/QuestScreens.h"
#include "game/ui/ConfirmButton.h"
#include "game/ui/NavButton.h"
#include "game/ui/RectButton.h"
#include "game/ui/SlideCarousel.h"
#include "game/ui/SwipeCatcher.h"
#include "game/ui/TapTracker.h"
#include "game/ui/TutorialHand.h"
#include "game/ui/TutorialPanel.h"
#include "game/world/GameObject.h"

namespace game {

namespace {

using namespace std::chrono_literals;

constexpr Spot TITLE{0.5f, 0.1f};
constexpr float TITLE_SIZE = 40;
constexpr Spot TRAINING{0.5f, 0.2f};
constexpr Spot STRIP{0.5f, 0.47f};
constexpr Extent STRIP_SIZE{1, 0.42f};
constexpr engine::Color DARK{0, 0, 0, 0.55f};
constexpr Spot HERO_PANEL{0.5f, 0.86f};
constexpr Extent HERO_PANEL_SIZE{0.56f, 0.25f};
constexpr float FRAME_SIZE = 80;
constexpr float FRAME_GAP = 0.17f; // of the width, between frame centres
constexpr Spot COIN{0.8f, 0.07f};
constexpr Spot KEY{0.8f, 0.16f};
constexpr float ICON = 26;
constexpr Spot ITEMS{0.12f, 0.09f};
constexpr Spot PROV_TEXT{0.23f, 0.09f};
constexpr Spot SELECT{0.88f, 0.84f};
constexpr float SLIDE_W = 250, SLIDE_H = 140;
constexpr engine::Color LOCKED_TINT{0, 0, 0, 1};
constexpr float BACKGROUND_ALPHA = 0.9f;
// Length of each half of a background change: the old picture fades out, and the new one waits
// this long before fading in, so the whole change takes 200 ms.
constexpr double FADE_MS = 100;
constexpr Spot ROW18_HAND{0.9f, 0.5f};
constexpr float ROW18_SWEEP = -0.1f; // of the width

// The path is built from the region's name, which is also the caption on screen, so renaming a
// region means renaming its picture files as well.
std::string background(int region) {
    return "Backgrounds/" + quests::regionName(region) + " bg narrow.png";
}

engine::Timers& timers() {
    return engine::Core::get().timers();
}

} // namespace

QuestMenu::QuestMenu() {
    backScene = BackScene{
        "HeroMenu", {.effect = SceneEffect::SlideRight, .time = 200ms, .sound = SceneSound::BackClick}, {}};
}

QuestMenu::~QuestMenu() = default;

// Collects the hero ids of the current team, dropping ids with no hero behind them and heroes in
// training. The result may be empty, which drawHeroes() turns into a message.
void QuestMenu::buildTeam() {
    _team.clear();
    auto& p = player();
    // Team numbers count from 1 and the array from 0. A number outside 1 to TEAM_COUNT falls back
    // to team 1, so a stored 0 reads index 0 just as 1 does.
    const int team = p.currentTeam >= 1 && p.currentTeam <= Player::TEAM_COUNT ? p.currentTeam : 1;
    for (int id : p.heroTeams[std::size_t(team - 1)]) {
        const Hero* hero = world().hero(id);
        if (hero && !hero->isTraining) _team.push_back(id);
    }
}

// Sets the level that region requirements are compared with: the hero's own in training, 0 if that
// hero is missing, otherwise the team's best. It reads _team as it stands, so the team has to be
// rebuilt first.
void QuestMenu::getHeroLevel() {
    if (_isTraining) {
        const Hero* hero = world().hero(_heroID);
        _heroLevel = hero ? hero->level : 0;
    } else {
        _heroLevel = quests::bestLevel(_team);
    }
}

void QuestMenu::show(const engine::SceneEvent& e) {
    if (e.phase == "did") {
        if (_pending) {
            // The request is taken out before the timer is set, so another "did" cannot run it
            // twice. The explicit nullptr is needed because a moved-from std::function is left in
            // an unspecified state. The timer handle is kept for hide() to cancel.
            auto request = std::move(_pending);
            _pending = nullptr;
            _pendingTimer = timers().performWithDelay(1, request);
        }
        SwipeCatcher::newSwipeModal(_layer.get(), [](const std::string& direction) {
            if (direction != "left") return;
            quests::playSwipe();
            if (openScreen("HeroMenu", {.effect = SceneEffect::SlideRight, .time = 200ms}))
                showTopLayer(true);
        });
        // The swipe modal was created in the same layer after the tutorial layer, so the tutorial
        // is raised again to stay in front.
        if (_tutorialLayer) _tutorialLayer->toFront();
        return;
    }
    if (e.phase != "will") return;
    namespace d = engine::display;
    const Args args = screenArgs<Args>(e);
    _isTraining = args.isTraining;
    _heroID = args.heroID;
    if (_isTraining && !world().hero(_heroID)) _isTraining = false; // no such hero: the quest list
    // The order counts: the level is computed from the team and the mode, and the slide tints and
    // captions below are computed from the level.
    buildTeam();
    getHeroLevel();
    _pending = nullptr;
    const Hero* trainee = _isTraining ? world().hero(_heroID) : nullptr;
    // Training starts from the hero's own last region, a team quest from the player's.
    _questNum = quests::validRegion(trainee ? trainee->lastQuest.region : player().lastQuest.region);
    _quest = quests::tierRecord(_questNum, 1);
    _tutorialID = Game().getTutorialID(LABEL);
    auto& game = Game();

    // Objects stack in the order they are created here, background first. putRegion() relies on
    // that when it slips a new background in at index 0.
    _layer = d::newGroup(view().get());
    _background = d::newImageRect(_layer.get(), background(_questNum), W_, H_);
    _background->x = W_ / 2, _background->y = H_ / 2;
    _background->alpha = BACKGROUND_ALPHA;
    panel(STRIP, STRIP_SIZE, DARK, 0, _layer.get());
    panel(HERO_PANEL, HERO_PANEL_SIZE, DARK, 10, _layer.get());
    // The shadow is a dark copy of the title, shifted slightly right and down and created first so
    // that it lies behind.
    _titleShadow = label(quests::regionName(_questNum), {TITLE.x + 0.004f, TITLE.y + 0.006f}, titleFont,
                         TITLE_SIZE, 0, engine::TextAlign::Center, _layer.get());
    _titleShadow->setFillColor(0, 0, 0, 0.8f);
    _title = label(quests::regionName(_questNum), TITLE, titleFont, TITLE_SIZE, 0, engine::TextAlign::Center,
                   _layer.get());
    _underline = panel({0.5f, TITLE.y + 0.07f}, {0.4f, 0.006f}, fontColor, 0, _layer.get());
    // A text left from an earlier training visit is dropped here; hideTitle() and showTitle() skip
    // a null one.
    _trainingText.reset();
    if (_isTraining)
        _trainingText =
            label("Training", TRAINING, textFont, smallTextSize, 0, engine::TextAlign::Center, _layer.get());

    auto coin = d::newImageRect(_layer.get(), "UI/Coin.png", ICON, ICON);
    coin->x = COIN.px(), coin->y = COIN.py();
    label(modifyNumberOverflow(double(player().gold), 100000, true), {COIN.x + 0.03f, COIN.y}, numberFont,
          smallTextSize, 0, engine::TextAlign::Left, _layer.get())
        ->anchorX = 0;
    if (player().highestHeroLevel() >= 16) {
        auto key = d::newImageRect(_layer.get(), "UI/Key_Icon.png", ICON, ICON);
        key->x = KEY.px(), key->y = KEY.py();
        label(std::to_string(player().key), {KEY.x + 0.03f, KEY.y}, numberFont, smallTextSize, 0,
              engine::TextAlign::Left, _layer.get())
            ->anchorX = 0;
    }
    _items.reset(), _provText.reset();
    // The provisions button belongs to team quests and appears once tutorial row 14 has been seen.
    // Until row 20 is seen it is drawn but disabled, and the provisions overlay switches it on
    // through enableProvisionButton().
    if (!_isTraining && game.tutorialSeen(14)) {
        _items = button(
            ITEMS, "Items", [this] { openProvisions(); }, "", 30, _layer.get());
        // A drag of 40 sideways lets the press go, as everywhere in the kit.
        auto tracker = std::make_shared<TapTracker>();
        // The button's own listeners are removed so that the tracker alone decides what counts as
        // a tap; with both in place one press could open the overlay twice.
        _items->removeAllListeners();
        if (auto area = std::dynamic_pointer_cast<engine::RectObject>(_items->touchArea)) {
            area->removeAllListeners();
            std::weak_ptr<engine::RectObject> weak = area; // the area holds its listener
            area->addTouchListener([this, tracker, weak](engine::TouchEvent& ev) {
                auto self = weak.lock();
                // A disabled button still consumes the touch, which keeps it from reaching
                // whatever lies beneath.
                if (!self || !_items || !_items->isEnabled()) return true;
                return tracker->handle(ev, self, [this] { openProvisions(); });
            });
        }
        _provText = label(std::to_string(player().getBackpackTotal()), PROV_TEXT, numberFont, smallTextSize,
                          0, engine::TextAlign::Left, _layer.get());
        _provText->anchorX = 0;
        if (!game.tutorialSeen(20)) _items->disable();
    }
    NavButton::create("back", _layer.get(), onRelease([] { goBack(); }));
    _select = ConfirmButton::create(SELECT.px(), SELECT.py(), _layer.get(), onRelease([this] { select(); }),
                                    "Select", 30);
    // Row 18 asks for a swipe, so Select is off until a region change brings putRegion(), which
    // enables it if the new region is open.
    if (_tutorialID == 18) _select->disable();
    _heroPanel = d::newGroup(_layer.get());
    if (!_isTraining && world().heroList.size() > 3) {
        // A nearly transparent rectangle over the portraits serves as the touch target for
        // changing the team.
        auto area = panel(HERO_PANEL, HERO_PANEL_SIZE, {1, 1, 1, 0.01f}, 0, _layer.get());
        // A release counts only after a press that began on this area, so a finger that slides in
        // from elsewhere does not open the team overlay. The flag is cleared on release or cancel,
        // ready for the next press.
        auto began = std::make_shared<bool>(false);
        area->addTouchListener([this, began](engine::TouchEvent& ev) {
            if (ev.phase == "began") *began = true;
            if (ev.phase == "ended" && *began) {
                *began = false;
                hideTitle();
                openScreen("QuestTeamOverlay", {.kind = ScreenKind::Overlay});
            }
            if (ev.phase == "cancelled") *began = false;
            return true;
        });
    }
    drawHeroes();

    std::vector<engine::DisplayObjectPtr> slides;
    // Slides are added in region order, so slide n stands for region n. regionChanged() and
    // checkQuestLevel() depend on this.
    for (int region = 1; region <= QUEST_REGIONS; ++region) {
        auto slide = d::newImageRect(nullptr, "Backgrounds/" + quests::regionName(region) + "_icon.png",
                                     SLIDE_W, SLIDE_H);
        slides.push_back(slide);
    }
    _carousel = SlideCarousel::newSwipeObject(
        _layer.get(), slides, [this](const CarouselEvent& ev) { regionChanged(ev.slide); }, STRIP.py(),
        STRIP.py(), W_ / 2);
    checkQuestLevel();
    showTopLayer(false);

    if (args.matFind) {
        // A find request names its region by text. If the name is unknown, the menu stays on the
        // region chosen above and no overlay is requested.
        if (auto region = quests::regionNumber(args.matFind->region)) {
            // The region is set before the carousel moves. Should the carousel report the new
            // slide, regionChanged() then finds it equal to _questNum and adds no fade or sound.
            if (*region != _questNum) putRegion(*region, false);
            _carousel->setSlides(_questNum);
            hideTitle();
            // Copied into the request, because args is local to show() and is gone by the time the
            // timer runs it.
            const FindRecord find = *args.matFind;
            _pending = [this, find] { openConfirm(find, std::nullopt, true); };
        } else {
            _carousel->setSlides(_questNum);
        }
    } else {
        _carousel->setSlides(_questNum);
        if (args.repeatQuest) {
            hideTitle();
            _pending = [this] { openConfirm(std::nullopt, std::nullopt, true); };
        }
    }
    // Created last, so the tutorial pieces lie over the rest of the menu. It has to exist before
    // startTutorial(), which does nothing without it.
    _tutorialLayer = d::newGroup(_layer.get());
    if (_tutorialID) {
        disableBackBtn = true;
        startTutorial();
    } else {
        disableBackBtn = false;
    }
}

// Clearing waits for "did", so the drawing stays up while the screen is leaving. The timer and the
// parked request go first, since either could otherwise open an overlay from a menu that has
// already been taken down.
void QuestMenu::hide(const engine::SceneEvent& e) {
    if (e.phase != "did") return;
    _pendingTimer.cancel();
    _pending = nullptr;
    _hand.reset();
    _panel.reset();
    _carousel.reset();
    _select.reset();
    _items.reset();
    if (_layer) _layer->removeSelf();
    _layer.reset();
    _heroPanel.reset();
    _tutorialLayer.reset();
}

// Clears the heading away so that it does not show behind an overlay's own title. The provisions
// overlay calls showTitle() when it closes.
void QuestMenu::hideTitle() {
    for (const auto& t : {_title, _titleShadow, _trainingText})
        if (t) t->isVisible = false;
    if (_underline) _underline->isVisible = false;
}

void QuestMenu::showTitle() {
    for (const auto& t : {_title, _titleShadow, _trainingText})
        if (t) t->isVisible = true;
    if (_underline) _underline->isVisible = true;
}

// Rebuilds the team and redraws its portraits, so it can be called after the team has changed. It
// leaves _heroLevel alone: getHeroLevel() and then checkQuestLevel() have to follow for the locks
// to match the new team.
void QuestMenu::drawHeroes() {
    namespace d = engine::display;
    if (!_heroPanel) return;
    buildTeam();
    // The child list shrinks with each removal, so the loop keeps taking the last child instead of
    // iterating over a changing list.
    while (_heroPanel->numChildren() > 0)
        _heroPanel->children().back()->removeSelf();
    std::vector<int> shown = _isTraining ? std::vector<int>{_heroID} : _team;
    if (shown.empty()) {
        // The two messages tell having nobody to send apart from having heroes available but none
        // chosen.
        const char* text = Game().checkAvailableHeroes() == 0 ? "No Heroes Available" : "Select Heroes";
        label(text, HERO_PANEL, titleFont, mediumTextSize, 0, engine::TextAlign::Center, _heroPanel.get());
        return;
    }
    // Centres the row on the panel by starting half its span to the left. Three heroes with a gap
    // of 0.17 start at 0.5 - 0.17 = 0.33 of the width and continue at 0.50 and 0.67; a single hero
    // sits at 0.50.
    const float first = HERO_PANEL.px() - (float(shown.size()) - 1) / 2 * FRAME_GAP * W_;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const Hero* hero = world().hero(shown[i]);
        // The position comes from the index, so an id without a hero leaves an empty place and the
        // others do not shift.
        if (!hero) continue;
        const float x = first + float(i) * FRAME_GAP * W_, y = HERO_PANEL.py() - 8;
        auto frame = d::newImageRect(_heroPanel.get(), "Heroes/" + hero->className + "_Quest_Frame.png",
                                     FRAME_SIZE, FRAME_SIZE);
        frame->x = x, frame->y = y;
        frame->setPosterize(7);
        auto name = d::newText(_heroPanel.get(), hero->name, x, y + FRAME_SIZE / 2 + 4, textFont, 14);
        name->setFillColor(fontColor);
        auto level = d::newText(_heroPanel.get(), "Lv " + std::to_string(hero->level),
                                x - FRAME_SIZE / 2 + 14, y - FRAME_SIZE / 2 + 10, numberFont, 14);
        level->setFillColor(fontColor);
    }
}

// Tints the slides by whether _heroLevel meets the tier 1 requirement; a region without a record
// counts as locked. A locked slide can still be swiped to, and putRegion() then hides its name and
// disables Select.
void QuestMenu::checkQuestLevel() {
    if (!_carousel) return;
    const auto& slides = _carousel->slides();
    for (std::size_t i = 0; i < slides.size(); ++i) {
        const QuestRow* row = quests::tierRecord(int(i + 1), 1);
        const bool open = row && row->levelReq <= _heroLevel;
        slides[i]->setFillColor(open ? engine::Color{1, 1, 1, 1} : LOCKED_TINT);
    }
}

void QuestMenu::enableProvisionButton() {
    if (_items) _items->enable();
}

void QuestMenu::updateProvText() {
    if (_provText) _provText->setText(std::to_string(player().getBackpackTotal()));
}

// The region on show changes: its record, its caption and "Select"; the background follows.
void QuestMenu::putRegion(int region, bool crossFade) {
    _questNum = region;
    _quest = quests::tierRecord(region, 1);
    const bool open = _quest && _quest->levelReq <= _heroLevel;
    const std::string caption = open ? quests::regionName(region) : "???";
    _title->setText(caption), _titleShadow->setText(caption);
    if (open) {
        _select->enable();
    } else {
        _select->disable();
    }
    // Keeps hold of the old picture after _background moves on to the new one; the fade's
    // completion callback needs it to remove that picture.
    const auto old = _background;
    auto next = engine::display::newImageRect(nullptr, background(region), W_, H_);
    next->x = W_ / 2, next->y = H_ / 2;
    // Index 0 puts the new picture behind everything else in the layer, the old background
    // included.
    _layer->insert(0, next);
    _background = next;
    if (!crossFade) {
        next->alpha = BACKGROUND_ALPHA;
        old->removeSelf();
        return;
    }
    next->alpha = 0;
    quests::tweenTo(old, {.alpha = 0, .time = FADE_MS, .onComplete = [old] { old->removeSelf(); }});
    quests::tweenTo(next, {.alpha = BACKGROUND_ALPHA, .time = FADE_MS, .delay = FADE_MS});
}

// Callback of the carousel. The region already shown and numbers outside 1 to QUEST_REGIONS are
// ignored, so the fade and the sound follow real changes.
void QuestMenu::regionChanged(int slide) {
    if (slide == _questNum || slide < 1 || slide > QUEST_REGIONS) return;
    // The first swipe to another region answers row 18: its hand goes away and the panel for row
    // 19 opens.
    if (_tutorialID == 18) {
        endRow18Hand();
        _tutorialID = 19;
        startTutorial();
    }
    putRegion(slide, true);
    quests::playSwipe();
}

void QuestMenu::select() {
    _quest = quests::tierRecord(_questNum, 1);
    playClick();
    // The level is tested here as well as in putRegion(), because show() does not set the button
    // by level for the region the menu opens on.
    if (!_quest || _quest->levelReq > _heroLevel) {
        engine::Console::print("LEVEL REQ NOT MET");
        return;
    }
    hideTitle();
    openConfirm(std::nullopt, std::nullopt, true);
}

// Gathers the arguments for the confirm overlay. The quest record is looked up from _questNum at
// tier 1, and withNumber decides whether the region number is passed along too; the tutorial
// leaves it out.
void QuestMenu::openConfirm(std::optional<FindRecord> matFind, std::optional<int> tutorialID,
                            bool withNumber) {
    QuestConfirmOverlay::Args args;
    args.quest = quests::tierRecord(_questNum, 1);
    args.currentTeam = _team;
    args.matFind = std::move(matFind);
    args.tutorialID = tutorialID;
    // A find request goes out with the training fields at their defaults, even if the menu itself
    // is in training mode.
    if (!args.matFind) {
        args.isTraining = _isTraining;
        args.heroID = _heroID;
    }
    if (withNumber) args.questNum = _questNum;
    openScreen("QuestConfirmOverlay", {.kind = ScreenKind::Overlay}, args);
}

void QuestMenu::openProvisions() {
    playClick();
    hideTitle();
    // The team is the whole argument; the overlay works out the backpack's capacity from its best
    // level.
    openScreen("QuestProvisionOverlay", {.kind = ScreenKind::Overlay}, _team);
}

// Opens the panel for the row that is due and does nothing if there is none. The panel hands the
// row number back to tutorialStep(), which sets up the part the player acts out.
void QuestMenu::startTutorial() {
    if (!_tutorialID || !_tutorialLayer) return;
    _panel = TutorialPanel::openRow(*_tutorialLayer, *_tutorialID, [this](int row) { tutorialStep(row); });
}

void QuestMenu::endRow18Hand() {
    if (_hand) _hand->removeSelf();
    _hand.reset();
}

// Row 18 shows a swiping hand, row 4 puts its own Select button over the menu's, and row 19 gives
// herbs and puts its own Items button over the menu's. Other rows need nothing here.
void QuestMenu::tutorialStep(int row) {
    if (row == 18) {
        _hand = std::make_unique<TutorialHand>(ROW18_HAND.px(), ROW18_HAND.py(), *_tutorialLayer);
        _hand->swipeHint(ROW18_SWEEP * W_);
        return;
    }
    if (row == 4) {
        auto tutorialSelect =
            ConfirmButton::create(SELECT.px(), SELECT.py(), _tutorialLayer.get(), onRelease([this] {
                                      Game().tutorialViewed[4] = 1;
                                      if (_hand) _hand->removeSelf();
                                      // This stops all running transitions, not just those of the
                                      // hand.
                                      engine::Core::get().transitions().cancelAll();
                                      playClick();
                                      openConfirm(std::nullopt, 4, false);
                                      if (_tutorialLayer) {
                                          // Emptied after the request, which holds what it needs.
                                          auto layer = _tutorialLayer;
                                          // The pressed button lives in this layer, so emptying it
                                          // waits for a timer; doing it at once would destroy the
                                          // button inside its own release handler. The closure
                                          // holds the layer itself and stays valid even if hide()
                                          // resets _tutorialLayer first.
                                          timers().performWithDelay(0, [layer] {
                                              while (layer->numChildren() > 0)
                                                  layer->children().back()->removeSelf();
                                          });
                                      }
                                      _hand.reset();
                                  }),
                                  "Select", 30);
        _hand = std::make_unique<TutorialHand>(SELECT.px(), SELECT.py(), *_tutorialLayer);
        _hand->tapHint();
        return;
    }
    if (row == 19) {
        auto& p = player();
        // Ten herbs are added so that the provisions overlay opened next has a consumable on its
        // strip to pack.
        auto herbs = std::make_shared<Consumable>("Tuvale Herb", 10);
        p.addItem(herbs);
        p.countItems("made", *herbs, herbs->amount);
        auto tutorialItems =
            RectButton::create(ITEMS.px(), ITEMS.py(), _tutorialLayer.get(), "", onRelease([this] {
                                   auto layer = _tutorialLayer;
                                   _panel.reset();
                                   // Deferred for the same reason as in row 4: the button being
                                   // released is a child of this layer.
                                   timers().performWithDelay(0, [layer] {
                                       while (layer && layer->numChildren() > 0)
                                           layer->children().back()->removeSelf();
                                   });
                                   openProvisions();
                               }),
                               "Items", 30);
    }
}

} // namespace game
