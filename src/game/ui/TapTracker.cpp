/*
 * Arms on began, disarms on a sideways drag and runs the action on ended only if still armed. The
 * tracker remembers just that flag; rectangle and action come in with each call.
 */
#include "game/ui/TapTracker.h"

#include <cmath>

#include "engine/display/Core.h"
#include "engine/display/Stage.h"
#include "game/navigation/Shell.h"

namespace game {

bool TapTracker::handle(engine::TouchEvent& event, const engine::RectPtr& touchRect,
                        const std::function<void()>& onTap) {
    auto* core = engine::Core::current();
    auto release = [&] {
        touchRect->setFillColor(IDLE_COLOR);
        if (core) core->stage().setFocus(nullptr, event.id);
    };
    if (event.phase == "began") {
        _armed = true;
        touchRect->setFillColor(PRESSED_COLOR);
        if (core) core->stage().setFocus(touchRect, event.id);
    } else if (event.phase == "moved") {
        // From x 100 to 140 reaches the limit and lets go; a later ended then finds the tracker
        // unarmed and runs nothing. Vertical movement does not count.
        if (_armed && std::fabs(event.x - event.xStart) >= MOVE_RELEASE_DISTANCE) {
            _armed = false;
            release();
        }
    } else if (event.phase == "ended") {
        const bool tapped = _armed;
        _armed = false;
        // Tint and focus are restored before the action, which may replace the button.
        release();
        if (tapped && onTap) {
            playClick();
            // A copy: the action may rebuild the button that holds it.
            auto action = onTap;
            action();
        }
    } else if (event.phase == "cancelled") {
        _armed = false;
        release();
    }
    return true;
}

} // namespace game
