#pragma once

namespace game {

// The content area every position is a fraction of (the stage's, which the kit checks).
inline constexpr float W_ = 667;
inline constexpr float H_ = 375;

} // namespace game
