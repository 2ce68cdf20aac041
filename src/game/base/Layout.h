#pragma once
#include "engine/display/Stage.h"

namespace game {

// The content area every position is a fraction of.
inline constexpr float W_ = engine::Stage::CONTENT_WIDTH;
inline constexpr float H_ = engine::Stage::CONTENT_HEIGHT;

} // namespace game
