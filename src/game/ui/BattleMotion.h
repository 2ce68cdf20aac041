#pragma once
#include <functional>

#include "engine/display/Core.h"
#include "engine/display/DisplayObject.h"
#include "engine/time/Timers.h"
#include "engine/time/Transitions.h"

namespace game {

// The battle screens' short ways to the engine's tweens and timers. Both do nothing without a
// running core, so a widget can be built in a test that runs no game.
inline engine::TransitionHandle tween(const engine::DisplayObjectPtr& target, engine::TweenParams params) {
    auto* core = engine::Core::current();
    if (!core || !target) return {};
    return core->transitions().to(target, std::move(params));
}

inline engine::TimerHandle after(double ms, std::function<void()> fn) {
    auto* core = engine::Core::current();
    if (!core) return {};
    return core->timers().performWithDelay(ms, std::move(fn));
}

// The player's animation speed factor of the battle tweens (0.1 while unset).
double battleSpeed();

} // namespace game
