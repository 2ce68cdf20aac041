#pragma once
#include <functional>

#include "engine/display/DisplayObject.h"
#include "engine/display/ScrollView.h"

namespace game {

// A picture inside a scrolling row or page: it keeps its touch until the finger has moved `drag`
// units sideways, then hands it to the row (the picture hears "cancelled"); a release on the
// picture runs onTap.
bool rowTouch(engine::TouchEvent& e, engine::ScrollView& row, float drag, const std::function<void()>& onTap);

} // namespace game
