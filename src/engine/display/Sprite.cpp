/*
 * Plays frame sequences by the clock passed to update, not by counting calls, so a late update
 * skips frames instead of slowing the animation. play registers the sprite with the core and
 * leaves the start time unset; the first update fixes it, and later ones derive loop and frame
 * from the time elapsed.
 */
#include "engine/display/Sprite.h"

#include <cmath>

#include "engine/display/Core.h"
#include "engine/system/ErrorGuard.h"

namespace engine {

SpriteObject::SpriteObject(ImageSheetPtr sheet, std::vector<SpriteSequence> sequences)
    : DisplayObject(Kind::Sprite), _sheet(std::move(sheet)), _sequences(std::move(sequences)) {
    if (_sequences.empty()) _sequences.push_back({"default", 1, std::max(1, _sheet ? _sheet->numFrames : 1)});
    _sequence = _sequences.front();
    if (_sheet) width = float(_sheet->frameWidth), height = float(_sheet->frameHeight);
}

// Leaves the new sequence stopped at its first frame until play is called; an unknown name changes
// nothing.
void SpriteObject::setSequence(const std::string& name) {
    for (const auto& s : _sequences)
        if (s.name == name) {
            _sequence = s;
            _frameInSequence = 1;
            _startMs = -1;
            _loopsDone = 0;
            _playing = false;
            return;
        }
}

void SpriteObject::setFrame(int index) {
    if (index < 1) index = 1;
    if (index > _sequence.count) index = _sequence.count;
    _frameInSequence = index;
}

void SpriteObject::play() {
    if (_playing) return;
    _playing = true;
    _startMs = -1;
    if (auto* core = Core::current())
        core->trackSprite(std::static_pointer_cast<SpriteObject>(shared_from_this()));
    if (onSprite) ErrorGuard::guard([&] { onSprite("began"); });
}

void SpriteObject::pause() { _playing = false; }

void SpriteObject::update(double nowMs) {
    if (!_playing || isRemoved()) return;
    if (_startMs < 0) {
        // Backdated so that play resumes at the current frame: at frame 4 with 100 ms frames, the
        // start lies 300 ms back.
        _startMs = nowMs - (_frameInSequence - 1) * frameMs();
        return;
    }
    double elapsed = nowMs - _startMs;
    int frames = _sequence.count;
    // With 4 frames of 100 ms, 950 ms gives step 9, so loop 2 (counted from 0) and frame 2.
    long step = long(std::floor(elapsed / frameMs()));
    int loop = int(step / frames);
    int frame = int(step % frames) + 1;
    if (_sequence.loopCount > 0 && loop >= _sequence.loopCount) {
        _frameInSequence = frames;
        // Cleared before the callback, because play does nothing while _playing is set.
        _playing = false;
        if (onSprite) ErrorGuard::guard([&] { onSprite("ended"); });
        return;
    }
    if (frame != _frameInSequence) {
        _frameInSequence = frame;
        bool looped = loop > _loopsDone;
        _loopsDone = loop;
        if (onSprite) ErrorGuard::guard([&] { onSprite(looped ? "loop" : "next"); });
    }
}

double SpriteObject::frameMs() const {
    return _sequence.time > 0 ? _sequence.time / std::max(1, _sequence.count) : 1000.0 / 60.0;
}

} // namespace engine
