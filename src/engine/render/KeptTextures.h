#pragma once
#include <cstdint>

#include "engine/render/ScaledCopies.h"

namespace engine {

// Textures the renderer makes for its own use, counted against a budget of pixels, and the sweep
// of the entries that hold them (each with `kept` and `lastFrame`): a kept texture is freed once
// unused for its frames, an entry only seen so far (nothing made) after one frame.
class KeptTextures {
public:
    // Kept textures not drawn for this many frames are freed.
    static constexpr uint64_t UNUSED_FRAMES = 120;
    // All of one kind together hold at most this many pixels (eight screens at 667 by 375).
    static constexpr int64_t PIXEL_BUDGET = 8 * 667 * 375;

    KeptTextures() = default;

    bool fits(int w, int h) const { return _pixels + int64_t(w) * h <= PIXEL_BUDGET; }
    void count(const TextureRef& t) { _pixels += int64_t(t.width) * t.height; }
    // Destroys the texture and takes it off the count.
    void release(TextureRef& t);
    int64_t pixels() const { return _pixels; }

    uint64_t frame() const { return _frame; }

    // Once a frame: sweeps the entries, and counts the frame.
    template <class Entries> void endFrame(Entries& entries) {
        for (auto it = entries.begin(); it != entries.end();) {
            auto& e = it->second;
            if (_frame - e.lastFrame > (e.kept.texture ? UNUSED_FRAMES : 1)) {
                release(e.kept);
                it = entries.erase(it);
            } else {
                ++it;
            }
        }
        ++_frame;
    }
    template <class Entries> void releaseAll(Entries& entries) {
        for (auto& [key, e] : entries)
            release(e.kept);
        entries.clear();
    }

private:
    int64_t _pixels = 0;
    uint64_t _frame = 1;
};

} // namespace engine
