/*
 * Turns picture files, image objects and in-memory pixels into textures, doing effects,
 * multiplying and masking on CPU surfaces before the upload. File pictures live in one map under a
 * key that spells out the path and whatever was done to it; in-memory pixels live in another under
 * their address. Lookups stamp the current frame, and endFrame uses the stamps to free variants
 * that have gone undrawn. Returned pointers point into the maps, so they hold only until endFrame
 * or clear removes the entry.
 */
#include "engine/render/TextureCache.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>

#include "engine/display/Display.h"
#include "engine/display/ImageObject.h"
#include "engine/render/PictureEffects.h"
#include "engine/render/ScaledCopies.h"
#include "engine/system/Console.h"

namespace engine {

namespace {

// Four significant digits, for use in cache keys: 12.3456 gives "12.35". Values that print alike
// share one cached picture, as 100.01 and 100.04 do.
std::string number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4g", double(v));
    return buf;
}

// Empty when the effect would leave the pixels as they are, so such a request shares the plain
// file's entry.
std::string effectKey(FillEffect effect, float param) {
    if (!PictureEffects::changesPixels(effect, param)) return "";
    return (effect == FillEffect::Posterize ? "|posterize:" : "|sepia:") + number(param);
}

// Every pixel of a 32-bit ARGB surface has full alpha.
bool isOpaque(const SDL_Surface* surface) {
    // The scan below reads whole 32-bit words with alpha on top, so a surface in another format
    // counts as not opaque.
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    for (int y = 0; y < surface->h; ++y) {
        // The pitch is in bytes and may exceed four times the width, so rows are found by byte
        // offset.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                            size_t(y) * size_t(surface->pitch));
        // Alpha is the top byte, so a word below 0xFF000000 has alpha under 255: 0xFEFFFFFF fails,
        // 0xFF000000 passes.
        for (int x = 0; x < surface->w; ++x)
            if (row[x] < 0xFF000000u) return false;
    }
    return true;
}

} // namespace

TextureCache::TextureCache(SDL_Renderer* renderer) : _renderer(renderer) {}

// Must run while the renderer still exists, because the textures belong to it.
TextureCache::~TextureCache() {
    clear();
}

// Resetting to an empty picture drops the dangling pointer, so a second call does nothing.
void TextureCache::destroy(Picture& p) {
    if (p.texture) SDL_DestroyTexture(p.texture);
    p = Picture{};
}

void TextureCache::clear() {
    for (auto& [key, e] : _files)
        destroy(e.picture);
    for (auto& [key, e] : _memory)
        destroy(e.picture);
    _files.clear();
    _memory.clear();
}

// The caller keeps the surface. A null surface or a failed creation gives a picture with no
// texture.
Picture TextureCache::makeTexture(SDL_Surface* surface, bool keepOpaque) {
    Picture p;
    if (!surface || !_renderer) return p;
    // ARGB, so refreshed pixels can be written straight in; the same bytes without alpha for an
    // opaque picture that is never refreshed.
    p.opaque = keepOpaque && isOpaque(surface);
    p.texture = SDL_CreateTexture(_renderer, p.opaque ? SDL_PIXELFORMAT_XRGB8888 : SDL_PIXELFORMAT_ARGB8888,
                                  SDL_TEXTUREACCESS_STATIC, surface->w, surface->h);
    if (!p.texture) {
        Console::warn(std::string("could not make a texture: ") + SDL_GetError());
        return p;
    }
    // Copies the bytes without converting them, so the surface must already be 32-bit ARGB; it can
    // be freed afterwards.
    SDL_UpdateTexture(p.texture, nullptr, surface->pixels, surface->pitch);
    SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
    p.width = surface->w, p.height = surface->h;
    p.id = newTextureId();
    ++_created;
    return p;
}

// A remembered failure is found too, so callers must still check the picture's texture.
const Picture* TextureCache::lookup(const std::string& key) {
    auto it = _files.find(key);
    if (it == _files.end()) return nullptr;
    it->second.lastFrame = _frame;
    return &it->second.picture;
}

// Takes ownership of the surface, which may be null. Call it only after lookup has missed:
// overwriting a live entry would lose its texture without freeing it.
const Picture* TextureCache::store(const std::string& key, SDL_Surface* surface, bool derived) {
    Entry e;
    e.picture = makeTexture(surface, true);
    e.derived = derived;
    e.lastFrame = _frame;
    if (surface) SDL_FreeSurface(surface);
    return &(_files[key] = e).picture;
}

SDL_Surface* TextureCache::loadFile(const std::string& fullPath) {
    SDL_Surface* s = PictureEffects::load(fullPath);
    if (!s) Console::warn("picture not drawn, it does not load: " + fullPath);
    return s;
}

