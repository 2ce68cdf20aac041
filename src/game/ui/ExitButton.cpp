/*
 * Builds a round close button whose picture and touch circle come from one size, so the default 70
 * gives a radius of 35.
 */
#include "game/ui/ExitButton.h"

namespace game {

std::shared_ptr<ExitButton> ExitButton::create(float x, float y, engine::Group* group, TouchFunction fn,
                                               float size) {
    auto b = place(std::shared_ptr<ExitButton>(new ExitButton()), group);
    b->x = x, b->y = y;
    b->makeImage(IMAGE, size, size);
    b->makeCircleArea(size / 2);
    b->listen(std::move(fn), Delivery::Release);
    return b;
}

} // namespace game
