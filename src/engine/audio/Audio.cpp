/*
 * Plays sounds on numbered channels through an exchangeable back end and tells the game when a
 * play ends. _backend is always set, to the silent one while no device is open, so calls need no
 * null check. Each play gets an id, which comes back through _events when the play ends; pump()
 * looks it up in _pending and runs the callback. With a deferred open, sounds load unbound and a
 * stream waits; open() then binds the sounds and starts the music.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/SdlMixerBackend.h"
#include "engine/audio/SilentBackend.h"
#include "engine/system/Console.h"
#include "engine/system/ErrorGuard.h"

#include <algorithm>
#include <numeric>
#include <system_error>
#include <utility>

namespace engine {

namespace {
double clampVolume(double volume) {
    if (!(volume >= 0.0)) return 0.0; // NaN too
    return std::min(volume, 1.0);
}

bool isFile(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::is_regular_file(file, error);
}

// A sound loaded while no device was open: the game holds it, the device's own sound is bound
// into it when a device opens.
class UnboundSound : public Sound {
public:
    using Sound::Sound;
    // Null until bindLoaded() fills it; playable() falls back to the unbound sound itself
    // meanwhile.
    SoundHandle decoded;
};
} // namespace

Audio::Audio(std::filesystem::path resourceFolder) : _folder(std::move(resourceFolder)) {
    _volumes.fill(1.0);
    useSilent();
}

Audio::~Audio() {
    close();
}

bool Audio::open() {
    return open(std::make_unique<SdlMixerBackend>());
}

void Audio::deferOpen() {
    if (!_open) _deferred = true;
}

bool Audio::open(std::unique_ptr<AudioBackend> backend) {
    // The music that waited for the device keeps its end callback across the close below.
    std::optional<WaitingMusic> waiting = std::exchange(_waiting, std::nullopt);
    std::function<void(bool)> waitingEnd;
    if (waiting) {
        if (auto found = _pending.find(waiting->playId); found != _pending.end())
            waitingEnd = std::move(found->second);
    }
    // close() empties _waiting, _pending, _playing and _events, so the waiting music and its
    // callback were taken out before and are put back after it.
    close();
    _deferred = false;
    if (waiting) {
        _playing[waiting->channel] = waiting->sound;
        if (waitingEnd) _pending.emplace(waiting->playId, std::move(waitingEnd));
        _waiting = std::move(waiting);
    }
    if (!backend || !backend->open(_events)) {
        std::string why = backend ? backend->error() : "no back end";
        Console::warn("audio: no sound device (" + why + "), the game runs silent");
        startWaitingMusic(); // silently: a finite track ends at once, as every silent play does
        return false;
    }
    _backend = std::move(backend);
    _open = true;
    // Volumes set while no device was open have not reached the new back end, so it is told of
    // those that differ from full.
    for (int c = 1; c <= CHANNEL_COUNT; ++c)
        if (_volumes[c] != 1.0) _backend->setVolume(c, _volumes[c]);
    if (_master != 1.0) _backend->setMasterVolume(_master);
    // Binding comes first, so the waiting music plays the device's own sound rather than the
    // unbound one.
    bindLoaded();
    startWaitingMusic();
    return true;
}

void Audio::bindLoaded() {
    for (const auto& weak : std::exchange(_unbound, {})) {
        auto sound = std::static_pointer_cast<UnboundSound>(weak.lock());
        if (sound && !sound->decoded)
            sound->decoded = _backend->load(sound->path(), _folder / sound->path(), sound->kind());
    }
}

void Audio::startWaitingMusic() {
    if (!_waiting) return;
    WaitingMusic w = std::move(*_waiting);
    _waiting.reset();
    if (!_backend->play(playable(*w.sound), w.channel, w.loops, w.fadeinMs, w.playId)) {
        _playing[w.channel].reset();
        // The failure is queued rather than reported here, so the callback runs from a later
        // pump() with false.
        _events.push({w.playId, false});
    }
}

void Audio::dropWaitingMusic(int channel) {
    // Channel 0 stands for any channel.
    if (!_waiting || (channel != 0 && channel != _waiting->channel)) return;
    _playing[_waiting->channel].reset();
    _events.push({_waiting->playId, false});
    _waiting.reset();
}

Sound& Audio::playable(Sound& sound) const {
    auto* unbound = dynamic_cast<UnboundSound*>(&sound);
    return unbound && unbound->decoded ? *unbound->decoded : sound;
}

void Audio::close() {
    if (_open) {
        _backend->close();
        useSilent();
        _open = false;
    }
    _deferred = false;
    _waiting.reset();
    // Pending callbacks are discarded without being called.
    _pending.clear();
    _events.clear();
    for (auto& sound : _playing)
        sound.reset();
}

void Audio::useSilent() {
    _backend = std::make_unique<SilentBackend>();
    _backend->open(_events);
}

SoundHandle Audio::loadSound(const std::string& path) {
    return load(path, Sound::Kind::Effect);
}

SoundHandle Audio::loadStream(const std::string& path) {
    return load(path, Sound::Kind::Stream);
}

SoundHandle Audio::load(const std::string& path, Sound::Kind kind) {
    std::optional<std::string> found = resolve(path);
    if (!found) {
        Console::warn("audio: no sound file " + path + " in " + _folder.string());
        return nullptr;
    }
    if (_open) return _backend->load(*found, _folder / *found, kind);
    auto sound = std::make_shared<UnboundSound>(*found, kind);
    // Prunes sounds already dropped, or the list would grow with each load made before a device
    // opens.
    std::erase_if(_unbound, [](const std::weak_ptr<Sound>& weak) { return weak.expired(); });
    _unbound.push_back(sound);
    return sound;
}

std::optional<std::string> Audio::resolve(const std::string& path) const {
    if (path.empty()) return std::nullopt;
    if (isFile(_folder / path)) return path;
    static const std::string MP3 = ".mp3";
    // A missing music/a.mp3 falls back to music/a.wav beside it; the name returned stays relative
    // to the folder. The length test keeps a bare ".mp3" out.
    if (path.size() > MP3.size() && path.ends_with(MP3)) {
        std::string wav = path.substr(0, path.size() - MP3.size()) + ".wav";
        if (isFile(_folder / wav)) return wav;
    }
    return std::nullopt;
}

void Audio::registerHandle(const std::string& name, SoundHandle handle) {
    _registry[name] = std::move(handle);
}

SoundHandle Audio::handle(const std::string& name) const {
    auto found = _registry.find(name);
    return found == _registry.end() ? nullptr : found->second;
}

bool Audio::checkChannel(int channel, bool allowZero) const {
    if ((allowZero && channel == 0) || (channel >= 1 && channel <= CHANNEL_COUNT)) return true;
    Console::warn("audio: there is no channel " + std::to_string(channel));
    return false;
}

int Audio::play(const SoundHandle& sound, PlayOptions options) {
    if (!sound || !checkChannel(options.channel, true)) return 0;
    int channel = options.channel;
    // An effect without a channel gets the first free one above the reserved; with none free the
    // play is given up and 0 returned.
    if (channel == 0) channel = sound->isStream() ? MUSIC_CHANNEL : findFreeChannel();
    if (channel == 0) return 0;
    int loops = std::max(options.loops, -1);
    int fadeinMs = std::max(options.fadeinMs, 0);
    // Ids are not reused, so a late end event of an earlier play cannot fire the callback of a
    // newer one on the same channel.
    std::uint64_t playId = _nextPlayId++;
    if (_deferred && sound->isStream()) {
        // Replaces what plays on the channel and the music that waited before it.
        _backend->stop(channel);
        // There is room for one waiting track, so the earlier one is dropped whatever its channel,
        // and its callback gets false.
        dropWaitingMusic(0);
        _waiting = WaitingMusic{sound, channel, loops, fadeinMs, playId};
    } else {
        dropWaitingMusic(channel);
        if (!_backend->play(playable(*sound), channel, loops, fadeinMs, playId)) return 0;
    }
    _playing[channel] = sound;
    // Storing the callback after the play has started loses nothing: even a play that ends at once
    // only queues an event, which is looked up in pump().
    if (options.onComplete) _pending.emplace(playId, std::move(options.onComplete));
    return channel;
}

void Audio::stop(int channel) {
    if (!checkChannel(channel, true)) return;
    dropWaitingMusic(channel);
    _backend->stop(channel);
}

void Audio::rewind(int channel) {
    if (!checkChannel(channel, true)) return;
    if (channel != 0) {
        _backend->rewind(channel);
        return;
    }
    for (int c = 1; c <= CHANNEL_COUNT; ++c)
        if (_backend->isChannelActive(c)) _backend->rewind(c);
}

void Audio::rewind(const SoundHandle& sound) {
    if (!sound) return;
    // _playing keeps a sound after its play has ended, so the channel must also be active.
    for (int c = 1; c <= CHANNEL_COUNT; ++c)
        if (_playing[c] == sound && _backend->isChannelActive(c)) _backend->rewind(c);
}

bool Audio::isChannelActive(int channel) const {
    // Waiting music counts as active, though the back end has not been given it yet.
    if (_waiting && channel == _waiting->channel) return true;
    return channel >= 1 && channel <= CHANNEL_COUNT && _backend->isChannelActive(channel);
}

int Audio::findFreeChannel() const {
    for (int c = _reserved + 1; c <= CHANNEL_COUNT; ++c)
        if (!_backend->isChannelActive(c)) return c;
    return 0;
}

void Audio::reserveChannels(int count) {
    _reserved = std::clamp(count, 0, CHANNEL_COUNT);
}

void Audio::setVolume(int channel, double volume) {
    if (!checkChannel(channel, true)) return;
    volume = clampVolume(volume);
    int first = channel == 0 ? 1 : channel;
    int last = channel == 0 ? CHANNEL_COUNT : channel;
    for (int c = first; c <= last; ++c) {
        _volumes[c] = volume;
        _backend->setVolume(c, volume);
    }
}

double Audio::getVolume(int channel) const {
    if (!checkChannel(channel, true)) return 0.0;
    if (channel != 0) return _volumes[channel];
    // Slot 0 is left out of the mean: with half the channels at 1.0 and half at 0.0 the answer is
    // 0.5.
    return std::accumulate(_volumes.begin() + 1, _volumes.end(), 0.0) / CHANNEL_COUNT;
}

void Audio::setMasterVolume(double volume) {
    _master = clampVolume(volume);
    _backend->setMasterVolume(_master);
}

void Audio::pump() {
    for (const AudioEventQueue::Finished& event : _events.takeAll()) {
        auto found = _pending.find(event.playId);
        if (found == _pending.end()) continue;
        // The callback is moved out and its entry erased before it runs, because it may call
        // play() or close() and so change _pending.
        std::function<void(bool)> onComplete = std::move(found->second);
        _pending.erase(found);
        bool completed = event.completed;
        ErrorGuard::guard([&] { onComplete(completed); });
    }
}

} // namespace engine
