#pragma once
#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/display/Group.h"

namespace game {

// How a modal board opens: its panel grows sideways from 1 % in 200 ms, its contents fade in over
// 200 ms after 200 ms, and its title drops in from half a screen height above in 300 ms.
struct ModalEntrance {
    static constexpr double GROW_MS = 200, FADE_DELAY_MS = 200, FADE_MS = 200, DROP_MS = 300;
    static void play(const engine::DisplayObjectPtr& panel, const std::vector<engine::GroupPtr>& fading,
                     const engine::GroupPtr& dropping);
};

} // namespace game
