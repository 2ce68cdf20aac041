/*
 * A mutex-guarded list of ended plays: each method locks for its whole access, so a concurrent
 * push lands wholly before or after a takeAll().
 */
#include "engine/audio/AudioEventQueue.h"

namespace engine {

void AudioEventQueue::push(Finished event) {
    std::lock_guard lock(_mutex);
    _events.push_back(event);
}

std::vector<AudioEventQueue::Finished> AudioEventQueue::takeAll() {
    std::vector<Finished> taken;
    std::lock_guard lock(_mutex);
    // The swap empties the queue without copying events under the lock.
    taken.swap(_events);
    return taken;
}

void AudioEventQueue::clear() {
    std::lock_guard lock(_mutex);
    _events.clear();
}

bool AudioEventQueue::empty() const {
    std::lock_guard lock(_mutex);
    return _events.empty();
}

} // namespace engine
