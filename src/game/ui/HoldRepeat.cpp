/*
 * Repeats a step while an arrow is held. touch() starts and stops the run; tick() makes one step
 * and sets a timer that calls tick() again, waiting less as the count grows.
 */
#include "game/ui/HoldRepeat.h"

#include <algorithm>

#include "engine/display/Core.h"
#include "game/navigation/Shell.h"

namespace game {

HoldRepeat::HoldRepeat(std::function<void(int)> step) : _step(std::move(step)) {}

HoldRepeat::~HoldRepeat() {
    *_alive = false;
    _timer.cancel();
}

double HoldRepeat::delayAfter(int count) {
    return std::max(FIRST_DELAY - DELAY_STEP * count, SHORTEST_DELAY);
}

bool HoldRepeat::touch(engine::TouchEvent& event) {
    if (event.phase == "began") {
        // Without this, a second touch beginning before the first ended would leave two chains of
        // timers running.
        _timer.cancel();
        _count = 0;
        // Tells an area that has gone, which must stop the run, from a touch that never had one.
        _tracksArea = event.target != nullptr;
        if (event.target) _area = event.target->weak_from_this();
        const int id = event.target ? event.target->getOr<int>("id", 0) : 0;
        tick(id);
        playClick();
    } else if (event.phase == "ended" || event.phase == "cancelled") {
        stop();
    }
    return true;
}

void HoldRepeat::tick(int id) {
    if (_tracksArea) {
        auto area = _area.lock();
        if (!area || area->isRemoved()) return stop();
    }
    ++_count;
    if (_step) _step(id);
    auto* core = engine::Core::current();
    if (!core) return;
    // The timer's function checks this flag before touching the object, which may be destroyed by
    // then.
    std::weak_ptr<bool> alive = _alive;
    _timer = core->timers().performWithDelay(delayAfter(_count), [this, alive, id] {
        if (auto a = alive.lock(); a && *a) tick(id);
    });
}

void HoldRepeat::stop() {
    _timer.cancel();
}

} // namespace game
