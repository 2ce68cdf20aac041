/*
 * Offers a column for each specialty in which the crafter has reached the threshold, and asks
 * before making one the mastery. show takes the crafter and the parent from the event and builds
 * the columns; a released "Select" calls ask, which puts up a box with Confirm and Cancel. Confirm
 * sets the mastery through the model, has the parent redraw and closes the overlay. Its handler
 * works on copies of the members, since the box is a separate layer.
 */
#include "game/legacy/scenes/CrafterSpecOverlay.h"

#include "engine/display/Display.h"
#include "game/base/UIData.h"
#include "game/legacy/scenes/SceneParts.h"
#include "game/ui/DisplayHelpers.h"
#include "game/ui/RectButton.h"

namespace game::legacy {

void CrafterSpecOverlay::show(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    namespace d = engine::display;
    _crafter = screenArgs<Args>(e).crafter;
    // Null when the scene beneath is no MasteryParent; Confirm then leaves out the parent's steps.
    _parent = dynamic_cast<MasteryParent*>(e.parent);
    shade(0.75f);
    if (auto plate = d::newImageRect(view().get(), "UI/UI Overlay.png", W_, 195)) {
        plate->x = W_ / 2, plate->y = H_ / 2;
        plate->addTouchListener(blockTouch);
    }
    platedTitle(view().get(), "Mastery", TITLE.px(), TITLE.py(), 60);
    _columns = d::newGroup(view().get());
    int k = 0;
    for (const char* specialty : SPECIALTIES) {
        // Without a crafter or a level lookup, each specialty is skipped and no column appears.
        if (!_crafter || !_model.specialtyLevel || _model.specialtyLevel(*_crafter, specialty) < THRESHOLD)
            continue;
        // k rises only for columns that are drawn, so they close up to the left: if just
        // Woodworking and Leatherworking qualify, they stand at 0.2 and 0.38 of the width.
        const Spot at = columnSpot(k++);
        if (auto icon = d::newImageRect(_columns.get(),
                                        std::string("UI/Icons/UI_") + specialty + "_Framed.png", ICON, ICON))
            icon->x = at.px(), icon->y = ICON_Y * H_;
        if (auto plate = d::newImageRect(_columns.get(), "UI/UI rectangle 2-1.png", SELECT.w, SELECT.h))
            plate->x = at.px(), plate->y = at.py();
        // A clear button over the plate, yellow while pressed.
        auto press = d::newRect(_columns.get(), at.px(), at.py(), SELECT.w, SELECT.h);
        press->setFillColor({1, 1, 0, 0});
        // A strong pointer to the rectangle inside its own listener would form a cycle and keep
        // both alive.
        press->addTouchListener(
            [this, specialty, weak = std::weak_ptr<engine::RectObject>(press)](engine::TouchEvent& t) {
                auto held = weak.lock();
                if (held) held->setFillColor({1, 1, 0, t.phase == "began" ? 0.2f : 0.f});
                if (t.phase == "ended") ask(specialty);
                return true;
            });
        label("Select", at, titleFont, 38, 0, engine::TextAlign::Center, _columns.get());
    }
}

void CrafterSpecOverlay::ask(const std::string& specialty) {
    // A second "Select" replaces the box of the first, so two questions don't stand at once.
    if (_box) _box->removeSelf();
    _box = popupBox(0.7f * W_, 0.62f * H_, {0.12f, 0.08f, 0.05f, 1});
    auto* box = _box.get();
    platedTitle(box, "Are You Sure?", W_ / 2, 0.3f * H_, 60);
    label("Choose " + specialty + " Mastery?", {0.5f, 0.45f}, textFont, 30, 0, engine::TextAlign::Center,
          box);
    auto warning =
        label("This is permanent!", {0.5f, 0.56f}, textFont, 24, 0, engine::TextAlign::Center, box);
    if (auto red = colorTable("Red")) warning->setFillColor(*red);
    const auto removeBox = boxRemover(_box);
    // The box may outlive this overlay: the crafter's step always runs, the steps on the overlay
    // and the scene under it only while the overlay's view still stands.
    std::weak_ptr<engine::Group> overlayView = view();
    auto crafter = _crafter;
    auto model = _model;
    MasteryParent* parent = _parent;
    button(
        CONFIRM, "Confirm",
        [removeBox, overlayView, crafter, model, parent, specialty] {
            // The mastery is set before the parent redraws, or the stats would be drawn from the
            // old state.
            if (crafter && model.selectMastery) model.selectMastery(*crafter, specialty);
            const bool stands = !overlayView.expired();
            if (stands && parent) parent->redrawStats();
            if (stands && parent) parent->removeMasteryButton();
            removeBox();
            if (stands) closeOverlay();
        },
        "", 40, box);
    button(CANCEL, "Cancel", removeBox, "Cancel", 40, box);
}

void CrafterSpecOverlay::hide(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    view()->removeAll();
    _columns.reset();
    _box.reset(); // the box, a layer of its own, stays until its own controls remove it
}

} // namespace game::legacy
