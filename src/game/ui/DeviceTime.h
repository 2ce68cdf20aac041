#pragma once
#include <cstdint>

namespace game {

// The device clock in whole seconds; timed jobs keep their end times on it.
int64_t deviceTime();

} // namespace game
