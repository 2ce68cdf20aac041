/*
 * Shows what a finished job brought and pays it out. show() draws the worker, title, buttons,
 * skill bar and reward strip, then starts them moving; drawBar() and drawRewards() also plan later
 * effects through tweens and timers. The bar and levelUp() only animate, while finishWork() is
 * where rewards reach the player and the worker's job ends. Holding a reward opens its card, while
 * a sideways drag goes to the strip. The tweens share one tag and the timers are kept in _timers
 * and _hold, so hide() can stop whatever is still pending.
 */
#include "game/screens/workers/WorkFinishOverlay.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/display/Core.h"
#include "engine/display/Display.h"
#include "engine/display/Stage.h"
#include "engine/time/Easing.h"
#include "game/base/UIData.h"
#include "game/economy/Material.h"
#include "game/economy/Player.h"
#include "game/economy/Work.h"
#include "game/economy/Worker.h"
#include "game/navigation/Shell.h"
#include "game/ui/ButtonBase.h"
#include "game/ui/ConfirmButton.h"
#include "game/ui/DisplayHelpers.h"
#include "game/ui/ModalBackdrop.h"
#include "game/ui/TitleBar.h"
#include "game/ui/Toast.h"
#include "game/ui/WorkerStatus.h"
#include "game/views/ItemDraw.h"
#include "game/views/ItemIconGroup.h"
#include "game/world/World.h"

