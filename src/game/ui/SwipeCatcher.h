#pragma once
#include <functional>
#include <string>

#include "engine/display/Group.h"
#include "engine/display/Shapes.h"

namespace game {

// An invisible full-screen layer that turns a horizontal swipe into "left" (the screen to the left
// is wanted, the finger went right) or "right". It claims no touch, so buttons beneath keep
// working; a button that takes a touch for itself cuts the catcher off from it.
class SwipeCatcher {
public:
    static constexpr float DRAG_DISTANCE = 25;
    using Handler = std::function<void(const std::string& direction)>;

    // The catcher rectangle, inserted into the group (the stage when null).
    static engine::RectPtr newSwipeModal(engine::Group* group, Handler onSwipe);
};

} // namespace game
