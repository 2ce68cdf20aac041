#pragma once
#include <functional>
#include <memory>

#include "engine/display/DisplayObject.h"
#include "engine/display/ScrollView.h"

namespace game {

// The touch rule of a control inside a horizontally scrolling row: a release acts; a touch that
// moves 25 units or more sideways is handed to the row, which scrolls; with onHold, a press held
// 250 ms runs onHold (with the press) instead, and its release then does nothing.
class RowTap {
public:
    static constexpr float HAND_OVER_DISTANCE = 25;
    static constexpr double HOLD_MS = 250;

    using Handler = std::function<bool(engine::TouchEvent&)>;
    static Handler make(std::weak_ptr<engine::ScrollView> row, std::function<void()> onTap,
                        std::function<void(const engine::TouchEvent&)> onHold = {});
};

} // namespace game
