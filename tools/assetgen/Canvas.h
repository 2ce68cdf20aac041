#pragma once
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace assetgen {

// A 32-bit ARGB picture with the few anti-aliased shapes the placeholders need.
class Canvas {
public:
    struct Colour {
        std::uint8_t r = 0, g = 0, b = 0, a = 255;
        Colour scaled(float factor) const; // brighter above 1, darker below; alpha kept
        Colour withAlpha(float alpha) const;
        Colour mixed(Colour other, float t) const;
    };

    Canvas(int width, int height); // transparent
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return _surface->w; }
    int height() const { return _surface->h; }
    SDL_Surface* surface() const { return _surface; }

    void verticalGradient(Colour top, Colour bottom);
    void fillRoundRect(float x, float y, float w, float h, float radius, Colour c);
    void strokeRoundRect(float x, float y, float w, float h, float radius, float thickness, Colour c);
    void fillEllipse(float cx, float cy, float rx, float ry, Colour c);
    void strokeEllipse(float cx, float cy, float rx, float ry, float thickness, Colour c);
    void glow(float cx, float cy, float radius, Colour c); // alpha falls off to the rim
    // Blends an ARGB8888 surface at (x, y), its colour multiplied by `tint`.
    void draw(SDL_Surface* src, int x, int y, Colour tint);

private:
    // Blends colour c over the box, scaled by coverage(px, py) in [0, 1] at each pixel centre.
    template <typename Coverage>
    void cover(float x0, float y0, float x1, float y1, Colour c, Coverage coverage) {
        int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1);
        int iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
        int ix1 = std::min(_surface->w, static_cast<int>(std::ceil(x1)) + 1);
        int iy1 = std::min(_surface->h, static_cast<int>(std::ceil(y1)) + 1);
        for (int y = iy0; y < iy1; ++y)
            for (int x = ix0; x < ix1; ++x)
                blend(x, y, c, coverage(x + 0.5f, y + 0.5f));
    }
    void blend(int x, int y, Colour c, float coverage);

    SDL_Surface* _surface;
};

} // namespace assetgen
