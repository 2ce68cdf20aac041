/*
 * Calls its listeners in the order they were added, once per dispatch. Removal only marks an
 * entry, and dispatch erases the marked ones after its loop, so a callback may add or remove
 * listeners while the loop runs.
 */
#include "engine/time/FrameEvents.h"

#include <algorithm>

#include "engine/system/ErrorGuard.h"

namespace engine {

int FrameEvents::add(std::function<void(double)> fn) {
    int id = _next++;
    _listeners.push_back({id, std::move(fn)});
    return id;
}

void FrameEvents::remove(int id) {
    for (auto& e : _listeners)
        if (e.id == id) e.removed = true;
}

size_t FrameEvents::count() const {
    return size_t(
        std::count_if(_listeners.begin(), _listeners.end(), [](const Entry& e) { return !e.removed; }));
}

void FrameEvents::dispatch(double nowMs) {
    size_t n = _listeners.size(); // listeners added now start next frame
    for (size_t i = 0; i < n && i < _listeners.size(); ++i) {
        if (_listeners[i].removed) continue;
        // Copied because a callback that adds a listener can reallocate the vector and destroy the
        // stored function in mid-call.
        auto fn = _listeners[i].fn;
        ErrorGuard::guard([&] { fn(nowMs); });
    }
    _listeners.erase(std::remove_if(_listeners.begin(), _listeners.end(), [](const Entry& e) { return e.removed; }),
                     _listeners.end());
}

} // namespace engine
