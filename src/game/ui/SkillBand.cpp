/*
 * Builds one half-black, full-width rectangle in the group and hands its touches to the caller's
 * function or to the shared backdrop close.
 */
#include "game/ui/SkillBand.h"

#include "engine/display/Display.h"
#include "game/base/Layout.h"
#include "game/ui/ModalBackdrop.h"

namespace game {

void SkillBand::create(engine::Group* group, TouchFunction closeFunction) {
    // Covers 0.4275 to 0.6275 of the screen height: 0.5275 minus and plus half of 0.2.
    auto r = engine::display::newRect(group, W_ / 2, CENTRE_FRACTION * H_, W_, HEIGHT_FRACTION * H_);
    r->setFillColor(0, 0, 0, 0.5f);
    r->addTouchListener(closeFunction ? std::move(closeFunction)
                                      : TouchFunction(&ModalBackdrop::defaultClose));
}

} // namespace game
