#pragma once
#include <SDL_render.h>

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>

namespace engine {

class KeptTextures;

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
    int64_t pixels() const;

private:
    using Key = std::tuple<uint64_t, int, int, int, int, int, int, int>;
    struct Entry {
        TextureRef kept;
        uint64_t lastFrame = 0;
    };
    SDL_Texture* make(const TextureRef& source, int w, int h, const SDL_Vertex* quad);

    SDL_Renderer* _renderer;
    std::map<Key, Entry> _entries;
    std::unique_ptr<KeptTextures> _kept; // within its budget, freed when unused
};

} // namespace engine
