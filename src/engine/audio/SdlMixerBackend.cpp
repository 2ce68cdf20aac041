#include "engine/audio/SdlMixerBackend.h"

#include "engine/audio/MixerLibrary.h"
#include "engine/system/Console.h"

#include <SDL.h>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>

namespace engine {

namespace {
// SDL_mixer's hooks carry no user data, so they find the open back end here.
std::atomic<SdlMixerBackend*> activeBackend{nullptr};
} // namespace

SdlMixerBackend::~SdlMixerBackend() {
    close();
}

bool SdlMixerBackend::open(AudioEventQueue& events) {
    if (_open) return true;
    SdlMixerBackend* none = nullptr;
    if (!activeBackend.compare_exchange_strong(none, this)) {
        _error = "another SDL_mixer back end is already open";
        return false;
    }
    _mix = MixerLibrary::load(_error);
    if (!_mix) {
        activeBackend = nullptr;
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        _error = SDL_GetError();
        activeBackend = nullptr;
        return false;
    }
    // Missing decoders only matter for the files that need them; WAV is built in.
    _mix->Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (_mix->OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, MIX_DEFAULT_CHANNELS, 1024) != 0) {
        _error = SDL_GetError();
        _mix->Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        activeBackend = nullptr;
        return false;
    }
    _mix->AllocateChannels(CHANNEL_COUNT);
    _mainThread = std::this_thread::get_id();
    _events = &events;
    {
        std::lock_guard lock(_slotMutex);
        _slots.fill(0);
    }
    _mix->ChannelFinished(&SdlMixerBackend::onChannelFinished);
    _mix->HookMusicFinished(&SdlMixerBackend::onMusicFinished);
    _open = true;
    for (int c = 1; c <= CHANNEL_COUNT; ++c)
        applyVolume(c);
    return true;
}

void SdlMixerBackend::close() {
    if (!_open) return;
    // Unhook first: nothing is reported for what close() itself stops.
    _mix->ChannelFinished(nullptr);
    _mix->HookMusicFinished(nullptr);
    _mix->HaltChannel(-1);
    _mix->HaltMusic();
    // Handles the game still holds must not free mixer data after the mixer is gone.
    for (auto& weak : _loaded)
        if (auto sound = weak.lock()) sound->release();
    _loaded.clear();
    _mix->CloseAudio();
    _mix->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    {
        std::lock_guard lock(_slotMutex);
        _slots.fill(0);
    }
    _events = nullptr;
    _musicChannel = 0;
    _open = false;
    activeBackend = nullptr;
}

SoundHandle SdlMixerBackend::load(const std::string& path, const std::filesystem::path& file,
                                  Sound::Kind kind) {
    if (!_open) return nullptr;
    std::shared_ptr<MixerSound> sound;
    if (kind == Sound::Kind::Effect) {
        if (Mix_Chunk* chunk = _mix->LoadWAV(file.c_str()))
            sound = std::make_shared<MixerSound>(path, chunk, *_mix);
    } else {
        if (Mix_Music* music = _mix->LoadMUS(file.c_str()))
            sound = std::make_shared<MixerSound>(path, music, *_mix);
    }
    if (!sound) {
        Console::warn("audio: cannot decode " + path + ": " + SDL_GetError());
        return nullptr;
    }
    std::erase_if(_loaded, [](const std::weak_ptr<MixerSound>& weak) { return weak.expired(); });
    _loaded.push_back(sound);
    return sound;
}

