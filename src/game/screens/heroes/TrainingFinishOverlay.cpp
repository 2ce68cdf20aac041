/*
 * Presents a finished training and hands over its materials. On show the portrait, texts, buttons
 * and level bar slide in, the bar fills by the amount fillFor works out, and the rewards appear
 * one after another. All of that is display only: the inventory and the training are changed in
 * collect, which both buttons call. Animations and the hold timer call back into this object, so
 * hide cancels them. A press held on a reward opens its card on a separate layer of the stage.
 */
#include "game/screens/heroes/TrainingFinishOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/display/Core.h"
#include "engine/display/Display.h"
#include "engine/time/Easing.h"
#include "game/adventure/Hero.h"
#include "game/adventure/Training.h"
#include "game/base/UIData.h"
#include "game/economy/Material.h"
#include "game/economy/Player.h"
#include "game/navigation/Shell.h"
#include "game/ui/ConfirmButton.h"
#include "game/ui/DisplayHelpers.h"
#include "game/ui/HeroStatus.h"
#include "game/ui/ModalBackdrop.h"
#include "game/ui/Toast.h"
#include "game/views/ItemDraw.h"

namespace game {

namespace {

using std::chrono::milliseconds;

constexpr engine::Color BAND_COLOR{0, 0, 0, 0.75f};
constexpr engine::Color REWARD_BAND{0, 0, 0, 0.5f};
constexpr engine::Color BAR_BACK{0.15f, 0.12f, 0.1f, 1};
constexpr engine::Color BAR_FILL{0.35f, 0.75f, 0.35f, 1};
constexpr engine::Color FLASH{1, 1, 1, 0.7f};
constexpr Spot PORTRAIT{0.18f, 0.55f};
constexpr float PORTRAIT_SIZE = 300;
constexpr Spot CAPTION{0.62f, 0.1f};
constexpr Spot COMPLETE{0.62f, 0.2f};
constexpr Spot BAR{0.62f, 0.34f};
constexpr float BAR_WIDTH = 0.42f, BAR_HEIGHT = 18;
constexpr float REWARD_Y = 0.58f;
constexpr float BAND_WIDTH = 675, BAND_HEIGHT = 120;
constexpr Spot COLLECT{0.52f, 0.86f};
constexpr Spot REPEAT{0.72f, 0.86f};
constexpr float REWARD_STEP = 0.135f, FIRST_REWARD = 0.2f;
// Sideways distance a finger must travel on a reward icon before the press becomes a scroll.
constexpr float DRAG_TAKEOVER = 25;
// Milliseconds; the fill waits until the 200 ms slide-in of the bar has finished.
constexpr double FILL_DELAY = 500, FILL_TIME = 500;

engine::TweenParams tweenOf(double time, double delay = 0) {
    engine::TweenParams p;
    p.time = time, p.delay = delay;
    return p;
}

// A text over a black copy of itself.
engine::TextPtr shadowed(engine::Group* into, const std::string& s, Spot at, float size) {
    auto shadow = engine::display::newText(into, s, at.px() + 2, at.py() + 2, titleFont, size, 0,
                                           engine::TextAlign::Center);
    shadow->setFillColor(0, 0, 0);
    auto t =
        engine::display::newText(into, s, at.px(), at.py(), titleFont, size, 0, engine::TextAlign::Center);
    t->setFillColor(fontColor);
    return t;
}

// Swells an object and returns it to normal size with two tweens set end to end: with a delay of
// 100 it grows from 100 to 200 ms and shrinks from 200 to 300 ms. The second delay must cover the
// first tween's length, or the two would pull on the same scale at once.
void pop(const engine::DisplayObjectPtr& obj, float scale, double delay = 0) {
    auto& tr = engine::Core::get().transitions();
    auto grow = tweenOf(100, delay);
    grow.xScale = grow.yScale = scale;
    tr.to(obj, grow);
    auto back = tweenOf(100, delay + 100);
    back.xScale = back.yScale = 1.f;
    tr.to(obj, back);
}

} // namespace

// Works out the bar from the hero's experience before the training is added, as shares of what the
// current level requires. With 300 of 1000 and a training worth 250 it runs from 0.3 to 0.55; a
// training worth 900 stops at 1 and sets levelUp. Experience beyond the requirement is not carried
// into a further level.
TrainingFinishOverlay::Fill TrainingFinishOverlay::fillFor(const Hero& hero, double trainingExp,
                                                           int levelCap) {
    Fill f;
    if (hero.level >= levelCap) {
        // At the cap levelUp stays false, and drawBar shows "Max Level" without animating.
        f.start = f.end = 1, f.maxLevel = true;
        return f;
    }
    // Keeps the index inside the requirement table whatever the hero's level; the table needs at
    // least two entries for these bounds to be in order.
    const std::size_t level = std::size_t(std::clamp(hero.level, 1, int(heroLevelReq.size()) - 1));
    const double need = double(heroLevelReq[level]);
    f.start = std::clamp(double(hero.exp) / need, 0.0, 1.0);
    f.end = std::min(1.0, (double(hero.exp) + trainingExp) / need);
    f.levelUp = f.end >= 1;
    return f;
}

void TrainingFinishOverlay::show(const engine::SceneEvent& e) {
    namespace d = engine::display;
    if (e.phase != "will") return;
    _args = screenArgs<Args>(e);
    // The lookup confirms that the hero exists before the 1-based ID is used as an index into
    // heroList.
    Hero* found = world().hero(_args.heroID);
    shade(ModalBackdrop::DEFAULT_ALPHA);
    if (!found || !_args.training) return;
    // Held as a shared pointer, so the hero outlives any tween or button callback that uses it
    // here.
    _hero = world().heroList[std::size_t(_args.heroID - 1)];

    auto& tr = engine::Core::get().transitions();
    // Takes the object's present x as the target, moves it to the starting point and tweens it
    // back, so objects must be in their final place before the call.
    auto slideX = [&tr](const engine::DisplayObjectPtr& obj, float from) {
        const float to = obj->x;
        obj->x = from;
        auto p = tweenOf(200);
        p.x = to;
        tr.to(obj, p);
    };

    auto band = panel({0.5f, 0.5f}, {1, 0.62f}, BAND_COLOR);
    band->addTouchListener(blockTouch);
    auto portrait = d::newGroup(view().get());
    if (auto pic = d::newImageRect(portrait.get(), "Heroes/" + _hero->className + "_512.png", PORTRAIT_SIZE,
                                   PORTRAIT_SIZE))
        pic->x = PORTRAIT.px(), pic->y = PORTRAIT.py();
    slideX(portrait, -0.5f * W_);

    auto front = d::newGroup(view().get());
    shadowed(front.get(), _args.training->name, CAPTION, 44);
    shadowed(front.get(), "Complete", COMPLETE, 34);
    ConfirmButton::create(
        COLLECT.px(), COLLECT.py(), front.get(),
        [this](engine::TouchEvent& ev) {
            if (ev.phase == "ended") collect(false);
            return true;
        },
        "Collect", 30);
    ConfirmButton::create(
        REPEAT.px(), REPEAT.py(), front.get(),
        [this](engine::TouchEvent& ev) {
            if (ev.phase == "ended") collect(true);
            return true;
        },
        "", 40, 1, "Repeat");
    slideX(front, 1.5f * W_);

    auto barGroup = d::newGroup(view().get());
    _fill = fillFor(*_hero, _args.training->exp, world().levelCap());
    drawBar(*barGroup, BAR.px(), BAR.py());
    // The children already have screen coordinates, so the whole group starts one and a half
    // screens down and rises to y = 0.
    barGroup->y = 1.5f * H_;
    auto rise = tweenOf(200);
    rise.y = 0.f;
    tr.to(barGroup, rise);
    drawRewards();
    // The bar and rewards were added to the view after this group, so it is raised again to keep
    // the texts and buttons on top.
    front->toFront();
}

// Draws the bar at its starting fill and schedules the growth; _fill and _hero must be set
// beforehand, as show does.
void TrainingFinishOverlay::drawBar(engine::Group& group, float x, float y) {
    namespace d = engine::display;
    auto* into = &group;
    _barWidth = BAR_WIDTH * W_;
    auto back = d::newRoundedRect(into, x, y, _barWidth, BAR_HEIGHT, 6);
    back->setFillColor(BAR_BACK);
    const float left = x - _barWidth / 2;
    // Anchored at its left edge so that growing the width extends it to the right only. At least 1
    // unit wide, even with no experience.
    _barFill = d::newRect(into, left, y, std::max(1.f, float(_fill.start) * _barWidth), BAR_HEIGHT - 4);
    _barFill->anchorX = 0;
    _barFill->setFillColor(BAR_FILL);
    _levelLabel = d::newText(into, "Level ", left, y - 24, titleFont, 24);
    _levelLabel->anchorX = 0;
    _levelLabel->setFillColor(fontColor);
    _levelNumber =
        d::newText(into, std::to_string(_hero->level), left + _levelLabel->width + 8, y - 24, numberFont, 26);
    _levelNumber->setFillColor(fontColor);
    _note = d::newText(into, _fill.maxLevel ? "Max Level" : "", x, y + 28, titleFont, 26, 0,
                       engine::TextAlign::Center);
    _note->setFillColor(fontColor);
    if (_fill.maxLevel) return;
    auto grow = tweenOf(FILL_TIME, FILL_DELAY);
    grow.width = std::max(1.f, float(_fill.end) * _barWidth);
    // The level-up effects wait for the bar to be full.
    if (_fill.levelUp) grow.onComplete = [this] { levelUp(); };
    engine::Core::get().transitions().to(_barFill, grow);
}

// Plays the level-up effects without touching the hero: the higher number is only written to the
// label.
void TrainingFinishOverlay::levelUp() {
    namespace d = engine::display;
    auto& tr = engine::Core::get().transitions();
    // Two flashes sweep along the bar, the second starting 300 ms after the first and taking half
    // as long, so they finish at 400 and 500 ms.
    for (auto [delay, time] : {std::pair{0.0, 400.0}, std::pair{300.0, 200.0}}) {
        auto flash = d::newRect(_barFill->parent(), _barFill->x, _barFill->y, 30, BAR_HEIGHT);
        flash->setFillColor(FLASH);
        auto sweep = tweenOf(time, delay);
        sweep.x = _barFill->x + 0.3f * W_;
        sweep.easing = &engine::easing::inQuart;
        // A weak reference keeps the callback from extending the flash's life, and does nothing if
        // it has already gone.
        std::weak_ptr<engine::RectObject> ref = flash;
        sweep.onComplete = [ref] {
            if (auto f = ref.lock()) f->removeSelf();
        };
        tr.to(flash, sweep);
    }
    _note->setText("Level Up");
    pop(_note, 1.2f);
    pop(_levelLabel, 1.15f, 100);
    auto grow = tweenOf(100, 100);
    grow.xScale = grow.yScale = 1.25f;
    const int next = _hero->level + 1;
    auto number = _levelNumber;
    // The number changes at the peak of its growth, 200 ms in, and then shrinks back.
    grow.onComplete = [number, next] {
        number->setText(std::to_string(next));
        auto back = tweenOf(100);
        back.xScale = back.yScale = 1.f;
        engine::Core::get().transitions().to(number, back);
    };
    tr.to(_levelNumber, grow);
}

void TrainingFinishOverlay::drawRewards() {
    namespace d = engine::display;
    const auto& rewards = _args.training->rewardResults;
    _scrolls = rewards.size() > STILL_REWARDS;
    engine::ScrollView::Options o;
    o.width = BAND_WIDTH, o.height = BAND_HEIGHT, o.backgroundColor = REWARD_BAND;
    // Six rewards give a content width of 0.135 * 7 = 0.945 of the screen plus 200; up to five
    // keep the band's own width.
    o.scrollWidth = _scrolls ? REWARD_STEP * W_ * float(rewards.size() + 1) + 200 : BAND_WIDTH;
    _band = d::newScrollView(view().get(), o);
    _band->x = (W_ - BAND_WIDTH) / 2, _band->y = REWARD_Y * H_ - BAND_HEIGHT / 2;
    auto& tr = engine::Core::get().transitions();
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        const int n = int(i) + 1;
        float x = (FIRST_REWARD + REWARD_STEP * float(n)) * W_, y = REWARD_Y * H_;
        engine::Group* into = view().get();
        // Icons inside the scroll view need coordinates relative to the band, so its left edge is
        // subtracted and y becomes the band's middle. Otherwise they sit directly in the view.
        if (_scrolls) x -= _band->x, y = BAND_HEIGHT / 2, into = _band->content().get();
        auto reward = rewards[i];
        std::weak_ptr<engine::ScrollView> band = _band; // the icon may live inside it
        auto icon = newIcon(
            reward, x, y, into,
            [this, reward, band](engine::TouchEvent& ev) {
                if (ev.phase == "began") {
                    // Copied because the timer runs after this event is over.
                    const float tx = ev.x, ty = ev.y;
                    _hold = engine::Core::get().timers().performWithDelay(
                        HOLD_TIME, [this, reward, tx, ty, id = ev.id] {
                            // Releases the touch from the icon once the card opens, so the same
                            // finger no longer drives it.
                            engine::Core::get().stage().setFocus(nullptr, id);
                            showCard(reward, tx, ty);
                        });
                } else if (ev.phase == "moved" && std::fabs(ev.x - ev.xStart) >= DRAG_TAKEOVER) {
                    // A drag is no longer a hold, so the card must not open; the touch passes to
                    // the band only when it can scroll.
                    _hold.cancel();
                    if (auto b = band.lock(); b && _scrolls) b->takeFocus(ev);
                } else if (ev.phase == "ended") {
                    // A timer still active means the press was shorter than HOLD_TIME: it clicks
                    // and opens nothing.
                    if (_hold.isActive()) playClick();
                    _hold.cancel();
                } else if (ev.phase == "cancelled") {
                    _hold.cancel();
                }
                return true;
            },
            n);
        icon->alpha = 0;
        // Each reward starts 400 ms after the one before. The first grows from 450 to 700 ms and
        // settles by 800; the second starts at 850.
        auto in = tweenOf(250, 250 + (400.0 * n - 200));
        in.alpha = 1.f, in.xScale = in.yScale = 1.2f;
        tr.to(icon, in);
        auto settle = tweenOf(100, 250 + (400.0 * n - 200) + 250);
        settle.xScale = settle.yScale = 1.f;
        tr.to(icon, settle);
        if (auto sparkle = d::newImageRect(into, "Materials/Effect 2.png", 80, 80)) {
            sparkle->x = x, sparkle->y = y, sparkle->alpha = 0;
            // The sparkle leads its icon by 150 ms: for the first reward it flares from 300 to 550
            // ms and fades by 800.
            auto flare = tweenOf(250, 400.0 * n - 100);
            flare.alpha = 1.f, flare.xScale = flare.yScale = 1.5f;
            tr.to(sparkle, flare);
            auto out = tweenOf(250, 400.0 * n - 100 + 250);
            out.alpha = 0.f;
            tr.to(sparkle, out);
        }
    }
}

