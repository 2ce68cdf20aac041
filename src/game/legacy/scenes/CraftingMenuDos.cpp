/*
 * Runs a crafting screen with four material slots and a preview card of the item. show clears the
 * slots, draws the labels and takes the crafter's first unlocked template; touching a slot calls
 * openSlot, which turns to the stats screen or asks for a picker. A material given to addMaterial
 * is stored both in the slot record and in the item, and both are redrawn. The records in _slots
 * decide the slot pictures, while _item decides the card.
 */
#include "game/legacy/scenes/CraftingMenuDos.h"

#include <chrono>

#include "engine/display/Display.h"
#include "engine/system/Random.h"
#include "game/base/UIData.h"
#include "game/legacy/scenes/AddMaterialOverlay.h"
#include "game/legacy/scenes/SceneParts.h"
#include "game/ui/NavButton.h"
#include "game/ui/RectButton.h"

namespace game::legacy {

namespace {

constexpr std::chrono::milliseconds ZOOM_TIME{100};

} // namespace

// Slots count from 1 and fill two columns: slot 4 gives i = 3, so column 1 of row 1, counted from
// 0.
Spot CraftingMenuDos::slotSpot(int slot) const {
    const int i = slot - 1;
    return {FIRST_SLOT.x + static_cast<float>(i % 2) * SLOT_STEP.w,
            FIRST_SLOT.y + static_cast<float>(i / 2) * SLOT_STEP.h};
}

void CraftingMenuDos::show(const engine::SceneEvent& e) {
    const auto crafterID = bareParam(e);
    // The records and the item's own slots are cleared together, whatever the phase, so neither
    // keeps a material the other has lost.
    for (auto& slot : _slots)
        slot = SlotRecord{};
    if (_item) _item->clearSlots();
    if (e.phase != "will") return;

    // A name exists only if crafterID does, so testing name is enough before *crafterID is read
    // below.
    const auto name = crafterID && _model.crafterName ? _model.crafterName(*crafterID) : std::nullopt;
    label(name.value_or(""), TITLE, titleFont, 40, 0, engine::TextAlign::Center);
    label("Lv 10", LEVEL, titleFont, 24, 0, engine::TextAlign::Center);
    label("Gold " + std::to_string(engine::Random::between(100, 500)), GOLD, titleFont, 24, 0,
          engine::TextAlign::Center);
    label("Iron Ore  " + std::to_string(engine::Random::between(1, 24)), ORE, titleFont, 24, 0,
          engine::TextAlign::Center);
    label("/ 30", ORE_CAP, titleFont, 24, 0, engine::TextAlign::Center);

    // An unknown crafter shows no preview.
    const auto templates =
        name && _model.unlockedCraft ? _model.unlockedCraft(*crafterID) : std::vector<std::string>{};
    if (!templates.empty()) setItemType(templates.front());

    for (int slot = 1; slot <= 4; ++slot)
        drawSlot(slot);
    NavButton::create("back", view().get(), onRelease([] {
                          openScreen("CrafterMenuDos",
                                     {.effect = SceneEffect::ZoomOutInFade, .time = ZOOM_TIME});
                      }));
    button(
        CRAFT, "Craft", [] {}, "Green", 36);
    const char* dead[] = {"Info", "Synergy", "Unique"};
    for (int i = 0; i < 3; ++i)
        button(
            {0.3f + 0.2f * static_cast<float>(i), BUTTON_Y}, dead[i], [] {}, "", 30);
}

void CraftingMenuDos::drawSlot(int slot) {
    namespace d = engine::display;
    auto& view = _slotViews[static_cast<std::size_t>(slot - 1)];
    // The old group goes first, so a redraw replaces the slot's picture instead of stacking a
    // second one on it.
    if (view) view->removeSelf();
    view = d::newGroup(this->view().get());
    const Spot at = slotSpot(slot);
    slotFrame(view.get(), at.px(), at.py(), SLOT, [this, slot] { openSlot(slot); });
    const auto& record = _slots[static_cast<std::size_t>(slot - 1)];
    // A material's image wins over the lock; an unlocked slot without a material shows its frame
    // alone.
    std::string picture = !record.isUnlocked ? "Materials/Lock.png" : "";
    if (record.material) picture = record.material->image;
    if (picture.empty()) return;
    if (auto image = d::newImageRect(view.get(), picture, SLOT - 10, SLOT - 10)) {
        image->x = at.px(), image->y = at.py();
    }
}

void CraftingMenuDos::openSlot(int slot) {
    const auto& record = _slots[static_cast<std::size_t>(slot - 1)];
    if (!record.isUnlocked) {
        openScreen("CrafterStatsMenu", {.effect = SceneEffect::ZoomInOutFade, .time = ZOOM_TIME}, slot);
        return;
    }
    // The picker of that name was never made: the request reaches nothing.
    openScreen("AddMaterialOverlayDos",
               {.kind = ScreenKind::Overlay, .effect = SceneEffect::ZoomOutIn, .time = ZOOM_TIME},
               AddMaterialOverlay::Args{_item ? _item->itemSlot : "", slot, _slots});
}

void CraftingMenuDos::setItemType(const std::string& templateName) {
    EquipmentParams params;
    params.name = templateName;
    params.subType = templateName;
    // Built only to learn which itemType belongs to the template.
    const Equipment probe(params);
    // An item of the same template is kept, and only a different template builds a new one.
    if (!_item || _item->templateName != templateName)
        _item.emplace(probe.itemType, templateName, MaterialSlots::EveryRow{});
    drawItem();
}

void CraftingMenuDos::addMaterial(int slot, const LegacyMaterial& material) {
    // The range check must come before the cast: slot 0 would turn into a huge index. Without an
    // item the material is ignored and no record changes.
    if (slot < 1 || slot > 4 || !_item) return;
    _slots[static_cast<std::size_t>(slot - 1)].material = material;
    _item->addMaterial(slot, material);
    drawSlot(slot);
    drawItem();
}

void CraftingMenuDos::drawItem() {
    if (_card) _card->removeSelf();
    _card.reset();
    if (!_item) return;
    // The synergy's name goes on after the build: the template's picture stays.
    _preview = std::make_shared<Equipment>(previewParams(*_item));
    _preview->name = _item->name;
    // The card is made from *_preview by reference, and the member keeps that item alive after
    // this call.
    _card = EquipmentCard::newGraphic(*_preview, PREVIEW.px(), PREVIEW.py(), view().get(),
                                      [](engine::TouchEvent&) { return true; });
}

void CraftingMenuDos::hide(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    view()->removeAll();
    // Once these pointers are dropped, the next show won't call removeSelf on groups that have
    // already left the view.
    _card.reset();
    for (auto& v : _slotViews)
        v.reset();
}

} // namespace game::legacy
