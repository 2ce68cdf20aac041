/*
 * Loads pictures as 32-bit ARGB surfaces and changes their pixels in place: colour effects,
 * multiplying by a second picture, or masking by a second picture's brightness. The colour effects
 * use the same arithmetic for a whole surface and for a single colour, so a filled shape and a
 * picture under one effect match. changesPixels is asked first, and an effect that would do
 * nothing costs no pass over the pixels. Pixels are handled as whole numbers with alpha in the top
 * byte, so a surface in another format would get its channels mixed up.
 */
#include "engine/render/PictureEffects.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

namespace {

uint32_t* row(SDL_Surface* s, int y) {
    // The pitch counts bytes and may be larger than four times the width, so the step is made on a
    // byte pointer.
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch));
}

uint8_t toByte(float v) {
    // Clamping comes first, as a value above 1 would wrap around in a byte. 0.5 gives 127.5, which
    // rounds to 128.
    return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

// Runs fn(r, g, b) on every pixel's colour, leaving alpha alone.
template <class Fn> void eachColour(SDL_Surface* s, Fn fn) {
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        uint32_t* p = row(s, y);
        for (int x = 0; x < s->w; ++x) {
            uint32_t v = p[x];
            float r = float((v >> 16) & 0xFF) / 255.f, g = float((v >> 8) & 0xFF) / 255.f,
                  b = float(v & 0xFF) / 255.f;
            fn(r, g, b);
            p[x] = (v & 0xFF000000u) | uint32_t(toByte(r)) << 16 | uint32_t(toByte(g)) << 8 | toByte(b);
        }
    }
    SDL_UnlockSurface(s);
}

} // namespace

SDL_Surface* PictureEffects::load(const std::string& file) {
    SDL_Surface* raw = IMG_Load(file.c_str());
    if (!raw) return nullptr;
    // The conversion makes a new surface, so the one read from the file is freed either way. The
    // caller owns the result and must free it.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    return argb;
}

SDL_Surface* PictureEffects::fromRgba(const uint32_t* rgba, int width, int height) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    for (int y = 0; y < height; ++y) {
        uint32_t* out = row(s, y);
        const uint32_t* in = rgba + size_t(y) * size_t(width);
        // Alpha moves from the lowest byte to the highest: 0x11223344 becomes 0x44112233.
        for (int x = 0; x < width; ++x)
            out[x] = in[x] >> 8 | in[x] << 24;
    }
    return s;
}

bool PictureEffects::changesPixels(FillEffect effect, float param) {
    switch (effect) {
    case FillEffect::Posterize:
        return param >= 1;
    case FillEffect::Sepia:
        return param > 0;
    case FillEffect::None:
        break;
    }
    return false;
}

void PictureEffects::posterize(float& r, float& g, float& b, int levels) {
    // N levels have N - 1 steps between them, and at least two levels keep the divisor above zero.
    // With 4 levels, 0.4 * 3 = 1.2 rounds to 1 and gives 0.333.
    float steps = float(std::max(levels, 2) - 1);
    r = std::round(r * steps) / steps;
    g = std::round(g * steps) / steps;
    b = std::round(b * steps) / steps;
}

void PictureEffects::sepia(float& r, float& g, float& b, float amount) {
    float t = std::clamp(amount, 0.f, 1.f);
    // The three sums are taken before any channel changes, since each needs the old r, g and b.
    // White sums to 1.351 here and is capped at 1.
    float sr = std::min(1.f, 0.393f * r + 0.769f * g + 0.189f * b);
    float sg = std::min(1.f, 0.349f * r + 0.686f * g + 0.168f * b);
    float sb = std::min(1.f, 0.272f * r + 0.534f * g + 0.131f * b);
    r += (sr - r) * t;
    g += (sg - g) * t;
    b += (sb - b) * t;
}

void PictureEffects::apply(SDL_Surface* s, FillEffect effect, float param) {
    if (!s || !changesPixels(effect, param)) return;
    if (effect == FillEffect::Posterize) {
        int levels = int(std::lround(param));
        eachColour(s, [levels](float& r, float& g, float& b) { posterize(r, g, b, levels); });
    } else {
        eachColour(s, [param](float& r, float& g, float& b) { sepia(r, g, b, param); });
    }
}

