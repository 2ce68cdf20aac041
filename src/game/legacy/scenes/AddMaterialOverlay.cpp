/*
 * Shows a paged grid of the materials the model lists for an item type and hands the confirmed one
 * to the parent scene. show fills the list and a parallel list of marks, so one index serves both.
 * Touching a frame stores that index and rewords the confirm label, while confirming only sets a
 * flag and closes. The hand-over waits for hide, which needs both the flag and the index.
 */
#include "game/legacy/scenes/AddMaterialOverlay.h"

#include "engine/display/Display.h"
#include "game/base/UIData.h"
#include "game/economy/Item.h"
#include "game/legacy/scenes/SceneParts.h"
#include "game/ui/DisplayHelpers.h"
#include "game/ui/NavButton.h"
#include "game/ui/RectButton.h"

namespace game::legacy {

// Adding PER_PAGE - 1 rounds the division up: 10 materials give 19 / 10 = 1 page, 11 give 20 / 10
// = 2.
int AddMaterialOverlay::pageCount() const {
    // An empty list still shows one (empty) page.
    const int pages = (static_cast<int>(_materialList.size()) + PER_PAGE - 1) / PER_PAGE;
    return pages < 1 ? 1 : pages;
}

void AddMaterialOverlay::show(const engine::SceneEvent& e) {
    _args = screenArgs<Args>(e);
    _itemSelected.reset();
    _isAdded = false;
    if (e.phase != "will") return;
    _materialList = _model.getMaterialWithSlot ? _model.getMaterialWithSlot(_args.itemType)
                                               : std::vector<LegacyMaterial>{};
    _marks.clear();
    for (const auto& material : _materialList)
        _marks.push_back(highestSlotHolding(_args.materials, material.name));
    draw();
}

void AddMaterialOverlay::draw() {
    namespace d = engine::display;
    shade(0.75f);
    panel(CENTRE, PANEL, {0.2f, 0.12f, 0.06f, 1}, 8)->addTouchListener(blockTouch);
    // The chosen card has a group of its own, so redrawing the grid for another page leaves it
    // standing.
    _selection = d::newGroup(view().get());
    _grid = d::newGroup(view().get());
    drawGrid();
    RectButton::create(CONFIRM_AT.px(), CONFIRM_AT.py(), view().get(), "Confirm", onRelease([this] {
                           if (!_itemSelected) return;
                           _isAdded = true;
                           closeOverlay();
                       }),
                       "");
    _confirmLabel = label("Add", CONFIRM_AT, titleFont, 32, 0, engine::TextAlign::Center);
    NavButton::create("back", view().get(), onRelease([this] { turn(-1); }));
    NavButton::create("forward", view().get(), onRelease([this] { turn(1); }));
}

void AddMaterialOverlay::drawGrid() {
    namespace d = engine::display;
    _grid->removeAll();
    const std::size_t first = static_cast<std::size_t>(_currPage - 1) * PER_PAGE;
    for (std::size_t i = first; i < _materialList.size() && i < first + PER_PAGE; ++i) {
        // On page 2, entry 17 takes place 7: column 7 % 5 = 2, row 7 / 5 = 1, both counted from 0.
        const int at = static_cast<int>(i - first);
        const float x = GRID_FIRST.px() + static_cast<float>(at % PER_ROW) * GRID_STEP;
        const float y = GRID_FIRST.py() + static_cast<float>(at / PER_ROW) * GRID_STEP;
        // The mark belongs to the list entry; the touch finds it by the entry's index.
        slotFrame(_grid.get(), x, y, FRAME, [this, i] { select(i); });
        if (auto icon = materialPicture(_grid.get(), _materialList[i], ICON)) {
            icon->x = x, icon->y = y;
            // Grey means the mark is the slot being filled, red that it is another slot.
            if (_marks[i]) icon->setFillColor(*_marks[i] == _args.itemSlot ? GREY : RED);
        }
    }
}

void AddMaterialOverlay::select(std::size_t index) {
    _itemSelected = index;
    _selection->removeAll();
    const auto& material = _materialList[index];
    if (auto card = materialPicture(_selection.get(), material, CARD_ICON)) {
        card->x = CARD_AT.px(), card->y = CARD_AT.py();
    }
    label(material.name, {CARD_AT.x, CARD_AT.y + 0.18f}, titleFont, 24, 0, engine::TextAlign::Center,
          _selection.get());
    const auto mark = _marks[index];
    _confirmLabel->setText(!mark ? "Add" : (*mark == _args.itemSlot ? "Remove" : "Move"));
}

void AddMaterialOverlay::turn(int by) {
    const int pages = pageCount();
    // Adding pages keeps the left side of % from going negative: on page 1 of 3, turn(-1) gives (0
    // - 1 + 3) % 3 + 1 = 3.
    _currPage = (_currPage - 1 + by + pages) % pages + 1;
    drawGrid();
}

void AddMaterialOverlay::hide(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    view()->removeAll();
    // Whatever the label said, a confirmed choice goes to the slot the picker was opened for.
    if (!_isAdded || !_itemSelected) return;
    // The cast gives null when the parent is absent or no MaterialReceiver, and the choice is then
    // dropped.
    if (auto* receiver = dynamic_cast<MaterialReceiver*>(e.parent)) {
        receiver->addMaterial(_args.itemSlot, _materialList[*_itemSelected]);
    }
    _isAdded = false;
}

} // namespace game::legacy
