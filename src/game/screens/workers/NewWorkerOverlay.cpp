/*
 * Asks for one hire and carries it out. show() lays the dialog over a shade, with a free line or a
 * priced line, and ties Confirm to confirm(). confirm() works out the price again, takes the gold,
 * adds the worker to the world's list and opens WorkerMenu. show() clears _hired and a hire sets
 * it, which keeps later taps from hiring again. hide() removes the dialog and brings back to the
 * front the global layer that show() sent behind.
 */
#include "game/screens/workers/NewWorkerOverlay.h"

#include <chrono>
#include <memory>
#include <string>

#include "engine/display/Display.h"
#include "game/base/UIData.h"
#include "game/economy/Player.h"
#include "game/economy/Worker.h"
#include "game/navigation/Shell.h"
#include "game/ui/DisplayHelpers.h"
#include "game/ui/ModalBackdrop.h"
#include "game/ui/RectButton.h"
#include "game/ui/TitleBar.h"
#include "game/world/GameObject.h"

namespace game {

namespace {

constexpr Spot CENTRE{0.5f, 0.5f};
constexpr Extent PANEL{1.1f, 0.5f};
constexpr engine::Color PANEL_COLOR{0.05f, 0.05f, 0.05f, 0.95f};
constexpr Spot TITLE_AT{0.5f, 0.36f};
constexpr float SHADOW_D = 3;
constexpr float TITLE_SIZE = 40;
constexpr float LINE_Y = 0.5f * H_;
constexpr float LINE_SIZE = 26;
constexpr float PRICE_SIZE = 32;
constexpr float COIN_SIZE = 26;
constexpr float GAP = 8;
constexpr Spot CONFIRM{0.38f, 0.65f};
constexpr Spot CANCEL{0.62f, 0.65f};
constexpr int ROW_HIRE = 21;

float widthOf(const engine::DisplayObject& obj) {
    const auto b = obj.contentBounds();
    return b.xMax - b.xMin;
}

} // namespace

void NewWorkerOverlay::show(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    namespace d = engine::display;
    const Args args = screenArgs<Args>(e);
    _hired = false;
    // An opening without a tutorialID compares unequal here, since an empty optional never equals
    // a number.
    const bool tutorial = args.tutorialID == ROW_HIRE;
    // In row 21 the back key is swallowed too: the hub's own flag does not cover its overlay.
    disableBackBtn = tutorial;
    if (auto* app = Shell::currentPtr(); app && app->globalGroup) app->globalGroup->toBack();

    // In the tutorial the shade gets a listener that just swallows touches, so tapping beside the
    // panel does not close the dialog.
    if (tutorial)
        shade(ModalBackdrop::DEFAULT_ALPHA, [](engine::TouchEvent&) { return true; });
    else
        shade(ModalBackdrop::DEFAULT_ALPHA);
    _dialog = d::newGroup(view().get());
    auto* dialog = _dialog.get();
    panel(CENTRE, PANEL, PANEL_COLOR, 0, dialog)->addTouchListener(blockTouch);
    label(TITLE, {TITLE_AT.x + SHADOW_D / W_, TITLE_AT.y + SHADOW_D / H_}, titleFont, TITLE_SIZE, 0,
          engine::TextAlign::Center, dialog)
        ->setFillColor(0, 0, 0);
    label(TITLE, TITLE_AT, titleFont, TITLE_SIZE, 0, engine::TextAlign::Center, dialog);

    // No price and a price of 0 read the same here and choose the free line; confirm() tells them
    // apart.
    const int64_t price = nextWorkerCost(world().workerList.size()).value_or(0);
    if (price == 0) {
        label(FREE_LINE, {0.5f, LINE_Y / H_}, textFont, LINE_SIZE, 0, engine::TextAlign::Center, dialog);
    } else {
        // "Hire a new Worker for", the coin, the price and "?" in one centred line.
        auto words =
            label(PRICE_LINE, {0, LINE_Y / H_}, textFont, LINE_SIZE, 0, engine::TextAlign::Left, dialog);
        auto amount =
            d::newBitmapText(dialog, std::to_string(price), BITMAP_FONT_NUMBERS, PRICE_SIZE, 0, LINE_Y);
        amount->setFillColor(fontColor);
        auto mark = label("?", {0, LINE_Y / H_}, textFont, LINE_SIZE, 0, engine::TextAlign::Left, dialog);
        auto coin = d::newImageRect(dialog, "UI/Coin.png", COIN_SIZE, COIN_SIZE);
        // The widths depend on the price's digits, so the pieces are made at x 0, measured, then
        // placed by their centres. With widths 260, 40 and 12 the total is 354: the line starts
        // 177 left of the middle, the words sit at -47, the coin at +104, the price at +145 and
        // "?" at +171.
        const float ww = widthOf(*words), aw = widthOf(*amount), mw = widthOf(*mark);
        const float total = ww + GAP + COIN_SIZE + GAP + aw + mw;
        float left = W_ / 2 - total / 2;
        words->x = left + ww / 2;
        left += ww + GAP;
        if (coin) coin->x = left + COIN_SIZE / 2, coin->y = LINE_Y;
        left += COIN_SIZE + GAP;
        amount->x = left + aw / 2;
        left += aw;
        mark->x = left + mw / 2;
    }

    button(
        CONFIRM, "Confirm", [this] { confirm(); }, "", 40, dialog);
    auto cancel = button(CANCEL, "Cancel", closeOverlay, "Cancel", 40, dialog);
    if (tutorial) cancel->disable();
}

void NewWorkerOverlay::confirm() {
    auto& app = Shell::current();
    auto& w = app.world;
    // Tests the optional and not its value, so a price of 0 still hires and costs nothing.
    const auto price = nextWorkerCost(w.workerList.size());
    // Five hired: no slot offers a hire. One hire an opening: the hub's return waits out the fade-in.
    if (!price || _hired) return;
    _hired = true;
    const std::string name = Game().getWorkerName();
    player().removeGold(*price);
    if (app.title) app.title->updateGold();
    // Taken before the push, so the id equals the worker's place in the list counted from 1: with
    // two workers the new one gets 3.
    const int id = int(w.workerList.size()) + 1;
    w.workerList.push_back(std::make_shared<Worker>(engine::Json{{"id", id}, {"name", name}}));
    w.adopt();
    w.markDirty();
    openScreen("WorkerMenu", {.effect = SceneEffect::Fade});
    if (app.globalGroup) app.globalGroup->toFront();
}

void NewWorkerOverlay::hide(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    if (auto* app = Shell::currentPtr(); app && app->globalGroup) app->globalGroup->toFront();
    // show() builds a new dialog at each opening, so the old one must leave the view here.
    if (_dialog) _dialog->removeSelf();
    _dialog.reset();
}

} // namespace game
