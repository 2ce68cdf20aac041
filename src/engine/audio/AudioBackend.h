#pragma once
#include "engine/audio/AudioEventQueue.h"
#include "engine/audio/Sound.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

// What Audio asks of a sound system. Audio has already checked channel numbers (1..32,
// 0 only where it says "all") and resolved file names; a back end only does the work.
// Every method runs on the main thread; only the pushes into the event queue may come
// from another thread.
class AudioBackend {
public:
    static constexpr int CHANNEL_COUNT = 32;
    static constexpr int MUSIC_CHANNEL = 1; // where a stream goes when no channel is asked for

    virtual ~AudioBackend();

    virtual std::string name() const = 0;

    // Starts the back end. Each play that ends reports its playId to events.
    // Returns false when it cannot start; error() then says why.
    virtual bool open(AudioEventQueue& events) = 0;
    virtual std::string error() const { return {}; }
    // Stops everything, frees what was loaded; no event is reported after it.
    virtual void close() = 0;

    // path: the name under the resource folder, file: where to read it. Empty when undecodable.
    virtual SoundHandle load(const std::string& path, const std::filesystem::path& file,
                             Sound::Kind kind) = 0;

    // Plays on a channel, replacing (and reporting as not completed) what plays there.
    // A stream also replaces the stream playing on any other channel.
    virtual bool play(Sound& sound, int channel, int loops, int fadeinMs, std::uint64_t playId) = 0;
    virtual void stop(int channel) = 0; // 0 = every channel
    // Starts the channel's sound again from the beginning, without ending it.
    virtual void rewind(int channel) = 0;
    virtual bool isChannelActive(int channel) const = 0;

    virtual void setVolume(int channel, double volume) = 0;
    virtual void setMasterVolume(double volume) = 0;
};

} // namespace engine
