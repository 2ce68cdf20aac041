/*
 * Sells items for Silver from a sideways row of tiles. On show it builds the frame, the tab row
 * and the title group, and showTab fills the row from the current offers. A tap on a tile leads
 * through tileTouch to openPurchase, whose popup can in turn open an info popup above it. A
 * purchase closes the popups, refreshes the balances and calls showTab again. Both popups are
 * tracked by their group pointers: a set pointer means open, so closing must reset it as well as
 * remove the group.
 */
#include "game/screens/shop/IAPOverlay.h"

#include <cmath>

#include "engine/display/Core.h"
#include "engine/display/Display.h"
#include "engine/display/Stage.h"
#include "engine/time/Easing.h"
#include "engine/time/Transitions.h"
#include "game/base/UIData.h"
#include "game/economy/Player.h"
#include "game/navigation/Shell.h"
#include "game/ui/ModalBackdrop.h"
#include "game/ui/OverlayLook.h"
#include "game/ui/PriceButton.h"
#include "game/ui/RectButton.h"
#include "game/ui/RowTouch.h"
#include "game/ui/SmallRectButton.h"
#include "game/ui/TitleBar.h"
#include "game/ui/Toast.h"
#include "game/views/IAPDraw.h"
#include "game/world/GameObject.h"

namespace game {

namespace {

constexpr float PANEL_H = 180;
constexpr Spot TITLE_AT{0.5f, 0.13f};
constexpr Spot SILVER_AT{0.86f, 0.13f};
constexpr float TAB_Y = 0.82f, TAB_STEP = 0.17f;
constexpr float TILE_Y = 0.49f;
constexpr float ROW_EXTRA = 45;
// The tutorial row that must have been seen before the "Items" tab appears.
constexpr int SILVER_ROW = TitleBar::SILVER_TUTORIAL_ROW;

// Removing the first child shortens the group, so the loop ends when it is empty and no index goes
// stale.
void clear(engine::Group& g) {
    while (g.numChildren() > 0)
        g.child(0)->removeSelf();
}

// Null when there is no shell or it has no message view, so callers test the result.
Toast* toast() {
    auto* app = Shell::currentPtr();
    return app && app->errorMessage ? app->errorMessage.get() : nullptr;
}

// The pointer leads into the given vector and holds only until that vector is changed; null means
// no offer has this id.
const IAP* offerOf(const std::vector<IAP>& offers, int id) {
    for (const auto& o : offers)
        if (o.id == id) return &o;
    return nullptr;
}

} // namespace

void IAPOverlay::show(const engine::SceneEvent& e) {
    namespace d = engine::display;
    if (e.phase != "will") return;
    if (auto* app = Shell::currentPtr(); app && app->globalGroup) app->globalGroup->toBack();
    _tabs.clear();
    // Without this tab showTab is not called at the end of show, so the row stays empty until the
    // tutorial has been seen.
    if (Game().tutorialSeen(SILVER_ROW)) _tabs.push_back("Items");

    shade(ModalBackdrop::DEFAULT_ALPHA);
    auto panelFrame = newPanelFrame(view().get(), "UI/UI Overlay 4.png", PANEL_H);
    _frame = panelFrame.frame;
    _scroll = panelFrame.scroll;

    _tabRow = d::newGroup(view().get());
    // Centres the row of tabs: one tab sits at 0.5, two would sit at 0.415 and 0.585. The test for
    // an empty list comes before the subtraction because size() is unsigned and 0 - 1 would wrap
    // to a huge number.
    const float firstTab = 0.5f - TAB_STEP * float(_tabs.size() > 0 ? _tabs.size() - 1 : 0) / 2;
    for (size_t i = 0; i < _tabs.size(); ++i) {
        const float x = (firstTab + TAB_STEP * float(i)) * W_;
        auto tab = SmallRectButton::create(x, TAB_Y * H_, _tabRow.get(), "", onRelease([this] { showTab(); }),
                                           _tabs[i], 35, int(i) + 1);
        // The open tab is the chosen one.
        tab->disable();
        if (auto sel = d::newImageRect(_tabRow.get(), "UI/UI rectangle_Small_Selector.png", 88, 45))
            sel->x = x, sel->y = TAB_Y * H_;
    }

    _top = d::newGroup(view().get());
    _title = label(TITLE, TITLE_AT, titleFont, 50, 0, engine::TextAlign::Center, _top.get());
    _titlePlate = titlePlate(_top.get(), *_title);
    if (auto coin = d::newImageRect(_top.get(), "UI/Silver_Coin.png", 40, 40))
        coin->x = SILVER_AT.px() - 50, coin->y = SILVER_AT.py();
    _silver = d::newText(_top.get(), std::to_string(player().silver), SILVER_AT.px(), SILVER_AT.py(),
                         numberFont, 50);
    _silver->setFillColor(fontColor);

    // The entry moves these groups with tweens, which hide cancels.
    playOverlayEntry(_frame, {_scroll, _tabRow}, _top);

    if (!_tabs.empty()) showTab();
}

// Runs at opening and again after a purchase, so it starts by emptying the row and reads the
// offers anew.
void IAPOverlay::showTab() {
    clear(*_scroll->content());
    _offers = IAP::offers(world());
    _title->setText("Items");
    // The plate was sized for the first title, so its width follows the new text, with 30 to
    // spare.
    if (auto plate = std::dynamic_pointer_cast<engine::RectObject>(_titlePlate))
        plate->width = _title->width + 30;
    // Ends as the centre of the last tile and sets how far the row can scroll: 75 beyond it, plus
    // ROW_EXTRA. Tiles start at 0.155 of the width and lie 0.265 apart, so the third is centred at
    // 0.685 and a fourth at 0.95.
    float last = 0;
    for (size_t i = 0; i < _offers.size(); ++i) {
        last = (FIRST_TILE + TILE_STEP * float(i)) * W_;
        // The tile lives inside the scroll view, so the view's own y is taken off the screen
        // position.
        newGraphic(_offers[i], last, TILE_Y * H_ - _scroll->y, _scroll->content().get(),
                   [this](engine::TouchEvent& ev) { return tileTouch(ev); });
    }
    // With three tiles or fewer the row fits and stays put.
    _scroll->setScrollWidth(_offers.empty() ? W_ : last + 75 + ROW_EXTRA);
    _scroll->scrollToStart();
}

// Both branches pass the touch to rowTouch, so the row can be dragged from a bought tile too; that
// branch just hands over an empty release action.
bool IAPOverlay::tileTouch(engine::TouchEvent& e) {
    // A bought tile opens nothing.
    if (!e.target || e.target->getOr<bool>("isPurchased", false)) return rowTouch(e, *_scroll, TILE_DRAG, {});
    // The id is copied into the release action, which then needs nothing from the event.
    const int id = e.target->getOr<int>("id", 0);
    return rowTouch(e, *_scroll, TILE_DRAG, [this, id] { openPurchase(id); });
}

// Does nothing when the id is not among the current offers or a purchase popup is already open, so
// a second tap can't stack two popups.
void IAPOverlay::openPurchase(int id) {
    namespace d = engine::display;
    _offers = IAP::offers(world());
    const IAP* found = offerOf(_offers, id);
    if (!found || _purchase) return;
    // A copy, because found points into _offers and showTab replaces that list after a purchase.
    const IAP offer = *found;
    // The offer's name takes the same place at the top, so the shop's title and plate give way
    // until closePurchase shows them again.
    _title->isVisible = false;
    _titlePlate->isVisible = false;
    _purchase = d::newGroup(view().get());
    // The backdrop closes the popup when tapped. The panel above it blocks touches, so a tap
    // inside the popup does not count as one outside.
    ModalBackdrop::create(_purchase.get(), onRelease([this] { closePurchase(); }));
    panel({0.5f, 0.52f}, {0.8f, 0.7f}, {0.1f, 0.08f, 0.06f, 0.95f}, 12, _purchase.get())
        ->addTouchListener(blockTouch);
    auto name =
        label(offer.name, {0.5f, 0.13f}, titleFont, 60, 0, engine::TextAlign::Center, _purchase.get());
    titlePlate(_purchase.get(), *name);

    const float qx = 0.84f * W_, qy = 0.3f * H_;
    if (auto q = d::newImageRect(_purchase.get(), "UI/Question Button.png", 60, 60)) q->x = qx, q->y = qy;
    // The picture has no listener; this unseen circle over it takes the tap.
    auto qArea = d::newCircle(_purchase.get(), qx, qy, 25);
    qArea->alpha = 0, qArea->isHitTestable = true;
    // The offer is captured by value, since the button is used long after this method has
    // returned.
    qArea->addTouchListener(onRelease([this, offer] { openInfo(offer); }));

    const std::string overlayPicture = "IAPs/" + offer.name + "_Overlay.png";
    // The picture is optional: without a file for this offer the popup shows text alone.
    if (d::imageExists(overlayPicture))
        if (auto img = d::newImageRect(_purchase.get(), overlayPicture, 120, 120))
            img->x = 0.27f * W_, img->y = 0.45f * H_;
    // Lines run down from 0.4 of the height in steps of 0.1, so the third stands at 0.6.
    for (size_t i = 0; i < offer.desc.size(); ++i)
        label(offer.desc[i], {0.42f, 0.4f + 0.1f * float(i)}, textFont, 18, 0, engine::TextAlign::Left,
              _purchase.get());

    auto price = PriceButton::create(0.38f * W_, 0.75f * H_, _purchase.get(), "", onRelease([this, id] {
                                         // The steps after the purchase sit in a callback and not
                                         // below the call, so they run when the purchase reports
                                         // back. closePurchase comes first, as it also brings back
                                         // the title and updates the Silver shown.
                                         IAP::purchaseWithSilver(world(), id, [this](const std::string&) {
                                             closePurchase();
                                             if (auto* app = Shell::currentPtr(); app && app->title)
                                                 app->title->updateGold();
                                             if (auto* t = toast())
                                                 t->showMessage(EQUIPPED, EQUIPPED_EXTRA_MS);
                                             // Redraws the tiles from fresh offers, so what was
                                             // just bought shows its new state.
                                             showTab();
                                         });
                                     }),
                                     std::to_string(offer.price), 40, "Silver");
    // Having exactly the price is enough. The check is made once, when the popup is built.
    if (player().silver < offer.price) price->disable();
    button(
        {0.62f, 0.75f}, "Cancel", [this] { closePurchase(); }, "Cancel", 40, _purchase.get());
}

// The info popup lies above this one, so it goes first. With nothing open the call still restores
// the title and refreshes the Silver text.
void IAPOverlay::closePurchase() {
    closeInfo();
    if (_purchase) _purchase->removeSelf(), _purchase.reset();
    _title->isVisible = true;
    _titlePlate->isVisible = true;
    _silver->setText(std::to_string(player().silver));
}

void IAPOverlay::openInfo(const IAP& offer) {
    namespace d = engine::display;
    if (_info) return;
    _info = d::newGroup(view().get());
    ModalBackdrop::create(_info.get(), onRelease([this] { closeInfo(); }));
    panel({0.5f, 0.5f}, {0.9f, 0.5f}, {0.1f, 0.08f, 0.06f, 0.95f}, 12, _info.get())
        ->addTouchListener(blockTouch);
    // Empty lines are dropped before the layout, so they leave no gaps and don't shift the centre.
    std::vector<std::string> lines;
    for (const auto& l : offer.infoText)
        if (!l.empty()) lines.push_back(l);
    // Centres the block on the middle of the screen: three lines stand at 0.44, 0.5 and 0.56 of
    // the height.
    const float top = 0.5f - 0.06f * float(lines.size() - 1) / 2;
    for (size_t i = 0; i < lines.size(); ++i) {
        auto t = label(lines[i], {0.5f, top + 0.06f * float(i)}, textFont, 18, 0, engine::TextAlign::Center,
                       _info.get());
        // The first line is red only when others follow it; a single line keeps the label's
        // colour.
        if (i == 0 && lines.size() > 1)
            t->setFillColor(colorTable("Red").value_or(engine::Color{1, 0, 0, 1}));
    }
}

// Resetting the pointer is what lets openInfo open the popup again.
void IAPOverlay::closeInfo() {
    if (_info) _info->removeSelf(), _info.reset();
}

void IAPOverlay::hide(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    auto& transitions = engine::Core::get().transitions();
    for (const engine::DisplayObjectPtr& obj :
         {engine::DisplayObjectPtr(_frame), engine::DisplayObjectPtr(_scroll),
          engine::DisplayObjectPtr(_tabRow), engine::DisplayObjectPtr(_top)})
        if (obj) transitions.cancel(obj.get());
    // With the pointers dropped, isInfoOpen and isPurchaseOpen report false from here on.
    _info.reset(), _purchase.reset();
    // The message view belongs to the shell and not to this overlay, so it would stay on screen if
    // it were not hidden here.
    if (auto* t = toast()) t->hideMessage();
    if (auto* app = Shell::currentPtr(); app && app->globalGroup) app->globalGroup->toFront();
}

} // namespace game
