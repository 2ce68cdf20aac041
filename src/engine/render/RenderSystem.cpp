/*
 * Ties an output target to the picture cache, the text cache and the renderer that draws the stage
 * with them. A frame has a fixed order: the stage is drawn at the output's current scale, both
 * caches are told that the frame has ended, and the target presents it if it is to be shown.
 * Screenshots and captures draw a new frame of their own and read it back before anything is
 * presented. The caches and the renderer work on the target's SDL renderer, so the target has to
 * outlive them.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/display/Core.h"
#include "engine/render/CanvasTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextureCache.h"
#include "engine/render/WindowTarget.h"

namespace engine {

RenderSystem::RenderSystem(std::unique_ptr<RenderTarget> target) : _target(std::move(target)) {
    // The parameter has been moved from by now, so the member is tested. The check comes before
    // the caches, which are built on the target's SDL renderer.
    if (!_target || !_target->renderer()) throw std::invalid_argument("a render system needs a target");
    _pictures = std::make_unique<TextureCache>(_target->renderer());
    _texts = std::make_unique<TextCache>(_target->renderer());
    _renderer = std::make_unique<Renderer>(_target->renderer(), *_pictures, *_texts);
    // The canvas draws in software: scaled pictures and still groups are worth keeping there.
    _renderer->setCaching(_target->isHeadless());
}

RenderSystem::~RenderSystem() {
    // Textures go before the renderer that owns them.
    _renderer.reset();
    // The renderer draws with both caches and had to go before them; the target, with the SDL
    // renderer, goes last.
    _texts.reset();
    _pictures.reset();
    _target.reset();
}

std::unique_ptr<RenderSystem> RenderSystem::openWindow() {
    return std::make_unique<RenderSystem>(std::make_unique<WindowTarget>());
}

std::unique_ptr<RenderSystem> RenderSystem::openCanvas() {
    return std::make_unique<RenderSystem>(std::make_unique<CanvasTarget>());
}

OutputScale RenderSystem::scale() const {
    int w = 0, h = 0;
    _target->outputSize(w, h);
    return OutputScale::forOutput(w, h);
}

void RenderSystem::windowToContent(float wx, float wy, float& cx, float& cy) const {
    int w = 0, h = 0;
    _target->windowSize(w, h);
    // The window's size is used here, not the output's, as the two differ on a high-density
    // screen. In a window 1334 points wide the factor is 2, so x = 667 becomes 333.5 units,
    // whatever the pixel count.
    OutputScale::forOutput(w, h).toContent(wx, wy, cx, cy);
}

void RenderSystem::draw() {
    if (Core* core = Core::current()) {
        draw(core->stage());
        return;
    }
    draw(Stage());
}

void RenderSystem::draw(const Stage& stage) {
    _renderer->draw(stage, scale());
    _pictures->endFrame();
    _texts->endFrame();
    ++_frames;
}

void RenderSystem::drawFrame() {
    draw();
    _target->present();
}

bool RenderSystem::screenshot(const std::string& path) {
    draw();
    // The pixels are read before presenting, because SDL does not keep the back buffer's contents
    // after a present.
    bool ok = _target->saveScreenshot(path);
    _target->present();
    return ok;
}

ImageDataPtr RenderSystem::capture(float x, float y, float w, float h) {
    Bounds b;
    b.add(x, y);
    b.add(x + w, y + h);
    return capture(b);
}

ImageDataPtr RenderSystem::capture(const Bounds& area) {
    auto out = std::make_shared<ImageData>();
    out->version = 1;
    if (area.empty) return out;
    int w = std::max(0, int(std::lround(area.xMax - area.xMin)));
    int h = std::max(0, int(std::lround(area.yMax - area.yMin)));
    out->width = w, out->height = h;
    // Zero is transparent, so the units that the loops below skip need no further work.
    out->rgba.assign(size_t(w) * size_t(h), 0);
    if (w == 0 || h == 0) return out;

    draw();
    OutputScale s = scale();
    int ow = 0, oh = 0;
    _target->outputSize(ow, oh);
    // The output pixels under the area, read in one go.
    int rx0 = std::clamp(int(std::floor(area.xMin * s.x)), 0, ow);
    int ry0 = std::clamp(int(std::floor(area.yMin * s.y)), 0, oh);
    // Rounding the start down and the end up takes in pixels that are only partly under the area.
    // The end uses the rounded width, so the last column of the result has its pixels too.
    int rx1 = std::clamp(int(std::ceil((area.xMin + float(w)) * s.x)), 0, ow);
    int ry1 = std::clamp(int(std::ceil((area.yMin + float(h)) * s.y)), 0, oh);
    if (rx1 <= rx0 || ry1 <= ry0) return out;
    std::vector<uint32_t> src = _target->readPixels(rx0, ry0, rx1 - rx0, ry1 - ry0);
    if (src.empty()) return out;
    for (uint32_t& p : src)
        p |= 0xFFu; // the screen is opaque, whatever the back buffer's alpha holds
    int sw = rx1 - rx0;

    // Each content unit averages the output pixels whose centres fall inside it, so a large
    // window gives the same picture as the canvas, only smoother.
    auto span = [](float a, float b, int lo, int hi, int& first, int& last) {
        // Pixel k has its centre at k + 0.5. At a scale of 2.5, unit 0 covers 0 to 2.5 and takes
        // pixels 0 and 1, and unit 1 takes 2 to 4, so neighbours share no pixel.
        first = int(std::ceil(a - 0.5f)), last = int(std::ceil(b - 0.5f)) - 1;
        // Below a scale of 1 a unit may hold no centre; it then takes the pixel under its middle.
        if (last < first) first = last = int(std::floor((a + b) / 2));
        // A span wholly outside the pixels read ends up with last below first, which the loops
        // take as nothing to copy.
        first = std::max(first, lo), last = std::min(last, hi - 1);
    };
    std::vector<int> xFirst(static_cast<size_t>(w)), xLast(static_cast<size_t>(w));
    for (int i = 0; i < w; ++i)
        span((area.xMin + float(i)) * s.x, (area.xMin + float(i + 1)) * s.x, rx0, rx1, xFirst[size_t(i)],
             xLast[size_t(i)]);
    for (int j = 0; j < h; ++j) {
        int py0, py1;
        span((area.yMin + float(j)) * s.y, (area.yMin + float(j + 1)) * s.y, ry0, ry1, py0, py1);
        if (py1 < py0) continue;
        uint32_t* dst = out->rgba.data() + size_t(j) * size_t(w);
        for (int i = 0; i < w; ++i) {
            int px0 = xFirst[size_t(i)], px1 = xLast[size_t(i)];
            if (px1 < px0) continue;
            if (px0 == px1 && py0 == py1) { // one output pixel a unit: a plain copy
                dst[i] = src[size_t(py0 - ry0) * size_t(sw) + size_t(px0 - rx0)];
                continue;
            }
            uint32_t sum[4] = {0, 0, 0, 0};
            for (int py = py0; py <= py1; ++py) {
                const uint32_t* line = src.data() + size_t(py - ry0) * size_t(sw);
                for (int px = px0; px <= px1; ++px) {
                    uint32_t v = line[px - rx0];
                    sum[0] += v >> 24, sum[1] += (v >> 16) & 0xFF, sum[2] += (v >> 8) & 0xFF,
                        sum[3] += v & 0xFF;
                }
            }
            uint32_t n = uint32_t(px1 - px0 + 1) * uint32_t(py1 - py0 + 1);
            uint32_t v = 0;
            // The sums start with the highest byte, so folding them in order gives 0xRRGGBBAA
            // again. Adding n / 2 rounds to nearest: 10, 10, 11 and 11 sum to 42 and give 11.
            for (uint32_t part : sum)
                v = v << 8 | (part + n / 2) / n;
            dst[i] = v;
        }
    }
    return out;
}

void RenderSystem::resetTextures() {
    _renderer->clearCaches();
    _pictures->clear();
    _texts->clear();
}

uint64_t RenderSystem::textRenderCount() const {
    return _texts->renderCount();
}

} // namespace engine
