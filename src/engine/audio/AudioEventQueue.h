#pragma once
#include <cstdint>
#include <mutex>
#include <vector>

namespace engine {

// Hand-over point between the mixer's thread and the main thread: back ends push here
// (from any thread), Audio::pump() takes everything on the main thread.
class AudioEventQueue {
public:
    struct Finished {
        std::uint64_t playId = 0;
        bool completed = false;
    };

    void push(Finished event);
    std::vector<Finished> takeAll();
    void clear();
    bool empty() const;

private:
    mutable std::mutex _mutex;
    std::vector<Finished> _events;
};

} // namespace engine
