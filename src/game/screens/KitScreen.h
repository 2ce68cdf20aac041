#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/display/Group.h"
#include "engine/display/Shapes.h"
#include "engine/display/TextObject.h"
#include "engine/system/Color.h"
#include "game/base/Layout.h"
#include "game/navigation/GameScene.h"
#include "game/navigation/OpenScreen.h"
#include "game/ui/ButtonBase.h"

namespace game {

class RectButton;

// A place on the content area in fractions of its width and height, as a layout is designed.
struct Spot {
    float x = 0.5f;
    float y = 0.5f;
    constexpr float px() const { return x * W_; }
    constexpr float py() const { return y * H_; }
};

// A size in fractions of the content area.
struct Extent {
    float w = 1;
    float h = 1;
    constexpr float px() const { return w * W_; }
    constexpr float py() const { return h * H_; }
};

// The base of a screen or an overlay made from the kit. A screen names its places as Spot and
// Extent constants, reads its arguments in show with screenArgs<Args>(event) from an `Args`
// struct declared beside its class (a screen without arguments declares none), and leaves the
// back key to the scene manager's order unless it sets backScene or backFunction.
class KitScreen : public GameScene {
protected:
    // The full-screen picture behind everything; the colour, when given, if the picture is missing.
    engine::DisplayObjectPtr backdrop(const std::string& picture, std::optional<engine::Color> fallback = {});
    // The shade behind an overlay; by default a release on it closes the overlay and brings the
    // always-on-top layer back in front.
    engine::RectPtr shade(float alpha, TouchFunction onTouch = {});
    // A plain (radius 0) or rounded panel in the group, the view when none is given.
    engine::RectPtr panel(Spot centre, Extent size, const engine::Color& color, float radius = 0,
                          engine::Group* into = nullptr);
    // A text in the kit's cream.
    engine::TextPtr label(const std::string& text, Spot at, const std::string& font, float size,
                          float wrapWidth = 0, engine::TextAlign align = engine::TextAlign::Left,
                          engine::Group* into = nullptr);
    // The kit's labelled 128 by 45 button; the action runs on a release inside it.
    std::shared_ptr<RectButton> button(Spot at, const std::string& text, std::function<void()> action,
                                       const std::string& style = "", float textSize = 40,
                                       engine::Group* into = nullptr);

    // The caption in the title bar, shown with the rest of the title.
    static void caption(const std::string& text);
    // Shows or hides the always-on-top layer (title bar, side tabs).
    static void showTopLayer(bool shown);
    // A touch function that runs the action once, on a release inside the button.
    static TouchFunction onRelease(std::function<void()> action);
    // Closes the overlay on show (the layer stays where it is).
    static void closeOverlay();
    // The back action, as a back button or a swipe asks for it.
    static bool goBack();

private:
    engine::Group* target(engine::Group* into) const { return into ? into : view().get(); }
};

} // namespace game
