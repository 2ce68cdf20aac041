#pragma once
#include "engine/time/Easing.h"
#include "game/base/UIData.h"

namespace game {

// How overlays slide in and out, over modalTransitionTime.
inline constexpr auto modalTransition = &engine::easing::outQuart;

} // namespace game
