#pragma once
#include <functional>
#include <memory>

#include "engine/display/DisplayObject.h"
#include "engine/time/Timers.h"

namespace game {

// Holding an arrow down: the first step comes when the touch begins (with the click sound), the
// next 190 ms later, and each delay after that is 10 ms shorter, down to 30 ms from the 17th step
// on. The touch ending or being cancelled stops it, and so does the arrow going away.
//
// Use: an ArrowButton whose function is `touch` and whose tick function is `tick`.
class HoldRepeat {
public:
    static constexpr double FIRST_DELAY = 200;
    static constexpr double DELAY_STEP = 10;
    static constexpr double SHORTEST_DELAY = 30;

    // `step` moves the amount by the arrow's id (+1, -1...).
    explicit HoldRepeat(std::function<void(int)> step);
    ~HoldRepeat();
    HoldRepeat(const HoldRepeat&) = delete;
    HoldRepeat& operator=(const HoldRepeat&) = delete;

    // The delay before the next step after `count` steps.
    static double delayAfter(int count);

    // A touch of the arrow; reads its `id` from the touch area.
    bool touch(engine::TouchEvent& event);
    // One step, arming the next.
    void tick(int id);
    void stop();
    int count() const { return _count; }
    bool isRunning() const { return _timer.isActive(); }

private:
    std::function<void(int)> _step;
    int _count = 0;
    engine::TimerHandle _timer;
    engine::DisplayObjectRef _area;
    bool _tracksArea = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace game
