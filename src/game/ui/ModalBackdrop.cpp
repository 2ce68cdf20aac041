/*
 * Builds the shade that covers the whole screen and supplies the close used when the caller passes
 * no function. That close goes through the current Shell, and reports the touch as handled in
 * every phase.
 */
#include "game/ui/ModalBackdrop.h"

#include "engine/display/Display.h"
#include "game/navigation/Shell.h"
#include "game/base/Layout.h"

namespace game {

engine::RectPtr ModalBackdrop::create(engine::Group* group, TouchFunction closeFunction, float alpha) {
    auto r = engine::display::newRect(group, W_ / 2, H_ / 2, W_, H_);
    r->setFillColor(COLOR.r, COLOR.g, COLOR.b, alpha);
    r->addTouchListener(closeFunction ? std::move(closeFunction)
                                      : TouchFunction(&ModalBackdrop::defaultClose));
    return r;
}

bool ModalBackdrop::defaultClose(engine::TouchEvent& event) {
    if (event.phase != "ended") return true;
    auto* app = Shell::currentPtr();
    if (!app) return true;
    app->sceneManager.closeOverlay();
    // Raised only after the close, so the layer ends up in front.
    if (app->globalGroup) app->globalGroup->toFront();
    return true;
}

} // namespace game
