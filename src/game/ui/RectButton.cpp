/*
 * Builds the labelled rectangle button and lets its owner hide the label or mark its touch area
 * afterwards. All touch phases reach the function, so it has to pick the one it acts on.
 */
#include "game/ui/RectButton.h"

#include "game/base/Layout.h"
#include "game/base/UIData.h"

namespace game {

// Matching is exact and case-sensitive: "confirm" gets the plain picture.
std::string RectButton::imageFor(const std::string& style) {
    if (style == "Confirm") return "UI/UI rectangle_Confirm.png";
    if (style == "Cancel") return "UI/UI rectangle_Cancel.png";
    if (style == "Green") return "UI/UI rectangle G.png";
    return "UI/UI rectangle.png";
}

std::shared_ptr<RectButton> RectButton::create(float x, float y, engine::Group* group,
                                               const std::string& style, TouchFunction fn,
                                               const std::string& label, float textSize) {
    auto b = place(std::shared_ptr<RectButton>(new RectButton()), group);
    b->x = x, b->y = y;
    b->carriesText = true;
    b->makeImage(imageFor(style), WIDTH, HEIGHT);
    b->makeLabel(label, BITMAP_FONT_WORDS, textSize, 0, 0.0125f * H_);
    b->makeRectArea(WIDTH, HEIGHT);
    b->listen(std::move(fn), Delivery::EveryPhase);
    return b;
}

void RectButton::hideText(bool isHide) {
    // Recorded even without a label, so the flag tells what was last asked for.
    hidden = isHide;
    if (label) label->isVisible = !isHide;
}

void RectButton::setClick() {
    // Stored on the touch area because that is the object a touch handler receives as its target.
    if (touchArea) touchArea->set<bool>("click", true);
}

} // namespace game
