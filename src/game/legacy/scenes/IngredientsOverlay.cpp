/*
 * Turns a recipe name into a material-slot item and keeps a preview of it in step with the chosen
 * materials. On a show, build sets the state from the arguments and drawPanel then draws from it,
 * so that order matters. Taps go through chooseSlot or toggleList to openList, and from a list
 * entry through pickListed to addMaterial, which updates the slot records and the item before
 * redrawing both. The craft button hands the resulting parameters to the model. The info layer for
 * synergies and uniques lies on top and does not alter the item.
 */
#include "game/legacy/scenes/IngredientsOverlay.h"

#include <algorithm>
#include <chrono>

#include "engine/display/Core.h"
#include "engine/display/Display.h"
#include "game/base/UIData.h"
#include "game/content/EquipmentData.h"
#include "game/legacy/crafting/SynergyCheck.h"
#include "game/legacy/scenes/SceneParts.h"
#include "game/legacy/scenes/SynergyInfoOverlay.h"
#include "game/ui/DisplayHelpers.h"
#include "game/ui/ModalBackdrop.h"
#include "game/ui/Motion.h"
#include "game/ui/RectButton.h"

namespace game::legacy {

namespace {

constexpr std::chrono::milliseconds ZOOM_TIME{100};
constexpr double CRAFT_SECONDS = 180; // the "3min" the chip says
constexpr float START_SCALE = 0.01f;

void tween(const engine::DisplayObjectPtr& target, const Tween& t) {
    engine::Core::get().transitions().to(target, t);
}

} // namespace

// Slots count from 1 and fill a two-by-two grid row by row: slot 4 gives i = 3, column 1 and row
// 1, so 0.64 + 0.12 = 0.76 across and 0.4 + 0.2 = 0.6 down.
Spot IngredientsOverlay::slotSpot(int slot) const {
    const int i = slot - 1;
    return {FIRST_SLOT.x + static_cast<float>(i % 2) * SLOT_STEP.w,
            FIRST_SLOT.y + static_cast<float>(i / 2) * SLOT_STEP.h};
}

// Entry 0 stands at 0.2 of the width and entry 6 at 0.8; the height is 0.5 + 0.32 = 0.82, where
// the list rests after dropping.
Spot IngredientsOverlay::listSpot(int index) {
    return {LIST_FIRST_X + LIST_STEP * static_cast<float>(index), LIST_Y + LIST_DROP};
}

// The order of the tests matters: the crafter's place and both callbacks are known to be set
// before canCraft is called. It also needs _shown, so it is false until drawItem has made a
// preview.
bool IngredientsOverlay::craftEnabled() const {
    return _shown && _args.crafterID && _model.canCraft && _model.startCraft &&
           _model.canCraft(*_args.crafterID);
}

void IngredientsOverlay::show(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    _args = screenArgs<Args>(e);
    build(_args.recipe);
    drawPanel();
}

// Everything from the last opening is cleared before the early return, so an unknown recipe cannot
// leave an older item or its materials on the card.
void IngredientsOverlay::build(const std::string& recipe) {
    _item.reset();
    _shown.reset();
    _uniqueID.reset();
    _synergies.clear();
    _slots = {};
    _selected = 1;
    _sizesShown = _listOpen = false;
    // Opened bare, or for a template the tables lack: an empty card.
    if (recipe.empty() || !game::findEquipment(recipe)) return;
    EquipmentParams params;
    params.name = recipe;
    params.subType = recipe;
    // Built just to learn the item type that belongs to the recipe; the tags and the slot item
    // below both need it.
    const Equipment probe(params);
    MaterialSlots::ByCount rule;
    // IDs are the row number plus one, so a match in row 0 gives 1. The loop runs on after a
    // match, so the last matching row would win; with no match the ID stays as it was.
    for (std::size_t row = 0; row < uniqueData().size(); ++row)
        if (uniqueData()[row].recipe == recipe) rule.uniqueID = static_cast<int>(row) + 1;
    rule.getUniqueRecipe = _model.getUniqueRecipe;
    _uniqueID = rule.uniqueID;
    // The recipe table keeps no material type, so that tag is empty.
    _synergies = synergiesFor(itemTags(probe.itemType, recipe, recipe, ""));
    rule.synergies = _synergies;
    // The rule is moved away here, so its ID and synergies had to be set or copied before this.
    _item.emplace(probe.itemType, recipe, std::move(rule));
}

void IngredientsOverlay::drawPanel() {
    namespace d = engine::display;
    shade(0.75f);
    // Drawn first, so it lies under the panel until it drops.
    _list = d::newGroup(view().get());
    _list->y = LIST_Y * H_;
    _panel = d::newGroup(view().get());
    auto plate = panel(PANEL_AT, PANEL, {0.2f, 0.12f, 0.06f, 1}, 8, _panel.get());
    // Touches on the plate are meant to stop here and not reach the shade behind it.
    plate->addTouchListener(blockTouch);
    plate->yScale = START_SCALE;
    tween(plate, Tween(modalTransitionTime).scale(1).ease(modalTransition));

    _chips = d::newGroup(_panel.get());
    const char* chipTexts[] = {"3min", "100", "10"};
    for (std::size_t i = 0; i < CHIP_X.size(); ++i) {
        const Spot at{CHIP_X[i], CHIP_Y};
        if (auto icon = d::newImageRect(_chips.get(), CHIP_PICTURE, CHIP_ICON, CHIP_ICON))
            icon->x = at.px() - CHIP_ICON - 6, icon->y = at.py();
        auto text = label(chipTexts[i], at, titleFont, 22, 0, engine::TextAlign::Center, _chips.get());
        // The text is centred on its x, so shifting it by half its width pins its left edge at
        // 12.5 before the spot, whatever its length. The icon's right edge is 18.5 before it,
        // which leaves a gap of 6.
        text->x = at.px() + text->width / 2 - CHIP_ICON / 2;
    }
    // The chips start half a screen too high and slide down to their own places.
    _chips->y = -H_ / 2;
    tween(_chips, Tween(modalTransitionTime).y(0).ease(modalTransition));

    // The card and the slots grow from the screen's centre.
    _content = d::newGroup(_panel.get());
    _content->x = CENTRE.px(), _content->y = CENTRE.py();
    _content->xScale = _content->yScale = START_SCALE;
    tween(_content, Tween(modalTransitionTime).scale(1).ease(modalTransition));
    // Must come before the craft button, whose dimming asks craftEnabled and so needs the preview.
    drawItem();
    for (int slot = 1; slot <= MaterialSlots::SLOTS; ++slot)
        drawSlot(slot);

    _craft = button(
        CRAFT_AT, "Craft", [this] { craft(); }, "Green", 36, _panel.get());
    // The dimming is visual only: a press still reaches craft, which makes the same test itself.
    if (!craftEnabled()) _craft->alpha = 0.5f;
    auto arrow = d::newImageRect(_panel.get(), ARROW_PICTURE, ARROW, ARROW);
    if (arrow) {
        arrow->x = ARROW_AT.px(), arrow->y = ARROW_AT.py();
        arrow->addTouchListener(onRelease([this] { toggleList(); }));
    }
    _arrow = arrow;

    _bottom = d::newGroup(view().get());
    button(
        SYNERGY_AT, "Synergy", [this] { openSynergies(); }, "", 30, _bottom.get());
    // "Unique" needs slot 4, which every opening unlocks.
    button(
        UNIQUE_AT, "Unique", [this] { openUniques(); }, "", 30, _bottom.get());
    _bottom->y = H_ / 2;
    tween(_bottom, Tween(modalTransitionTime).y(0).ease(modalTransition));
}

// The card is replaced, not updated. _shown is renewed with it and stays null without an item,
// which in turn disables crafting.
void IngredientsOverlay::drawItem() {
    if (_card) _card->removeSelf();
    _card.reset();
    _shown.reset();
    if (!_item) return;
    _shown = std::make_shared<Equipment>(previewParams(*_item));
    _card = EquipmentCard::newGraphic(*_shown, CARD_AT.px() - CENTRE.px(), CARD_AT.py() - CENTRE.py(),
                                      _content.get(), [](engine::TouchEvent&) { return true; });
}

void IngredientsOverlay::drawSlot(int slot) {
    namespace d = engine::display;
    // Slots count from 1, the arrays from 0. The old group is removed first, so redrawing a slot
    // does not stack pictures.
    auto& slotView = _slotViews[static_cast<std::size_t>(slot - 1)];
    if (slotView) slotView->removeSelf();
    slotView = d::newGroup(_content.get());
    const Spot at = slotSpot(slot);
    // The content group's origin is the screen's centre, so positions are offsets from it: slot 1
    // at 0.64, 0.4 becomes 0.14 of the width right and 0.1 of the height up.
    slotView->x = at.px() - CENTRE.px(), slotView->y = at.py() - CENTRE.py();
    slotFrame(slotView.get(), 0, 0, SLOT, [this, slot] { chooseSlot(slot); });
    const auto& record = _slots[static_cast<std::size_t>(slot - 1)];
    // The lock is tested first, so a locked slot shows the lock even if its record holds a
    // material.
    if (!record.isUnlocked) {
        d::newImageRect(slotView.get(), "Materials/Lock.png", SLOT - 8, SLOT - 8);
    } else if (record.material) {
        materialPicture(slotView.get(), *record.material, SLOT - 8);
    }
    // A new group starts at normal size, so the selected slot has to be enlarged again after a
    // redraw. Before the first selection or list opening no slot is enlarged.
    if (_sizesShown) slotView->xScale = slotView->yScale = slot == _selected ? SELECTED_SCALE : 1;
}

void IngredientsOverlay::drawSlotSizes() {
    _sizesShown = true;
    for (int slot = 1; slot <= MaterialSlots::SLOTS; ++slot) {
        auto& slotView = _slotViews[static_cast<std::size_t>(slot - 1)];
        if (slotView) slotView->xScale = slotView->yScale = slot == _selected ? SELECTED_SCALE : 1;
    }
}

void IngredientsOverlay::chooseSlot(int slot) {
    // A filled slot ignores the tap.
    if (_slots[static_cast<std::size_t>(slot - 1)].material) return;
    // Set before the list is drawn, because the entries' colours depend on the selected slot.
    _selected = slot;
    drawSlotSizes();
    if (!_listOpen) openList(true);
}

void IngredientsOverlay::toggleList() {
    if (!_listOpen) drawSlotSizes();
    openList(!_listOpen);
}

// Moves are relative to the present positions: opening takes the list from 0.5 to 0.82 of the
// height and lifts the panel by 0.04, and closing reverses both. Calls must therefore alternate
// between open and closed, as chooseSlot and toggleList see to.
void IngredientsOverlay::openList(bool open) {
    // Drawn anew at each opening, so the entries and their marks match the slots at that moment.
    if (open) drawList();
    _listOpen = open;
    const float way = open ? 1.f : -1.f;
    tween(_list, Tween(LIST_TIME).y(_list->y + way * LIST_DROP * H_));
    tween(_panel, Tween(LIST_TIME).y(_panel->y - way * PANEL_RISE * H_));
    if (_arrow) {
        engine::TweenParams turn = Tween(LIST_TIME);
        turn.rotation = open ? 180.f : 0.f;
        engine::Core::get().transitions().to(_arrow, turn);
    }
    // While the list is open the bottom buttons lie behind the backdrop.
    if (open)
        _bottom->toBack();
    else
        _bottom->toFront();
}

void IngredientsOverlay::drawList() {
    namespace d = engine::display;
    // Old entries go before the early return; without an item or a material source the list opens
    // empty.
    _list->removeAll();
    _listed.clear();
    if (!_item || !_model.getMaterialWithSlot) return;
    auto all = _model.getMaterialWithSlot(_item->itemSlot);
    if (all.size() > LIST_LENGTH) all.resize(LIST_LENGTH);
    _listed = std::move(all);
    // The backing is 0.1 * 7 + 0.04 = 0.74 of the width, whatever the number of entries.
    panel({0.5f, 0}, {LIST_STEP * LIST_LENGTH + 0.04f, 0.24f}, {0.14f, 0.08f, 0.04f, 1}, 8, _list.get())->y =
        8;
    for (std::size_t i = 0; i < _listed.size(); ++i) {
        const float x = listSpot(static_cast<int>(i)).px();
        slotFrame(_list.get(), x, 0, LIST_ICON + 4, [this, i] { pickListed(i); });
        if (auto icon = materialPicture(_list.get(), _listed[i], LIST_ICON)) {
            icon->x = x;
            // An entry whose highest holding slot is the selected one turns grey, and one held by
            // another slot red: a mark of 2 while slot 3 is selected gives red. Without a mark the
            // icon keeps its colours.
            if (const auto mark = highestSlotHolding(_slots, _listed[i].name))
                icon->setFillColor(*mark == _selected ? GREY : RED);
        }
        // label takes fractions of the screen, so the pixel x is divided by the width. The y is
        // then set directly, 44 / 2 + 12 = 34 below the icon's centre.
        label("Atk+", {x / W_, 0}, textFont, 14, 0, engine::TextAlign::Center, _list.get())->y =
            LIST_ICON / 2 + 12;
    }
}

void IngredientsOverlay::pickListed(std::size_t index) {
    if (index >= _listed.size()) return;
    const LegacyMaterial material = _listed[index];
    addMaterial(_selected, material);
    // Moves on to the next slot and wraps round: 1 gives 2, and 4 gives 4 % 4 + 1 = 1. This step
    // does not skip filled slots, so further picks replace their materials.
    _selected = _selected % MaterialSlots::SLOTS + 1;
    drawSlotSizes();
}

// The slot record feeds the pictures and list marks, the item feeds the preview, so both are
// changed before anything is redrawn. A slot outside 1 to 4, or a card without an item, is
// ignored.
void IngredientsOverlay::addMaterial(int slot, const LegacyMaterial& material) {
    if (slot < 1 || slot > MaterialSlots::SLOTS || !_item) return;
    _slots[static_cast<std::size_t>(slot - 1)].material = material;
    _item->addMaterial(slot, material);
    drawSlot(slot);
    drawItem();
}

void IngredientsOverlay::craft() {
    if (!craftEnabled()) return;
    CraftSpec request;
    // Fills just the part of the request shared with the preview; the fields after it are set one
    // by one. Reading _item is sound here because craftEnabled requires _shown, which drawItem
    // makes only from an item.
    static_cast<EquipmentParams&>(request) = previewParams(*_item);
    request.level = 1;
    request.time = CRAFT_SECONDS;
    request.itemType = _shown->itemType;
    _model.startCraft(*_args.crafterID, request);
    closeOverlay();
    openScreen("CrafterMenu", {.effect = SceneEffect::ZoomOutIn, .time = ZOOM_TIME});
}

// Closes any earlier layer first, so at most one stands. The returned pointer is owned by _info
// and is good until closeInfoLayer or hide. The backdrop goes in first, so the cards lie above it.
engine::Group* IngredientsOverlay::openInfoLayer() {
    namespace d = engine::display;
    closeInfoLayer();
    _info = d::newGroup(view().get());
    // Its own backdrop closes the list, not the panel.
    ModalBackdrop::create(_info.get(), [this](engine::TouchEvent& t) {
        if (t.phase == "ended") closeInfoLayer();
        return true;
    });
    return _info.get();
}

void IngredientsOverlay::closeInfoLayer() {
    if (_info) _info->removeSelf();
    _info.reset();
}

// The caller must put the card at its final place beforehand: that position is read as the target
// before the card is moved to the centre and shrunk.
void IngredientsOverlay::growIn(const engine::GroupPtr& card, float scale) {
    const float x = card->x, y = card->y;
    card->x = CENTRE.px(), card->y = CENTRE.py();
    card->xScale = card->yScale = START_SCALE;
    tween(card, Tween(LIST_TIME).x(x).y(y).scale(scale));
}

void IngredientsOverlay::openSynergies() {
    auto* layer = openInfoLayer();
    const std::string subType = _shown ? _shown->subType : "";
    auto title =
        label(subType + " Synergies", {0.5f, 0.12f}, titleFont, 36, 0, engine::TextAlign::Center, layer);
    const float y = title->y;
    title->y = y - H_ / 2;
    tween(title, Tween(LIST_TIME).y(y));
    // As many cards as there are, left to right, smaller when they would not fit.
    const float step =
        std::min(CARD_STEP, (W_ - 20) / static_cast<float>(std::max<std::size_t>(1, _synergies.size())));
    const float scale = step / CARD_STEP;
    for (std::size_t n = 0; n < _synergies.size(); ++n) {
        auto card = SynergyInfoOverlay::newSynergyCard(10 + step * (static_cast<float>(n) + 0.5f), 0.55f * H_,
                                                       layer, *_synergies[n], INFO_CARD_H * H_);
        growIn(card, scale);
    }
}

void IngredientsOverlay::openUniques() {
    namespace d = engine::display;
    auto* layer = openInfoLayer();
    // Without a unique ID or a source for its attempts the list is empty, and the layer shows just
    // its backdrop.
    const auto attempts = _uniqueID && _model.uniqueList ? _model.uniqueList(*_uniqueID)
                                                         : std::vector<std::vector<std::string>>{};
    const float step =
        std::min(CARD_STEP, (W_ - 20) / static_cast<float>(std::max<std::size_t>(1, attempts.size())));
    const float cardH = INFO_CARD_H * H_;
    for (std::size_t n = 0; n < attempts.size(); ++n) {
        auto card = d::newGroup(layer);
        card->x = 10 + step * (static_cast<float>(n) + 0.5f), card->y = 0.5f * H_;
        d::newRoundedRect(card.get(), 0, 0, SynergyInfoOverlay::CARD_W, cardH, 10)
            ->setFillColor({0.2f, 0.12f, 0.06f, 1});
        attemptIcons(card.get(), attempts[n], _model, 50 * 0.9f, 0);
        growIn(card, step / CARD_STEP);
    }
}

void IngredientsOverlay::hide(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    // The lists are layers of the panel and go with it.
    view()->removeAll();
    _info.reset();
    _card.reset();
    _list.reset();
    _panel.reset();
    _chips.reset();
    _content.reset();
    _bottom.reset();
    _arrow.reset();
    _craft.reset();
    // If these handles were kept, the next drawSlot would try to remove groups that belong to the
    // cleared view. The item and selection stay as they are until the next build.
    for (auto& v : _slotViews)
        v.reset();
}

} // namespace game::legacy
