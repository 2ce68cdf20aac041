#pragma once
#include <SDL_mixer.h>

#include <string>

namespace engine {

// SDL_mixer, loaded when the sound device first opens instead of with the program: it brings
// the decoders and the libraries they need, which would otherwise all load and link before the
// first frame. Loaded once, kept until the program ends.
struct MixerLibrary {
    // The loaded library, or null (error then says why).
    static const MixerLibrary* load(std::string& error);
    // The library when it was loaded before, else null.
    static const MixerLibrary* loaded();

    decltype(&::Mix_Init) Init;
    decltype(&::Mix_Quit) Quit;
    decltype(&::Mix_OpenAudio) OpenAudio;
    decltype(&::Mix_CloseAudio) CloseAudio;
    decltype(&::Mix_AllocateChannels) AllocateChannels;
    decltype(&::Mix_ChannelFinished) ChannelFinished;
    decltype(&::Mix_HookMusicFinished) HookMusicFinished;
    decltype(&::Mix_LoadWAV) LoadWAV;
    decltype(&::Mix_LoadMUS) LoadMUS;
    decltype(&::Mix_FreeChunk) FreeChunk;
    decltype(&::Mix_FreeMusic) FreeMusic;
    decltype(&::Mix_PlayChannel) PlayChannel;
    decltype(&::Mix_FadeInChannel) FadeInChannel;
    decltype(&::Mix_PlayMusic) PlayMusic;
    decltype(&::Mix_FadeInMusic) FadeInMusic;
    decltype(&::Mix_HaltChannel) HaltChannel;
    decltype(&::Mix_HaltMusic) HaltMusic;
    decltype(&::Mix_RewindMusic) RewindMusic;
    decltype(&::Mix_Playing) Playing;
    decltype(&::Mix_PlayingMusic) PlayingMusic;
    decltype(&::Mix_GetChunk) GetChunk;
    decltype(&::Mix_Volume) Volume;
    decltype(&::Mix_VolumeMusic) VolumeMusic;
};

} // namespace engine
