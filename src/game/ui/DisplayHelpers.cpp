/*
 * Claims touches on behalf of panels, and stops the build when the layout constants differ from
 * the stage's content size.
 */
#include "game/ui/DisplayHelpers.h"

#include "engine/display/Stage.h"
#include "game/base/Layout.h"

namespace game {

static_assert(W_ == engine::Stage::CONTENT_WIDTH && H_ == engine::Stage::CONTENT_HEIGHT,
              "the layout constants are the stage's content area");

bool blockTouch(const engine::TouchEvent&) {
    return true;
}

} // namespace game
