#pragma once
#include <functional>

#include "engine/system/Color.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Shapes.h"
#include "game/ui/ButtonBase.h"

namespace game {

// The tap rule of a transparent touch button: lit while pressed, let go by a sideways drag (the
// scroll or swipe under it belongs to that), and a tap on release plays the click and runs the action.
class TapTracker {
public:
    static constexpr float MOVE_RELEASE_DISTANCE = 40;
    // The kit's press look.
    static constexpr engine::Color IDLE_COLOR = ButtonBase::IDLE_TINT;
    static constexpr engine::Color PRESSED_COLOR = ButtonBase::PRESSED_TINT;

    // Takes one touch phase on `touchRect`; always claims it.
    bool handle(engine::TouchEvent& event, const engine::RectPtr& touchRect,
                const std::function<void()>& onTap);
    void disarm() { _armed = false; }

private:
    bool _armed = false;
};

} // namespace game
