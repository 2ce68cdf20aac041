#pragma once

namespace game {

inline const char* gameVersion() { return BH_VERSION; }

} // namespace game
