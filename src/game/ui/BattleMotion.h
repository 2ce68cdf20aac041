#pragma once
#include <functional>

#include "engine/display/Core.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Group.h"
#include "engine/display/Shapes.h"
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

// Removes every child of the group, the last first; the emptied group stays.
void emptyGroup(engine::Group& group);

// The near-invisible touch area of the battle buttons: yellow while pressed, the action on a
// release inside it.
void listenForRelease(const std::shared_ptr<engine::RectObject>& area, std::function<void()> onRelease);

} // namespace game
