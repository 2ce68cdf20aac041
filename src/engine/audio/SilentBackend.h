#pragma once
#include "engine/audio/AudioBackend.h"

#include <array>

namespace engine {

// Used when no audio device opens: every call succeeds and nothing is heard. A finite play
// counts as finished at once (its onComplete runs at the next pump) so game code that waits
// for a sound does not wait forever; an endless loop only ends when stopped or replaced.
class SilentBackend : public AudioBackend {
public:
    std::string name() const override { return "silent"; }
    bool open(AudioEventQueue& events) override;
    void close() override;
    SoundHandle load(const std::string& path, const std::filesystem::path& file, Sound::Kind kind) override;
    bool play(Sound& sound, int channel, int loops, int fadeinMs, std::uint64_t playId) override;
    void stop(int channel) override;
    void rewind(int) override {}
    bool isChannelActive(int) const override { return false; }
    void setVolume(int, double) override {}
    void setMasterVolume(double) override {}

private:
    void end(int channel);

    AudioEventQueue* _events = nullptr;
    std::array<std::uint64_t, CHANNEL_COUNT + 1> _endless{}; // play ids of endless loops
    int _musicChannel = 0;
};

} // namespace engine
