/*
 * Owns one SDL_mixer object, a chunk or a music depending on the constructor, and frees it through
 * the library table it was given.
 */
#include "engine/audio/MixerSound.h"

#include "engine/audio/MixerLibrary.h"

namespace engine {

MixerSound::MixerSound(std::string path, Mix_Chunk* chunk, const MixerLibrary& mix)
    : Sound(std::move(path), Kind::Effect), _mix(mix), _chunk(chunk) {}

MixerSound::MixerSound(std::string path, Mix_Music* music, const MixerLibrary& mix)
    : Sound(std::move(path), Kind::Stream), _mix(mix), _music(music) {}

MixerSound::~MixerSound() {
    release();
}

void MixerSound::release() {
    if (_chunk) _mix.FreeChunk(_chunk);
    if (_music) _mix.FreeMusic(_music);
    // Cleared pointers make a second release, such as the destructor's, free nothing.
    _chunk = nullptr;
    _music = nullptr;
}

} // namespace engine
