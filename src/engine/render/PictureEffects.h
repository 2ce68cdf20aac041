#pragma once
#include <cstdint>
#include <string>

#include "engine/system/Color.h"
#include "engine/display/DisplayObject.h"

struct SDL_Surface;

namespace engine {

// Pixel work done on a CPU copy of a picture before it becomes a texture. Every surface
// given here is 32-bit ARGB (SDL_PIXELFORMAT_ARGB8888); PictureEffects::load makes them so.
class PictureEffects {
public:
    // Where a mask lies over a picture drawn into width x height content units: centred on
    // the picture, moved by (offsetX, offsetY) units, one mask pixel = scaleX x scaleY units.
    struct MaskPlacement {
        float width = 0, height = 0;
        float offsetX = 0, offsetY = 0;
        float scaleX = 1, scaleY = 1;
    };

    // Reads a picture file as ARGB; null when it is missing or unreadable.
    static SDL_Surface* load(const std::string& file);
    // An ARGB copy of RGBA pixels (0xRRGGBBAA).
    static SDL_Surface* fromRgba(const uint32_t* rgba, int width, int height);

    static bool changesPixels(FillEffect effect, float param);
    static void apply(SDL_Surface* s, FillEffect effect, float param);
    static Color apply(const Color& c, FillEffect effect, float param);
    // Channel values 0..1 in and out.
    static void posterize(float& r, float& g, float& b, int levels);
    static void sepia(float& r, float& g, float& b, float amount);

    // base *= other, stretched over the same rectangle; other's transparency leaves base as it is.
    static void multiply(SDL_Surface* base, SDL_Surface* other);
    // The mask's brightness becomes base's opacity; outside the mask base is transparent.
    static void mask(SDL_Surface* base, SDL_Surface* mask, const MaskPlacement& where);
};

} // namespace engine
