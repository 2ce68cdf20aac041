/*
 * Builds an arrow button by joining its group, loading the picture named after the direction and
 * attaching the values a hold needs to its touch area.
 */
#include "game/ui/ArrowButton.h"

namespace game {

std::shared_ptr<ArrowButton> ArrowButton::create(float x, float y, engine::Group* group,
                                                 const std::string& direction, TouchFunction fn, int id,
                                                 TickFunction tickFunction, float width, float height) {
    auto b = place(std::shared_ptr<ArrowButton>(new ArrowButton()), group);
    b->x = x, b->y = y;
    b->makeImage("UI/Arrow_Button_" + direction + ".png", width, height);
    // Made before the two values below are stored on it. At 65 across it is larger than the
    // default 60 by 53 picture.
    b->makeCircleArea(RADIUS);
    b->touchArea->set<int>("id", id);
    b->touchArea->set<TickFunction>("tickFunction", std::move(tickFunction));
    if (fn) b->listen(std::move(fn), Delivery::EveryPhase);
    return b;
}

} // namespace game
