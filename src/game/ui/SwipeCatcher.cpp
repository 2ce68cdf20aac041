/*
 * Follows a touch over a hidden full-screen rectangle and calls the handler with a direction when
 * it ends. The listener owns a CatcherState that lasts from one touch to the next, so a late phase
 * has to be matched with the start it recorded. Focus is taken only after some movement, which
 * leaves short taps to the buttons.
 */
#include "game/ui/SwipeCatcher.h"

#include <cmath>
#include <memory>

#include "engine/display/Core.h"
#include "engine/display/Display.h"
#include "game/base/UIData.h"

namespace game {

namespace {

struct CatcherState {
    bool began = false;
    float xStart = 0, yStart = 0;
    bool hasFocus = false;

    // A catcher cut off by a button keeps an old start; this touch must be the one it saw begin.
    bool sawBegin(const engine::TouchEvent& e) const {
        return began && e.xStart == xStart && e.yStart == yStart;
    }
};

// Gives up focus only if this catcher took it, so that a button's own focus stays untouched.
void releaseFocus(CatcherState& s, int touchId) {
    if (s.hasFocus) engine::Core::get().stage().setFocus(nullptr, touchId);
    s.began = false;
    s.hasFocus = false;
}

} // namespace

engine::RectPtr SwipeCatcher::newSwipeModal(engine::Group* group, Handler onSwipe) {
    auto rect = engine::display::newRect(group, W_ / 2, H_ / 2, W_, H_);
    rect->isVisible = false;
    rect->isHitTestable = true;
    auto state = std::make_shared<CatcherState>();
    std::weak_ptr<engine::RectObject> self = rect;
    rect->addTouchListener([state, self, onSwipe](engine::TouchEvent& e) {
        auto& s = *state;
        if (e.phase == "began") {
            s.began = true;
            s.xStart = e.x, s.yStart = e.y;
        } else if (e.phase == "moved") {
            // Only a touch this catcher saw begin; vertical movement counts here and nowhere else.
            if (s.sawBegin(e) && !s.hasFocus &&
                std::fabs(e.x - s.xStart) + std::fabs(e.y - s.yStart) > DRAG_DISTANCE) {
                // Moving 15 across and 12 down makes 27 and takes the focus, yet such a touch
                // gives no swipe, because the end looks at the 15 alone.
                if (auto r = self.lock()) {
                    engine::Core::get().stage().setFocus(r, e.id);
                    s.hasFocus = true;
                }
            }
        } else if (e.phase == "ended") {
            const float dx = e.x - s.xStart;
            // Must be asked before releaseFocus, which clears began.
            const bool began = s.sawBegin(e);
            releaseFocus(s, e.id);
            if (began && onSwipe) {
                // From x 100 to 130 is 30 and gives "left"; exactly 25 is enough here.
                if (dx >= DRAG_DISTANCE) {
                    onSwipe("left");
                } else if (dx <= -DRAG_DISTANCE) {
                    onSwipe("right");
                }
            }
        } else if (e.phase == "cancelled") {
            releaseFocus(s, e.id);
        }
        return false;
    });
    return rect;
}

} // namespace game
