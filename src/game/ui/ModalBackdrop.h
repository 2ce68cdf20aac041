#pragma once
#include "engine/display/Group.h"
#include "engine/display/Shapes.h"
#include "game/ui/ButtonBase.h"
#include "game/ui/DisplayHelpers.h"

namespace game {

// The full-screen shade behind an overlay. Its function takes every touch of it; the default
// closes the overlay on release and brings the always-on-top layer back to the front. Passing
// blockTouch makes it inert: it only swallows touches.
class ModalBackdrop {
public:
    static constexpr engine::Color COLOR{24 / 255.f, 13 / 255.f, 3 / 255.f, 1};
    static constexpr float DEFAULT_ALPHA = 0.75f;

    static engine::RectPtr create(engine::Group* group, TouchFunction closeFunction = {},
                                  float alpha = DEFAULT_ALPHA);
    // The default close, shared with the skill band.
    static bool defaultClose(engine::TouchEvent& event);
};

} // namespace game
