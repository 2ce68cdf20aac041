/*
 * Runs the crafter hub: a row of slots, each with a hired crafter or a "Hire" offer, and the
 * tutorial steps that guide the player through it. As the screen begins to show, loadGraphics()
 * fills the slots and a repeating timer then keeps the status widgets in step with the crafters.
 * Swiping and a returning craft result wait until the screen is fully shown. Hiding stops the
 * timer first and empties the layers afterwards, so each show starts from bare layers. Slots and
 * crafter ids count from 1, while the lists behind them count from 0.
 */
#include "game/screens/crafting/CrafterMenu.h"

#include <chrono>
#include <cmath>

#include "engine/display/Core.h"
#include "engine/display/Display.h"
#include "game/adventure/Hero.h"
#include "game/base/UIData.h"
#include "game/content/TutorialData.h"
#include "game/economy/Crafter.h"
#include "game/economy/Player.h"
#include "game/navigation/ScreenArgs.h"
#include "game/navigation/Shell.h"
#include "game/screens/crafting/CrafterStatsMenu.h"
#include "game/screens/crafting/CraftingMenu.h"
#include "game/screens/crafting/NewCrafterOverlay.h"
#include "game/ui/SideTabs.h"
#include "game/ui/SwipeCatcher.h"
#include "game/ui/TapTracker.h"
#include "game/ui/TitleBar.h"
#include "game/ui/TutorialHand.h"
#include "game/ui/TutorialPanel.h"
#include "game/views/CharacterDraw.h"
#include "game/views/StatusViews.h"
#include "game/world/GameObject.h"

