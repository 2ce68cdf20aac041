#pragma once
#include <functional>

#include "engine/display/DisplayObject.h"

namespace game {

// What a view hands every touch on its button to; true when the touch was taken.
using TouchHandler = std::function<bool(engine::TouchEvent&)>;

} // namespace game
