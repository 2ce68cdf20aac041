/*
 * Assembles a round button from the parts of ButtonBase, which does the touch handling.
 */
#include "game/ui/ConfirmButton.h"

#include "game/base/Layout.h"
#include "game/base/UIData.h"

namespace game {

std::shared_ptr<ConfirmButton> ConfirmButton::create(float x, float y, engine::Group* group, TouchFunction fn,
                                                     const std::string& label, float textSize, float scale,
                                                     const std::string& kind) {
    auto b = place(std::shared_ptr<ConfirmButton>(new ConfirmButton()), group);
    // With scale 0.5, a button made at (100, 50) stands at (50, 25) and measures 44 across.
    b->x = x * scale, b->y = y * scale;
    b->xScale = b->yScale = scale;
    if (kind == "Repeat") {
        b->makeImage(REPEAT_IMAGE, SIZE, SIZE);
    } else {
        b->makeImage(IMAGE, SIZE, SIZE);
        b->makeLabel(label, BITMAP_FONT_WORDS, textSize, 0, 0.015f * H_);
    }
    // The area must exist before listen, which attaches the touch listener to it.
    b->makeCircleArea(SIZE / 2);
    b->listen(std::move(fn), Delivery::Release);
    return b;
}

} // namespace game
