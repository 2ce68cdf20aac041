/*
 * Builds a labelled button and passes each touch phase to its TapTracker, which decides whether
 * the touch was a tap and runs the action.
 */
#include "game/ui/StatusButton.h"

#include <utility>

#include "engine/display/Shapes.h"
#include "game/base/UIData.h"

namespace game {

std::shared_ptr<StatusButton> StatusButton::create(float x, float y, engine::Group* group,
                                                   const std::string& text, std::function<void()> action) {
    auto b = place(std::shared_ptr<StatusButton>(new StatusButton()), group);
    b->x = x, b->y = y;
    b->makeImage(IMAGE, WIDTH, HEIGHT);
    b->makeLabel(text, BITMAP_FONT_WORDS, TEXT_SIZE, 0, 0);
    b->makeRectArea(WIDTH, HEIGHT);
    // A shared pointer in the listener would make the button keep itself alive.
    auto* self = b.get();
    b->listen(
        [self, action = std::move(action)](engine::TouchEvent& e) {
            // The tracker tints a rectangle, so the area is needed as one; otherwise the touch is
            // claimed without effect.
            auto area = std::dynamic_pointer_cast<engine::RectObject>(self->touchArea);
            return area ? self->_tap.handle(e, area, action) : true;
        },
        Delivery::EveryPhase);
    return b;
}

} // namespace game
