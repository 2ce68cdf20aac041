/*
 * Turns fills that come back unchanged into textures which can be copied instead of filled again.
 * stamp looks a fill up by hash, then by its full outline, indices and clip; the first sight only
 * stores an entry, and a later one has make draw the texture. make fills a scratch texture of the
 * output's size and copies the touched area out of it. KeptTextures supplies the frame number and
 * the pixel budget, and endFrame lets it sweep the entries, so it has to be called once a frame.
 */
#include "engine/render/FillStamps.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/KeptTextures.h"
#include "engine/render/TargetScope.h"

namespace engine {

namespace {

// Texture coordinates are left out, as a plain fill has no use for them. The clip is not hashed
// either: one shape under two clips shares a hash, and stamp tells the entries apart.
uint64_t hashOf(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i)
            h = (h ^ p[i]) * 1099511628211ull;
    };
    for (const SDL_Vertex& v : vertices) {
        mix(&v.position, sizeof v.position);
        mix(&v.color, sizeof v.color);
    }
    mix(indices.data(), indices.size() * sizeof(int));
    return h;
}

// Different fills can share a hash, so a match is settled by comparing the vertices themselves.
bool sameShape(const std::vector<SDL_Vertex>& a, const std::vector<SDL_Vertex>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].position.x != b[i].position.x || a[i].position.y != b[i].position.y ||
            std::memcmp(&a[i].color, &b[i].color, sizeof(SDL_Color)) != 0)
            return false;
    return true;
}

} // namespace

FillStamps::FillStamps(SDL_Renderer* renderer)
    : _renderer(renderer), _kept(std::make_unique<KeptTextures>()) {}

FillStamps::~FillStamps() {
    // The renderer must still exist here, since SDL destroys a renderer's textures along with it.
    clear();
}

const TextureRef* FillStamps::stamp(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices,
                                    const std::optional<SDL_Rect>& clip, int outputW, int outputH,
                                    SDL_Rect& area, Uint8& alpha) {
    if (vertices.empty() || indices.empty()) return nullptr;
    const SDL_Color colour = vertices.front().color;
    const bool rectangle = vertices.size() == 4 && indices.size() == 6;
    // An opaque rectangle is a plain fill already; the quickest there is.
    if (rectangle && colour.a == 255) return nullptr;
    const uint64_t h = hashOf(vertices, indices);
    auto range = _entries.equal_range(h);
    Entry* e = nullptr;
    auto sameClip = [&clip](const std::optional<SDL_Rect>& c) {
        return c.has_value() == clip.has_value() &&
               (!c || (c->x == clip->x && c->y == clip->y && c->w == clip->w && c->h == clip->h));
    };
    for (auto it = range.first; it != range.second; ++it)
        if (sameShape(it->second.vertices, vertices) && it->second.indices == indices &&
            sameClip(it->second.clip))
            e = &it->second;
    if (!e) {
        // First sight: remembered, not stamped.
        Entry fresh;
        fresh.vertices = vertices;
        fresh.indices = indices;
        float l = 1e30f, t = 1e30f, r = -1e30f, b = -1e30f;
        for (const SDL_Vertex& v : vertices)
            l = std::min(l, v.position.x), t = std::min(t, v.position.y), r = std::max(r, v.position.x),
            b = std::max(b, v.position.y);
        // Rounded outwards so that partly covered pixels count: a fill from x = 10.3 to 20.2 gets
        // x0 = 10 and x1 = 21, 11 pixels wide.
        int x0 = std::max(0, int(std::floor(l))), y0 = std::max(0, int(std::floor(t)));
        int x1 = std::min(outputW, int(std::ceil(r))), y1 = std::min(outputH, int(std::ceil(b)));
        if (clip) {
            x0 = std::max(x0, clip->x), y0 = std::max(y0, clip->y);
            x1 = std::min(x1, clip->x + clip->w), y1 = std::min(y1, clip->y + clip->h);
        }
        fresh.clip = clip;
        // A fill wholly outside the clip or output would give a negative size; it becomes 0, and
        // such an entry is never stamped.
        fresh.area = SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
        fresh.plain = rectangle && std::all_of(vertices.begin(), vertices.end(), [&](const SDL_Vertex& v) {
                          return std::memcmp(&v.color, &colour, sizeof colour) == 0 &&
                                 v.position.x == std::round(v.position.x) &&
                                 v.position.y == std::round(v.position.y);
                      });
        // An entry without a texture seen in frame 5 and not again is swept at the end of frame 7,
        // so a fill that changes every frame doesn't pile up entries.
        fresh.lastFrame = _kept->frame();
        _entries.emplace(h, std::move(fresh));
        return nullptr;
    }
    e->lastFrame = _kept->frame();
    if (!e->kept.texture) {
        // With nothing to show, no room in the budget or a failed make, the entry stays without a
        // texture and the next draw tries again.
        if (e->area.w <= 0 || e->area.h <= 0 || !_kept->fits(e->area.w, e->area.h)) return nullptr;
        e->kept.texture = make(*e, outputW, outputH);
        if (!e->kept.texture) return nullptr;
        e->kept.id = newTextureId();
        e->kept.width = e->area.w, e->kept.height = e->area.h;
        // count reads width and height, so both are set before it; release later takes the same
        // product off.
        _kept->count(e->kept);
    }
    area = e->area;
    // A plain fill of alpha 128 is stored at full strength and hands 128 back to the caller. Other
    // shapes carry their alpha in the texture, so 255 adds no further fading.
    alpha = e->plain ? colour.a : 255;
    // Points into the map's entry: it stays good while other fills are added, but not once
    // endFrame or clear removes this one.
    return &e->kept;
}

