/*
 * Scrolls a content group sideways behind a fixed clip by changing the content's x, which runs
 * from 0 down to minus the overhang. build has to run before the other methods, which use the
 * background and content it creates. Drags arrive through the background's touch listener; a child
 * that took the touch first can hand it over with takeFocus, after which the same listener carries
 * on the drag.
 */
#include "engine/display/ScrollView.h"

#include <algorithm>

#include "engine/display/Core.h"
#include "engine/time/Easing.h"

namespace engine {

ScrollView::ScrollView(Options o) : _o(o) {}

void ScrollView::build() {
    setClip(0, 0, _o.width, _o.height);
    _background = std::make_shared<RectObject>(_o.width, _o.height);
    _background->anchorX = _background->anchorY = 0;
    if (_o.backgroundColor) {
        _background->setFillColor(*_o.backgroundColor);
    } else {
        // Without a colour the background is transparent but must still catch drags, and being
        // hit-testable allows that at alpha 0.
        _background->alpha = 0;
        _background->isHitTestable = true;
    }
    _background->addTouchListener([this](TouchEvent& e) { return onTouch(e); });
    insert(_background);
    // Inserted after the background, so the content draws above it and is hit first.
    _content = std::make_shared<Group>();
    insert(_content);
}

float ScrollView::scrollWidth() const { return _o.scrollWidth > 0 ? _o.scrollWidth : _content->contentWidth(); }

// A view 300 wide over 1000 of content allows -700 to 0. Content narrower than the view would put
// the lower limit above 0, which std::clamp does not accept, so the locked case returns first.
float ScrollView::clampX(float x) const {
    if (isLocked()) return 0;
    return std::clamp(x, _o.width - scrollWidth(), 0.f);
}

void ScrollView::scrollToPosition(float x, double timeMs) {
    Core* core = Core::current();
    // A tween still running on the content would compete with the new position.
    if (core) core->transitions().cancel(_content.get());
    float target = clampX(x);
    if (timeMs <= 0 || !core) {
        _content->x = target;
        return;
    }
    TweenParams p;
    p.x = target;
    p.time = timeMs;
    p.easing = easing::outQuad;
    core->transitions().to(_content, p);
}

void ScrollView::takeFocus(const TouchEvent& e) {
    Core* core = Core::current();
    if (!core) return;
    _dragging = true;
    core->transitions().cancel(_content.get());
    _dragStartContentX = _content->x;
    // Read before setFocus replaces it. That call already cancels this owner, so the check below
    // leaves it out.
    auto previous = core->stage().focusOf(e.id);
    core->stage().setFocus(_background, e.id); // cancels a previous owner
    // A child that took the touch without the focus would otherwise never hear its end.
    if (e.target && e.target != previous.get() && e.target != _background.get() && !e.target->isRemoved()) {
        TouchEvent cancel = e;
        cancel.phase = "cancelled";
        e.target->dispatchTouch(cancel);
    }
    if (listener) listener({"began", e.x, e.xStart, e.x - e.xStart});
}

bool ScrollView::onTouch(TouchEvent& e) {
    Core* core = Core::current();
    if (e.phase == "began") {
        _dragging = true;
        _dragStartContentX = _content->x;
        if (core) {
            core->transitions().cancel(_content.get());
            core->stage().setFocus(_background, e.id);
        }
        if (listener) listener({"began", e.x, e.xStart, 0});
    } else if (e.phase == "moved" && _dragging) {
        // Measured from the drag's start, not the last event, so clamped moves do not add up:
        // content at -100, dragged from 200 to 150, goes to -150.
        _content->x = clampX(_dragStartContentX + (e.x - e.xStart));
        if (listener) listener({"moved", e.x, e.xStart, e.x - e.xStart});
    } else if ((e.phase == "ended" || e.phase == "cancelled") && _dragging) {
        _dragging = false;
        if (core) core->stage().setFocus(nullptr, e.id);
        if (listener) listener({"ended", e.x, e.xStart, e.x - e.xStart});
    }
    return true;
}

} // namespace engine
