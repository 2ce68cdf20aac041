#pragma once
#include <memory>
#include <string>

namespace engine {

// A loaded effect or music stream. Back ends derive from it to keep their own data;
// the silent and recording back ends use it as it is.
class Sound {
public:
    enum class Kind { Effect, Stream };

    Sound(std::string path, Kind kind);
    virtual ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // The path under the resource folder that was actually read (after the .mp3 to .wav mapping).
    const std::string& path() const { return _path; }
    Kind kind() const { return _kind; }
    bool isStream() const { return _kind == Kind::Stream; }

private:
    std::string _path;
    Kind _kind;
};

// What the game holds; empty when the file was missing or could not be decoded.
using SoundHandle = std::shared_ptr<Sound>;

} // namespace engine