namespace game {

namespace {

using std::chrono::milliseconds;

constexpr engine::Color BACKGROUND_COLOR{0.18f, 0.13f, 0.1f, 1};
constexpr float SLOT_BUTTON_Y = 100;     // the status button, under the portrait's middle
constexpr float PORTRAIT_SHIFT = -0.07f; // of the width: the portrait button left of its origin
constexpr float PRICE_Y = 62;
constexpr float STATUS_TEXT_SIZE = 42;
// The portraits stand 0.01 H above the row's y; the Hire slots and the guide buttons keep level.
constexpr float SLOT_Y = CrafterMenu::PORTRAIT_Y - 0.01f;
constexpr float ZOOM_MS = 150;
constexpr float ZOOM_ALPHA = 0.2f;
constexpr float ZOOM_SCALE = 4;
constexpr float HAND_START = 0.9f, HAND_END = 0.8f; // of the width, row 15

void checkNotifications() {
    auto* app = Shell::currentPtr();
    if (app && app->questNotifications) app->questNotifications->checkNotifications(CrafterMenu::LABEL);
}

// An unknown hero counts as level 0, which fails the level tests in getCrafterNum().
int heroLevel(int id) {
    const Hero* h = world().hero(id);
    return h ? h->level : 0;
}

// Null for an id outside the list and also for an empty place inside it; loadGraphics() draws a
// hire slot in both cases.
CrafterPtr crafterAt(int id) {
    auto& list = world().crafterList;
    return id >= 1 && size_t(id) <= list.size() ? list[size_t(id - 1)] : nullptr;
}

} // namespace

CrafterMenu::CrafterMenu() {
    backScene =
        BackScene{"MainMenu",
                  {.effect = SceneEffect::SlideLeft, .time = milliseconds(200), .sound = SceneSound::Swipe},
                  {}};
}

void CrafterMenu::create(const engine::SceneEvent&) {
    namespace d = engine::display;
    backdrop(BACKGROUND, BACKGROUND_COLOR);
    // The order of creation is the stacking order: the swipe layer lies over the portraits, and
    // the tutorial layer over the swipe layer, so guide buttons are on top. These groups are made
    // once; hide() empties them but keeps them.
    _titleLayer = d::newGroup(view().get());
    _crafterLayer = d::newGroup(view().get());
    _buttonLayer = d::newGroup(view().get());
    _swipeLayer = d::newGroup(view().get());
    _tutorialLayer = d::newGroup(view().get());
}

// The later test wins: hero 3 at level 2 opens five slots even if hero 2 is still at level 1. With
// only hero 2 at level 2 there are two slots, otherwise one.
int CrafterMenu::getCrafterNum() {
    int n = 1;
    if (heroLevel(2) >= 2) n = 2;
    if (heroLevel(3) >= 2) n = 5;
    return n;
}

// Null for an id out of range and for a slot that holds a hire offer, so callers must test it.
CrafterStatusPtr CrafterMenu::statusOf(int id) const {
    return id >= 1 && size_t(id) <= _statuses.size() ? _statuses[size_t(id - 1)] : nullptr;
}

void CrafterMenu::show(const engine::SceneEvent& e) {
    auto& app = Shell::current();
    if (e.phase == "will") {
        _args = screenArgs<Args>(e);
        _tutorialHand.reset();
        _tutorialID = Game().getTutorialID(LABEL);
        caption("Crafters");
        if (app.title) app.title->showResources();
        showTopLayer(true);
        // Fills _statuses, which the timer below and statusOf() in the "did" phase rely on.
        loadGraphics();
        // Cancelled before it is set again, so two timers never run side by side if a show comes
        // without a hide.
        _updateTimer.cancel();
        _updateTimer = engine::Core::get().timers().performWithDelay(
            1, [this] { updateCrafters(); }, 0);
        // The back button is off while a tutorial row is pending, which keeps the player on the
        // guided path.
        disableBackBtn = _tutorialID.has_value();
        if (_tutorialID) loadTutorial();
        return;
    }
    if (e.phase != "did") return;
    // A right swipe goes back; a left swipe leads to the workers only once the tutorial row that
    // introduces them has been seen.
    SwipeCatcher::newSwipeModal(_swipeLayer.get(), [](const std::string& direction) {
        if (direction == "right") {
            goBack();
        } else if (direction == "left" && Game().tutorialSeen(WORKER_ROW)) {
            openScreen(
                "WorkerMenu",
                {.effect = SceneEffect::SlideRight, .time = milliseconds(200), .sound = SceneSound::Swipe});
        }
    });
    checkNotifications();
    // Coming back from equipping the crafted item, the result overlay is opened again over the
    // hub. It gets the status widget built in the "will" phase, so this cannot run earlier.
    if (_args.easyEquipReturn) {
        const int id = _args.crafterID;
        openScreen("CraftFinishOverlay", {.kind = ScreenKind::Overlay, .effect = SceneEffect::None},
                   CraftFinishOverlayArgs{_args.item, id, statusOf(id), true});
        if (app.globalGroup) app.globalGroup->toBack();
        // Cleared so the finished craft is not held here any longer and cannot open the overlay
        // twice.
        _args = {};
    }
}

void CrafterMenu::hide(const engine::SceneEvent& e) {
    auto& app = Shell::current();
    if (e.phase == "will") {
        // Stopped before the layers are emptied, so no tick works on widgets that are being
        // removed.
        _updateTimer.cancel();
        if (app.questNotifications) app.questNotifications->hideNotifications();
        return;
    }
    if (e.phase != "did") return;
    // Removing child 0 shrinks the group, so the loop takes the first child until none is left.
    // The tutorial layer is emptied separately below, after the objects drawn into it are let go.
    for (auto* layer : {_titleLayer.get(), _crafterLayer.get(), _buttonLayer.get(), _swipeLayer.get()})
        while (layer->numChildren() > 0)
            layer->child(0)->removeSelf();
    if (_tutorialID) removeTutorialGraphics();
    _guideHand.reset();
    _panel.reset();
    _tutorialTitle.reset();
    while (_tutorialLayer->numChildren() > 0)
        _tutorialLayer->child(0)->removeSelf();
    for (auto& status : _statuses)
        if (status) status->removeSelf();
    _statuses.clear();
    _updateTimer.cancel();
}

void CrafterMenu::loadGraphics() {
    _crafterNum = getCrafterNum();
    // One entry per slot, null until drawCrafter() fills it. With five slots and crafters in the
    // first two, entries 3 to 5 stay null and updateCrafters() skips them.
    _statuses.assign(size_t(_crafterNum), nullptr);
    for (int slot = 1; slot <= _crafterNum; ++slot) {
        const float x = portraitX(_crafterNum, slot);
        if (auto crafter = crafterAt(slot))
            drawCrafter(crafter, slot, x);
        else
            drawHireSlot(slot, x);
    }
}

void CrafterMenu::drawCrafter(const CrafterPtr& crafter, int slot, float x) {
    // Armed on press; a sideways drag disarms it and the swipe catcher above, which sees every
    // touch, may take it as a swipe; only an armed release acts.
    auto armed = std::make_shared<bool>(false);
    auto portrait = newGraphic(*crafter, x, PORTRAIT_Y * H_, _crafterLayer.get(),
                               [this, armed, slot](engine::TouchEvent& ev) {
                                   if (ev.phase == "began") {
                                       *armed = true;
                                   } else if (ev.phase == "moved") {
                                       // Only the sideways distance from the press point counts,
                                       // so a vertical drag still ends as a tap.
                                       if (std::fabs(ev.x - ev.xStart) >= TapTracker::MOVE_RELEASE_DISTANCE)
                                           *armed = false;
                                   } else if (ev.phase == "ended" || ev.phase == "cancelled") {
                                       // Read before disarming; a cancelled touch disarms without
                                       // acting.
                                       const bool tap = *armed && ev.phase == "ended";
                                       *armed = false;
                                       if (tap) openStats(slot);
                                   }
                                   return true;
                               });
    // Needs _statuses already sized by loadGraphics(), as the slot is used as an index here.
    _statuses[size_t(slot - 1)] = drawStatusImage(crafter, portrait);
}

// Zooms the whole view towards the chosen crafter while it fades, and opens the stats screen only
// when the tween completes. The callback carries just the id, so it does not depend on this
// object.
void CrafterMenu::openStats(int id) {
    showTopLayer(false);
    playClick();
    engine::TweenParams zoom;
    zoom.time = ZOOM_MS;
    zoom.alpha = ZOOM_ALPHA;
    zoom.xScale = zoom.yScale = ZOOM_SCALE;
    zoom.x = uiData.xZoom(_crafterNum, id);
    zoom.y = -H_;
    zoom.onComplete = [id] {
        openScreen("CrafterStatsMenu", {.time = milliseconds(150)}, CrafterStatsMenu::Args{id});
    };
    engine::Core::get().transitions().to(view(), zoom);
}

void CrafterMenu::drawHireSlot(int slot, float x) {
    namespace d = engine::display;
    auto group = d::newGroup(_crafterLayer.get());
    // Everything in the slot is placed relative to this group, so the frame, price and button move
    // together.
    group->x = x + PORTRAIT_SHIFT * W_;
    group->y = SLOT_Y * H_;
    if (!d::newImageRect(group.get(), HIRE_FRAME, 106, 256)) {
        auto frame = d::newRoundedRect(group.get(), 0, 0, 106, 256, 8);
        frame->setFillColor(0.25f, 0.2f, 0.16f);
    }
    // The price belongs to the next crafter to be hired, not to the slot, so all open slots show
    // the same amount. Example: a next id of 3 reads entry 2 of the cost table. An id below 1
    // shows 0 instead of reading outside the table.
    const int next = Game().nextCrafterId();
    const int64_t price = next >= 1 ? newCrafterCost[size_t(next - 1)] : 0;
    auto button = d::newImageRect(group.get(), JobStatusWidget::READY_IMAGE, JobStatusWidget::BUTTON_WIDTH,
                                  JobStatusWidget::BUTTON_HEIGHT);
    if (button) button->y = SLOT_BUTTON_Y;
    auto coin = d::newImageRect(group.get(), "UI/Coin.png", 22, 22);
    if (coin) coin->x = -20, coin->y = PRICE_Y;
    auto priceText = d::newText(group.get(), std::to_string(price), 8, PRICE_Y, numberFont, 22);
    priceText->setFillColor(fontColor);
    // In the face of the crafters' own status buttons beside it.
    auto label = d::newBitmapText(group.get(), "Hire", BITMAP_FONT_WORDS, STATUS_TEXT_SIZE, 0, SLOT_BUTTON_Y);
    label->setFillColor(fontColor);
    auto touch = d::newRect(group.get(), 0, SLOT_BUTTON_Y, JobStatusWidget::BUTTON_WIDTH,
                            JobStatusWidget::BUTTON_HEIGHT);
    touch->setFillColor(TapTracker::IDLE_COLOR);
    // Holding exactly the price is enough to hire. Below it the button turns grey and gets no
    // listener.
    if (price > player().gold) {
        if (button) button->setFillColor(0.5f, 0.5f, 0.5f);
        label->setFillColor(0.5f, 0.5f, 0.5f);
        return; // the touch area stays off
    }
    auto tracker = std::make_shared<TapTracker>();
    // The listener is stored in the rect itself, so a shared pointer here would form a cycle and
    // keep the rect alive forever. The tracker may be shared, as it is held by the listener alone.
    std::weak_ptr<engine::RectObject> touchRef = touch;
    touch->addTouchListener([tracker, touchRef, slot](engine::TouchEvent& ev) {
        auto rect = touchRef.lock();
        return rect && tracker->handle(ev, rect, [slot] {
            openScreen("NewCrafterOverlay", {.kind = ScreenKind::Overlay, .time = milliseconds(150)},
                       NewCrafterOverlay::Args{slot, std::nullopt});
        });
    });
}

void CrafterMenu::updateCrafters() {
    auto& list = world().crafterList;
    // Entry i of both lists belongs to the same slot. The loop ends with the shorter one, since
    // there may be more slots than crafters or the reverse.
    for (size_t i = 0; i < list.size() && i < _statuses.size(); ++i) {
        const auto& crafter = list[i];
        const auto& status = _statuses[i];
        // A hole left by a declined hire is passed over.
        if (!crafter || !status) continue;
        // Completion is asked first, so an item that is still set on a finished craft does not
        // show as work in progress. With neither, the crafter is free for a new craft.
        if (crafter->isComplete())
            status->craftComplete();
        else if (crafter->craftItem)
            status->update();
        else
            status->craftReady();
    }
    checkNotifications();
}

// ---- Tutorial ----

void CrafterMenu::loadTutorial() {
    const TutorialRow* row = findTutorialRow(*_tutorialID);
    // A row without text gets no title bar of its own, but its panel is opened all the same and
    // leads on to tutorialSequence().
    if (row && row->text) {
        _tutorialTitle = std::make_shared<TitleBar>(*_tutorialLayer, "Crafters");
        // A caption-only copy: no counters, no icons.
        _tutorialTitle->hideTitle();
        _tutorialTitle->hideResources();
    }
    _panel = TutorialPanel::openRow(*_tutorialLayer, *_tutorialID, [this](int r) { tutorialSequence(r); });
}

// Draws a stand-alone button exactly over the slot's own one, but in the tutorial layer, and
// points a hand at it. The position must follow the same sums as drawHireSlot(): there the button
// is offset inside its group, while here the offset is part of the group's y.
void CrafterMenu::guideButton(int slot, const char* text, std::function<void()> action) {
    namespace d = engine::display;
    auto group = d::newGroup(_tutorialLayer.get());
    group->x = portraitX(_crafterNum, slot) + PORTRAIT_SHIFT * W_;
    group->y = SLOT_Y * H_ + SLOT_BUTTON_Y;
    d::newImageRect(group.get(), JobStatusWidget::READY_IMAGE, JobStatusWidget::BUTTON_WIDTH,
                    JobStatusWidget::BUTTON_HEIGHT);
    auto label = d::newBitmapText(group.get(), text, BITMAP_FONT_WORDS, STATUS_TEXT_SIZE, 0, 0);
    label->setFillColor(fontColor);
    auto touch = d::newRect(group.get(), 0, 0, JobStatusWidget::BUTTON_WIDTH, JobStatusWidget::BUTTON_HEIGHT);
    touch->setFillColor(TapTracker::IDLE_COLOR);
    touch->addTouchListener(onRelease(std::move(action)));
    const auto [handX, handY] = TutorialHand::atButton(group->x, group->y, JobStatusWidget::BUTTON_HEIGHT);
    _guideHand = std::make_unique<TutorialHand>(handX, handY, *_tutorialLayer);
    _guideHand->tapHint();
}

// Carries out the step for one tutorial row. Rows 10, 28 and 11 wait for a tap on a guide button,
// rows 14 and 15 show the swipe hint, and row 30 ends the guide. Other rows do nothing.
void CrafterMenu::tutorialSequence(int row) {
    auto& game = Game();
    // What every guided tap does before it leads on.
    auto leave = [this, &game](int seen) {
        game.tutorialViewed[size_t(seen)] = 1;
        // Stops every running transition, the hand's among them, before the hand is released.
        engine::Core::get().transitions().cancelAll();
        _guideHand.reset();
        playClick();
    };
    auto clearLayer = [this] {
        _panel.reset();
        _tutorialTitle.reset();
        while (_tutorialLayer->numChildren() > 0)
            _tutorialLayer->child(0)->removeSelf();
    };
    switch (row) {
    case 10:
    case 28: {
        const int slot = row == 10 ? 1 : 2;
        // The two helpers are captured by copy, because the tap comes after this function has
        // returned.
        guideButton(slot, "Hire", [row, leave, clearLayer] {
            leave(row);
            openScreen("NewCrafterOverlay", {.kind = ScreenKind::Overlay, .time = milliseconds(150)},
                       NewCrafterOverlay::Args{.tutorialID = row});
            clearLayer();
            // The hub's own title bar comes back with the guide gone (a cancelled hire stays here).
            showTopLayer(true);
        });
        break;
    }
    case 11:
        guideButton(1, "Craft", [leave, clearLayer] {
            leave(11);
            showTopLayer(false);
            openScreen("CraftingMenu", {.time = milliseconds(150)}, CraftingMenuArgs{1});
            clearLayer();
        });
        break;
    case 14:
        showTopLayer(true);
        // Has to come before startSwipeHand(), which draws into the same layer and would otherwise
        // lose its hand.
        clearLayer();
        game.tutorialViewed[14] = 1;
        // Moves on to row 15 without a tap. The id stays set, so hide() still removes the hand.
        _tutorialID = 15;
        startSwipeHand();
        break;
    case 15:
        startSwipeHand();
        break;
    case 30:
        game.tutorialViewed[30] = 1;
        removeTutorialGraphics();
        clearLayer();
        showTopLayer(true);
        break;
    default:
        break;
    }
}

void CrafterMenu::startSwipeHand() {
    _tutorialHand = std::make_unique<TutorialHand>(HAND_START * W_, 0.5f * H_, *_tutorialLayer);
    // The distance is negative, 0.8 W less 0.9 W, so the hand moves left, the direction that opens
    // the workers' screen.
    _tutorialHand->swipeHint((HAND_END - HAND_START) * W_);
}

// Also forgets the pending row, so it marks the end of the tutorial on this screen and not just
// the removal of the hand.
void CrafterMenu::removeTutorialGraphics() {
    if (_tutorialHand) _tutorialHand->removeSelf();
    _tutorialHand.reset();
    _tutorialID.reset();
}

CrafterMenu::~CrafterMenu() {
    // The timer's callback holds a bare `this`, so it must not outlive the screen even if no hide
    // came first.
    _updateTimer.cancel();
}

} // namespace game