SDL_Texture* FillStamps::make(const Entry& e, int outputW, int outputH) {
    // One scratch texture serves all stamps and is made anew only when the output changes size.
    if (!_scratch.texture || _scratch.width != outputW || _scratch.height != outputH) {
        if (_scratch.texture) SDL_DestroyTexture(_scratch.texture);
        _scratch = TextureRef{};
        _scratch.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                             outputW, outputH);
        if (!_scratch.texture) return nullptr;
        _scratch.width = outputW, _scratch.height = outputH;
    }
    SDL_Texture* out =
        SDL_CreateTexture(_renderer, e.plain ? SDL_PIXELFORMAT_XRGB8888 : SDL_PIXELFORMAT_ARGB8888,
                          SDL_TEXTUREACCESS_TARGET, e.area.w, e.area.h);
    if (!out) return nullptr;
    bool ok = false;
    {
        TargetScope into(_renderer, _scratch.texture);
        if (into.ok()) {
            // The fill's own colour and alpha, written as they are where the shape covers: blended
            // when the stamp is drawn, as the fill would be.
            SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
            // Wiped to fully transparent, so the pixels of the area that the shape leaves free
            // show nothing when the stamp is blended.
            SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
            SDL_RenderSetClipRect(_renderer, nullptr);
            SDL_RenderClear(_renderer);
            SDL_RenderSetClipRect(_renderer, e.clip ? &*e.clip : nullptr);
            std::vector<SDL_Vertex> opaque = e.vertices;
            if (e.plain)
                for (SDL_Vertex& v : opaque)
                    v.color.a = 255;
            ok = SDL_RenderGeometry(_renderer, nullptr, opaque.data(), int(opaque.size()), e.indices.data(),
                                    int(e.indices.size())) == 0;
            SDL_RenderSetClipRect(_renderer, nullptr);
            ok = ok && into.retarget(out);
        }
        if (ok) {
            // Copied without blending: the new texture's first contents are undefined, and the
            // fill's alpha has to arrive unchanged.
            SDL_SetTextureBlendMode(_scratch.texture, SDL_BLENDMODE_NONE);
            ok = SDL_RenderCopy(_renderer, _scratch.texture, &e.area, nullptr) == 0;
        }
    }
    if (!ok) {
        // Not counted in the budget yet, so it is destroyed directly and not through KeptTextures.
        SDL_DestroyTexture(out);
        return nullptr;
    }
    SDL_SetTextureBlendMode(out, SDL_BLENDMODE_BLEND);
    return out;
}

void FillStamps::endFrame() {
    _kept->endFrame(_entries);
}

void FillStamps::clear() {
    _kept->releaseAll(_entries);
    // The scratch texture was never counted against the budget, so it is not released through
    // KeptTextures.
    if (_scratch.texture) SDL_DestroyTexture(_scratch.texture);
    _scratch = TextureRef{};
}

} // namespace engine
