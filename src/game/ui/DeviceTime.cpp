/*
 * Reads whole seconds from the current engine core, or from the system clock when there is no
 * core.
 */
#include "game/ui/DeviceTime.h"

#include <ctime>

#include "engine/display/Core.h"

namespace game {

int64_t deviceTime() {
    if (auto* core = engine::Core::current()) return core->deviceSeconds();
    return int64_t(std::time(nullptr));
}

} // namespace game
