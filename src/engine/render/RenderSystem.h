#pragma once
#include <memory>
#include <string>

#include "engine/display/Affine.h"
#include "engine/display/ImageData.h"
#include "engine/render/OutputScale.h"
#include "engine/render/RenderTarget.h"

namespace engine {

class Renderer;
class Stage;
class TextCache;
class TextureCache;

// Drawing for the runtime: an output target, its texture caches and the renderer that walks the stage.
class RenderSystem {
public:
    explicit RenderSystem(std::unique_ptr<RenderTarget> target);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // The game's window (throws std::runtime_error when none opens), or the headless canvas.
    static std::unique_ptr<RenderSystem> openWindow();
    static std::unique_ptr<RenderSystem> openCanvas();

    RenderTarget& target() { return *_target; }
    Renderer& renderer() { return *_renderer; }
    TextureCache& pictures() { return *_pictures; }
    TextCache& texts() { return *_texts; }

    // Content units to output pixels, for the output's current size.
    OutputScale scale() const;
    // Window coordinates (the mouse's) to content units.
    void windowToContent(float wx, float wy, float& cx, float& cy) const;

    // Draws the current core's stage (only clears when there is none), without showing it.
    void draw();
    void draw(const Stage& stage);
    // Draws and shows one frame.
    void drawFrame();
    // Draws a frame and writes it as PNG; a window shows the frame afterwards.
    bool screenshot(const std::string& path);
    // Draws a frame and returns the pixels of an area of it (content units), one pixel a unit.
    // Parts of the area outside the screen are transparent.
    ImageDataPtr capture(const Bounds& area);
    ImageDataPtr capture(float x, float y, float w, float h);

    // After the device lost its textures (a render-device reset): everything is made again.
    void resetTextures();

    uint64_t frameCount() const { return _frames; }
    uint64_t textRenderCount() const; // tests: how often text was rendered into a texture

private:
    std::unique_ptr<RenderTarget> _target;
    std::unique_ptr<TextureCache> _pictures;
    std::unique_ptr<TextCache> _texts;
    std::unique_ptr<Renderer> _renderer;
    uint64_t _frames = 0;
};

} // namespace engine