namespace game {

namespace {

constexpr double ENTRY_TIME = 200;
constexpr Extent STRIPE{1, 0.62f};
constexpr engine::Color STRIPE_COLOR{0, 0, 0, 0.6f};
constexpr float TITLE_Y = 0.08f * H_, COMPLETE_Y = 0.165f * H_;
constexpr float TITLE_SIZE = 38, COMPLETE_SIZE = 30;
constexpr float COLLECT_X = 0.72f * W_, REPEAT_X = 0.88f * W_, BUTTONS_Y = 0.84f * H_;
constexpr float REPEAT_SCALE = 0.8f;
constexpr float PICTURE_X = 0.13f * W_, PICTURE_Y = 0.72f * H_, PICTURE_SIZE = 240, PICTURE_SCALE = 2;
constexpr float STRIP_W = 675, STRIP_H = 120, STRIP_TOP = 140;
constexpr float ICON_STEP = 100;
constexpr int ROW_MAX = 5;
constexpr float BAR_X = 0.45f * W_, BAR_Y = 0.84f * H_, BAR_W = 230, BAR_H = 43.75f;
constexpr float BAR_LABEL_Y = BAR_Y - 38, BAR_NOTE_Y = BAR_Y + 36;
constexpr float BAR_TEXT_SIZE = 30;
constexpr double BAR_DELAY = 500, BAR_TIME = 500;
constexpr float FLASH_W = 50, FLASH_H = 35;
// Both are counted from an icon's own delay, so its sparkle starts 150 ms before the icon itself.
constexpr double SPARKLE_LEAD = 100, ICON_LEAD = 250;

float widthOf(const engine::DisplayObject& obj) {
    const auto b = obj.contentBounds();
    return b.xMax - b.xMin;
}

// A tween of this overlay's, so hiding can cancel them all and nothing else.
engine::TweenParams tp(double time, double delay = 0, std::function<void()> done = {}) {
    engine::TweenParams p;
    p.time = time, p.delay = delay, p.onComplete = std::move(done);
    p.tag = WorkFinishOverlay::TWEENS;
    return p;
}

engine::TweenParams scaleTo(float scale, double time, double delay = 0, std::function<void()> done = {}) {
    auto p = tp(time, delay, std::move(done));
    p.xScale = p.yScale = scale;
    return p;
}

engine::TransitionHandle tween(const engine::DisplayObjectPtr& obj, engine::TweenParams p) {
    return engine::Core::get().transitions().to(obj, std::move(p));
}

} // namespace

void WorkFinishOverlay::show(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    namespace d = engine::display;
    _args = screenArgs<Args>(e);
    if (!_args.work) return; // only a finished job's widget opens it

    // A release on the shade closes without collecting; the job stays finished.
    shade(ModalBackdrop::DEFAULT_ALPHA);
    panel({0.5f, 0.5f}, STRIPE, STRIPE_COLOR, 0, view().get())->addTouchListener(blockTouch);

    const auto& workers = world().workerList;
    // The id counts from 1. An id of 0, or one beyond the list, gives no worker, and the default
    // image is drawn.
    const Worker* worker =
        _args.id >= 1 && size_t(_args.id) <= workers.size() ? workers[size_t(_args.id - 1)].get() : nullptr;
    _picture = d::newGroup(view().get());
    if (auto img = d::newImageRect(_picture.get(), worker ? worker->image : Worker::DEFAULT_IMAGE,
                                   PICTURE_SIZE, PICTURE_SIZE)) {
        img->x = PICTURE_X, img->y = PICTURE_Y;
        img->xScale = img->yScale = PICTURE_SCALE;
    }

    // The title and both buttons come in together from the right.
    _slide = d::newGroup(view().get());
    auto* s = _slide.get();
    for (auto [text, y, size] : {std::tuple{_args.work->name, TITLE_Y, TITLE_SIZE},
                                 std::tuple{std::string("Complete"), COMPLETE_Y, COMPLETE_SIZE}}) {
        d::newText(s, text, W_ / 2 + 2, y + 2, titleFont, size)->setFillColor(0, 0, 0);
        d::newText(s, text, W_ / 2, y, titleFont, size)->setFillColor(fontColor);
    }
    ConfirmButton::create(COLLECT_X, BUTTONS_Y, s, onRelease([this] {
                              playClick();
                              finishWork(false);
                          }),
                          "Collect", 30);
    // The position is divided by the scale so that scaling cancels out: 0.88 / 0.8 = 1.1, and 1.1
    // * 0.8 is 0.88 of the width again.
    ConfirmButton::create(REPEAT_X / REPEAT_SCALE, BUTTONS_Y / REPEAT_SCALE, s, onRelease([this] {
                              playClick();
                              finishWork(true);
                          }),
                          "", 40, REPEAT_SCALE, "Repeat");

    // Starts with no scroll width; drawRewards() sets one when the rewards outgrow a row.
    _strip = d::newScrollView(view().get(), {.width = STRIP_W,
                                             .height = STRIP_H,
                                             .scrollWidth = 0,
                                             .backgroundColor = engine::Color{0, 0, 0, 0.5f}});
    _strip->x = (W_ - STRIP_W) / 2, _strip->y = STRIP_TOP - STRIP_H / 2;
    drawBar();
    drawRewards();
    // Made after the strip and the bar, so that opened cards lie above them.
    _cards = d::newGroup(view().get());

    // The groups are shifted, not their contents, so a tween to 0 brings everything to the place
    // it was laid out at. The offsets put the picture's centre at -0.5 W_ and the bar's at 1.5 H_,
    // both off screen.
    _slide->x = W_;
    auto slideIn = tp(ENTRY_TIME);
    slideIn.x = 0.f;
    tween(_slide, slideIn);
    _picture->x = -0.5f * W_ - PICTURE_X;
    tween(_picture, slideIn);
    _bar->y = 1.5f * H_ - BAR_Y;
    auto rise = tp(ENTRY_TIME);
    rise.y = 0.f;
    tween(_bar, rise);
}

void WorkFinishOverlay::drawBar() {
    namespace d = engine::display;
    _bar = d::newGroup(view().get());
    auto* b = _bar.get();
    const auto& workers = world().workerList;
    const Worker* worker =
        _args.id >= 1 && size_t(_args.id) <= workers.size() ? workers[size_t(_args.id - 1)].get() : nullptr;
    // Stays at its default values when there is no worker or the worker has no record for this
    // job's type.
    WorkerSkillRecord skill;
    if (worker)
        if (auto it = worker->skills.find(_args.work->type); it != worker->skills.end()) skill = it->second;
    const int cap = World::levelCapOf(&world());
    const bool atCap = skill.level >= cap;
    // The level itself is the index of the requirement for the next one: level 3 reads entry 3.
    // Level 0 reads entry 1, and a level past the table reads the last entry.
    const size_t next = std::min(size_t(std::max(skill.level, 1)), workerSkillLevelReq.size() - 1);
    // At least 1, since both fractions below divide by it.
    const double req = std::max(1, workerSkillLevelReq[next]);
    const float from = atCap ? 1.f : float(std::min(1.0, skill.exp / req));
    // With 30 experience, 120 required and 60 from the job, the bar grows from 0.25 to 0.75, or
    // 57.5 to 172.5 wide. With 100 to start, 160 / 120 is cut to 1, and the full bar sets off
    // levelUp().
    const float to = atCap ? 1.f : float(std::min(1.0, (skill.exp + _args.work->exp) / req));

    const float left = BAR_X - BAR_W / 2;
    if (auto bg = d::newImageRect(b, "UI/Exp_Background.png", BAR_W, BAR_H)) bg->x = BAR_X, bg->y = BAR_Y;
    auto fill = d::newImageRect(b, "UI/Exp_Fill.png", BAR_W, BAR_H);
    if (fill) {
        // Anchored at its left edge, so a growing width extends the fill to the right only.
        fill->anchorX = 0;
        fill->x = left, fill->y = BAR_Y;
        fill->width = BAR_W * from;
        _fill = fill;
    }
    if (auto border = d::newImageRect(b, "UI/Exp_Border.png", BAR_W, BAR_H))
        border->x = BAR_X, border->y = BAR_Y;

    _skillLabel =
        d::newBitmapText(b, _args.work->type + " Lv ", BITMAP_FONT_WORDS, BAR_TEXT_SIZE, 0, BAR_LABEL_Y);
    _skillLabel->setFillColor(fontColor);
    _skillLevel =
        d::newBitmapText(b, std::to_string(skill.level), BITMAP_FONT_NUMBERS, BAR_TEXT_SIZE, 0, BAR_LABEL_Y);
    _skillLevel->setFillColor(fontColor);
    const float lw = widthOf(*_skillLabel), nw = widthOf(*_skillLevel);
    // Each text moves by half the other's width, which centres the pair. With widths 100 and 20
    // the label covers -60 to 40 around BAR_X and the number 40 to 60.
    _skillLabel->x = BAR_X - nw / 2;
    _skillLevel->x = BAR_X + lw / 2;

    if (atCap) {
        label("Max Level", {BAR_X / W_, BAR_NOTE_Y / H_}, textFont, 20, 0, engine::TextAlign::Center, b);
        return;
    }
    // The level-up effect hangs on the fill's tween, so without the fill picture neither runs.
    if (!_fill) return;
    const bool fills = to >= 1.f;
    auto grow = tp(BAR_TIME, BAR_DELAY, [this, fills] {
        if (fills) levelUp();
    });
    grow.width = BAR_W * to;
    tween(_fill, grow);
}

// Plays the level-up effect once the bar is full: two flashes, a note, and the number stepping up.
// It changes the texts on screen and leaves the worker's record alone.
void WorkFinishOverlay::levelUp() {
    namespace d = engine::display;
    if (!_bar) return;
    auto* b = _bar.get();
    const float left = BAR_X - BAR_W / 2;
    auto& timers = engine::Core::get().timers();
    // Sends one flash from the bar's left end, slow at first and fast at the end, and removes it
    // on arrival. The lambda is copied into the timer below, so it can run after this method has
    // returned.
    auto sweep = [this, left](double time) {
        if (!_bar) return;
        auto flash = d::newImageRect(_bar.get(), "UI/Fill_Anim_Flash.png", FLASH_W, FLASH_H);
        if (!flash) return;
        flash->x = left, flash->y = BAR_Y;
        std::weak_ptr<engine::DisplayObject> ref = flash;
        auto p = tp(time, 0, [ref] {
            if (auto f = ref.lock()) f->removeSelf();
        });
        p.x = left + 0.3f * W_;
        p.easing = engine::easing::inQuart;
        tween(flash, p);
    };
    sweep(400);
    // Starts while the first flash still has 100 ms to go, and both are done at 500 ms.
    _timers.push_back(timers.performWithDelay(300, [sweep] { sweep(200); }));

    auto note =
        label("Level Up", {BAR_X / W_, BAR_NOTE_Y / H_}, textFont, 20, 0, engine::TextAlign::Center, b);
    std::weak_ptr<engine::DisplayObject> noteRef = note;
    tween(note, scaleTo(1.2f, 100, 0, [noteRef] {
              if (auto n = noteRef.lock()) tween(n, scaleTo(1, 100));
          }));
    // From here on the local label hides the label() helper, so the note has to be made above.
    auto label = _skillLabel, number = _skillLevel;
    // Reads the level from the number drawn by drawBar(), so "4" becomes "5". The text is switched
    // when the number has swollen to its largest, just before it shrinks back.
    const std::string nextLevel = std::to_string(std::stoi(number->text()) + 1);
    tween(label, scaleTo(1.15f, 100, 100, [label] { tween(label, scaleTo(1, 100)); }));
    tween(number, scaleTo(1.25f, 100, 100, [number, nextLevel] {
              number->setText(nextLevel);
              tween(number, scaleTo(1, 100));
          }));
}

void WorkFinishOverlay::drawRewards() {
    namespace d = engine::display;
    const auto& rewards = _args.work->rewardResults;
    const int n = int(rewards.size());
    const float rowWidth = ICON_STEP * float(n);
    // Up to five icons are centred: three take 300, so the first centre is 187.5 + 50 = 237.5 and
    // the middle one falls on 337.5, half the strip. More start at 50 and scroll: seven get a
    // scroll width of 900.
    const float first = n > ROW_MAX ? ICON_STEP / 2 : (STRIP_W - rowWidth) / 2 + ICON_STEP / 2;
    if (n > ROW_MAX) _strip->setScrollWidth(rowWidth + 200);
    auto& timers = engine::Core::get().timers();
    for (int i = 0; i < n; ++i) {
        const float x = first + ICON_STEP * float(i), y = STRIP_H / 2;
        // The touch listener needs the icon, which does not exist until newIcon() returns, so it
        // gets a holder that is filled afterwards. The holder is weak, as an icon owning a
        // listener that owns the icon would never be freed.
        auto holder = std::make_shared<std::weak_ptr<ItemIconGroup>>();
        auto icon = newIcon(rewards[size_t(i)], x, y, nullptr, [this, holder](engine::TouchEvent& te) {
            auto self = holder->lock();
            return self ? onRewardTouch(te, self) : true;
        });
        *holder = icon;
        _strip->insertContent(icon);
        icon->alpha = 0;
        auto sparkle = d::newImageRect(nullptr, "Materials/Effect 2.png", 80, 80);
        if (sparkle) {
            sparkle->x = x, sparkle->y = y, sparkle->alpha = 0;
            _strip->insertContent(sparkle);
        }
        // One reward every 400 ms: the first has delay 200, so its sparkle starts at 300 and the
        // icon at 450; the second follows at 700 and 850.
        const double delay = 400.0 * (i + 1) - 200;
        // Weak references let the timers outlast the objects: a removed icon, or a sparkle whose
        // picture did not load, is skipped.
        std::weak_ptr<engine::DisplayObject> sparkleRef = sparkle;
        std::weak_ptr<engine::DisplayObject> iconRef = icon;
        _timers.push_back(timers.performWithDelay(delay + SPARKLE_LEAD, [sparkleRef] {
            auto s = sparkleRef.lock();
            if (!s) return;
            auto p = scaleTo(1.5f, 250, 0, [sparkleRef] {
                auto out = tp(250);
                out.alpha = 0.f;
                if (auto s2 = sparkleRef.lock()) tween(s2, out);
            });
            p.alpha = 1.f;
            tween(s, p);
        }));
        _timers.push_back(timers.performWithDelay(delay + ICON_LEAD, [iconRef] {
            auto ic = iconRef.lock();
            if (!ic) return;
            auto p = scaleTo(1.2f, 250, 0, [iconRef] {
                if (auto i2 = iconRef.lock()) tween(i2, scaleTo(1, 100));
            });
            p.alpha = 1.f;
            tween(ic, p);
        }));
    }
}

// Tells a tap, a hold and a drag apart by whether _hold is still running. It returns true in every
// phase, so the touch counts as handled.
bool WorkFinishOverlay::onRewardTouch(engine::TouchEvent& e, const std::shared_ptr<ItemIconGroup>& icon) {
    if (e.phase == "began") {
        _hold.cancel();
        // Copied out because the event is only a reference and the timer fires after this call has
        // ended.
        const float x = e.x, y = e.y;
        std::weak_ptr<ItemIconGroup> ref = icon;
        _hold = engine::Core::get().timers().performWithDelay(HOLD_TIME, [this, ref, x, y] {
            if (auto ic = ref.lock()) openCard(ic, x, y);
        });
        if (icon->touchRect) {
            icon->touchRect->setFillColor(ButtonBase::PRESSED_TINT);
            // With the focus set, later phases of this touch reach the icon even when the finger
            // slides off it.
            if (auto* core = engine::Core::current()) core->stage().setFocus(icon->touchRect, e.id);
        }
    } else if (e.phase == "moved") {
        // Only sideways movement counts, and only before the card opens: from 300 to 326 is 26,
        // over the 25 allowed. The icon gives up the focus first, then the strip takes the touch
        // over and scrolls.
        if (std::fabs(e.x - e.xStart) >= HOLD_MOVE && _hold.isActive()) {
            _hold.cancel();
            if (icon->touchRect) icon->touchRect->setFillColor(ButtonBase::IDLE_TINT);
            if (auto* core = engine::Core::current()) core->stage().setFocus(nullptr, e.id);
            _strip->takeFocus(e);
        }
    } else if (e.phase == "ended" || e.phase == "cancelled") {
        if (icon->touchRect) icon->touchRect->setFillColor(ButtonBase::IDLE_TINT);
        if (auto* core = engine::Core::current()) core->stage().setFocus(nullptr, e.id);
        // A hold still waiting at release means the touch was shorter than 250 ms, so it clicks
        // and no card opens.
        if (_hold.isActive()) {
            _hold.cancel();
            if (e.phase == "ended") playClick();
        }
    }
    return true;
}

void WorkFinishOverlay::openCard(const std::shared_ptr<ItemIconGroup>& icon, float x, float y) {
    auto item = icon->item();
    if (icon->touchRect) icon->touchRect->setFillColor(ButtonBase::IDLE_TINT);
    if (!item || !_cards) return;
    // Card and backdrop share one layer, so a release on the backdrop removes both. The listener
    // keeps a weak reference because it lives inside that layer.
    auto layer = engine::display::newGroup(_cards.get());
    std::weak_ptr<engine::Group> ref = layer;
    ModalBackdrop::create(layer.get(), [ref](engine::TouchEvent& te) {
        if (te.phase == "ended")
            if (auto l = ref.lock()) l->removeSelf();
        return true;
    });
    // The card sits 0.15 H_ above the finger but no higher than 0.3 H_: a touch at 0.6 H_ gives
    // 0.45 H_, one at 0.4 H_ gives 0.3 H_.
    newCard(*item, W_ / 2, std::max(0.3f * H_, y - 0.15f * H_), layer.get());
    (void)x;
}

bool WorkFinishOverlay::finishWork(bool repeat) {
    auto& app = Shell::current();
    auto& p = player();
    const auto& rewards = _args.work->rewardResults;
    // The job's resource goes to the counters, never the inventory, so only the rest can overflow.
    const int newStacks = p.getNumOfNewRewards(rewards, true);
    // Checked before anything is paid, so a refusal leaves rewards, job and overlay as they were.
    // With room for 50 and 48 in use, two new stacks fit and three do not.
    if (p.getInventoryTotal() + newStacks > p.inventorySize) {
        if (app.errorMessage) app.errorMessage->showMessage(INVENTORY_FULL);
        return false;
    }
    for (size_t i = 0; i < rewards.size(); ++i) {
        // The first entry is the job's resource; the others go in as work rewards and are counted
        // as "made".
        if (i == 0) {
            if (auto* resource = dynamic_cast<Material*>(rewards[0].get())) p.addResource(*resource);
        } else {
            p.addWorkReward(rewards[i]);
            if (rewards[i]) p.countItems("made", *rewards[i], Inventory::unitsOf(*rewards[i]));
        }
    }
    if (app.title) app.title->updateGold();
    if (_args.statusGroup) _args.statusGroup->removeExclaim();
    const auto& workers = app.world.workerList;
    const int id = _args.id;
    // The same range check as in show(), plus one for an empty place in the list. The job ends
    // after the loop has handed out its rewards.
    if (id >= 1 && size_t(id) <= workers.size() && workers[size_t(id - 1)])
        workers[size_t(id - 1)]->endWork();
    engine::Core::get().transitions().cancelTag(TWEENS);
    closeOverlay();
    if (app.globalGroup) app.globalGroup->toFront();
    // Opened after this overlay has been closed, with the worker's id so the menu can repeat the
    // quest.
    if (repeat)
        openScreen("WorkerQuestMenu", {.time = std::chrono::milliseconds(150)},
                   WorkerQuestMenuArgs{.id = id, .repeatQuest = true});
    return true;
}

// Stops everything that could still run after closing. The timer callbacks and some tween
// callbacks use this overlay, and a pending hold would open a card on a closed screen.
// finishWork() has already cancelled the tweens by then, but closing by the shade comes here
// without it.
void WorkFinishOverlay::hide(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    engine::Core::get().transitions().cancelTag(TWEENS);
    for (auto& t : _timers)
        t.cancel();
    _timers.clear();
    _hold.cancel();
    if (auto* app = Shell::currentPtr(); app && app->errorMessage) app->errorMessage->hideMessage();
}

} // namespace game
