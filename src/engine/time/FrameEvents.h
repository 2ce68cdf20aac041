#pragma once
#include <functional>
#include <vector>

namespace engine {

// "enterFrame" listeners, called once a frame with the time in ms since start.
class FrameEvents {
public:
    int add(std::function<void(double)> fn);
    void remove(int id);
    void dispatch(double nowMs);
    size_t count() const; // listeners still registered

private:
    struct Entry {
        int id;
        std::function<void(double)> fn;
        bool removed = false;
    };
    std::vector<Entry> _listeners;
    int _next = 1;
};

} // namespace engine
