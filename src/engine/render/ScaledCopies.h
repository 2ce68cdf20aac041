#pragma once
#include <SDL_render.h>

#include <cstdint>
#include <map>
#include <tuple>

namespace engine {

// A texture as the renderer knows it: the id changes whenever its pixels do, and is never reused.
struct TextureRef {
    SDL_Texture* texture = nullptr;
    uint64_t id = 0;
    int width = 0, height = 0;
    bool opaque = false;
};

// A fresh texture id (for a new texture, or one whose pixels were written again).
uint64_t newTextureId();

// Copies of pictures drawn again and again at one size that is not their own, scaled (and
// mirrored) once by SDL itself, so the software canvas blits them pixel for pixel, its quick
// path, instead of scaling at every draw. A copy is made at the second draw of the same picture,
// part and size: a size that changes every frame (a zoom) never makes one.
class ScaledCopies {
public:
    // Copies not drawn for this many frames are freed.
    static constexpr uint64_t UNUSED_FRAMES = 120;
    // All copies together hold at most this many pixels (eight screens at 667 by 375).
    static constexpr int64_t PIXEL_BUDGET = 8 * 667 * 375;

    explicit ScaledCopies(SDL_Renderer* renderer);
    ~ScaledCopies();
    ScaledCopies(const ScaledCopies&) = delete;
    ScaledCopies& operator=(const ScaledCopies&) = delete;

    // The part of source shown at w x h (mirrored by flip) by the upright quad (four vertices on
    // whole pixels), or null while none is kept. The copy is the quad drawn by SDL into a picture
    // of its size, so it samples the source as the quad would on screen. The renderer's target,
    // clip and draw state are as they were after a copy is made.
    const TextureRef* copy(const TextureRef& source, const SDL_Rect& part, int w, int h,
                           SDL_RendererFlip flip, const SDL_Vertex* quad);

    void endFrame();
    void clear();
    size_t size() const { return _entries.size(); }
    int64_t pixels() const { return _pixels; }

private:
    using Key = std::tuple<uint64_t, int, int, int, int, int, int, int>;
    struct Entry {
        TextureRef copy;
        uint64_t lastFrame = 0;
    };
    SDL_Texture* make(const TextureRef& source, int w, int h, const SDL_Vertex* quad);

    SDL_Renderer* _renderer;
    std::map<Key, Entry> _entries;
    uint64_t _frame = 1;
    int64_t _pixels = 0;
};

} // namespace engine
