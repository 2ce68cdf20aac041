#pragma once
#include "engine/audio/AudioBackend.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// For tests: hears nothing, writes every call down as a readable line, e.g.
// "play Sounds/click.wav channel=3 loops=0 fadein=0", and keeps a channel busy until the
// test ends it with fireFinished(), stops it, or plays something else there.
class RecordingBackend : public AudioBackend {
public:
    std::string name() const override { return "recording"; }
    bool open(AudioEventQueue& events) override;
    void close() override;
    SoundHandle load(const std::string& path, const std::filesystem::path& file, Sound::Kind kind) override;
    bool play(Sound& sound, int channel, int loops, int fadeinMs, std::uint64_t playId) override;
    void stop(int channel) override;
    void rewind(int channel) override;
    bool isChannelActive(int channel) const override;
    void setVolume(int channel, double volume) override;
    void setMasterVolume(double volume) override;

    // Lets the sound on a channel reach its end, as the mixer would; its onComplete runs at the
    // next pump. Returns false when nothing played there.
    bool fireFinished(int channel);

    const std::vector<std::string>& lines() const { return *_lines; }
    // The same lines, still readable after Audio::close() has dropped the back end.
    std::shared_ptr<const std::vector<std::string>> log() const { return _lines; }
    void clearLines() { _lines->clear(); }

private:
    void end(int channel, bool completed);

    AudioEventQueue* _events = nullptr;
    std::shared_ptr<std::vector<std::string>> _lines = std::make_shared<std::vector<std::string>>();
    std::array<std::uint64_t, CHANNEL_COUNT + 1> _playing{}; // play id on each channel, 0 = idle
    int _musicChannel = 0;
};

} // namespace engine
