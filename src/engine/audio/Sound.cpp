/*
 * Defines the constructor and destructor of the shared sound base class.
 */
#include "engine/audio/Sound.h"

namespace engine {

Sound::Sound(std::string path, Kind kind) : _path(std::move(path)), _kind(kind) {}

Sound::~Sound() = default;

} // namespace engine
