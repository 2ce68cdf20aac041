/*
 * Declares tweens of display objects: Transitions::to joins an object with its TweenParams and
 * returns a handle sharing the TweenState that step() advances. The clock function given to
 * Transitions sets the time base for starts, delays and pauses.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/time/Easing.h"

namespace engine {

// A property left unset is not animated. time and delay use the unit of the clock given to
// Transitions, and delay comes before time rather than out of it.
struct TweenParams {
    std::optional<float> x{}, y{}, alpha{}, xScale{}, yScale{}, width{}, height{}, rotation{};
    double time = 500;
    double delay = 0;
    Easing easing{}; // empty: linear
    std::function<void()> onComplete{};
    std::function<void()> onCancel{};
    std::string tag{};
};

struct TweenState;
// Converts to true when it holds a state, even one that has ended; isActive tells whether the
// tween is still to finish.
class TransitionHandle {
public:
    TransitionHandle() = default;
    explicit TransitionHandle(std::shared_ptr<TweenState> s) : _s(std::move(s)) {}
    bool isActive() const;
    explicit operator bool() const { return _s != nullptr; }
    const std::shared_ptr<TweenState>& state() const { return _s; }

private:
    std::shared_ptr<TweenState> _s;
};

struct TweenState {
    DisplayObjectRef target;
    // The object's address for matching only; the object is reached through target, which may have
    // expired.
    const DisplayObject* targetKey = nullptr;
    TweenParams p;
    // Moved forward by resume, so that paused time does not count as elapsed.
    double start = 0;
    bool begun = false;
    bool done = false;
    bool paused = false;
    double pausedAt = 0;
    // start values, captured when the delay ends
    float from[8] = {};
    uint64_t order = 0;
};

// Tweens of display objects, stepped once a frame. A transition never keeps its target alive.
class Transitions {
public:
    explicit Transitions(std::function<double()> now) : _now(std::move(now)) {}
    TransitionHandle to(const DisplayObjectPtr& target, TweenParams params);
    void cancel(const TransitionHandle& h);
    void cancel(const DisplayObject* target); // every transition of an object
    void cancelTag(const std::string& tag);
    void cancelAll();                         // every running transition of the game
    void pause(const DisplayObject* target);
    void resume(const DisplayObject* target);
    void step();
    // Includes tweens that are paused or still in their delay.
    size_t activeCount() const;

private:
    void apply(TweenState& s, float f, bool end);
    std::function<double()> _now;
    std::vector<std::shared_ptr<TweenState>> _tweens;
    uint64_t _next = 0;
};

} // namespace engine
