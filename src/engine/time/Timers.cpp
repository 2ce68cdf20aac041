/*
 * Fires delayed and repeating callbacks when service finds them due by the clock function given at
 * construction. The list and the handles share each timer's state, so a handle acts by changing
 * that state and the next service sees it. A timer that has fired its last is marked cancelled and
 * erased at the end of service.
 */
#include "engine/time/Timers.h"

#include <algorithm>

#include "engine/system/ErrorGuard.h"

namespace engine {

void TimerHandle::cancel() {
    if (_s) _s->cancelled = true;
}
bool TimerHandle::isActive() const { return _s && !_s->cancelled; }
int TimerHandle::count() const { return _s ? _s->fired : 0; }
void TimerHandle::pause() {
    if (_s && !_s->paused && !_s->cancelled) {
        _s->paused = true;
        // Keeps the time left, not the due time: due at 500 and paused at 300 leaves 200, so a
        // resume at 1000 makes it due at 1200.
        _s->remainingWhenPaused = _s->due - _s->now();
    }
}
void TimerHandle::resume() {
    if (_s && _s->paused && !_s->cancelled) {
        _s->paused = false;
        _s->due = _s->now() + _s->remainingWhenPaused;
    }
}

TimerHandle Timers::performWithDelay(double ms, std::function<void()> fn, int iterations) {
    auto s = std::make_shared<TimerState>();
    s->delay = std::max(0.0, ms);
    s->due = _now() + s->delay;
    s->iterations = iterations;
    s->order = _next++;
    s->fn = std::move(fn);
    s->now = _now;
    _timers.push_back(s);
    return TimerHandle(s);
}

void Timers::service() {
    double now = _now();
    // Snapshot: timers made by callbacks this frame wait for the next frame.
    std::vector<std::shared_ptr<TimerState>> due;
    for (auto& t : _timers)
        if (!t->cancelled && !t->paused && t->due <= now) due.push_back(t);
    std::sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
        return a->due != b->due ? a->due < b->due : a->order < b->order;
    });
    for (auto& t : due) {
        // Checked again because an earlier callback of this batch may have cancelled or paused
        // this one.
        if (t->cancelled || t->paused) continue;
        ++t->fired;
        bool last = t->iterations > 0 && t->fired >= t->iterations;
        if (last) {
            // Set before the callback runs, so a handle already reads as inactive inside the last
            // firing.
            t->cancelled = true;
        } else {
            // The next firing counts from this one; a late frame does not queue extra firings.
            t->due += t->delay;
            // With a delay of 100, due at 100 and served at 350, the sum of 200 is already past,
            // so the next firing is set to 450. The small minimum keeps a repeating timer of delay
            // 0 due after now.
            if (t->due <= now) t->due = now + std::max(t->delay, 0.0001);
        }
        auto fn = t->fn; // the callback may cancel or replace its own timer
        ErrorGuard::guard([&] { fn(); });
    }
    _timers.erase(std::remove_if(_timers.begin(), _timers.end(), [](const auto& t) { return t->cancelled; }),
                  _timers.end());
}

void Timers::cancelAll() {
    // The flags reach the handles and a batch being served, both of which keep their states alive
    // after the clear.
    for (auto& t : _timers) t->cancelled = true;
    _timers.clear();
}

size_t Timers::activeCount() const {
    return size_t(std::count_if(_timers.begin(), _timers.end(), [](const auto& t) { return !t->cancelled; }));
}

} // namespace engine
