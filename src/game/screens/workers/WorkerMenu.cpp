/*
 * Shows the hired workers and the open hire slots, and keeps their status current while the hub is
 * on screen. The "will" phase of show() counts the slots, draws them, starts a repeating timer on
 * updateWorkers() and lays any due tutorial on top; "did" adds the swipe catcher. Tapping a
 * portrait runs zoomTo(), which opens the worker's details once its tween ends. clear() drops all
 * of this and runs both when the screen has gone and at the start of drawSlots(), so whatever must
 * survive a redraw has to be set up after that call.
 */
#include "game/screens/workers/WorkerMenu.h"

#include <chrono>
#include <string>
#include <utility>

#include "engine/display/Core.h"
#include "engine/display/Display.h"
#include "game/adventure/Hero.h"
#include "game/base/UIData.h"
#include "game/economy/Player.h"
#include "game/economy/Worker.h"
#include "game/navigation/ScreenArgs.h"
#include "game/navigation/Shell.h"
#include "game/screens/workers/NewWorkerOverlay.h"
#include "game/screens/workers/WorkerStatsMenu.h"
#include "game/ui/CaptionBar.h"
#include "game/ui/JobStatusWidget.h"
#include "game/ui/SideTabs.h"
#include "game/ui/StatusButton.h"
#include "game/ui/SwipeCatcher.h"
#include "game/ui/TitleBar.h"
#include "game/ui/TutorialHand.h"
#include "game/ui/TutorialPanel.h"
#include "game/ui/WorkerStatus.h"
#include "game/views/CharacterDraw.h"
#include "game/views/StatusViews.h"
#include "game/world/GameObject.h"

