/*
 * Stands in for a device without making sound. A play with a finite loop count is queued as
 * completed inside play() itself, while an endless one keeps its id in _endless until it is
 * stopped or replaced.
 */
#include "engine/audio/SilentBackend.h"

namespace engine {

bool SilentBackend::open(AudioEventQueue& events) {
    _events = &events;
    return true;
}

void SilentBackend::close() {
    // Endless plays are dropped here without an event.
    _endless.fill(0);
    _musicChannel = 0;
    _events = nullptr;
}

SoundHandle SilentBackend::load(const std::string& path, const std::filesystem::path&, Sound::Kind kind) {
    return std::make_shared<Sound>(path, kind);
}

bool SilentBackend::play(Sound& sound, int channel, int loops, int, std::uint64_t playId) {
    end(channel);
    if (sound.isStream()) {
        if (_musicChannel != 0) end(_musicChannel);
        _musicChannel = channel;
    }
    if (loops < 0) {
        _endless[channel] = playId;
    } else if (_events) {
        _events->push({playId, true});
    }
    return true;
}

void SilentBackend::stop(int channel) {
    if (channel != 0) {
        end(channel);
        return;
    }
    for (int c = 1; c <= CHANNEL_COUNT; ++c)
        end(c);
}

void SilentBackend::end(int channel) {
    // Finite plays were already reported by play(), so only an endless id gets completed=false.
    if (_endless[channel] != 0 && _events) _events->push({_endless[channel], false});
    _endless[channel] = 0;
}

} // namespace engine
