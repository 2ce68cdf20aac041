/*
 * Maps a source texture id, part, size and flip to a scaled texture. copy() looks the key up and
 * hands back the kept texture, or calls make() to draw the quad into a new one through a
 * TargetScope. The entries live here, while KeptTextures supplies the frame number, the size check
 * and the pixel count, and is handed the entry map at the end of a frame and on clearing.
 */
#include "engine/render/ScaledCopies.h"

#include <algorithm>
#include <atomic>

#include "engine/render/KeptTextures.h"
#include "engine/render/TargetScope.h"

namespace engine {

// Counting starts at 1 because copy() treats id 0 as a texture that cannot be cached.
uint64_t newTextureId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

ScaledCopies::ScaledCopies(SDL_Renderer* renderer)
    : _renderer(renderer), _kept(std::make_unique<KeptTextures>()) {}

ScaledCopies::~ScaledCopies() {
    clear();
}

int64_t ScaledCopies::pixels() const {
    return _kept->pixels();
}

const TextureRef* ScaledCopies::copy(const TextureRef& source, const SDL_Rect& part, int w, int h,
                                     SDL_RendererFlip flip, const SDL_Vertex* quad) {
    if (!source.texture || source.id == 0 || w <= 0 || h <= 0) return nullptr;
    Key key{source.id, part.x, part.y, part.w, part.h, w, h, int(flip)};
    // The first request only leaves an empty entry behind. For a 64 x 64 part asked for at 32 x
    // 32, call one inserts the key and returns null, call two makes the copy, and call three
    // returns it just below. A failed make() leaves the entry empty, so the next call tries again.
    auto [it, fresh] = _entries.try_emplace(key);
    Entry& e = it->second;
    e.lastFrame = _kept->frame();
    if (e.kept.texture) return &e.kept;
    if (fresh || !_kept->fits(w, h)) return nullptr;
    e.kept.texture = make(source, w, h, quad);
    if (!e.kept.texture) return nullptr;
    e.kept.id = newTextureId();
    e.kept.width = w, e.kept.height = h;
    e.kept.opaque = source.opaque;
    _kept->count(e.kept);
    return &e.kept;
}

SDL_Texture* ScaledCopies::make(const TextureRef& source, int w, int h, const SDL_Vertex* quad) {
    Uint32 format = 0;
    if (SDL_QueryTexture(source.texture, &format, nullptr, nullptr, nullptr) != 0) return nullptr;
    // The key's part is not passed in: the quad's texture coordinates already select it.
    SDL_Texture* out = SDL_CreateTexture(_renderer, format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!out) return nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureBlendMode(source.texture, &blend);
    SDL_GetTextureColorMod(source.texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(source.texture, &a);
    bool ok = false;
    {
        TargetScope into(_renderer, out);
        if (into.ok()) {
            // The copy holds the picture's own pixels; the tint, fade and blend apply when it is drawn.
            SDL_SetTextureBlendMode(source.texture, SDL_BLENDMODE_NONE);
            SDL_SetTextureColorMod(source.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(source.texture, 255);
            SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
            SDL_RenderClear(_renderer);
            SDL_Vertex v[4];
            // Taking the smaller of two corners finds the edge even if the quad's corners are
            // swapped for mirroring. Corners at x 132 and 100 give left 100, so they land at 32
            // and 0 and the mirroring is kept.
            const float left = std::min(quad[0].position.x, quad[1].position.x),
                        top = std::min(quad[0].position.y, quad[3].position.y);
            for (int i = 0; i < 4; ++i) {
                v[i] = quad[i];
                v[i].position.x -= left, v[i].position.y -= top;
                v[i].color = SDL_Color{255, 255, 255, 255};
            }
            const int indices[6] = {0, 1, 2, 0, 2, 3};
            ok = SDL_RenderGeometry(_renderer, source.texture, v, 4, indices, 6) == 0;
            // The queued draw must run before the source gets its own blend and tint back.
            SDL_RenderFlush(_renderer);
            SDL_SetTextureBlendMode(source.texture, blend);
            SDL_SetTextureColorMod(source.texture, r, g, b);
            SDL_SetTextureAlphaMod(source.texture, a);
        }
    }
    // The scope has closed by now, so out is no longer the render target when it is destroyed.
    if (!ok) {
        SDL_DestroyTexture(out);
        return nullptr;
    }
    SDL_SetTextureBlendMode(out, SDL_BLENDMODE_BLEND);
    return out;
}

void ScaledCopies::endFrame() {
    _kept->endFrame(_entries);
}

void ScaledCopies::clear() {
    _kept->releaseAll(_entries);
}

} // namespace engine
