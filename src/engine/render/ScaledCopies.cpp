#include "engine/render/ScaledCopies.h"

#include <algorithm>
#include <atomic>

namespace engine {

uint64_t newTextureId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

ScaledCopies::ScaledCopies(SDL_Renderer* renderer) : _renderer(renderer) {}

ScaledCopies::~ScaledCopies() {
    clear();
}

const TextureRef* ScaledCopies::copy(const TextureRef& source, const SDL_Rect& part, int w, int h,
                                     SDL_RendererFlip flip, const SDL_Vertex* quad) {
    if (!source.texture || source.id == 0 || w <= 0 || h <= 0) return nullptr;
    Key key{source.id, part.x, part.y, part.w, part.h, w, h, int(flip)};
    auto [it, fresh] = _entries.try_emplace(key);
    Entry& e = it->second;
    const bool seen = !fresh;
    e.lastFrame = _frame;
    if (e.copy.texture) return &e.copy;
    if (!seen || _pixels + int64_t(w) * h > PIXEL_BUDGET) return nullptr;
    e.copy.texture = make(source, w, h, quad);
    if (!e.copy.texture) return nullptr;
    e.copy.id = newTextureId();
    e.copy.width = w, e.copy.height = h;
    e.copy.opaque = source.opaque;
    _pixels += int64_t(w) * h;
    return &e.copy;
}

SDL_Texture* ScaledCopies::make(const TextureRef& source, int w, int h, const SDL_Vertex* quad) {
    Uint32 format = 0;
    if (SDL_QueryTexture(source.texture, &format, nullptr, nullptr, nullptr) != 0) return nullptr;
    SDL_Texture* out = SDL_CreateTexture(_renderer, format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!out) return nullptr;
    SDL_Texture* before = SDL_GetRenderTarget(_renderer);
    SDL_BlendMode drawBlend = SDL_BLENDMODE_BLEND;
    Uint8 dr = 0, dg = 0, db = 0, da = 0;
    SDL_GetRenderDrawBlendMode(_renderer, &drawBlend);
    SDL_GetRenderDrawColor(_renderer, &dr, &dg, &db, &da);
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureBlendMode(source.texture, &blend);
    SDL_GetTextureColorMod(source.texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(source.texture, &a);
    bool ok = SDL_SetRenderTarget(_renderer, out) == 0;
    if (ok) {
        // The copy holds the picture's own pixels; the tint, fade and blend apply when it is drawn.
        SDL_SetTextureBlendMode(source.texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(source.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(source.texture, 255);
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
        SDL_RenderClear(_renderer);
        SDL_Vertex v[4];
        const float left = std::min(quad[0].position.x, quad[1].position.x),
                    top = std::min(quad[0].position.y, quad[3].position.y);
        for (int i = 0; i < 4; ++i) {
            v[i] = quad[i];
            v[i].position.x -= left, v[i].position.y -= top;
            v[i].color = SDL_Color{255, 255, 255, 255};
        }
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        ok = SDL_RenderGeometry(_renderer, source.texture, v, 4, indices, 6) == 0;
        SDL_RenderFlush(_renderer);
        SDL_SetTextureBlendMode(source.texture, blend);
        SDL_SetTextureColorMod(source.texture, r, g, b);
        SDL_SetTextureAlphaMod(source.texture, a);
    }
    SDL_SetRenderTarget(_renderer, before);
    SDL_SetRenderDrawBlendMode(_renderer, drawBlend);
    SDL_SetRenderDrawColor(_renderer, dr, dg, db, da);
    if (!ok) {
        SDL_DestroyTexture(out);
        return nullptr;
    }
    SDL_SetTextureBlendMode(out, SDL_BLENDMODE_BLEND);
    return out;
}

void ScaledCopies::endFrame() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        Entry& e = it->second;
        // A size seen once is forgotten after a frame; a copy after its unused frames.
        const uint64_t keep = e.copy.texture ? UNUSED_FRAMES : 1;
        if (_frame - e.lastFrame > keep) {
            if (e.copy.texture) {
                _pixels -= int64_t(e.copy.width) * e.copy.height;
                SDL_DestroyTexture(e.copy.texture);
            }
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
    ++_frame;
}

void ScaledCopies::clear() {
    for (auto& [key, e] : _entries)
        if (e.copy.texture) SDL_DestroyTexture(e.copy.texture);
    _entries.clear();
    _pixels = 0;
}

} // namespace engine
