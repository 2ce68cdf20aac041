#include "engine/audio/MixerSound.h"

namespace engine {

MixerSound::MixerSound(std::string path, Mix_Chunk* chunk)
    : Sound(std::move(path), Kind::Effect), _chunk(chunk) {}

MixerSound::MixerSound(std::string path, Mix_Music* music)
    : Sound(std::move(path), Kind::Stream), _music(music) {}

MixerSound::~MixerSound() {
    release();
}

void MixerSound::release() {
    if (_chunk) Mix_FreeChunk(_chunk);
    if (_music) Mix_FreeMusic(_music);
    _chunk = nullptr;
    _music = nullptr;
}

} // namespace engine
