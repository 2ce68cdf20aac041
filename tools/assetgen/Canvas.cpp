/*
 * Draws anti-aliased shapes, gradients and tinted pictures onto one 32-bit ARGB surface that the
 * canvas owns until it is destroyed. Each shape supplies a coverage function, mostly built on a
 * signed distance that is negative inside; cover runs it over the shape's box and hands the pixels
 * to blend. draw calls blend directly, while verticalGradient overwrites whole rows. Later calls
 * lie on top of earlier ones, so the order of drawing shows in the picture.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace assetgen {

namespace {

std::uint8_t clampByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.f, 255.f) + 0.5f);
}

// Signed distance from (px, py) to a rounded rectangle centred at the origin.
float roundRectDistance(float px, float py, float halfW, float halfH, float radius) {
    // Symmetry folds the point into one quadrant, measured from the rectangle inside the corner
    // arcs. With half sizes 10 and radius 2, the point (12, 0) gives qx 4 and qy -8, and so a
    // distance of 4 - 2 = 2.
    float qx = std::abs(px) - (halfW - radius);
    float qy = std::abs(py) - (halfH - radius);
    float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    float outside = ox == 0 && oy == 0 ? 0.f : std::sqrt(ox * ox + oy * oy);
    // Inside the inner rectangle the first term is 0 and the larger, still negative, offset takes
    // over; the centre of the same example gives -8 - 2 = -10.
    return outside + std::min(std::max(qx, qy), 0.f) - radius;
}

// Signed distance to an ellipse, close enough near the rim for one pixel of smoothing.
float ellipseDistance(float px, float py, float rx, float ry) {
    // k is 1 on the rim, below 1 inside and above 1 outside. Both radii must be non-zero.
    float ux = px / rx, uy = py / ry;
    float k = std::sqrt(ux * ux + uy * uy);
    // At the centre the gradient has no direction, so the depth is given outright.
    if (k == 0) return -std::min(rx, ry);
    // (k - 1) over the length of k's gradient, which is |(px / rx^2, py / ry^2)| / k.
    float gx = ux / rx, gy = uy / ry;
    float gradient = std::sqrt(gx * gx + gy * gy);
    // For a circle of radius 10 and a point 12 away, k is 1.2 and gradient 0.12, which gives 0.2 *
    // 1.2 / 0.12 = 2.
    return (k - 1) * k / std::max(gradient, 1e-6f);
}

// Spreads an edge over one pixel: half a pixel inside gives 1, on the edge 0.5, half a pixel
// outside 0.
float coverageOf(float distance) {
    return std::clamp(0.5f - distance, 0.f, 1.f);
}

} // namespace

Canvas::Colour Canvas::Colour::scaled(float factor) const {
    return {clampByte(r * factor), clampByte(g * factor), clampByte(b * factor), a};
}

Canvas::Colour Canvas::Colour::withAlpha(float alpha) const {
    return {r, g, b, clampByte(alpha * 255)};
}

Canvas::Colour Canvas::Colour::mixed(Colour o, float t) const {
    return {clampByte(r + (o.r - r) * t), clampByte(g + (o.g - g) * t), clampByte(b + (o.b - b) * t),
            clampByte(a + (o.a - a) * t)};
}

Canvas::Canvas(int width, int height)
    : _surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)) {
    // A constructor that throws runs no destructor, and here there is no surface to free.
    if (!_surface) throw std::runtime_error(std::string("cannot make a surface: ") + SDL_GetError());
    SDL_FillRect(_surface, nullptr, 0);
}

Canvas::~Canvas() {
    SDL_FreeSurface(_surface);
}

void Canvas::blend(int x, int y, Colour c, float coverage) {
    // Clipping here lets draw place a picture partly off the canvas.
    if (x < 0 || y < 0 || x >= _surface->w || y >= _surface->h) return;
    float sa = c.a / 255.f * coverage;
    if (sa <= 0) return;
    auto* p =
        reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(_surface->pixels) + y * _surface->pitch) +
        x;
    if (sa >= 1) { // opaque: nothing of the old pixel shows
        *p = 0xff000000u | (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | c.b;
        return;
    }
    float da = ((*p >> 24) & 0xff) / 255.f;
    float dr = (*p >> 16) & 0xff, dg = (*p >> 8) & 0xff, db = *p & 0xff;
    // Blends over the old pixel with colours not multiplied by alpha, hence the division by oa,
    // which cannot be 0 as sa is above 0 here. White with sa 0.5 over opaque black gives 127.5,
    // stored as 128.
    float oa = sa + da * (1 - sa);
    auto channel = [&](float s, float d) { return (s * sa + d * da * (1 - sa)) / oa; };
    *p = (std::uint32_t(clampByte(oa * 255)) << 24) | (std::uint32_t(clampByte(channel(c.r, dr))) << 16) |
         (std::uint32_t(clampByte(channel(c.g, dg))) << 8) | clampByte(channel(c.b, db));
}

void Canvas::verticalGradient(Colour top, Colour bottom) {
    for (int y = 0; y < _surface->h; ++y) {
        // Dividing by the height less one makes the last row exactly `bottom`; a single row takes
        // `top` and avoids dividing by 0.
        Colour c = top.mixed(bottom, _surface->h > 1 ? float(y) / float(_surface->h - 1) : 0.f);
        SDL_Rect row{0, y, _surface->w, 1};
        // Replaces the row, alpha included, so a gradient wipes out what was drawn before it.
        SDL_FillRect(_surface, &row, SDL_MapRGBA(_surface->format, c.r, c.g, c.b, c.a));
    }
}

void Canvas::fillRoundRect(float x, float y, float w, float h, float radius, Colour c) {
    float hw = w / 2, hh = h / 2, cx = x + hw, cy = y + hh;
    // A larger radius would make the corner arcs overlap; a 10 by 4 box gets at most 2.
    radius = std::clamp(radius, 0.f, std::min(hw, hh));
    cover(x, y, x + w, y + h, c, [&](float px, float py) {
        return coverageOf(roundRectDistance(px - cx, py - cy, hw, hh, radius));
    });
}

void Canvas::strokeRoundRect(float x, float y, float w, float h, float radius, float thickness, Colour c) {
    float hw = w / 2, hh = h / 2, cx = x + hw, cy = y + hh;
    radius = std::clamp(radius, 0.f, std::min(hw, hh));
    cover(x, y, x + w, y + h, c, [&](float px, float py) {
        float d = roundRectDistance(px - cx, py - cy, hw, hh, radius);
        // Takes away the same shape shrunk by the thickness, so the line lies inside the outline.
        // At thickness 3, a point 1 deep gives 1 - 0 and one 5 deep gives 1 - 1.
        return coverageOf(d) - coverageOf(d + thickness);
    });
}

void Canvas::fillEllipse(float cx, float cy, float rx, float ry, Colour c) {
    cover(cx - rx, cy - ry, cx + rx, cy + ry, c,
          [&](float px, float py) { return coverageOf(ellipseDistance(px - cx, py - cy, rx, ry)); });
}

void Canvas::strokeEllipse(float cx, float cy, float rx, float ry, float thickness, Colour c) {
    cover(cx - rx, cy - ry, cx + rx, cy + ry, c, [&](float px, float py) {
        float d = ellipseDistance(px - cx, py - cy, rx, ry);
        return coverageOf(d) - coverageOf(d + thickness);
    });
}

void Canvas::glow(float cx, float cy, float radius, Colour c) {
    cover(cx - radius, cy - radius, cx + radius, cy + radius, c, [&](float px, float py) {
        float dx = px - cx, dy = py - cy;
        float t = 1 - std::sqrt(dx * dx + dy * dy) / radius;
        // Squaring makes the light fade quickly: halfway to the rim a quarter is left.
        return t <= 0 ? 0.f : t * t;
    });
}

void Canvas::draw(SDL_Surface* src, int x, int y, Colour tint) {
    // Some surfaces offer their pixels only while locked. If the lock fails, nothing is drawn and
    // no error is raised.
    if (SDL_LockSurface(src) != 0) return;
    for (int sy = 0; sy < src->h; ++sy) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(src->pixels) + sy * src->pitch);
        for (int sx = 0; sx < src->w; ++sx) {
            std::uint32_t p = row[sx];
            float alpha = ((p >> 24) & 0xff) / 255.f;
            if (alpha <= 0) continue;
            Colour c{clampByte(((p >> 16) & 0xff) * tint.r / 255.f),
                     clampByte(((p >> 8) & 0xff) * tint.g / 255.f), clampByte((p & 0xff) * tint.b / 255.f),
                     tint.a};
            // The source alpha goes in as coverage and blend multiplies it by the tint's alpha, so
            // a half-transparent pixel under a half-transparent tint lands at about a quarter.
            blend(x + sx, y + sy, c, alpha);
        }
    }
    SDL_UnlockSurface(src);
}

} // namespace assetgen
