#pragma once
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioEventQueue.h"
#include "engine/audio/PlayOptions.h"
#include "engine/audio/Sound.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Music and effects on numbered channels 1..CHANNEL_COUNT. Main thread only.
//
// - Files are named relative to the resource folder. A missing ".mp3" is looked for as ".wav"
//   (the generated placeholder sounds are WAV data, which SDL_mixer would not decode under an
//   .mp3 name). A missing or undecodable file gives an empty handle and a warning; playing an
//   empty handle does nothing.
// - A stream (music) is played as the mixer's one music and sits on the channel it was played
//   on, channel 1 unless asked otherwise: stop, setVolume and isChannelActive on that channel
//   act on the music. Playing a stream stops the stream that played before, wherever it was.
// - Playing on a busy channel replaces what plays there; its onComplete gets completed=false.
// - Channel volumes persist across plays; the master volume multiplies all of them, music too.
// - onComplete never runs from the mixer's thread: the end is queued and pump() runs it.
// - Before open() and after close() the silent back end answers every call. A sound loaded
//   while no device is open is decoded when one opens.
// - After deferOpen() the device is expected soon (the runtime opens it once the first frame
//   shows): until it opens, music asked for waits and then starts on it (or silently, when no
//   device opens); effects play silently.
class Audio {
public:
    static constexpr int CHANNEL_COUNT = AudioBackend::CHANNEL_COUNT;
    static constexpr int MUSIC_CHANNEL = AudioBackend::MUSIC_CHANNEL;
    // Channels 1..3 stay out of findFreeChannel(): 1 is the music's, 3 the swipe sound's.
    static constexpr int DEFAULT_RESERVED_CHANNELS = 3;

    explicit Audio(std::filesystem::path resourceFolder);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Opens SDL_mixer; when no device opens, prints one warning and goes on silent.
    // Returns true when sound is really on.
    bool open();
    // Uses the given back end (tests: RecordingBackend); silent when it does not open.
    bool open(std::unique_ptr<AudioBackend> backend);
    // Stops everything and drops the pending onComplete callbacks; safe to call twice.
    void close();
    bool isOpen() const { return _open; }
    void deferOpen();
    // Deferred and not opened since: the one who deferred still has to open it.
    bool isDeferred() const { return _deferred; }
    std::string backendName() const { return _backend->name(); }
    const std::filesystem::path& resourceFolder() const { return _folder; }

    SoundHandle loadSound(const std::string& path);  // an effect, decoded at once
    SoundHandle loadStream(const std::string& path); // music, decoded while it plays

    // The game refers to loaded sounds by names such as "swipeSound".
    void registerHandle(const std::string& name, SoundHandle handle);
    SoundHandle handle(const std::string& name) const; // empty when not registered

    // Returns the channel used, or 0 when nothing plays (empty handle, bad or no free channel).
    int play(const SoundHandle& sound, PlayOptions options = {});
    void stop(int channel = 0); // 0 = every channel
    void stopAll() { stop(0); }
    void rewind(int channel);              // 0 = every channel
    void rewind(const SoundHandle& sound); // every channel where it plays
    bool isChannelActive(int channel) const;
    // The lowest idle channel above the reserved ones, 0 when all are busy.
    int findFreeChannel() const;
    void reserveChannels(int count); // channels 1..count stay out of findFreeChannel()
    int reservedChannels() const { return _reserved; }

    // 0..1, clamped. Channel 0 sets every channel; getVolume(0) is their average.
    void setVolume(int channel, double volume);
    double getVolume(int channel) const;
    void setMasterVolume(double volume);
    double getMasterVolume() const { return _master; }

    // Runs the onComplete callbacks of the sounds that ended, through ErrorGuard. Once a frame.
    void pump();

private:
    SoundHandle load(const std::string& path, Sound::Kind kind);
    std::optional<std::string> resolve(const std::string& path) const;
    bool checkChannel(int channel, bool allowZero) const;
    void useSilent();
    void bindLoaded();
    void startWaitingMusic();
    void dropWaitingMusic(int channel);
    Sound& playable(Sound& sound) const;

    std::filesystem::path _folder;
    AudioEventQueue _events; // outlives the back end, which pushes into it
    std::unique_ptr<AudioBackend> _backend;
    bool _open = false;
    bool _deferred = false;

    // Loaded while no device was open: each decoded when one opens.
    std::vector<std::weak_ptr<Sound>> _unbound;
    // Music asked for while the device is deferred: it starts when the device opens.
    struct WaitingMusic {
        SoundHandle sound;
        int channel = 0, loops = 0, fadeinMs = 0;
        std::uint64_t playId = 0;
    };
    std::optional<WaitingMusic> _waiting;

    std::unordered_map<std::string, SoundHandle> _registry;
    std::array<SoundHandle, CHANNEL_COUNT + 1> _playing; // keeps what plays alive
    std::array<double, CHANNEL_COUNT + 1> _volumes;
    double _master = 1.0;
    int _reserved = DEFAULT_RESERVED_CHANNELS;

    std::uint64_t _nextPlayId = 1;
    std::unordered_map<std::uint64_t, std::function<void(bool completed)>> _pending;
};

} // namespace engine
