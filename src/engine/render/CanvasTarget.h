#pragma once
#include "engine/display/Stage.h"
#include "engine/render/RenderTarget.h"

struct SDL_Surface;

namespace engine {

// Headless output: a software renderer drawing into a surface in memory. Needs no video driver.
class CanvasTarget : public RenderTarget {
public:
    explicit CanvasTarget(int width = int(Stage::CONTENT_WIDTH), int height = int(Stage::CONTENT_HEIGHT));
    ~CanvasTarget() override;

    SDL_Renderer* renderer() const override { return _renderer; }
    bool isHeadless() const override { return true; }
    void windowSize(int& w, int& h) const override;
    void present() override {} // nothing shows a canvas

    SDL_Surface* surface() const { return _surface; }
    // One pixel of the surface as 0xRRGGBBAA (tests look at single pixels).
    uint32_t pixel(int x, int y) const;

private:
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
};

} // namespace engine
