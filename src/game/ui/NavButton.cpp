/*
 * Places a round button at fixed fractions of the screen, by its kind, and passes its touches on
 * unfiltered, so the function must check the phase itself.
 */
#include "game/ui/NavButton.h"

#include "game/base/Layout.h"

namespace game {

std::shared_ptr<NavButton> NavButton::create(const std::string& kind, engine::Group* group,
                                             TouchFunction fn) {
    auto b = place(std::shared_ptr<NavButton>(new NavButton()), group);
    if (kind == "forward") {
        b->x = 0.92f * W_, b->y = 0.875f * H_;
        // Any kind other than "forward" falls to the back button below.
        b->makeImage("UI/Forward_Button.png", SIZE, SIZE);
    } else {
        b->x = 0.065f * W_, b->y = 0.885f * H_;
        b->makeImage("UI/Back_Button.png", SIZE, SIZE);
    }
    b->makeCircleArea(RADIUS);
    b->listen(std::move(fn), Delivery::EveryPhase);
    return b;
}

} // namespace game
