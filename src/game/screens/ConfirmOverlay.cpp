/*
 * Builds the yes-or-no dialog when its scene is about to appear: the shade first, then one group
 * holding the panel, the question and both buttons, so that raising the group moves them together.
 * The question and the confirm action come from the scene event's arguments.
 */
#include "game/screens/ConfirmOverlay.h"

#include "engine/display/Display.h"
#include "game/base/UIData.h"
#include "game/ui/DisplayHelpers.h"

namespace game {

namespace {

constexpr float RAISE = -0.05f; // of the height
constexpr Spot CENTRE{0.5f, 0.5f};
constexpr Extent PANEL{1.1f, 0.3f};
constexpr float PANEL_RADIUS = 12;
constexpr engine::Color PANEL_COLOR{0.05f, 0.05f, 0.05f, 1};
constexpr Spot SHADOW{0.5075f, 0.51f};
constexpr Spot CONFIRM{0.38f, 0.74f};
constexpr Spot CANCEL{0.62f, 0.74f};
constexpr float LABEL_SIZE = 40;

} // namespace

void ConfirmOverlay::show(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    const Args args = screenArgs<Args>(e);

    // The shade closes the dialog on release and brings the always-on-top layer back in front.
    shade(BACKDROP_ALPHA);

    _dialog = engine::display::newGroup(view().get());
    _dialog->y = RAISE * H_;
    auto* dialog = _dialog.get();
    // The panel takes the touches that land on it; otherwise they would reach the shade and close
    // the dialog.
    panel(CENTRE, PANEL, PANEL_COLOR, PANEL_RADIUS, dialog)->addTouchListener(blockTouch);
    // The black copy goes in first, so the cream one covers it but for an offset of 0.0075 of the
    // width and 0.01 of the height.
    label(args.text, SHADOW, titleFont, mediumTextSize, 0, engine::TextAlign::Center, dialog)
        ->setFillColor(0, 0, 0);
    label(args.text, CENTRE, titleFont, mediumTextSize, 0, engine::TextAlign::Center, dialog);

    button(CONFIRM, CONFIRM_LABEL, args.onConfirm, "", LABEL_SIZE, dialog);
    button(CANCEL, CANCEL_LABEL, closeOverlay, "Cancel", LABEL_SIZE, dialog);
}

} // namespace game
