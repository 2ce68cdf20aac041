/*
 * Handles one touch event without keeping state of its own: the distance comes from the event's
 * start point, and the tap is decided at release by where the finger is.
 */
#include "game/ui/RowTouch.h"

#include <cmath>

#include "engine/display/Core.h"
#include "engine/display/Stage.h"

namespace game {

bool rowTouch(engine::TouchEvent& e, engine::ScrollView& row, float drag,
              const std::function<void()>& onTap) {
    auto* core = engine::Core::current();
    if (e.phase == "began") {
        if (core && e.target) core->stage().setFocus(e.target->shared_from_this(), e.id);
    } else if (e.phase == "moved") {
        if (std::fabs(e.x - e.xStart) >= drag) row.takeFocus(e);
    } else if (e.phase == "ended") {
        if (core) core->stage().setFocus(nullptr, e.id);
        if (!e.target) return true;
        // Bounds are in content coordinates like the event's, and their edges count as inside.
        const auto b = e.target->contentBounds();
        if (e.x >= b.xMin && e.x <= b.xMax && e.y >= b.yMin && e.y <= b.yMax && onTap) onTap();
    }
    return true;
}

} // namespace game
