/*
 * Opens the desktop window, sized to fit the display, with a renderer for it. The constructor
 * acquires the video subsystem, the window and the renderer in that order. A failure on the way
 * must undo the earlier steps itself, since the destructor does not run when a constructor throws.
 */
#include "engine/render/WindowTarget.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/system/Console.h"

namespace engine {

namespace {
// Room left for the desktop's panels and the window frame.
constexpr float SCREEN_MARGIN = 0.9f;
} // namespace

void WindowTarget::initialSize(int usableWidth, int usableHeight, int& w, int& h) {
    w = PREFERRED_WIDTH, h = PREFERRED_HEIGHT;
    if (usableWidth <= 0 || usableHeight <= 0) return;
    // One factor for both sides keeps the shape, and 1 caps it. A usable area of 1280 by 720 gives
    // about 0.8636, so the window is 1152 by 648.
    float f = std::min({1.f, usableWidth * SCREEN_MARGIN / PREFERRED_WIDTH,
                        usableHeight * SCREEN_MARGIN / PREFERRED_HEIGHT});
    w = std::max(1, int(std::lround(PREFERRED_WIDTH * f)));
    h = std::max(1, int(std::lround(PREFERRED_HEIGHT * f)));
}

WindowTarget::WindowTarget() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("no video: ") + SDL_GetError());
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 0, 0};
    int w = 0, h = 0;
    initialSize(usable.w, usable.h, w, h);
    _window = SDL_CreateWindow(TITLE, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!_window) {
        // Copied before the cleanup, whose SDL calls could replace the message.
        std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("no window: " + why);
    }
    // Smooth scaling of pictures drawn larger or smaller than their pixels.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Recorded before the software fallback fills _renderer, so it stays false for that one.
    _accelerated = _renderer != nullptr;
    if (!_renderer) {
        Console::warn(std::string("no accelerated renderer (") + SDL_GetError() + "), drawing in software");
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!_renderer) {
        std::string why = SDL_GetError();
        SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("no renderer: " + why);
    }
}

WindowTarget::~WindowTarget() {
    SDL_DestroyRenderer(_renderer);
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// In window units, which can be fewer than the pixels drawn on a high-density display.
void WindowTarget::windowSize(int& w, int& h) const {
    SDL_GetWindowSize(_window, &w, &h);
}

} // namespace engine
