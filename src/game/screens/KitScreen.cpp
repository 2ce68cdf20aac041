/*
 * Turns layout fractions into display objects for the screens derived from it, and gives them
 * short ways to the app shell. The builders convert a Spot or Extent to content units and insert
 * into the given group, or into the scene's view when none is given. The navigation and title
 * helpers look the shell up on each call and do nothing when there is none, so a screen can also
 * run without it.
 */
#include "game/screens/KitScreen.h"

#include <utility>

#include "engine/display/Display.h"
#include "game/base/UIData.h"
#include "game/navigation/Shell.h"
#include "game/ui/ModalBackdrop.h"
#include "game/ui/RectButton.h"
#include "game/ui/TitleBar.h"

namespace game {

engine::DisplayObjectPtr KitScreen::backdrop(const std::string& picture,
                                             std::optional<engine::Color> fallback) {
    namespace d = engine::display;
    // A null image is what leads on to the plain colour; with no fallback either, the caller gets
    // null and has to allow for it.
    if (auto bg = d::newImageRect(view().get(), picture, W_, H_)) {
        bg->x = W_ / 2, bg->y = H_ / 2;
        return bg;
    }
    if (!fallback) return nullptr;
    auto plain = d::newRect(view().get(), W_ / 2, H_ / 2, W_, H_);
    plain->setFillColor(*fallback);
    return plain;
}

engine::RectPtr KitScreen::shade(float alpha, TouchFunction onTouch) {
    return ModalBackdrop::create(view().get(), std::move(onTouch), alpha);
}

engine::RectPtr KitScreen::panel(Spot centre, Extent size, const engine::Color& color, float radius,
                                 engine::Group* into) {
    namespace d = engine::display;
    auto* g = target(into);
    auto r = radius > 0 ? d::newRoundedRect(g, centre.px(), centre.py(), size.px(), size.py(), radius)
                        : d::newRect(g, centre.px(), centre.py(), size.px(), size.py());
    r->setFillColor(color);
    return r;
}

engine::TextPtr KitScreen::label(const std::string& text, Spot at, const std::string& font, float size,
                                 float wrapWidth, engine::TextAlign align, engine::Group* into) {
    auto t = engine::display::newText(target(into), text, at.px(), at.py(), font, size, wrapWidth, align);
    // The cream is only the starting colour: a caller may recolour the returned text, as the
    // dialog does for its shadow.
    t->setFillColor(fontColor);
    return t;
}

std::shared_ptr<RectButton> KitScreen::button(Spot at, const std::string& text, std::function<void()> action,
                                              const std::string& style, float textSize, engine::Group* into) {
    return RectButton::create(at.px(), at.py(), target(into), style, onRelease(std::move(action)), text,
                              textSize);
}

void KitScreen::caption(const std::string& text) {
    auto* app = Shell::currentPtr();
    if (!app || !app->title) return;
    app->title->changeText(text);
    app->title->showTitle();
}

void KitScreen::showTopLayer(bool shown) {
    if (auto* app = Shell::currentPtr(); app && app->globalGroup) app->globalGroup->isVisible = shown;
}

// The kit turns a release outside the button into "cancelled", so "ended" is a release inside.
TouchFunction KitScreen::onRelease(std::function<void()> action) {
    return [action = std::move(action)](engine::TouchEvent& e) {
        // An empty action is allowed and simply does nothing. The touch is reported as handled in
        // every phase, whether or not the action ran.
        if (e.phase == "ended" && action) action();
        return true;
    };
}

void KitScreen::closeOverlay() {
    if (auto* app = Shell::currentPtr()) app->sceneManager.closeOverlay();
}

bool KitScreen::goBack() {
    // False also when there is no shell to ask.
    auto* app = Shell::currentPtr();
    return app && app->sceneManager.goBack();
}

} // namespace game
