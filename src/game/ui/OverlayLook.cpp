/*
 * Shared pieces of the panel overlays: a tween preset, the panel with its scroll view, the title
 * plate and the entry animation. The entry expects parts already in their final layout, because it
 * moves them to a start pose and tweens them back.
 */
#include "game/ui/OverlayLook.h"

#include "engine/display/Core.h"
#include "engine/display/Display.h"
#include "engine/time/Easing.h"
#include "engine/time/Transitions.h"
#include "game/base/Layout.h"
#include "game/ui/DisplayHelpers.h"

namespace game {

engine::TweenParams modalTween(double ms, double delay) {
    engine::TweenParams p;
    p.time = ms;
    p.delay = delay;
    p.easing = engine::easing::outQuart;
    return p;
}

PanelFrame newPanelFrame(engine::Group* view, const std::string& picture, float height) {
    namespace d = engine::display;
    PanelFrame out;
    out.frame = d::newGroup(view);
    out.frame->x = W_ / 2, out.frame->y = H_ / 2;
    engine::DisplayObjectPtr bg = d::newImageRect(out.frame.get(), picture, W_, height);
    // If the picture can't be made, a plain brown rectangle stands in, so there is still a panel
    // to take touches.
    if (!bg) {
        auto plain = d::newRect(out.frame.get(), 0, 0, W_, height);
        plain->setFillColor(0.25f, 0.2f, 0.17f, 1);
        bg = plain;
    }
    bg->addTouchListener(blockTouch);
    engine::ScrollView::Options o;
    o.width = W_, o.height = height;
    // The scroll view is a child of the view, not of the frame, so widening the frame on entry
    // doesn't stretch its contents.
    out.scroll = d::newScrollView(view, o);
    // Placed by its top left corner, unlike the centred frame: a height of 0.6 H_ gives y = 0.2
    // H_, level with the panel's top.
    out.scroll->x = 0, out.scroll->y = (H_ - height) / 2;
    return out;
}

engine::RectPtr titlePlate(engine::Group* into, engine::TextObject& text, float pad) {
    auto plate = engine::display::newRoundedRect(into, text.x, text.y, text.width + pad, text.height + 6, 8);
    plate->setFillColor(0, 0, 0, 0.75f);
    // The plate was added after the text and would cover it; this works when the text is a child
    // of the same group.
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
        // The top must rest at y = 0, as the tween always ends there.
        top->y = -0.5f * H_;
        auto drop = modalTween(300);
        drop.y = 0;
        transitions.to(top, drop);
    }
}

} // namespace game