const Picture* TextureCache::file(const std::string& path, FillEffect effect, float param) {
    std::string full = display::resourcePath(path);
    std::string variant = effectKey(effect, param);
    const Picture* p = lookup(full + variant);
    if (!p) {
        if (variant.empty()) {
            // A missing file is remembered as an empty entry, so it is not retried every frame.
            p = store(full, loadFile(full), false);
        } else {
            // Read from disk again, since the plain entry keeps only a texture and no pixels to
            // work on.
            SDL_Surface* s = loadFile(full);
            PictureEffects::apply(s, effect, param);
            p = store(full + variant, s, true);
        }
    }
    return p->texture ? p : nullptr;
}

const Picture* TextureCache::image(const ImageObject& img) {
    if (img.pixels()) return pixels(img.pixels(), img.effect, img.effectParam);
    if (!img.multiplyWith && !img.maskPath) return file(img.path(), img.effect, img.effectParam);

    std::string full = display::resourcePath(img.path());
    // Everything that alters the result must go into the key, or two different composites would
    // share one texture.
    std::string key = full + effectKey(img.effect, img.effectParam);
    std::string otherFull, maskFull;
    if (img.multiplyWith) {
        otherFull = display::resourcePath(*img.multiplyWith);
        key += "|multiply:" + otherFull;
    }
    PictureEffects::MaskPlacement where;
    if (img.maskPath) {
        maskFull = display::resourcePath(*img.maskPath);
        where = {img.width, img.height, img.maskX, img.maskY, img.maskScaleX, img.maskScaleY};
        // A 200 by 100 picture with its mask at 10,0 and unscaled adds "@200,100,10,0,1,1" after
        // the mask's path.
        key += "|mask:" + maskFull + "@" + number(where.width) + "," + number(where.height) + "," +
               number(where.offsetX) + "," + number(where.offsetY) + "," + number(where.scaleX) + "," +
               number(where.scaleY);
    }
    const Picture* p = lookup(key);
    if (!p) {
        SDL_Surface* s = loadFile(full);
        // If the second picture does not load, the first is kept unmultiplied.
        if (s && img.multiplyWith) {
            if (SDL_Surface* other = loadFile(otherFull)) {
                PictureEffects::multiply(s, other);
                SDL_FreeSurface(other);
            }
        }
        if (s && img.maskPath) {
            SDL_Surface* m = loadFile(maskFull);
            if (m) {
                PictureEffects::mask(s, m, where);
                SDL_FreeSurface(m);
            } else {
                // Without its mask nothing of the picture shows, rather than all of it.
                SDL_FreeSurface(s);
                s = nullptr;
            }
        }
        // The effect comes last, so it works on the multiplied and masked pixels.
        PictureEffects::apply(s, img.effect, img.effectParam);
        p = store(key, s, true);
    }
    return p->texture ? p : nullptr;
}

const Picture* TextureCache::pixels(const ImageDataPtr& data, FillEffect effect, float param) {
    if (!data || data->width <= 0 || data->height <= 0 ||
        data->rgba.size() < size_t(data->width) * size_t(data->height))
        return nullptr;
    // An effect that changes nothing becomes None with 0, so varying its parameter does not cause
    // a refresh.
    if (!PictureEffects::changesPixels(effect, param)) effect = FillEffect::None, param = 0;
    MemoryEntry& e = _memory[data.get()];
    // The address alone is not enough: new pixels may be allocated where freed ones were, and the
    // weak pointer tells them apart.
    bool same = !e.data.expired() && e.data.lock() == data && e.version == data->version &&
                e.effect == effect && e.param == param && e.picture.texture;
    if (!same) {
        SDL_Surface* s = PictureEffects::fromRgba(data->rgba.data(), data->width, data->height);
        PictureEffects::apply(s, effect, param);
        // Textures here are made with keepOpaque false, so they have an alpha channel and can take
        // new pixels of the same size in place.
        if (s && e.picture.texture && e.picture.width == s->w && e.picture.height == s->h) {
            SDL_UpdateTexture(e.picture.texture, nullptr, s->pixels, s->pitch);
            e.picture.id = newTextureId();
        } else {
            // Also reached when no surface could be made; the picture is then empty, and the next
            // call tries again.
            destroy(e.picture);
            e.picture = makeTexture(s, false);
        }
        if (s) SDL_FreeSurface(s);
        e.data = data;
        e.version = data->version;
        e.effect = effect;
        e.param = param;
    }
    return e.picture.texture ? &e.picture : nullptr;
}

// Plain files stay until clear; in-memory pictures go once their pixels are released.
void TextureCache::endFrame() {
    for (auto it = _memory.begin(); it != _memory.end();) {
        if (it->second.data.expired()) {
            destroy(it->second.picture);
            it = _memory.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = _files.begin(); it != _files.end();) {
        // A variant last drawn in frame 100 survives the check in frame 400 and is freed in frame
        // 401.
        if (it->second.derived && _frame - it->second.lastFrame > VARIANT_FRAMES) {
            destroy(it->second.picture);
            it = _files.erase(it);
        } else {
            ++it;
        }
    }
    ++_frame;
}

} // namespace engine
