#pragma once
#include <functional>

namespace engine {

// How Audio::play starts a sound.
struct PlayOptions {
    int channel = 0;  // 1..Audio::CHANNEL_COUNT, 0 = any free channel (music: channel 1)
    int loops = 0;    // 0 once, n = n more times, -1 forever
    int fadeinMs = 0; // 0 = start at full volume
    // Runs from Audio::pump() on the main thread; completed is false when the sound was
    // stopped or replaced before its end.
    std::function<void(bool completed)> onComplete = nullptr;
};

} // namespace engine
