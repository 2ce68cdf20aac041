#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class TimerState;
// A handle to a timer; cancelling an expired or cancelled one is harmless.
class TimerHandle {
public:
    TimerHandle() = default;
    explicit TimerHandle(std::shared_ptr<TimerState> s) : _s(std::move(s)) {}
    void cancel();
    bool isActive() const;
    int count() const; // firings so far
    void pause();
    void resume();
    explicit operator bool() const { return _s != nullptr; }
    bool operator==(const TimerHandle& o) const { return _s == o._s; }

private:
    std::shared_ptr<TimerState> _s;
};

class TimerState {
public:
    double delay = 0;
    double due = 0;
    int iterations = 1; // <= 0: forever
    int fired = 0;
    bool cancelled = false;
    bool paused = false;
    double remainingWhenPaused = 0;
    uint64_t order = 0;
    std::function<void()> fn;
    std::function<double()> now;
};

// Timers are serviced once a frame: at most one firing per timer per frame,
// those due together in the order they were made.
class Timers {
public:
    explicit Timers(std::function<double()> now) : _now(std::move(now)) {}
    TimerHandle performWithDelay(double ms, std::function<void()> fn, int iterations = 1);
    void service();
    void cancelAll();
    size_t activeCount() const;

private:
    std::function<double()> _now;
    std::vector<std::shared_ptr<TimerState>> _timers;
    uint64_t _next = 0;
};

} // namespace engine