Color PictureEffects::apply(const Color& c, FillEffect effect, float param) {
    if (!changesPixels(effect, param)) return c;
    Color out = c;
    if (effect == FillEffect::Posterize)
        posterize(out.r, out.g, out.b, int(std::lround(param)));
    else
        sepia(out.r, out.g, out.b, param);
    return out;
}

void PictureEffects::multiply(SDL_Surface* base, SDL_Surface* other) {
    if (!base || !other || other->w <= 0 || other->h <= 0) return;
    SDL_LockSurface(base);
    SDL_LockSurface(other);
    for (int y = 0; y < base->h; ++y) {
        uint32_t* p = row(base, y);
        // Sampling at pixel centres spreads the rows evenly: a base 4 rows high over a picture of
        // 2 reads rows 0, 0, 1, 1.
        const uint32_t* o = row(other, std::min(other->h - 1, int((y + 0.5f) * other->h / base->h)));
        for (int x = 0; x < base->w; ++x) {
            uint32_t ov = o[std::min(other->w - 1, int((x + 0.5f) * other->w / base->w))];
            uint32_t v = p[x];
            uint32_t oa = ov >> 24;
            uint32_t out = v & 0xFF000000u;
            for (int shift = 0; shift <= 16; shift += 8) {
                uint32_t c = (v >> shift) & 0xFF, m = (ov >> shift) & 0xFF;
                // Where the other picture is transparent it multiplies by white.
                uint32_t factor = (m * oa + 255 * (255 - oa) + 127) / 255;
                // Adding 127 before the division rounds to the nearest value: 200 times a factor
                // of 128 is 25600, which gives 100.
                out |= ((c * factor + 127) / 255) << shift;
            }
            p[x] = out;
        }
    }
    SDL_UnlockSurface(other);
    SDL_UnlockSurface(base);
}

void PictureEffects::mask(SDL_Surface* base, SDL_Surface* mask, const MaskPlacement& where) {
    if (!base || !mask || base->w <= 0 || base->h <= 0) return;
    // A scale of zero counts as 1, as both scales are divided by below.
    float sx = where.scaleX != 0 ? where.scaleX : 1, sy = where.scaleY != 0 ? where.scaleY : 1;
    SDL_LockSurface(base);
    SDL_LockSurface(mask);
    for (int y = 0; y < base->h; ++y) {
        uint32_t* p = row(base, y);
        // Units from the picture's centre, then mask pixels from the mask's top-left corner.
        float v = ((y + 0.5f) / float(base->h) - 0.5f) * where.height;
        float my = (v - where.offsetY) / sy + float(mask->h) / 2;
        // floor rather than a plain cast: -0.3 must become row -1, outside the mask, where a cast
        // would give row 0.
        int mrow = int(std::floor(my));
        for (int x = 0; x < base->w; ++x) {
            float u = ((x + 0.5f) / float(base->w) - 0.5f) * where.width;
            float mx = (u - where.offsetX) / sx + float(mask->w) / 2;
            int mcol = int(std::floor(mx));
            uint32_t level = 0;
            if (mrow >= 0 && mrow < mask->h && mcol >= 0 && mcol < mask->w) {
                uint32_t m = row(mask, mrow)[mcol];
                // The weights add up to 1000, so white gives 255. The mask's own alpha then lowers
                // the level, and white at alpha 128 ends at 128.
                uint32_t lum = (((m >> 16) & 0xFF) * 299 + ((m >> 8) & 0xFF) * 587 + (m & 0xFF) * 114) / 1000;
                level = lum * (m >> 24) / 255;
            }
            uint32_t a = (p[x] >> 24) * level / 255;
            p[x] = (p[x] & 0x00FFFFFFu) | a << 24;
        }
    }
    SDL_UnlockSurface(mask);
    SDL_UnlockSurface(base);
}

} // namespace engine
