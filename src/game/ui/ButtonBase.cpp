#include "game/ui/ButtonBase.h"

#include "engine/display/Display.h"
#include "game/base/UIData.h"

namespace game {

engine::Color ButtonBase::labelTint() const {
    return fontColor;
}

void ButtonBase::tint(const engine::Color& color) {
    if (image) image->setFillColor(color);
    if (label) {
        // The label keeps its own colour while enabled; disabled it goes as grey as the rest.
        engine::Color c = color == ENABLED_TINT ? labelTint() : color;
        label->setFillColor(c);
    }
}

void ButtonBase::showPressed(bool pressed) {
    if (touchArea && !touchArea->isRemoved()) touchArea->setFillColor(pressed ? PRESSED_TINT : IDLE_TINT);
}

void ButtonBase::enable() {
    _enabled = true;
    tint(ENABLED_TINT);
    if (touchArea) touchArea->touchEnabled = true;
}

void ButtonBase::disable() {
    _enabled = false;
    tint(DISABLED_TINT);
    if (touchArea) touchArea->touchEnabled = false;
    if (_pressed) showPressed(false);
    _pressed = false;
}

void ButtonBase::changeText(const std::string& text) {
    if (label) label->setText(text);
    if (carriesText && touchArea) touchArea->set<std::string>("text", text);
}

void ButtonBase::makeImage(const std::string& path, float w, float h, float x, float y) {
    image = engine::display::newImageRect(this, path, w, h);
    if (image) image->x = x, image->y = y;
}

void ButtonBase::makeLabel(const std::string& text, const std::string& face, float size, float x, float y) {
    label = engine::display::newBitmapText(this, text, face, size, x, y);
    label->setFillColor(labelTint());
}

void ButtonBase::makeRectArea(float w, float h, float radius) {
    touchArea = radius > 0 ? engine::display::newRoundedRect(this, 0, 0, w, h, radius)
                           : engine::display::newRect(this, 0, 0, w, h);
    touchArea->setFillColor(IDLE_TINT);
}

void ButtonBase::makeCircleArea(float radius) {
    touchArea = engine::display::newCircle(this, 0, 0, radius);
    touchArea->setFillColor(IDLE_TINT);
}

void ButtonBase::listen(TouchFunction fn, Delivery delivery) {
    _fn = std::move(fn);
    _delivery = delivery;
    if (carriesText && touchArea && label) touchArea->set<std::string>("text", label->text());
    std::weak_ptr<ButtonBase> self = std::static_pointer_cast<ButtonBase>(shared_from_this());
    touchArea->addTouchListener([self](engine::TouchEvent& e) {
        auto button = self.lock();
        return button ? button->onTouch(e) : false;
    });
}

void ButtonBase::release(int touchId) {
    _pressed = false;
    showPressed(false);
    // Only our own focus is dropped: a scroll view the touch was handed to keeps it.
    auto* core = engine::Core::current();
    if (core && touchArea && core->stage().focusOf(touchId) == touchArea)
        core->stage().setFocus(nullptr, touchId);
}

bool ButtonBase::onTouch(engine::TouchEvent& event) {
    auto keep = shared_from_this(); // the caller may remove the button
    // A copy: the caller may rebuild the button that holds it.
    TouchFunction fn = _fn;
    if (event.phase == "began") {
        if (!_enabled) return false;
        _pressed = true;
        showPressed(true);
        if (auto* core = engine::Core::current()) core->stage().setFocus(touchArea, event.id);
        if (_delivery == Delivery::EveryPhase && fn) fn(event);
        return true;
    }
    // Phases of a touch that did not begin here (or began before a disable) are not ours.
    if (!_pressed) return false;
    if (event.phase == "moved") {
        if (_delivery == Delivery::EveryPhase && fn) fn(event);
        return true;
    }
    if (event.phase == "ended") {
        // A button hidden while held down takes no release.
        auto* core = engine::Core::current();
        const bool inside =
            touchArea->hitContent(event.x, event.y) && (!core || core->stage().isTouchable(touchArea.get()));
        release(event.id);
        if (!fn) return true;
        if (inside) {
            fn(event);
        } else if (_delivery == Delivery::EveryPhase) {
            engine::TouchEvent cancelled = event;
            cancelled.phase = "cancelled";
            fn(cancelled);
        }
        return true;
    }
    if (event.phase == "cancelled") {
        release(event.id);
        if (_delivery == Delivery::EveryPhase && fn) fn(event);
        return true;
    }
    return true;
}

} // namespace game
