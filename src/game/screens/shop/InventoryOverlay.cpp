/*
 * Shows the player's stacks page by page and lets them be sold, destroyed, equipped or learned.
 * The filter and page number select the stacks: buildList puts them in _list and drawPage draws
 * them, so a change to the filter, page or stock must run both in that order. A tap on an icon
 * opens the item panel for one stack, and a confirm panel can lie above that. Open panels are
 * registered in _extras, with the top one last, which is how the back action finds what to close.
 * Sales also redraw the shop's slots, provided the parent menu is still on show.
 */
#include "game/screens/shop/InventoryOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/display/Core.h"
#include "engine/display/Display.h"
#include "engine/display/Stage.h"
#include "engine/time/Easing.h"
#include "engine/time/Transitions.h"
#include "game/base/UIData.h"
#include "game/economy/Equipment.h"
#include "game/economy/Player.h"
#include "game/economy/Sale.h"
#include "game/economy/Scroll.h"
#include "game/navigation/ScreenArgs.h"
#include "game/navigation/Shell.h"
#include "game/screens/crafting/CrafterEasyLearnMenu.h"
#include "game/screens/heroes/HeroEasyEquipMenu.h"
#include "game/screens/shop/MainMenu.h"
#include "game/ui/ArrowButton.h"
#include "game/ui/HoldRepeat.h"
#include "game/ui/ModalBackdrop.h"
#include "game/ui/OverlayLook.h"
#include "game/ui/PriceButton.h"
#include "game/ui/RectButton.h"
#include "game/ui/RowTouch.h"
#include "game/ui/TitleBar.h"
#include "game/ui/TutorialPanel.h"
#include "game/views/ItemDraw.h"
#include "game/views/StackCard.h"
#include "game/world/GameObject.h"

