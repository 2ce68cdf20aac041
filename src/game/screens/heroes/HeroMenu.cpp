/*
 * Draws the row of heroes and hire slots, and turns a tap on one into a zoom followed by the
 * hero's sheet or the hiring screen. show fills the layers in its "will" phase and adds the swipe
 * catcher in "did"; hide empties them and undoes the zoom, so create just makes the groups. A
 * repeating timer runs updateWorkers, which matches widgets to world().heroList by index. A
 * pending tutorial row opens a panel whose callback lays a guided control or a hand over the row;
 * using the control ends the step through endTutorialStep.
 */
#include "game/screens/heroes/HeroMenu.h"

#include "engine/display/Core.h"
#include "engine/display/Display.h"
#include "game/adventure/Hero.h"
#include "game/base/UIData.h"
#include "game/economy/Player.h"
#include "game/navigation/ScreenArgs.h"
#include "game/navigation/Shell.h"
#include "game/screens/heroes/HeroStatsMenu.h"
#include "game/ui/JobStatusWidget.h"
#include "game/ui/SideTabs.h"
#include "game/ui/SwipeCatcher.h"
#include "game/ui/TitleBar.h"
#include "game/ui/TutorialHand.h"
#include "game/ui/TutorialPanel.h"
#include "game/views/CharacterDraw.h"
#include "game/views/HeroView.h"
#include "game/world/GameObject.h"

