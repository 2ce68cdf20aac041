#pragma once
#include "engine/audio/AudioBackend.h"
#include "engine/audio/MixerSound.h"

#include <array>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

struct MixerLibrary;

// The real sound: SDL_mixer with CHANNEL_COUNT mixer channels. Game channel n is mixer channel
// n - 1. A stream plays as SDL_mixer's one music and counts as being on the channel it was
// played on, so stop, volume and isChannelActive on that channel act on the music as well.
// Volumes are applied as channel volume times master volume (Mix_Volume, Mix_VolumeMusic),
// which keeps master volume 0 silent for music too.
//
// SDL_mixer runs its finished hooks on its own thread (natural end) or inside our own halt
// call (stop, replace). The hooks only take the play id of the slot under a mutex and push
// it into the event queue; completed is true when the hook did not run on the main thread.
// Only one back end of this kind can be open at a time: SDL_mixer's hooks are global.
class SdlMixerBackend : public AudioBackend {
public:
    SdlMixerBackend() = default;
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    std::string name() const override { return "sdl_mixer"; }
    bool open(AudioEventQueue& events) override;
    std::string error() const override { return _error; }
    void close() override;
    SoundHandle load(const std::string& path, const std::filesystem::path& file, Sound::Kind kind) override;
    bool play(Sound& sound, int channel, int loops, int fadeinMs, std::uint64_t playId) override;
    void stop(int channel) override;
    void rewind(int channel) override;
    bool isChannelActive(int channel) const override;
    void setVolume(int channel, double volume) override;
    void setMasterVolume(double volume) override;

private:
    static constexpr int MUSIC_SLOT = 0; // slots 1..CHANNEL_COUNT are the effect channels

    static void SDLCALL onChannelFinished(int mixerChannel);
    static void SDLCALL onMusicFinished();
    void finished(int slot);
    void setSlot(int slot, std::uint64_t playId);
    std::uint64_t takeSlot(int slot);
    void haltMusic();
    int mixerVolume(int channel) const;
    void applyVolume(int channel);

    const MixerLibrary* _mix = nullptr; // loaded by the first open
    bool _open = false;
    std::string _error;
    AudioEventQueue* _events = nullptr;
    std::thread::id _mainThread;

    std::mutex _slotMutex; // _slots is shared with SDL_mixer's thread
    std::array<std::uint64_t, CHANNEL_COUNT + 1> _slots{};

    std::array<int, CHANNEL_COUNT + 1> _loops{};
    std::array<double, CHANNEL_COUNT + 1> _volumes = [] {
        std::array<double, CHANNEL_COUNT + 1> full;
        full.fill(1.0);
        return full;
    }();
    double _master = 1.0;
    int _musicChannel = 0; // the channel the current (or last) stream was played on
    std::vector<std::weak_ptr<MixerSound>> _loaded;
};

} // namespace engine
