/*
 * Asks whether to end a sale and, on "Yes", returns its item to the player's inventory. show looks
 * up the slot's sale and builds the panel, or closes the overlay in its "did" phase when it holds
 * no item. takeBack moves the item and sets _cancelled, which tells hide to redraw the shop's
 * slots.
 */
#include "game/screens/shop/CancelSaleOverlay.h"

#include "engine/display/Display.h"
#include "game/base/UIData.h"
#include "game/economy/Material.h"
#include "game/economy/Player.h"
#include "game/navigation/Shell.h"
#include "game/screens/shop/MainMenu.h"
#include "game/ui/ModalBackdrop.h"
#include "game/ui/OverlayLook.h"
#include "game/ui/Toast.h"
#include "game/views/StackCard.h"

namespace game {

namespace {

constexpr const char* PANEL_IMAGE = "UI/UI Overlay.png";
constexpr float PANEL_W = 667, PANEL_H = 195;
constexpr Spot TITLE{0.5f, 0.12f};
constexpr Spot CARD{0.5f, 0.5f};
constexpr Spot YES{0.3f, 0.9f}, NO{0.7f, 0.9f};

Toast* toast() {
    auto* app = Shell::currentPtr();
    return app && app->errorMessage ? app->errorMessage.get() : nullptr;
}

} // namespace

bool CancelSaleOverlay::canTakeBack(const Item& item) {
    const Player& p = player();
    // A free stack is required even when the item could join a stack already held.
    if (p.getInventoryTotal() >= p.inventorySize) return false;
    // Reaching the cap exactly is allowed; one unit more refuses the whole item.
    if (auto* m = dynamic_cast<const Material*>(&item))
        if (p.doesMaterialExist(m->name) && p.getAmount(m->name) + m->amount > Inventory::MATERIAL_CAP)
            return false;
    return true;
}

void CancelSaleOverlay::show(const engine::SceneEvent& e) {
    namespace d = engine::display;
    if (e.phase == "did") {
        if (!_item) closeOverlay(); // opened for a slot without a sale
        return;
    }
    if (e.phase != "will") return;
    // The global group goes behind while the overlay is up; hide brings it to the front again.
    if (auto* app = Shell::currentPtr(); app && app->globalGroup) app->globalGroup->toBack();
    _slot = screenArgs<CancelSaleOverlayArgs>(e).slotID;
    _parent = dynamic_cast<MainMenu*>(e.parent);
    _cancelled = false;
    shade(ModalBackdrop::DEFAULT_ALPHA);
    const auto sale = player().sale(_slot);
    if (!sale || !sale->item) return;
    _item = sale->item;

    engine::DisplayObjectPtr bg = d::newImageRect(view().get(), PANEL_IMAGE, PANEL_W, PANEL_H);
    // A plain panel of the same height stands in when the image cannot be created.
    if (!bg) bg = panel({0.5f, 0.5f}, {1, PANEL_H / H_}, {0.25f, 0.2f, 0.17f, 1});
    bg->x = W_ / 2, bg->y = H_ / 2;
    bg->addTouchListener(blockTouch);
    auto title = label("Cancel Sale?", TITLE, titleFont, 60, 0, engine::TextAlign::Center);
    titlePlate(view().get(), *title);
    newStackCard(*_item, CARD.px(), CARD.py(), view().get(), true);
    button(YES, "Yes", [this] { takeBack(); });
    button(
        NO, "No",
        [] {
            playClick();
            closeOverlay();
        },
        "Cancel");
}

void CancelSaleOverlay::takeBack() {
    // After a successful take-back, a further tap must not add the item a second time.
    if (!_item || _cancelled) return;
    if (!canTakeBack(*_item)) {
        if (auto* t = toast()) t->showMessage(FULL);
        return;
    }
    playClick();
    player().addItemToInventory(_item);
    // Without this the item would be both in the inventory and on sale.
    player().endSale(_slot);
    // Set before closing, because hide reads it to decide on the redraw.
    _cancelled = true;
    closeOverlay();
}

void CancelSaleOverlay::hide(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    if (auto* app = Shell::currentPtr(); app && app->globalGroup) app->globalGroup->toFront();
    // _parent is a raw pointer, so it is used after a check that the shop front now on show is
    // that same object.
    if (_cancelled && _parent && MainMenu::onShow() == _parent) {
        _parent->unloadSellSlots();
        _parent->drawSellSlots();
    }
    if (auto* t = toast()) t->hideMessage();
}

} // namespace game
