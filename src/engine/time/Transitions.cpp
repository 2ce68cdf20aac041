/*
 * Moves numeric properties of display objects toward target values over time. A call to to()
 * records a tween, and each step() eases the running ones and writes the results into their
 * objects. The done flag marks the end of a tween for the list, the handles and the cancel calls
 * alike; finished or cancelled tweens leave the list in the next step, unless cancelAll clears it
 * first.
 */
#include "engine/time/Transitions.h"

#include <algorithm>

#include "engine/system/ErrorGuard.h"

namespace engine {

namespace {
// The index order must match target() below, since the same index picks the property, its goal and
// its slot in from[].
float* field(DisplayObject& o, int i) {
    switch (i) {
    case 0: return &o.x;
    case 1: return &o.y;
    case 2: return &o.alpha;
    case 3: return &o.xScale;
    case 4: return &o.yScale;
    case 5: return &o.width;
    case 6: return &o.height;
    default: return &o.rotation;
    }
}
const std::optional<float>& target(const TweenParams& p, int i) {
    switch (i) {
    case 0: return p.x;
    case 1: return p.y;
    case 2: return p.alpha;
    case 3: return p.xScale;
    case 4: return p.yScale;
    case 5: return p.width;
    case 6: return p.height;
    default: return p.rotation;
    }
}
} // namespace

bool TransitionHandle::isActive() const { return _s && !_s->done; }

TransitionHandle Transitions::to(const DisplayObjectPtr& obj, TweenParams params) {
    auto s = std::make_shared<TweenState>();
    s->target = obj;
    // Kept only for comparison in cancel, pause and resume, which therefore work without locking
    // the weak reference.
    s->targetKey = obj.get();
    s->p = std::move(params);
    s->start = _now();
    s->order = _next++;
    if (!obj || obj->isRemoved()) {
        // A missing or removed object gives a handle that is already done; the tween is never
        // listed and neither callback runs.
        s->done = true;
        return TransitionHandle(s);
    }
    _tweens.push_back(s);
    return TransitionHandle(s);
}

void Transitions::apply(TweenState& s, float f, bool end) {
    auto obj = s.target.lock();
    if (!obj) return;
    for (int i = 0; i < 8; ++i) {
        const auto& t = target(s.p, i);
        // Properties without a goal are left untouched, so separate tweens can drive different
        // properties of one object.
        if (!t) continue;
        float* v = field(*obj, i);
        // Only the end lands exactly; an overshooting easing passes 1 on the way.
        *v = end ? *t : s.from[i] + (*t - s.from[i]) * f;
    }
}

void Transitions::step() {
    double now = _now();
    std::vector<std::shared_ptr<TweenState>> live = _tweens; // callbacks may add or cancel
    std::vector<std::shared_ptr<TweenState>> finished;
    for (auto& s : live) {
        if (s->done || s->paused) continue;
        auto obj = s->target.lock();
        if (!obj || obj->isRemoved()) {
            // The object went away, so the tween ends quietly without onComplete or onCancel.
            s->done = true;
            continue;
        }
        double elapsed = now - s->start - s->p.delay;
        if (elapsed < 0) continue;
        if (!s->begun) {
            s->begun = true;
            // Read at the first step after the delay, so whatever moved the object during the
            // delay counts as the starting point.
            for (int i = 0; i < 8; ++i) s->from[i] = *field(*obj, i);
        }
        // A time of 0 or less finishes at once and avoids the division. With start 1000, delay 100
        // and time 500, a step at 1350 has 250 elapsed and t = 0.5.
        float t = s->p.time <= 0 ? 1.f : float(std::min(1.0, elapsed / s->p.time));
        float f = t >= 1 ? 1.f : (s->p.easing ? s->p.easing(t) : t);
        apply(*s, f, t >= 1);
        if (t >= 1) {
            s->done = true;
            finished.push_back(s);
        }
    }
    _tweens.erase(std::remove_if(_tweens.begin(), _tweens.end(), [](const auto& s) { return s->done; }),
                  _tweens.end());
    // Run after every tween has moved and the list is cleaned up, so a callback sees the whole
    // frame's positions and may start or cancel tweens freely.
    for (auto& s : finished)
        if (s->p.onComplete) ErrorGuard::guard([&] { s->p.onComplete(); });
}

void Transitions::cancel(const TransitionHandle& h) {
    auto s = h.state();
    if (!s || s->done) return;
    // Set before onCancel, so a callback that cancels the same tween again returns at once.
    s->done = true;
    if (s->p.onCancel) ErrorGuard::guard([&] { s->p.onCancel(); });
}

void Transitions::cancel(const DisplayObject* obj) {
    // Walks a copy because onCancel may start a tween and grow _tweens during the loop.
    for (auto& s : std::vector<std::shared_ptr<TweenState>>(_tweens))
        if (!s->done && s->targetKey == obj) cancel(TransitionHandle(s));
}

void Transitions::cancelTag(const std::string& tag) {
    for (auto& s : std::vector<std::shared_ptr<TweenState>>(_tweens))
        if (!s->done && s->p.tag == tag) cancel(TransitionHandle(s));
}

void Transitions::cancelAll() {
    for (auto& s : std::vector<std::shared_ptr<TweenState>>(_tweens)) cancel(TransitionHandle(s));
    _tweens.clear();
}

void Transitions::pause(const DisplayObject* obj) {
    // A second pause is ignored, which keeps the first pausedAt. Resume then moves start by the
    // length of the pause: paused at 300 and resumed at 800 adds 500, so the elapsed time is
    // unchanged.
    for (auto& s : _tweens)
        if (s->targetKey == obj && !s->paused) s->paused = true, s->pausedAt = _now();
}

void Transitions::resume(const DisplayObject* obj) {
    for (auto& s : _tweens)
        if (s->targetKey == obj && s->paused) s->paused = false, s->start += _now() - s->pausedAt;
}

size_t Transitions::activeCount() const {
    return size_t(std::count_if(_tweens.begin(), _tweens.end(), [](const auto& s) { return !s->done; }));
}

} // namespace engine
