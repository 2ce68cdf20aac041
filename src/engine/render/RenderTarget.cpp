/*
 * Presents frames, measures the output and reads its pixels back through the SDL renderer that a
 * subclass supplies.
 */
#include "engine/render/RenderTarget.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/system/Console.h"

namespace engine {

void RenderTarget::present() {
    if (SDL_Renderer* r = renderer()) SDL_RenderPresent(r);
}

void RenderTarget::outputSize(int& w, int& h) const {
    // Zeroed first, so without a renderer the output counts as empty and saveScreenshot returns
    // false.
    w = h = 0;
    if (SDL_Renderer* r = renderer()) SDL_GetRendererOutputSize(r, &w, &h);
}

std::vector<uint32_t> RenderTarget::readPixels(int x, int y, int w, int h) const {
    std::vector<uint32_t> out;
    SDL_Renderer* r = renderer();
    if (!r || w <= 0 || h <= 0) return out;
    out.resize(size_t(w) * size_t(h));
    SDL_Rect rect{x, y, w, h};
    // The rows are packed without gaps, so the pitch is four bytes a pixel.
    if (SDL_RenderReadPixels(r, &rect, SDL_PIXELFORMAT_RGBA8888, out.data(), w * 4) != 0) {
        Console::warn(std::string("could not read the frame: ") + SDL_GetError());
        // An empty vector is how callers learn of the failure.
        out.clear();
    }
    return out;
}

bool RenderTarget::saveScreenshot(const std::string& path) const {
    int w = 0, h = 0;
    outputSize(w, h);
    std::vector<uint32_t> pixels = readPixels(0, 0, w, h);
    if (pixels.empty()) return false;
    // A screenshot is opaque, whatever the output's alpha holds.
    for (uint32_t& p : pixels)
        p |= 0xFFu;
    // The surface borrows the vector's memory instead of copying it, so pixels must live until the
    // surface is freed; freeing it leaves the vector alone.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA8888);
    if (!s) return false;
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) Console::warn("could not write the screenshot " + path + ": " + IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

} // namespace engine