namespace game {

namespace {

constexpr const char* CRAFTER_MENU = "CrafterMenu";
// SLOT_Y, BUTTON_DX and STATUS_Y are used by both the hire slot and the tutorial's copy of its
// button, so changing one moves both together.
constexpr float SLOT_Y = HUB_ROW_Y * H_;
// Where newGraphic puts the portrait button, left of the slot's x.
constexpr float BUTTON_DX = -0.07f * W_;
constexpr float FRAME_W = 106, FRAME_H = 256;
constexpr float STATUS_Y = 100; // the status widget's button, below the slot's middle
constexpr float PRICE_Y = -0.3f * H_ + 70;
constexpr float COIN_SIZE = 22;
constexpr float PRICE_SIZE = 34;
// Hero 1's level from which 2, 3, 4 and 5 slots show.
constexpr int SLOT_LEVELS[] = {4, 7, 15, 20};
// Tutorial rows: each is an index into tutorialViewed, and ROW_HIRE also picks the button's
// wording and the screen that follows.
constexpr int ROW_HIRE = 21, ROW_WORK = 22;

void hideTabs() {
    auto* app = Shell::currentPtr();
    if (app && app->questNotifications) app->questNotifications->hideNotifications();
}

} // namespace

// Adds one slot for each threshold reached: at level 8 the tests against 4 and 7 pass, which gives
// 3. Without hero 1 the count stays at 1.
int WorkerMenu::getWorkerNum(const World& world) {
    const Hero* first = world.hero(1);
    int n = 1;
    if (!first) return n;
    for (int level : SLOT_LEVELS)
        if (first->level >= level) ++n;
    return n;
}

WorkerMenu::WorkerMenu() {
    // Served by the back key and the swipe alike.
    backScene = BackScene{CRAFTER_MENU,
                          {.effect = SceneEffect::SlideLeft,
                           .time = std::chrono::milliseconds(200),
                           .sound = SceneSound::Swipe},
                          {}};
}

WorkerMenu::~WorkerMenu() = default;

void WorkerMenu::create(const engine::SceneEvent&) {
    backdrop(BACKGROUND, uiData.backgroundColor);
}

void WorkerMenu::show(const engine::SceneEvent& e) {
    if (e.phase == "did") {
        // The catcher joins the view after the tutorial layer made in "will", so that layer is
        // raised again below to stay in front of it.
        _catcher = SwipeCatcher::newSwipeModal(view().get(), [](const std::string& direction) {
            if (direction == "right") goBack();
        });
        if (_tutorialLayer) _tutorialLayer->toFront();
        if (auto* app = Shell::currentPtr(); app && app->questNotifications)
            app->questNotifications->checkNotifications(LABEL);
        return;
    }
    if (e.phase != "will") return;
    auto& app = Shell::current();
    // The zoom to a worker's details is a leaving animation only.
    auto& v = *view();
    // zoomTo() leaves the view enlarged, shifted and nearly transparent, and the same view is used
    // again on the next visit.
    v.x = 0, v.y = 0, v.xScale = v.yScale = 1, v.alpha = 1;
    if (app.globalGroup) {
        app.globalGroup->toFront();
        app.globalGroup->isVisible = true;
    }
    caption(CAPTION);
    if (app.title) app.title->showResources();
    // Must precede drawSlots(), since the count decides both how many slots are drawn and where
    // portraitX() puts them.
    _workerNum = getWorkerNum(app.world);
    drawSlots();
    _updateTimer.cancel();
    // Started after drawSlots() because the clear() in there cancels this timer. It repeats until
    // the next clear().
    _updateTimer = engine::Core::get().timers().performWithDelay(
        1, [this] { updateWorkers(); }, 0);
    // Also read after drawSlots(), whose clear() resets the ID and the tutorial layer. While a
    // tutorial is due, the back button stays disabled.
    _tutorialID = Game().getTutorialID(LABEL);
    disableBackBtn = _tutorialID.has_value();
    if (_tutorialID) startTutorial(*_tutorialID);
}

// Quest notifications go as soon as leaving begins, but the slots stay until "did" so that they
// remain visible during the transition.
void WorkerMenu::hide(const engine::SceneEvent& e) {
    if (e.phase == "will") {
        hideTabs();
        return;
    }
    if (e.phase != "did") return;
    clear();
}

// Every step copes with something not yet created, so it can run on the first show as well.
// _workerNum is left alone because drawSlots() needs it right after this call.
void WorkerMenu::clear() {
    _updateTimer.cancel();
    auto& tweens = engine::Core::get().transitions();
    // Cancelled so that an unfinished zoom can't open the details screen once the hub is gone.
    if (_zoom) tweens.cancel(_zoom);
    _zoom = {};
    if (_slots) _slots->removeSelf();
    _slots.reset();
    if (_catcher) _catcher->removeSelf();
    _catcher.reset();
    _hand.reset();
    _panel.reset();
    if (_tutorialLayer) _tutorialLayer->removeSelf();
    _tutorialLayer.reset();
    _tutorialID.reset();
    // drawSlots() stores what drawStatusImage() returns without testing it, so an entry may be
    // null.
    for (auto& widget : _widgets)
        if (widget) {
            widget->forgetWorker();
            widget->removeSelf();
        }
    _widgets.clear();
    _taps.clear();
}

void WorkerMenu::drawSlots() {
    clear();
    namespace d = engine::display;
    _slots = d::newGroup(view().get());
    const auto& workers = world().workerList;
    // The price depends on the number of workers already hired, so all free slots show the same
    // one: with 1 worker and 3 slots, slots 2 and 3 both cost nextWorkerCost(1). With no price,
    // free slots stay empty.
    const auto price = nextWorkerCost(workers.size());
    for (int n = 1; n <= _workerNum; ++n) {
        const float x = portraitX(_workerNum, n);
        if (size_t(n) <= workers.size() && workers[size_t(n - 1)]) {
            const WorkerPtr& worker = workers[size_t(n - 1)];
            auto tap = std::make_shared<TapTracker>();
            _taps.push_back(tap);
            // A worker without an id is addressed by its slot number, which matches the 1-based
            // lookup in WorkerStatsMenu.
            const int id = worker->id.value_or(n);
            auto portrait =
                newGraphic(*worker, x, SLOT_Y, _slots.get(), [this, tap, id](engine::TouchEvent& te) {
                    // The portrait button's last child serves as the rectangle for the tap test.
                    // If it isn't a rectangle, the handler just returns true and no zoom starts.
                    auto* button = dynamic_cast<engine::Group*>(te.target);
                    auto hit = button && !button->children().empty()
                                   ? std::dynamic_pointer_cast<engine::RectObject>(button->children().back())
                                   : nullptr;
                    return hit ? tap->handle(te, hit, [this, id] { zoomTo(id); }) : true;
                });
            _widgets.push_back(drawStatusImage(worker, portrait));
        } else if (price) {
            drawHireSlot(n, *price, *price <= player().gold);
        }
    }
}

void WorkerMenu::drawHireSlot(int slot, int64_t price, bool affordable) {
    namespace d = engine::display;
    auto group = d::newGroup(_slots.get());
    // The group carries the slot's position, so the frame, price, coin and button inside it are
    // placed relative to that point.
    group->x = portraitX(_workerNum, slot) + BUTTON_DX;
    group->y = SLOT_Y - 0.01f * H_;
    d::newImageRect(group.get(), HIRE_FRAME, FRAME_W, FRAME_H);
    const std::string amount = std::to_string(price);
    auto priceText = d::newBitmapText(group.get(), amount, BITMAP_FONT_NUMBERS, PRICE_SIZE, 0, PRICE_Y);
    priceText->setFillColor(fontColor);
    if (auto coin = d::newImageRect(group.get(), "UI/Coin.png", COIN_SIZE, COIN_SIZE)) {
        // Sets the coin left of the price, whatever its length. For a text 60 wide, x is -30 -
        // 15.4 = -45.4, so the coin's right edge ends 4.4 before the digits.
        const auto b = priceText->contentBounds();
        coin->x = -(b.xMax - b.xMin) / 2 - COIN_SIZE * 0.7f;
        coin->y = PRICE_Y;
    }
    auto hire = StatusButton::create(0, STATUS_Y, group.get(), "Hire", [] {
        openScreen("NewWorkerOverlay", {.kind = ScreenKind::Overlay, .time = std::chrono::milliseconds(150)});
    });
    // Affordability is settled when the slot is drawn; updateWorkers() doesn't revisit it, so a
    // change in gold shows at the next drawSlots().
    if (!affordable) hire->disable();
}

void WorkerMenu::updateWorkers() {
    const auto& workers = world().workerList;
    for (size_t i = 0; i < workers.size(); ++i) {
        // Widgets are made only in drawSlots(), so a worker hired since then has an index past
        // their end, and the pass stops there.
        if (i >= _widgets.size() || !_widgets[i] || !workers[i]) return;
        auto& widget = *_widgets[i];
        // Completion is tested before work, so a finished job that the worker still holds shows as
        // complete and not as running.
        if (workers[i]->isComplete())
            widget.workComplete();
        else if (workers[i]->work)
            widget.update();
        else
            widget.workReady();
    }
    if (auto* app = Shell::currentPtr(); app && app->questNotifications)
        app->questNotifications->checkNotifications(LABEL);
}

// Enlarges the whole view fourfold while fading it, with the sideways shift chosen by slot count
// and id. The details open from onComplete, and the handle is kept so that clear() can stop the
// tween first.
void WorkerMenu::zoomTo(int id) {
    showTopLayer(false);
    engine::TweenParams p;
    p.alpha = 0.2f, p.xScale = p.yScale = 4, p.y = -H_, p.x = uiData.xZoom(_workerNum, id);
    p.time = ZOOM_TIME;
    p.onComplete = [id] {
        openScreen("WorkerStatsMenu", {.time = std::chrono::milliseconds(150)}, WorkerStatsMenu::Args{id});
    };
    _zoom = engine::Core::get().transitions().to(view(), std::move(p));
}

void WorkerMenu::startTutorial(int row) {
    _tutorialLayer = engine::display::newGroup(view().get());
    // The button and hand aren't made here: the panel calls tutorialSequence() back with the row
    // when it is ready for them.
    _panel = TutorialPanel::openRow(*_tutorialLayer, row, [this](int r) { tutorialSequence(r); });
    if (_panel) newCaptionBar(*_tutorialLayer, CAPTION);
}

void WorkerMenu::tutorialSequence(int row) {
    // clear() resets the layer, so a callback that comes after it has nowhere to draw.
    if (!_tutorialLayer) return;
    // The same point as the hire button of slot 1: the group origin from drawHireSlot() plus
    // STATUS_Y.
    const float x = portraitX(_workerNum, 1) + BUTTON_DX;
    const float y = SLOT_Y - 0.01f * H_ + STATUS_Y;
    StatusButton::create(x, y, _tutorialLayer.get(), row == ROW_HIRE ? "Hire" : "Work",
                         [this, row] { endTutorial(row); });
    const auto [handX, handY] = TutorialHand::atButton(x, y, JobStatusWidget::BUTTON_HEIGHT);
    _hand = std::make_unique<TutorialHand>(handX, handY, *_tutorialLayer);
    _hand->tapHint();
}

// Records the row as seen and marks the world as changed before leaving. The hire row leads to the
// hire overlay; the other goes to the region choice for worker 1, whose slot the hand pointed at.
// The layer is emptied here, and clear() removes it.
void WorkerMenu::endTutorial(int row) {
    Game().tutorialViewed[size_t(row)] = 1;
    world().markDirty();
    _hand.reset();
    if (row == ROW_HIRE)
        openScreen("NewWorkerOverlay", {.kind = ScreenKind::Overlay, .time = std::chrono::milliseconds(150)},
                   NewWorkerOverlay::Args{ROW_HIRE});
    else
        openScreen("WorkerQuestMenu", {.time = std::chrono::milliseconds(150)}, WorkerQuestMenuArgs{.id = 1});
    _panel.reset();
    if (_tutorialLayer) _tutorialLayer->removeAll();
}

} // namespace game
