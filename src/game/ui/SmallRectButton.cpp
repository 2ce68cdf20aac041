/*
 * Assembles the button from ButtonBase parts: it is placed in its group first, then gets image,
 * label and touch area, and the touch function comes last.
 */
#include "game/ui/SmallRectButton.h"

#include "game/base/Layout.h"
#include "game/base/UIData.h"

namespace game {

std::shared_ptr<SmallRectButton> SmallRectButton::create(float x, float y, engine::Group* group,
                                                         const std::string& /*style*/, TouchFunction fn,
                                                         const std::string& label, float textSize, int id) {
    auto b = place(std::shared_ptr<SmallRectButton>(new SmallRectButton()), group);
    b->x = x, b->y = y;
    b->carriesText = true;
    b->makeImage(IMAGE, WIDTH, HEIGHT);
    b->makeLabel(label, BITMAP_FONT_WORDS, textSize, 0, 0.0125f * H_);
    b->makeRectArea(WIDTH, HEIGHT);
    // Stored on the touch area, so makeRectArea has to run before this line.
    b->touchArea->set<int>("id", id);
    b->listen(std::move(fn), Delivery::EveryPhase);
    return b;
}

} // namespace game
