#pragma once
#include <SDL_render.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/render/ScaledCopies.h"

namespace engine {

class KeptTextures;

// Plain fills (a shade, a rounded touch box, a band) drawn again and again with the same outline
// and colour, each filled once into a texture of its own by SDL itself and then blitted: the
// software canvas blends a picture pixel for pixel much faster than it fills a blended shape,
// and a fan of triangles is slower still. A fill gets its stamp at its second draw.
class FillStamps {
public:
    explicit FillStamps(SDL_Renderer* renderer);
    ~FillStamps();
    FillStamps(const FillStamps&) = delete;
    FillStamps& operator=(const FillStamps&) = delete;

    // The stamp of the fill (vertices of one colour) under the clip (none: the whole output), to
    // draw at area (pixels) with alpha, or null while none is kept. The fill is drawn into a
    // picture of the output's size where it stands, under the same clip, so its cut edges are
    // those SDL gives it on screen. A translucent rectangle's stamp holds only its colour and takes
    // the fill's alpha when drawn (the canvas's quickest blend); any other shape's holds its alpha.
    const TextureRef* stamp(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices,
                            const std::optional<SDL_Rect>& clip, int outputW, int outputH, SDL_Rect& area,
                            Uint8& alpha);

    void endFrame();
    void clear();
    size_t size() const { return _entries.size(); }

private:
    struct Entry {
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        std::optional<SDL_Rect> clip;
        SDL_Rect area{};
        bool plain = false; // a rectangle: colour only
        TextureRef kept;    // the stamp
        uint64_t lastFrame = 0;
    };
    SDL_Texture* make(const Entry& e, int outputW, int outputH);

    SDL_Renderer* _renderer;
    std::unordered_multimap<uint64_t, Entry> _entries;
    std::unique_ptr<KeptTextures> _kept; // within its budget, freed when unused
    TextureRef _scratch;                 // the output's size
};

} // namespace engine
