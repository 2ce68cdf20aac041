#pragma once
#include "engine/audio/Sound.h"

#include <SDL_mixer.h>

namespace engine {

struct MixerLibrary;

// A sound decoded by SDL_mixer: a chunk for an effect, a music object for a stream.
class MixerSound : public Sound {
public:
    MixerSound(std::string path, Mix_Chunk* chunk, const MixerLibrary& mix);
    MixerSound(std::string path, Mix_Music* music, const MixerLibrary& mix);
    ~MixerSound() override;

    Mix_Chunk* chunk() const { return _chunk; }
    Mix_Music* music() const { return _music; }

    // Frees the mixer data now (the mixer is closing); the sound then plays nothing.
    void release();

private:
    const MixerLibrary& _mix;
    Mix_Chunk* _chunk = nullptr;
    Mix_Music* _music = nullptr;
};

} // namespace engine
