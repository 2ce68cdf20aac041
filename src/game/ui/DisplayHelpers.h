#pragma once
#include "engine/display/DisplayObject.h"

namespace game {

// True for a display object still on the stage; false for an empty, expired or removed handle.
using engine::isDisplayObject;

// A touch listener that claims every touch, so nothing below the panel reacts.
bool blockTouch(const engine::TouchEvent& event);

} // namespace game
