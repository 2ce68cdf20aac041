/*
 * Blurs an area by stacking shifted, see-through captures of the screen in one group. The
 * constructor and Update() both run capture() before PerformBlur(), which spreads out the images
 * that capture() left in _images. Remove() also takes out the group, which only the constructor
 * makes, so it has to be the last call.
 */
#include "game/legacy/helpers/ScreenBlur.h"

#include "engine/display/Display.h"
#include "engine/render/RenderSystem.h"

namespace game::legacy {

ScreenBlur::ScreenBlur(engine::Group& parent, engine::RenderSystem& render, ScreenBounds bounds)
    : screenBounds(bounds), _render(render) {
    _group = engine::display::newGroup(&parent);
    // Each capture stands at the corner of its area, so at offset 0 it covers what it shows.
    _group->x = screenBounds.xMin;
    _group->y = screenBounds.yMin;
    capture();
    PerformBlur();
}

void ScreenBlur::capture() {
    const float w = screenBounds.xMax - screenBounds.xMin;
    const float h = screenBounds.yMax - screenBounds.yMin;
    for (int i = 0; i < steps; ++i) {
        // The earlier captures are hidden, so each one shows the screen alone.
        auto pixels = _render.capture(screenBounds.xMin, screenBounds.yMin, w, h);
        auto image = engine::display::newImageFromPixels(_group.get(), pixels, w, h);
        image->anchorX = 0;
        image->anchorY = 0;
        image->x = 0;
        image->y = 0;
        image->isVisible = false;
        _images.push_back(image);
    }
    for (auto& image : _images) {
        image->isVisible = true;
        image->alpha = CAPTURE_ALPHA;
    }
}

void ScreenBlur::PerformBlur() {
    const double n = static_cast<double>(_images.size());
    // Images 0 and 1 go one step right and left, 2 and 3 two steps, and so on: with 10 captures
    // the shifts run from 4 to 20.
    for (int k = 1; k <= steps / 2 && 2 * k <= static_cast<int>(_images.size()); ++k) {
        // Farther pairs are fainter: with 10 captures, alpha falls from 0.225 at k = 1 to 0.125 at
        // k = 5.
        const float alpha = static_cast<float>((0.5 - k * 0.5 / n) * 0.5);
        auto& right = _images[2 * k - 2];
        auto& left = _images[2 * k - 1];
        right->alpha = alpha;
        right->x = stepSize * k;
        right->y = 0;
        right->toBack();
        left->alpha = alpha;
        left->x = -stepSize * k;
        left->y = 0;
        left->toBack();
    }
}

void ScreenBlur::removeImages() {
    for (auto& image : _images)
        image->removeSelf();
    _images.clear();
}

void ScreenBlur::Update() {
    // The old layers must go first, or the new captures would show the blur itself. The new ones
    // come out visible even after Hide().
    removeImages();
    capture();
    PerformBlur();
}

void ScreenBlur::Show() {
    for (auto& image : _images)
        image->isVisible = true;
}

void ScreenBlur::Hide() {
    for (auto& image : _images)
        image->isVisible = false;
}

void ScreenBlur::Remove() {
    removeImages();
    if (_group) _group->removeSelf();
}

} // namespace game::legacy
