/*
 * Logs calls as text and models each channel as one play id, 0 when idle. play(), stop() and
 * fireFinished() all go through end(), which queues the event and frees the channel. The loop
 * count is only logged: a play lasts until one of those three ends it.
 */
#include "engine/audio/RecordingBackend.h"

#include <cstdio>

namespace engine {

namespace {
// %g drops trailing zeros, so 0.5 is logged as "0.5" and 1.0 as "1".
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}
} // namespace

bool RecordingBackend::open(AudioEventQueue& events) {
    _events = &events;
    return true;
}

void RecordingBackend::close() {
    _lines->push_back("close");
    // Cleared directly, not through end(), so closing queues no event for what still played.
    _playing.fill(0);
    _musicChannel = 0;
    _events = nullptr;
}

SoundHandle RecordingBackend::load(const std::string& path, const std::filesystem::path&, Sound::Kind kind) {
    _lines->push_back(std::string(kind == Sound::Kind::Stream ? "load stream " : "load sound ") + path);
    return std::make_shared<Sound>(path, kind);
}

bool RecordingBackend::play(Sound& sound, int channel, int loops, int fadeinMs, std::uint64_t playId) {
    _lines->push_back("play " + sound.path() + " channel=" + std::to_string(channel) +
                      " loops=" + std::to_string(loops) + " fadein=" + std::to_string(fadeinMs));
    // Must come before the new id is stored, or end() would report the new play as stopped.
    end(channel, false);
    if (sound.isStream()) {
        // A stream moving from channel 1 to 5 ends channel 1 here; on the same channel the call
        // above already did it.
        if (_musicChannel != 0) end(_musicChannel, false);
        _musicChannel = channel;
    } else if (channel == _musicChannel) {
        // An effect now holds the stream's old channel; forgetting it keeps the next stream from
        // ending that effect.
        _musicChannel = 0;
    }
    _playing[channel] = playId;
    return true;
}

void RecordingBackend::stop(int channel) {
    if (channel != 0) {
        _lines->push_back("stop channel=" + std::to_string(channel));
        end(channel, false);
        return;
    }
    _lines->push_back("stop all");
    for (int c = 1; c <= CHANNEL_COUNT; ++c)
        end(c, false);
}

void RecordingBackend::rewind(int channel) {
    _lines->push_back("rewind channel=" + std::to_string(channel));
}

bool RecordingBackend::isChannelActive(int channel) const {
    return _playing[channel] != 0;
}

void RecordingBackend::setVolume(int channel, double volume) {
    _lines->push_back("volume channel=" + std::to_string(channel) + " value=" + number(volume));
}

void RecordingBackend::setMasterVolume(double volume) {
    _lines->push_back("master value=" + number(volume));
}

bool RecordingBackend::fireFinished(int channel) {
    if (channel < 1 || channel > CHANNEL_COUNT || _playing[channel] == 0) return false;
    end(channel, true);
    return true;
}

void RecordingBackend::end(int channel, bool completed) {
    // An idle channel queues nothing, so ending it twice reports one event.
    if (_playing[channel] != 0 && _events) _events->push({_playing[channel], completed});
    _playing[channel] = 0;
}

} // namespace engine