namespace game {

namespace {

constexpr float PANEL_HEIGHT = 195;
constexpr const char* PANEL_IMAGE = "UI/UI Overlay.png";
constexpr Spot TITLE{0.5f, 0.14f};
constexpr Spot FILTER{0.13f, 0.87f};
constexpr Spot PAGE_COUNTER{0.3f, 0.87f};
// One x per entry of TitleBar::RESOURCES, as a share of the width; drawResources uses the same
// index for both, so this list must be at least as long.
constexpr float RESOURCE_X[] = {0.47f, 0.67f, 0.87f};
constexpr float RESOURCE_SIZE = 64;
constexpr float FRAME = 72, ICON_FRAME = 80;
constexpr float LOCK_ALPHA = 0.6f;
constexpr Spot BUY_PANEL{0.5f, 0.5f};
constexpr Spot CARD{0.3f, 0.48f};
constexpr Spot PRICE{0.84f, 0.2f};
constexpr Spot SELL{0.84f, 0.36f}, DESTROY{0.84f, 0.52f}, EQUIP{0.84f, 0.68f};
constexpr Spot UP{0.62f, 0.3f}, AMOUNT{0.62f, 0.48f}, DOWN{0.62f, 0.66f};
constexpr Spot CONFIRM_PANEL{0.5f, 0.5f};
constexpr Extent CONFIRM_EXTENT{0.5f, 0.45f};
// Names under which the panels are registered in _extras; opening and closing must use the same
// one.
constexpr const char* ITEM_OVERLAY = "ItemOverlay";
constexpr const char* DESTROY_OVERLAY = "DestroyItemOverlay";
constexpr std::chrono::milliseconds CHANGE_TIME{200};

void clear(engine::Group& g) {
    while (g.numChildren() > 0)
        g.child(0)->removeSelf();
}

// These kinds get the amount selector. Other stacks are sold whole.
bool isStackKind(const Item& item) {
    return item.type == "Material" || item.type == "Consumable";
}

// Needs both a value above zero and a buyer. It governs the price and the button in the item
// panel, and sell() checks it again.
bool canBeSold(const Item& item) {
    return Sale::unitSellValue(item) > 0 && Sale::hasBuyerFor(item, &world());
}

// Works on a copy, so the player's own list keeps its order. Nulls go first because the comparison
// reads through the pointers. The sort is stable: stacks of equal rarity stay in the order they
// had, and rarities 1, 3, 2, 3 come out as 3, 3, 2, 1.
template <class List> void appendOrdered(std::vector<ItemPtr>& out, const List& list) {
    std::vector<ItemPtr> group(list.begin(), list.end());
    std::erase(group, nullptr);
    std::stable_sort(group.begin(), group.end(),
                     [](const ItemPtr& a, const ItemPtr& b) { return a->rarity > b->rarity; });
    out.insert(out.end(), group.begin(), group.end());
}

} // namespace

InventoryOverlay::InventoryOverlay() {
    // The top inner panel closes first, silently; with none the scene manager closes the overlay.
    backFunction = [this] {
        if (_extras.empty()) return false;
        // The function is copied out first, because closing a panel erases its entry from _extras
        // and would otherwise destroy the function while it runs.
        auto close = _extras.back().close;
        close();
        return true;
    };
}

InventoryOverlay::~InventoryOverlay() = default;

// Names come in the order of opening, so the last is the panel on top.
std::vector<std::string> InventoryOverlay::extraOverlays() const {
    std::vector<std::string> names;
    for (const auto& e : _extras)
        names.push_back(e.name);
    return names;
}

// Needs the scroll view, which drawFrame creates during show.
const engine::GroupPtr& InventoryOverlay::pageGroup() const {
    return _scroll->content();
}

// Added at the end, which makes this panel the next one the back action closes.
void InventoryOverlay::addExtra(const std::string& name, std::function<void()> close) {
    _extras.push_back({name, std::move(close)});
}

// Removes by name and not by position, so a panel can be closed even when another was opened after
// it. An unknown name changes nothing.
void InventoryOverlay::clearExtra(const std::string& name) {
    std::erase_if(_extras, [&](const Extra& e) { return e.name == name; });
}

// Each list is sorted by itself and then joined on. Under "All" equipment therefore comes before
// materials and materials before items, whatever their rarity.
std::vector<ItemPtr> InventoryOverlay::orderedStacks(const std::string& filter) {
    std::vector<ItemPtr> out;
    const Player& p = player();
    if (filter == "All" || filter == "Equipment") appendOrdered(out, p.equipmentList);
    if (filter == "All" || filter == "Materials") appendOrdered(out, p.materialList);
    if (filter == "All" || filter == "Items") appendOrdered(out, p.itemList);
    return out;
}

// The drawing calls depend on each other: drawFrame creates the scroll view, the top group and the
// page text, buildList fills _list, and drawPage uses all of these. Page, filter and open panels
// start afresh on each showing.
void InventoryOverlay::show(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    auto* app = Shell::currentPtr();
    if (app && app->globalGroup) app->globalGroup->toBack();
    _tutorialID = Game().getTutorialID(LABEL);
    _page = 1;
    _filter = FILTERS[0];
    _extras.clear();
    _parent = dynamic_cast<MainMenu*>(e.parent);
    drawFrame();
    buildList();
    drawPage();
    drawResources();

    playOverlayEntry(_frame, {_scroll}, _top);

    if (_tutorialID) {
        // Row 34's panel: its second, empty page marks the row seen and goes.
        _panel = TutorialPanel::openRow(*view(), *_tutorialID, [this](int row) {
            Game().tutorialViewed[static_cast<size_t>(row)] = 1;
            if (_panel) _panel->group()->removeSelf();
            _panel.reset();
        });
    }
    // Set on each showing, true or false, so a later one without a tutorial has its back button
    // again.
    disableBackBtn = _tutorialID.has_value();
}

void InventoryOverlay::hide(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    // An arrow may still be held down while the overlay closes; its repeat has to end here, before
    // the panel's objects go.
    if (_repeat) _repeat->stop();
    engine::Core::get().transitions().cancel(_frame.get());
    if (_scroll) engine::Core::get().transitions().cancel(_scroll.get());
    if (_top) engine::Core::get().transitions().cancel(_top.get());
    // The stored close functions refer to panels that are removed below, so they are dropped and
    // not called.
    _extras.clear();
    _panel.reset();
    // Empties the view, since show builds everything from the start next time.
    clear(*view());
    if (auto* app = Shell::currentPtr(); app && app->globalGroup) {
        app->globalGroup->toFront();
        app->globalGroup->isVisible = true;
    }
}

// ---- The frame and the page -------------------------------------------------------------------

void InventoryOverlay::drawFrame() {
    namespace d = engine::display;
    shade(ModalBackdrop::DEFAULT_ALPHA);
    auto panelFrame = newPanelFrame(view().get(), PANEL_IMAGE, PANEL_HEIGHT);
    _frame = panelFrame.frame;
    _scroll = panelFrame.scroll;
    // Judged once, when the drag ends: a drag of at least SWIPE_DISTANCE in the positive direction
    // turns back a page, the same distance the other way turns forward. Shorter drags leave the
    // page as it is.
    _scroll->listener = [this](const engine::ScrollEvent& ev) {
        if (ev.phase != "ended") return;
        if (ev.dragDistance >= SWIPE_DISTANCE) {
            turnPage(-1);
        } else if (ev.dragDistance <= -SWIPE_DISTANCE) {
            turnPage(1);
        }
    };

    _top = d::newGroup(view().get());
    titlePlate(_top.get(),
               *label("Inventory", TITLE, titleFont, 50, 0, engine::TextAlign::Center, _top.get()), 20);
    _filterButton = button(
        FILTER, _filter, [this] { nextFilter(); }, "", 35, _top.get());
    // Created empty; drawPage writes the page number and total into it.
    _pageText = engine::display::newBitmapText(_top.get(), "", BITMAP_FONT_NUMBERS, 40, PAGE_COUNTER.px(),
                                               PAGE_COUNTER.py());
}

void InventoryOverlay::drawResources() {
    namespace d = engine::display;
    for (size_t i = 0; i < TitleBar::RESOURCES.size(); ++i) {
        const std::string name = TitleBar::RESOURCES[i];
        const float x = RESOURCE_X[i] * W_, y = FILTER.py();
        if (auto icon =
                d::newImageRect(_top.get(), "Materials/" + name + "_c.png", RESOURCE_SIZE, RESOURCE_SIZE))
            icon->x = x - 28, icon->y = y;
        auto amount = d::newBitmapText(_top.get(), TitleBar::resourceText(player().getResourceAmount(name)),
                                       BITMAP_FONT_NUMBERS, 40, x + 8, y);
        // Anchored at the left edge, so a longer number grows away from the icon and not over it.
        amount->anchorX = 0;
    }
}

// _list begins with the first stack of the current page, so slot n is always _list[n - 1]. It runs
// on to the end of all stacks; drawPage stops at PAGE_SIZE. The std::min keeps the start within
// range, so a page beyond the last stack gives an empty list.
void InventoryOverlay::buildList() {
    auto all = orderedStacks(_filter);
    const size_t first = static_cast<size_t>(_page - 1) * Inventory::PAGE_SIZE;
    _list.assign(all.begin() + std::ptrdiff_t(std::min(first, all.size())), all.end());
}

// Draws the page from nothing each time. Slots are filled from _list first, and the rest become
// empty frames, dimmed and with a lock when the page is not yet owned.
void InventoryOverlay::drawPage() {
    namespace d = engine::display;
    auto& content = *_scroll->content();
    clear(content);
    _pageText->setText(std::to_string(_page) + "/" + std::to_string(player().invPageTotal));
    const bool locked = _page > player().invPages;
    // Places the first two rows evenly round the middle of the panel, half a ROW_STEP above and
    // below it.
    const float top = PANEL_HEIGHT / 2 - ROW_STEP / 2;
    for (int slot = 1; slot <= Inventory::PAGE_SIZE; ++slot) {
        // Seven columns centred on the screen: slot 1 is three steps left of the middle, slot 4 is
        // in the middle, and slot 8 starts the next row below slot 1.
        const float x = W_ / 2 + SLOT_STEP * float((slot - 1) % 7 - 3);
        const float y = top + ROW_STEP * float((slot - 1) / 7);
        if (static_cast<size_t>(slot) <= _list.size()) {
            if (auto shadow = d::newImageRect(&content, "UI/Black_Item_Frame.png", ICON_FRAME, ICON_FRAME))
                shadow->x = x + 2, shadow->y = y + 2;
            // The icon carries its slot number and not the stack, so the stack is looked up in
            // _list when the touch is released.
            newIcon(
                _list[static_cast<size_t>(slot - 1)], x, y, &content,
                [this, slot](engine::TouchEvent& e) { return iconTouch(e, slot); }, slot);
            continue;
        }
        auto shadow = d::newImageRect(&content, "UI/Black_Frame.png", FRAME, FRAME);
        auto frame = d::newImageRect(&content, "UI/Empty Frame.png", FRAME, FRAME);
        for (const auto& img : {shadow, frame}) {
            if (!img) continue;
            img->x = x, img->y = y;
            if (locked) img->alpha = LOCK_ALPHA;
        }
        // Moved after the loop, which put both pictures in the same place, so that the shadow
        // shows 2 to the right of the frame and below it.
        if (shadow) shadow->x += 2, shadow->y += 2;
        if (locked)
            if (auto lock = d::newImageRect(&content, "UI/Locked Icon.png", FRAME / 2, FRAME / 2))
                lock->x = x, lock->y = y, lock->alpha = LOCK_ALPHA;
    }
    // Drawn last so that it lies over the locked slots.
    if (locked) drawBuyPanel(&content);
}

void InventoryOverlay::drawBuyPanel(engine::Group* into) {
    namespace d = engine::display;
    // The panel is part of the scrolled page, so its y counts from the page's top. The labels take
    // shares of the screen, hence the division by H_ below.
    const float cy = PANEL_HEIGHT / 2;
    auto box = d::newRoundedRect(into, BUY_PANEL.px(), cy, 0.66f * W_, 0.6f * PANEL_HEIGHT, 12);
    box->setFillColor(0, 0, 0, 0.85f); // a swipe over it still turns the page
    label("Buy Page", {0.3f, cy / H_}, titleFont, 45, 0, engine::TextAlign::Center, into);
    label("(" + std::to_string(_page) + ")", {0.47f, cy / H_}, titleFont, 45, 0, engine::TextAlign::Center,
          into);
    // The price depends on how many pages are owned and not on the page in view: with two owned it
    // is pagePrice[2], even when page 5 is on display. The clamp keeps the index within 0 to 6.
    const int64_t price = pagePrice[static_cast<size_t>(std::clamp(player().invPages, 0, 6))];
    auto buy =
        PriceButton::create(0.7f * W_, cy, into, "", onRelease([this, price] {
                                // Checked again at the tap, since gold and pages may have changed
                                // after the button was drawn.
                                if (player().gold < price || player().invPages >= player().invPageTotal)
                                    return;
                                player().removeGold(price);
                                player().addInvPage();
                                // The page is redrawn with the new number of owned pages, which
                                // either unlocks it or shows the buy panel with the next price.
                                drawPage();
                                if (auto* app = Shell::currentPtr(); app && app->title)
                                    app->title->updateGold();
                                playClick();
                            }),
                            std::to_string(price), 40, "Gold");
    buy->x = 0.7f * W_, buy->y = cy;
    if (player().gold < price) buy->disable();
}

// Wraps at both ends. With 8 pages, going back from 1 gives (0 - 1 + 8) % 8 + 1 = 8, and going on
// from 8 gives 1. Adding the total keeps the left side from being negative, and a total of at
// least 1 avoids a remainder by zero. Locked pages are part of the round, as that is where they
// are bought.
void InventoryOverlay::turnPage(int step) {
    const int total = std::max(1, player().invPageTotal);
    _page = (_page - 1 + step + total) % total + 1;
    buildList();
    drawPage();
    _scroll->scrollToStart(100);
}

// Goes through FILTERS in order and starts again after the last. The search relies on _filter
// being one of them, which holds because show and this method both take it from that list. The
// page returns to 1, since the new selection may have fewer stacks.
void InventoryOverlay::nextFilter() {
    const auto at = std::find(std::begin(FILTERS), std::end(FILTERS), _filter);
    const auto next = at + 1 == std::end(FILTERS) ? std::begin(FILTERS) : at + 1;
    _filter = *next;
    _page = 1;
    buildList();
    drawPage();
    _filterButton->changeText(_filter);
    playClick();
}

// The page takes a sideways drag over; a release on the icon opens its panel.
bool InventoryOverlay::iconTouch(engine::TouchEvent& e, int slot) {
    return rowTouch(e, *_scroll, ICON_DRAG, [this, slot] {
        playClick();
        openItemOverlay(slot);
    });
}

// ---- The item panel ----------------------------------------------------------------------------

void InventoryOverlay::openItemOverlay(int slot) {
    namespace d = engine::display;
    // Slots are numbered from 1, and those past the end of _list are empty frames with nothing to
    // open.
    if (slot < 1 || static_cast<size_t>(slot) > _list.size()) return;
    _stack = _list[static_cast<size_t>(slot - 1)];
    // Registered under its name so that the back action closes this panel before the overlay;
    // closeItemOverlay takes the entry out again.
    addExtra(ITEM_OVERLAY, [this] { closeItemOverlay(); });
    _itemPanel = d::newGroup(view().get());
    ModalBackdrop::create(_itemPanel.get(), onRelease([this] { closeItemOverlay(); }));
    // Holds the card and the buttons apart from the backdrop, so that they can slide in while the
    // backdrop stays put.
    auto body = d::newGroup(_itemPanel.get());
    // A disabled button is no way out of the panel.
    auto column = panel({SELL.x, 0.44f}, {0.24f, 0.7f}, {0, 0, 0, 0}, 0, body.get());
    // The column is fully transparent, so it has to be made hit-testable to catch touches before
    // the backdrop gets them.
    column->isHitTestable = true;
    column->addTouchListener(blockTouch);
    newStackCard(*_stack, CARD.px(), CARD.py(), body.get());

    const bool sellable = canBeSold(*_stack);
    auto coin = d::newImageRect(body.get(), "UI/Coin.png", 30, 30);
    if (coin) coin->x = PRICE.px() - 45, coin->y = PRICE.py();
    _priceText = d::newBitmapText(body.get(), "", BITMAP_FONT_NUMBERS, 40, PRICE.px() - 25, PRICE.py());
    _priceText->anchorX = 0;
    // With nothing to gain from a sale both the coin and the amount are hidden. The text object
    // still exists, because setAmount writes to it.
    if (!sellable) {
        _priceText->isVisible = false;
        if (coin) coin->isVisible = false;
    }
    auto sellButton = button(
        SELL, "Sell", [this] { sell(); }, "", 40, body.get());
    // The item must be sellable and the player must be able to take on a sale now; either one
    // failing disables the button.
    if (!sellable || !player().canSell()) sellButton->disable();
    button(
        DESTROY, "Destroy", [this] { openDestroyItemOverlay(); }, "Cancel", 40, body.get());
    // Equip and Learn close the panel and leave for a full screen.
    const auto handOn = [&](const char* text, bool enabled, std::function<void()> leave) {
        auto b = button(
            EQUIP, text,
            [this, leave] {
                // The panel is closed first, so it is out of _extras before the new screen opens.
                closeItemOverlay();
                playClick();
                leave();
            },
            "Green", 40, body.get());
        if (!enabled) b->disable();
    };
    // Equipment and scrolls get a third button in the same place; other kinds have none. The typed
    // pointer is captured, so the action doesn't depend on what _stack holds later.
    if (auto equipment = std::dynamic_pointer_cast<Equipment>(_stack)) {
        handOn("Equip", player().canAnyoneEquip(*equipment), [equipment] {
            openScreen(
                "HeroEasyEquipMenu", {.effect = SceneEffect::SlideLeft, .time = CHANGE_TIME},
                HeroEasyEquipMenu::Args{.item = equipment, .cameFrom = HeroEasyEquipMenu::FROM_INVENTORY});
        });
    } else if (auto scroll = std::dynamic_pointer_cast<Scroll>(_stack)) {
        // The answer can be missing, which counts as no.
        handOn("Learn", player().canAnyoneLearn(*scroll).value_or(false), [scroll] {
            openScreen("CrafterEasyLearnMenu", {.effect = SceneEffect::SlideRight, .time = CHANGE_TIME},
                       CrafterEasyLearnMenu::Args{scroll});
        });
    }

    // Cleared first, so that a selector left from an earlier stack is not animated for one that
    // has none.
    _selector.reset();
    if (isStackKind(*_stack)) {
        _selector = d::newGroup(_itemPanel.get());
        // The arrows' ids double as the change in amount: 1 for up and -1 for down, added by each
        // repeat while the arrow is held.
        _repeat = std::make_unique<HoldRepeat>([this](int id) { setAmount(_amount + id); });
        auto touch = [this](engine::TouchEvent& ev) { return _repeat->touch(ev); };
        ArrowButton::create(UP.px(), UP.py(), _selector.get(), "Up", touch, 1);
        ArrowButton::create(DOWN.px(), DOWN.py(), _selector.get(), "Down", touch, -1);
        _amountText =
            d::newBitmapText(_selector.get(), "", BITMAP_FONT_NUMBERS, 60, AMOUNT.px(), AMOUNT.py());
    }
    // The panel opens with the whole stack chosen. Without a selector the amount stays there, so
    // Sell offers all of it.
    setAmount(stackAmount(*_stack));

    // The panel slides in from the right, the selector from the left.
    auto& transitions = engine::Core::get().transitions();
    // Both groups start off screen and share one tween to x 0, which is their laid-out place, as
    // their children are positioned in screen coordinates.
    body->x = 1.5f * W_;
    auto in = modalTween(modalTransitionTime);
    in.x = 0;
    transitions.to(body, in);
    if (_selector) {
        _selector->x = -0.5f * W_;
        transitions.to(_selector, in);
    }
}

// In a stack of 5, going up from 5 gives 1 and going down from 1 gives 5. The price follows the
// amount: 3 units worth 12 each show 36.
void InventoryOverlay::setAmount(int amount) {
    const int whole = _stack ? stackAmount(*_stack) : 1;
    // Each step wraps round the stack.
    _amount = amount < 1 ? whole : (amount > whole ? 1 : amount);
    // The amount text exists for stack kinds alone; for the others just the price is written.
    if (_amountText) _amountText->setText(std::to_string(_amount));
    if (_priceText && _stack) _priceText->setText(std::to_string(Sale::unitSellValue(*_stack) * _amount));
}

// Closes from the top down: the confirm panel first, then the repeat of a held arrow, then the
// panel itself. The text pointers are reset too, because setAmount tests them before writing and
// the objects went with the panel.
void InventoryOverlay::closeItemOverlay() {
    if (_destroyPanel) closeDestroyItemOverlay(false);
    if (_repeat) _repeat->stop();
    if (_itemPanel) _itemPanel->removeSelf(), _itemPanel.reset();
    _selector.reset();
    _amountText.reset(), _priceText.reset();
    clearExtra(ITEM_OVERLAY);
}

// The panel closes only after startSale has accepted the stack and amount. The page is rebuilt
// from the player's lists afterwards, and the shop then shows the new sale.
void InventoryOverlay::sell() {
    if (!_stack || !canBeSold(*_stack)) return;
    // A refused sale keeps the panel as it is.
    if (!player().startSale(_stack, _amount)) return;
    closeItemOverlay();
    buildList();
    drawPage();
    redrawShop();
    playSound(&Sounds::goldSound);
}

void InventoryOverlay::redrawShop() {
    // The comparison with the menu now on show comes before any use of _parent, so a menu that has
    // been left is not touched.
    if (!_parent || MainMenu::onShow() != _parent) return;
    _parent->unloadSellSlots();
    _parent->drawSellSlots();
}

// Only one confirm panel can be open. It is attached to the view and not to the item panel, so it
// lies above that panel and has to be removed on its own.
void InventoryOverlay::openDestroyItemOverlay() {
    namespace d = engine::display;
    if (_destroyPanel) return;
    addExtra(DESTROY_OVERLAY, [this] { closeDestroyItemOverlay(false); });
    _destroyPanel = d::newGroup(view().get());
    ModalBackdrop::create(_destroyPanel.get(), onRelease([this] { closeDestroyItemOverlay(false); }));
    panel(CONFIRM_PANEL, CONFIRM_EXTENT, {0.1f, 0.08f, 0.06f, 0.95f}, 12, _destroyPanel.get())
        ->addTouchListener(blockTouch);
    label("Destroy Item?", {0.5f, 0.4f}, titleFont, 50, 0, engine::TextAlign::Center, _destroyPanel.get());
    button(
        {0.38f, 0.6f}, "Confirm", [this] { destroy(); }, "", 40, _destroyPanel.get());
    button(
        {0.62f, 0.6f}, "Cancel", [this] { closeDestroyItemOverlay(true); }, "Cancel", 40,
        _destroyPanel.get());
}

// The click sound is for the Cancel button; the back action, the backdrop and destroy() pass
// false. Without an open panel nothing happens, not even a redraw.
void InventoryOverlay::closeDestroyItemOverlay(bool click) {
    if (!_destroyPanel) return;
    _destroyPanel->removeSelf();
    _destroyPanel.reset();
    clearExtra(DESTROY_OVERLAY);
    // destroy() calls this after the stack has been destroyed, so the rebuilt page already
    // reflects that.
    buildList();
    drawPage();
    if (click) playClick();
}

void InventoryOverlay::destroy() {
    // The whole stack, whatever the selector shows.
    if (_stack) {
        // Counted before the stack is destroyed, so the statistic gets the size it had. It is
        // recorded only if destroyItem succeeds.
        const int units = Inventory::unitsOf(*_stack);
        if (player().destroyItem(_stack)) player().countItems("destroyed", *_stack, units);
    }
    // The confirm panel goes first and rebuilds the page; the item panel follows, as its stack was
    // the one to be destroyed.
    closeDestroyItemOverlay(false);
    closeItemOverlay();
    playSound(&Sounds::destroySound);
}

} // namespace game
