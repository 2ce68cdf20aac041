/*
 * Builds a button from one or two stacked pictures of equal size and swaps their visibility as it
 * is pressed. The pressed picture is optional, so every use of it is guarded.
 */
#include "game/ui/PictureButton.h"

#include "engine/display/Display.h"

namespace game {

std::shared_ptr<PictureButton> PictureButton::create(float x, float y, engine::Group* group,
                                                     const std::string& path, const std::string& pressedPath,
                                                     float w, float h, TouchFunction fn, float radius) {
    auto b = place(std::shared_ptr<PictureButton>(new PictureButton()), group);
    b->x = x, b->y = y;
    b->makeImage(path, w, h);
    if (!pressedPath.empty()) {
        b->pressedImage = engine::display::newImageRect(b.get(), pressedPath, w, h);
        // Starts hidden, since it lies over the normal picture.
        if (b->pressedImage) b->pressedImage->isVisible = false;
    }
    if (radius > 0)
        b->makeCircleArea(radius);
    else
        b->makeRectArea(w, h);
    b->listen(std::move(fn), Delivery::Release);
    return b;
}

void PictureButton::showPressed(bool pressed) {
    // Also covers a pressed picture that failed to load: the base class then shows the press.
    if (!pressedImage) return ButtonBase::showPressed(pressed);
    pressedImage->isVisible = pressed;
    if (image) image->isVisible = !pressed;
}

void PictureButton::tint(const engine::Color& color) {
    ButtonBase::tint(color);
    // Both pictures take the colour, so a tint doesn't vanish during a press.
    if (pressedImage) pressedImage->setFillColor(color);
}

} // namespace game