bool SdlMixerBackend::play(Sound& sound, int channel, int loops, int fadeinMs, std::uint64_t playId) {
    auto* mixed = dynamic_cast<MixerSound*>(&sound);
    // Sounds of another back end, or freed when an earlier mixer closed, play nothing.
    if (!_open || !mixed || (!mixed->chunk() && !mixed->music())) return false;

    // Halt first, so the old sound is reported as stopped before the slot takes the new id.
    _mix->HaltChannel(channel - 1);
    if (Mix_Music* music = mixed->music()) {
        haltMusic();
        _musicChannel = channel;
        _mix->VolumeMusic(mixerVolume(channel));
        setSlot(MUSIC_SLOT, playId);
        // SDL_mixer counts music in plays (0 and 1 both mean once), effects in repeats.
        int plays = loops < 0 ? -1 : loops + 1;
        int result = fadeinMs > 0 ? _mix->FadeInMusic(music, plays, fadeinMs) : _mix->PlayMusic(music, plays);
        if (result != 0) {
            takeSlot(MUSIC_SLOT);
            _musicChannel = 0;
            Console::warn("audio: cannot play " + sound.path() + ": " + SDL_GetError());
            return false;
        }
        return true;
    }
    if (channel == _musicChannel) {
        haltMusic();
        _musicChannel = 0;
    }
    _loops[channel] = loops;
    setSlot(channel, playId);
    int result = fadeinMs > 0 ? _mix->FadeInChannel(channel - 1, mixed->chunk(), loops, fadeinMs)
                              : _mix->PlayChannel(channel - 1, mixed->chunk(), loops);
    if (result < 0) {
        takeSlot(channel);
        Console::warn("audio: cannot play " + sound.path() + ": " + SDL_GetError());
        return false;
    }
    return true;
}

void SdlMixerBackend::stop(int channel) {
    if (!_open) return;
    if (channel == 0) {
        _mix->HaltChannel(-1);
        haltMusic();
        return;
    }
    _mix->HaltChannel(channel - 1);
    if (channel == _musicChannel) haltMusic();
}

void SdlMixerBackend::rewind(int channel) {
    if (!_open) return;
    if (channel == _musicChannel && _mix->PlayingMusic()) _mix->RewindMusic();
    if (!_mix->Playing(channel - 1)) return;
    // Effects cannot seek: start the chunk again, keeping its play id so no end is reported.
    Mix_Chunk* chunk = _mix->GetChunk(channel - 1);
    std::uint64_t playId = takeSlot(channel);
    _mix->HaltChannel(channel - 1);
    setSlot(channel, playId);
    if (!chunk || _mix->PlayChannel(channel - 1, chunk, _loops[channel]) < 0) {
        if (std::uint64_t lost = takeSlot(channel); lost != 0 && _events) _events->push({lost, false});
    }
}

bool SdlMixerBackend::isChannelActive(int channel) const {
    if (!_open) return false;
    return _mix->Playing(channel - 1) != 0 || (channel == _musicChannel && _mix->PlayingMusic() != 0);
}

void SdlMixerBackend::setVolume(int channel, double volume) {
    _volumes[channel] = volume;
    applyVolume(channel);
}

void SdlMixerBackend::setMasterVolume(double volume) {
    _master = volume;
    for (int c = 1; c <= CHANNEL_COUNT; ++c)
        applyVolume(c);
}

void SDLCALL SdlMixerBackend::onChannelFinished(int mixerChannel) {
    if (SdlMixerBackend* self = activeBackend.load();
        self && mixerChannel >= 0 && mixerChannel < CHANNEL_COUNT)
        self->finished(mixerChannel + 1);
}

void SDLCALL SdlMixerBackend::onMusicFinished() {
    if (SdlMixerBackend* self = activeBackend.load()) self->finished(MUSIC_SLOT);
}

// Runs on SDL_mixer's thread or inside one of our halt calls: no game code here.
void SdlMixerBackend::finished(int slot) {
    bool completed = std::this_thread::get_id() != _mainThread;
    std::uint64_t playId = takeSlot(slot);
    if (playId != 0 && _events) _events->push({playId, completed});
}

void SdlMixerBackend::setSlot(int slot, std::uint64_t playId) {
    std::lock_guard lock(_slotMutex);
    _slots[slot] = playId;
}

std::uint64_t SdlMixerBackend::takeSlot(int slot) {
    std::lock_guard lock(_slotMutex);
    return std::exchange(_slots[slot], 0);
}

// Halting when nothing plays is harmless; the hook then finds an empty slot.
void SdlMixerBackend::haltMusic() {
    _mix->HaltMusic();
}

int SdlMixerBackend::mixerVolume(int channel) const {
    return static_cast<int>(std::lround(_volumes[channel] * _master * MIX_MAX_VOLUME));
}

void SdlMixerBackend::applyVolume(int channel) {
    if (!_open) return;
    _mix->Volume(channel - 1, mixerVolume(channel));
    if (channel == _musicChannel) _mix->VolumeMusic(mixerVolume(channel));
}

} // namespace engine
