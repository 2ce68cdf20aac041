/*
 * Gives overlays a shared easing and a chainable way to fill in engine::TweenParams. Each setter
 * writes one setting and returns the same Tween, and the finished chain converts to the parameters
 * a transition takes.
 */
#pragma once
#include <functional>
#include <utility>

#include "engine/time/Easing.h"
#include "engine/time/Transitions.h"
#include "game/base/UIData.h"

namespace game {

// How overlays slide in and out, over modalTransitionTime.
inline constexpr auto modalTransition = &engine::easing::outQuart;

// A tween's parameters, written target by target: Tween(300).y(0).ease(modalTransition).
struct Tween {
    engine::TweenParams p;
    explicit Tween(double time, double delay = 0) { p.time = time, p.delay = delay; }
    Tween& x(float v) { return p.x = v, *this; }
    Tween& y(float v) { return p.y = v, *this; }
    Tween& alpha(float v) { return p.alpha = v, *this; }
    // Sets both axes; xScale below leaves the height alone.
    Tween& scale(float v) { return p.xScale = p.yScale = v, *this; }
    Tween& xScale(float v) { return p.xScale = v, *this; }
    Tween& width(float v) { return p.width = v, *this; }
    Tween& ease(engine::Easing e) { return p.easing = std::move(e), *this; }
    Tween& then(std::function<void()> fn) { return p.onComplete = std::move(fn), *this; }
    // Hands out a copy, so one Tween can serve several transitions.
    operator engine::TweenParams() const { return p; }
};

} // namespace game
