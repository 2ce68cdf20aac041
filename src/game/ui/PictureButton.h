#pragma once
#include <memory>
#include <string>

#include "game/ui/ButtonBase.h"

namespace game {

// A picture that acts once, on a release inside it: the title bar's icons and the side tabs.
// With a pressed picture the press swaps to it; without, the touch area lights yellow. The touch
// area is the picture's rectangle, or a circle of `radius` when one is given.
class PictureButton : public ButtonBase {
public:
    static std::shared_ptr<PictureButton> create(float x, float y, engine::Group* group,
                                                 const std::string& path, const std::string& pressedPath,
                                                 float w, float h, TouchFunction fn, float radius = 0);

    engine::ImagePtr pressedImage;

protected:
    void showPressed(bool pressed) override;
    void tint(const engine::Color& color) override;

private:
    PictureButton() = default;
};

} // namespace game