void TrainingFinishOverlay::showCard(const std::shared_ptr<Material>& reward, float x, float y) {
    namespace d = engine::display;
    auto layer = d::newGroup(&engine::Core::get().stage());
    std::weak_ptr<engine::Group> ref = layer;
    // Only a touch begun on it: the release of the press that opened the card leaves it standing.
    auto began = std::make_shared<bool>(false);
    ModalBackdrop::create(
        layer.get(),
        [ref, began](engine::TouchEvent& e) {
            if (e.phase == "began") *began = true;
            if (e.phase == "ended" && *began)
                if (auto l = ref.lock()) {
                    l->isVisible = false;
                    // The layer is hidden at once but removed by a timer, so it is not destroyed
                    // inside its own touch handler; the captured pointer keeps it alive until
                    // then.
                    engine::Core::get().timers().performWithDelay(0, [l] { l->removeSelf(); });
                }
            return true;
        },
        0.3f);
    // The card is centred on the finger but held between 20% and 80% of the width, and raised by
    // 12% of the height. At a width of 1000, a press at 950 puts it at 800.
    newCard(*reward, std::clamp(x, 0.2f * W_, 0.8f * W_), y - 0.12f * H_, layer.get());
}

// Checks for room first and changes nothing if the rewards do not fit, leaving the overlay open
// for another try. Otherwise it stores the materials, ends the training and closes, then reopens
// QuestMenu if a repeat was asked for.
void TrainingFinishOverlay::collect(bool repeat) {
    playClick();
    if (!_hero || !_args.training) return;
    auto& inventory = player();
    std::vector<ItemPtr> rewards(_args.training->rewardResults.begin(), _args.training->rewardResults.end());
    const int needed = inventory.getNumOfNewRewards(rewards, false);
    // Filling the inventory exactly is allowed: 47 held plus 3 new fits a size of 50, 48 plus 3
    // does not.
    if (inventory.getInventoryTotal() + needed > inventory.inventorySize) {
        if (auto* app = Shell::currentPtr(); app && app->errorMessage)
            app->errorMessage->showMessage("Inventory Full");
        return;
    }
    for (const auto& reward : _args.training->rewardResults)
        if (reward) inventory.addMaterial(*reward);
    inventory.countItems("made", rewards);
    if (_args.statusGroup) _args.statusGroup->removeExclaim();
    _hero->endTraining();
    engine::Core::get().transitions().cancelAll();
    // Copied before the overlay closes, so the repeat request does not depend on _args afterwards.
    const int heroID = _args.heroID;
    closeOverlay();
    if (auto* app = Shell::currentPtr(); app && app->globalGroup) app->globalGroup->toFront();
    if (repeat)
        openScreen("QuestMenu", {}, QuestMenuArgs{.heroID = heroID, .isTraining = true, .repeatQuest = true});
}

void TrainingFinishOverlay::hide(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    // A pending hold would otherwise open a card after the overlay has gone.
    _hold.cancel();
    engine::Core::get().transitions().cancelAll();
    // Clears an "Inventory Full" message that may still be up from collect.
    if (auto* app = Shell::currentPtr(); app && app->errorMessage) app->errorMessage->hideMessage();
}

} // namespace game
