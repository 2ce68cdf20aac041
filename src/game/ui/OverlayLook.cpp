#include "game/ui/OverlayLook.h"

#include "engine/display/Core.h"
#include "engine/display/Display.h"
#include "engine/time/Easing.h"
#include "engine/time/Transitions.h"
#include "game/base/Layout.h"

namespace game {

engine::TweenParams modalTween(double ms, double delay) {
    engine::TweenParams p;
    p.time = ms;
    p.delay = delay;
    p.easing = engine::easing::outQuart;
    return p;
}

engine::RectPtr titlePlate(engine::Group* into, engine::TextObject& text, float pad) {
    auto plate = engine::display::newRoundedRect(into, text.x, text.y, text.width + pad, text.height + 6, 8);
    plate->setFillColor(0, 0, 0, 0.75f);
    text.toFront();
    return plate;
}

void playOverlayEntry(const engine::DisplayObjectPtr& frame,
                      std::initializer_list<engine::DisplayObjectPtr> fading,
                      const engine::DisplayObjectPtr& top) {
    auto& transitions = engine::Core::get().transitions();
    if (frame) {
        frame->xScale = 0.01f;
        auto widen = modalTween(200);
        widen.xScale = 1;
        transitions.to(frame, widen);
    }
    for (const auto& obj : fading) {
        if (!obj) continue;
        obj->alpha = 0;
        auto fade = modalTween(200, 200);
        fade.alpha = 1;
        transitions.to(obj, fade);
    }
    if (top) {
        top->y = -0.5f * H_;
        auto drop = modalTween(300);
        drop.y = 0;
        transitions.to(top, drop);
    }
}

} // namespace game