namespace game {

namespace {

using std::chrono::milliseconds;

constexpr engine::Color BACKGROUND_COLOR{0.16f, 0.12f, 0.1f, 1};
constexpr float ROW_Y = HUB_ROW_Y; // of the height: the middle of the portraits
constexpr float FRAME_WIDTH = 106, FRAME_HEIGHT = 256;
constexpr float BUTTON_Y = 100; // the status button, from the slot's middle
constexpr float PRICE_Y = 52;
constexpr float GREY = 0.5f;
// The swipe hint's start and end as fractions of the width: the hand travels (0.8 - 0.9) * W_, a
// tenth of the width to the left.
constexpr float ROW17_START = 0.9f, ROW17_END = 0.8f;
// The tutorial rows tutorialSequence acts on; another row gets its panel and nothing more.
constexpr int ROW_HIRE_FIRST = 2, ROW_SWIPE = 17, ROW_HIRE_THIRD = 29, ROW_SHEET = 31;

// The status button with "Hire" on it; the hire slot's and the guided one of rows 2 and 29.
engine::GroupPtr hireButton(engine::Group* into, float x, float y) {
    namespace d = engine::display;
    auto g = d::newGroup(into);
    g->x = x, g->y = y;
    d::newImageRect(g.get(), JobStatusWidget::READY_IMAGE, JobStatusWidget::BUTTON_WIDTH,
                    JobStatusWidget::BUTTON_HEIGHT);
    auto text = d::newBitmapText(g.get(), "Hire", BITMAP_FONT_WORDS, 42, 0, 0);
    text->setFillColor(fontColor);
    return g;
}

// A touch rectangle over a group's area, lit while pressed by the tracker.
engine::RectPtr touchRect(engine::Group* into, float x, float y, float w, float h) {
    auto r = engine::display::newRect(into, x, y, w, h);
    r->setFillColor(TapTracker::IDLE_COLOR);
    r->isHitTestable = true;
    return r;
}

} // namespace

HeroMenu::HeroMenu() {
    backScene =
        BackScene{"MainMenu",
                  {.effect = SceneEffect::SlideRight, .time = milliseconds(200), .sound = SceneSound::Swipe},
                  {}};
}

// Tested from the highest threshold down, so the first match wins: level 4 fails 15, 10 and 5,
// passes 3 and gives 2 slots.
int HeroMenu::slotCount(std::optional<int> level) {
    if (!level) return 1;
    if (*level >= 15) return 5;
    if (*level >= 10) return 4;
    if (*level >= 5) return 3;
    if (*level >= 3) return 2;
    return 1;
}

// Later groups lie above earlier ones, so the tutorial layer covers the slots and the swipe
// catcher.
void HeroMenu::create(const engine::SceneEvent&) {
    namespace d = engine::display;
    backdrop(BACKGROUND, BACKGROUND_COLOR);
    _slots = d::newGroup(view().get());
    _buttons = d::newGroup(view().get());
    _swipe = d::newGroup(view().get());
    _tutorial = d::newGroup(view().get());
}

// In "will", _heroNum has to be set before drawSlots, which spaces the slots by it, and the
// widgets have to exist before the first updateWorkers.
void HeroMenu::show(const engine::SceneEvent& e) {
    if (e.phase == "did") {
        SwipeCatcher::newSwipeModal(_swipe.get(), [this](const std::string& dir) { onSwipe(dir); });
        return;
    }
    if (e.phase != "will") return;
    _tutorialID = Game().getTutorialID(LABEL);
    caption("Heroes");
    const auto& heroes = world().heroList;
    _heroNum = slotCount(heroes.empty() ? std::nullopt : std::optional<int>(heroes.front()->level));
    drawSlots();
    showTopLayer(true);
    // Cancelling first keeps two timers from running side by side. The count of 0 repeats the new
    // one until hide cancels it, and the direct call below sets the widgets without waiting for a
    // tick.
    _updateTimer.cancel();
    _updateTimer = engine::Core::get().timers().performWithDelay(
        1, [this] { updateWorkers(); }, 0);
    updateWorkers();
    disableBackBtn = _tutorialID.has_value();
    if (_tutorialID) loadTutorial();
}

// The layers are emptied at "did", not "will", so the slots stay visible while the screen leaves.
// Clearing _zooming here lets taps work at the next show, as zoomTo sets it and does not reset it.
void HeroMenu::hide(const engine::SceneEvent& e) {
    auto& app = Shell::current();
    if (e.phase == "will") {
        if (app.questNotifications) app.questNotifications->hideNotifications();
        return;
    }
    if (e.phase != "did") return;
    clearLayers();
    _updateTimer.cancel();
    // The zoom is a leaving animation only.
    view()->x = 0, view()->y = 0, view()->xScale = view()->yScale = 1, view()->alpha = 1;
    _zooming = false;
}

// Empties the groups but keeps them for the next show. With _tutorialID gone, a late call of
// tutorialSequence returns at once.
void HeroMenu::clearLayers() {
    _slots->removeAll();
    _buttons->removeAll();
    _swipe->removeAll();
    _widgets.clear();
    _taps.clear();
    if (_hand) _hand->removeSelf();
    _hand.reset();
    _panel.reset();
    _tutorialTitle.reset();
    _tutorial->removeAll();
    _tutorialID.reset();
}

// Slot n shows heroes[n - 1] and slots past the roster offer hiring: with two heroes and _heroNum
// 4, slots 3 and 4 are hire slots.
void HeroMenu::drawSlots() {
    const auto& heroes = world().heroList;
    for (int n = 1; n <= _heroNum; ++n) {
        if (std::size_t(n) > heroes.size()) {
            drawHireSlot(n);
            continue;
        }
        const HeroPtr& hero = heroes[n - 1];
        auto tap = std::make_shared<TapTracker>();
        _taps.push_back(tap);
        // A hero without an ID is opened by its slot number.
        const int id = hero->heroID.value_or(n);
        auto portrait = newGraphic(
            *hero, portraitX(_heroNum, n), ROW_Y * H_, _slots.get(),
            [this, tap, n, id](engine::TouchEvent& ev) {
                auto* button = dynamic_cast<engine::Group*>(ev.target);
                if (!button || button->children().empty() || _zooming) return true;
                // The touch area is expected as the portrait's last child; if that is no
                // rectangle, the touch is swallowed without effect. Whatever is added to a
                // portrait has to leave the rectangle last.
                auto hit = std::dynamic_pointer_cast<engine::RectObject>(button->children().back());
                if (!hit) return true;
                return tap->handle(ev, hit, [this, n, id] {
                    zoomTo(n, [id] {
                        openScreen("HeroStatsMenu", {.time = milliseconds(150)}, HeroStatsMenu::Args{id});
                    });
                });
            });
        // Grown to n entries so that a widget's index equals its hero's, which updateWorkers
        // relies on.
        if (_widgets.size() < std::size_t(n)) _widgets.resize(n);
        _widgets[n - 1] = HeroView::drawStatusImage(hero, portrait);
    }
}

// The price follows the number of heroes hired, not the slot: with one hero, each free slot costs
// newHeroCost[1]. Once the roster has used up the price table, no slot is drawn.
void HeroMenu::drawHireSlot(int slot) {
    namespace d = engine::display;
    const std::size_t hired = world().heroList.size();
    if (hired >= newHeroCost.size()) return;
    const int64_t price = newHeroCost[hired];
    const bool affordable = price <= player().gold;
    auto g = d::newGroup(_slots.get());
    g->x = portraitX(_heroNum, slot) - 0.07f * W_;
    g->y = ROW_Y * H_ - 0.01f * H_;
    d::newImageRect(g.get(), HIRE_FRAME, FRAME_WIDTH, FRAME_HEIGHT);
    auto coin = d::newImageRect(g.get(), "UI/Coin.png", 24, 24);
    auto amount = d::newBitmapText(g.get(), std::to_string(price), BITMAP_FONT_NUMBERS, 36, 8, PRICE_Y);
    amount->setFillColor(fontColor);
    // Placed from the amount's measured width, so a longer price pushes the coin left: an amount
    // 40 wide at x 8 puts it at 8 - 20 - 16 = -28.
    if (coin) coin->x = amount->x - amount->width / 2 - 16, coin->y = PRICE_Y;
    auto button = hireButton(g.get(), 0, BUTTON_Y);
    if (!affordable) {
        for (const auto& part : button->children())
            part->setFillColor(GREY, GREY, GREY);
        return; // greyed and inert
    }
    auto tap = std::make_shared<TapTracker>();
    _taps.push_back(tap);
    // Added last so that it lies over frame, coin and button and makes the whole slot one touch
    // area.
    auto hit = touchRect(g.get(), 0, 0, FRAME_WIDTH, FRAME_HEIGHT + 20);
    // The listener is stored on the rectangle itself, so a shared pointer in its capture would
    // keep the rectangle alive in a cycle.
    std::weak_ptr<engine::RectObject> hitRef = hit;
    hit->addTouchListener([this, tap, hitRef, slot](engine::TouchEvent& ev) {
        auto r = hitRef.lock();
        if (!r || _zooming) return true;
        return tap->handle(ev, r, [this, slot] {
            zoomTo(slot, [] { openScreen("NewHeroMenu", {.time = milliseconds(150)}); });
        });
    });
}

// The next screen opens from the tween's completion, after ZOOM_TIME. _zooming goes up first so
// that the slots' listeners ignore further taps, which could start a second zoom.
void HeroMenu::zoomTo(int slot, std::function<void()> then) {
    _zooming = true;
    showTopLayer(false);
    engine::TweenParams p;
    p.alpha = 0.2f, p.xScale = p.yScale = 4, p.y = -H_, p.x = uiData.xZoom(_heroNum, slot);
    p.time = ZOOM_TIME;
    p.onComplete = std::move(then);
    engine::Core::get().transitions().to(view(), p);
}

// The drawn heroes are an unbroken front part of the roster, so the first widget that fails the
// test ends the loop. The quest check after it still runs.
void HeroMenu::updateWorkers() {
    const auto& heroes = world().heroList;
    for (std::size_t i = 0; i < heroes.size(); ++i) {
        const HeroStatusPtr widget = i < _widgets.size() ? _widgets[i] : nullptr;
        // Only a widget still standing on this roster counts.
        if (!widget || widget->isRemoved() || widget->hero() != heroes[i].get()) break;
        // A finished training is tested before a running one. An idle hero is offered training
        // only from a roster of TRAINING_ROSTER on.
        if (heroes[i]->isTrainingComplete())
            widget->trainingComplete();
        else if (heroes[i]->training)
            widget->update();
        else if (heroes.size() >= HeroStatus::TRAINING_ROSTER)
            widget->trainingReady();
        else
            widget->setReady();
    }
    auto& app = Shell::current();
    if (app.questNotifications) app.questNotifications->checkNotifications(LABEL);
}

void HeroMenu::onSwipe(const std::string& direction) {
    if (direction == "left") {
        goBack();
    } else if (direction == "right") {
        // Pending temporary rewards take precedence: their screen opens in place of the quest
        // list.
        if (player().tempQuestRewards)
            openScreen("QuestTempRewardMenu", {.sound = SceneSound::Swipe});
        else
            openScreen(
                "QuestMenu",
                {.effect = SceneEffect::SlideLeft, .time = milliseconds(200), .sound = SceneSound::Swipe},
                QuestMenuArgs{});
    }
}

void HeroMenu::loadTutorial() {
    const int row = *_tutorialID;
    if (row != ROW_SWIPE) {
        _tutorialTitle = std::make_shared<TitleBar>(*_tutorial, "Heroes");
        _tutorialTitle->hideTitle();
        _tutorialTitle->hideResources();
    }
    // The guided control or hand is not drawn here but when the panel calls back.
    _panel = TutorialPanel::openRow(*_tutorial, row, [this](int) { tutorialSequence(); });
}

void HeroMenu::tutorialSequence() {
    if (!_tutorialID) return;
    switch (*_tutorialID) {
    case ROW_HIRE_FIRST:
        guidedHire(1);
        break;
    case ROW_HIRE_THIRD:
        guidedHire(3);
        break;
    case ROW_SHEET:
        guidedPortrait();
        break;
    case ROW_SWIPE:
        _hand = std::make_unique<TutorialHand>(ROW17_START * W_, H_ / 2, *_tutorial);
        _hand->swipeHint((ROW17_END - ROW17_START) * W_);
        break;
    default:
        break;
    }
}

// Lays a second Hire button where drawHireSlot puts its own, with the same offsets, so a change
// there belongs here too. The slot is capped at _heroNum: slot 3 with two slots shown lands on
// slot 2.
void HeroMenu::guidedHire(int slot) {
    const float x = portraitX(_heroNum, std::min(slot, _heroNum)) - 0.07f * W_;
    const float y = ROW_Y * H_ - 0.01f * H_ + BUTTON_Y;
    auto button = hireButton(_tutorial.get(), x, y);
    auto hit = touchRect(button.get(), 0, 0, JobStatusWidget::TOUCH_WIDTH, JobStatusWidget::TOUCH_HEIGHT);
    // Copied for the listener, because endTutorialStep resets _tutorialID.
    const int row = *_tutorialID;
    hit->addTouchListener(onRelease([this, row] {
        Game().tutorialViewed[row] = 1;
        endTutorialStep();
        playClick();
        openScreen("NewHeroMenu", {.time = milliseconds(150)});
    }));
    const auto [handX, handY] = TutorialHand::atButton(x, y, JobStatusWidget::BUTTON_HEIGHT);
    _hand = std::make_unique<TutorialHand>(handX, handY, *_tutorial);
    _hand->tapHint();
}

// Draws hero 1 again over its own slot, with a listener that opens the sheet on release, without
// tracker or zoom. An empty roster gets no guide.
void HeroMenu::guidedPortrait() {
    namespace d = engine::display;
    const auto& heroes = world().heroList;
    if (heroes.empty()) return;
    const float x = portraitX(_heroNum, 1);
    auto portrait =
        newGraphic(*heroes.front(), x, ROW_Y * H_, _tutorial.get(), [this](engine::TouchEvent& ev) {
            if (ev.phase != "ended") return true;
            Game().tutorialViewed[ROW_SHEET] = 1;
            endTutorialStep();
            Game().addTutorialTrigger("Hero Skill Intro");
            playClick();
            openScreen("HeroStatsMenu", {.time = milliseconds(100)}, HeroStatsMenu::Args{1});
            return true;
        });
    d::newImageRect(portrait.get(), HeroStatus::BUILT_IMAGE, JobStatusWidget::BUTTON_WIDTH,
                    JobStatusWidget::BUTTON_HEIGHT)
        ->y = BUTTON_Y;
    portrait->children().back()->x = -0.07f * W_;
    _hand = std::make_unique<TutorialHand>(x + 0.02f * W_, ROW_Y * H_ + 0.12f * H_, *_tutorial);
    _hand->tapHint();
}

// The guided control was used: the hints stop and the tutorial layer empties once the touch is over.
void HeroMenu::endTutorialStep() {
    engine::Core::get().transitions().cancelAll();
    if (_hand) _hand->stop();
    auto layer = _tutorial;
    // The caller is a listener on an object inside this layer, so the emptying waits for the
    // timer. The captured copy keeps the group alive until then.
    engine::Core::get().timers().performWithDelay(0, [layer] { layer->removeAll(); });
    _panel.reset();
    _tutorialID.reset();
}

} // namespace game
