#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Renderer;

namespace engine {

// Where frames go: a window or the headless canvas. Both are drawn by the same code.
class RenderTarget {
public:
    RenderTarget() = default;
    virtual ~RenderTarget() = default;
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    virtual SDL_Renderer* renderer() const = 0;
    virtual bool isHeadless() const = 0;
    // The size mouse coordinates are given in (a window's size in points; the canvas's pixels).
    virtual void windowSize(int& w, int& h) const = 0;
    virtual void present();

    // The size of the drawing surface in pixels (larger than the window size on a high-density screen).
    void outputSize(int& w, int& h) const;

    // Pixels of a rectangle of the output, RGBA as 0xRRGGBBAA, row-major; empty on failure.
    std::vector<uint32_t> readPixels(int x, int y, int w, int h) const;
    // Writes what was drawn (before it is presented) to a PNG file of the output's size.
    bool saveScreenshot(const std::string& path) const;
};

} // namespace engine
