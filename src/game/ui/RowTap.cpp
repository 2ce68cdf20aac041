/*
 * Makes a touch handler that decides between tap, hold and scroll. A shared State follows the
 * touch: "armed" means it is still undecided, and whichever outcome comes first clears it, which
 * rules out the others. The state lives on the heap so that copies of the handler share it.
 */
#include "game/ui/RowTap.h"

#include <cmath>

#include "engine/display/Core.h"
#include "engine/display/Stage.h"
#include "engine/time/Timers.h"

namespace game {

RowTap::Handler RowTap::make(std::weak_ptr<engine::ScrollView> row, std::function<void()> onTap,
                             std::function<void(const engine::TouchEvent&)> onHold) {
    struct State {
        bool armed = false;
        engine::TimerHandle hold;
    };
    auto state = std::make_shared<State>();
    return [state, row = std::move(row), onTap = std::move(onTap),
            onHold = std::move(onHold)](engine::TouchEvent& e) {
        auto* core = engine::Core::current();
        if (e.phase == "began") {
            state->armed = true;
            // Focus keeps later phases coming here even when the finger leaves the control.
            if (core && e.target) core->stage().setFocus(e.target->shared_from_this(), e.id);
            if (onHold && core) {
                // A copy, since the event reference is not valid when the timer fires.
                const engine::TouchEvent press = e;
                // The timer is held by the state: it may only see the state weakly.
                std::weak_ptr<State> weak = state;
                state->hold = core->timers().performWithDelay(HOLD_MS, [weak, press, onHold, core] {
                    auto held = weak.lock();
                    if (!held || !held->armed) return;
                    // Cleared before onHold runs, so the release that follows is no tap.
                    held->armed = false;
                    core->stage().setFocus(nullptr, press.id);
                    onHold(press);
                });
            }
        } else if (e.phase == "moved") {
            // Sideways travel alone counts: from 100, reaching 125 or 75 hands the touch over, 124
            // doesn't.
            if (state->armed && std::fabs(e.x - e.xStart) >= HAND_OVER_DISTANCE) {
                // Disarm and stop the timer before handing over, so neither a hold nor a tap can
                // follow.
                state->armed = false;
                state->hold.cancel();
                if (auto view = row.lock()) view->takeFocus(e);
            }
        } else if (e.phase == "ended" || e.phase == "cancelled") {
            state->hold.cancel();
            // Read before the flag is reset; a cancelled touch is never a tap.
            const bool tap = state->armed && e.phase == "ended";
            state->armed = false;
            if (core) core->stage().setFocus(nullptr, e.id);
            if (tap && onTap) {
                auto action = onTap; // the action may rebuild the control that holds it
                action();
            }
        }
        return true;
    };
}

} // namespace game
