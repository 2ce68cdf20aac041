/*
 * Draws into a 32-bit surface in memory through SDL's software renderer and reads single pixels
 * back from it. The renderer draws on the surface, so the surface is made first and freed last.
 */
#include "engine/render/CanvasTarget.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

namespace engine {

CanvasTarget::CanvasTarget(int width, int height) {
    // No alpha channel: the canvas is a screen, and a screenshot of it is opaque.
    _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_XRGB8888);
    if (!_surface) throw std::runtime_error(std::string("canvas surface: ") + SDL_GetError());
    _renderer = SDL_CreateSoftwareRenderer(_surface);
    if (!_renderer) {
        // A constructor that throws gets no destructor call, so the surface is freed by hand.
        SDL_FreeSurface(_surface);
        throw std::runtime_error(std::string("canvas renderer: ") + SDL_GetError());
    }
}

CanvasTarget::~CanvasTarget() {
    SDL_DestroyRenderer(_renderer);
    SDL_FreeSurface(_surface);
}

void CanvasTarget::windowSize(int& w, int& h) const {
    w = _surface->w;
    h = _surface->h;
}

uint32_t CanvasTarget::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _surface->w || y >= _surface->h) return 0;
    // Rows lie pitch bytes apart, which may be more than width * 4, so the row is found in bytes
    // first.
    const auto* row = static_cast<const uint8_t*>(_surface->pixels) + size_t(y) * size_t(_surface->pitch);
    uint32_t v = reinterpret_cast<const uint32_t*>(row)[x];
    uint8_t r, g, b;
    SDL_GetRGB(v, _surface->format, &r, &g, &b);
    // Red 0x12, green 0x34, blue 0x56 give 0x123456FF; the 0 for a point outside can't be mistaken
    // for black, 0x000000FF.
    return uint32_t(r) << 24 | uint32_t(g) << 16 | uint32_t(b) << 8 | 0xFFu;
}

} // namespace engine
