/*
 * Keeps a row of slides of which the current one rests in the middle and the others wait off to
 * the sides. Touches on a hidden area reach onTouch, which drags the current slide with its
 * neighbours and, on release, flips or glides back. The flips move _current and report to the
 * callback; setSlides uses the same flip without animation or report. Running glides are kept in
 * _glides, because a glide and a drag must not both write a slide's x.
 */
#include "game/ui/SlideCarousel.h"

#include <cmath>

#include "engine/display/Core.h"
#include "engine/display/Display.h"
#include "game/base/UIData.h"

namespace game {

std::shared_ptr<SlideCarousel>
SlideCarousel::newSwipeObject(engine::Group* group, const std::vector<engine::DisplayObjectPtr>& slides,
                              Callback callback, float bgHeight, float panelHeight, float middle) {
    auto carousel = std::make_shared<SlideCarousel>();
    if (group) {
        group->insert(carousel);
    } else {
        engine::Core::get().stage().insert(carousel);
    }
    carousel->_callback = std::move(callback);
    carousel->_middle = middle;
    carousel->_touchArea = engine::display::newRect(carousel.get(), W_ / 2, bgHeight, W_, H_ * 0.5f);
    // Not drawn, yet still hit by touches.
    carousel->_touchArea->isVisible = false;
    carousel->_touchArea->isHitTestable = true;
    // The carousel holds the area and the area holds this listener, so a shared pointer here would
    // keep the carousel alive for good.
    std::weak_ptr<SlideCarousel> self = carousel;
    carousel->_touchArea->addTouchListener([self](engine::TouchEvent& e) {
        auto c = self.lock();
        return c ? c->onTouch(e) : true;
    });
    for (std::size_t i = 0; i < slides.size(); ++i) {
        const auto& s = slides[i];
        // Null entries get no number, so later slides move up: {a, null, b} makes b slide 2.
        if (!s) continue;
        carousel->insert(s);
        s->y = panelHeight;
        s->x = i == 0 ? middle : carousel->rightPlace();
        carousel->_slides.push_back(s);
    }
    return carousel;
}

float SlideCarousel::rightPlace() const {
    return W_ * 1.5f;
}

float SlideCarousel::leftPlace() const {
    return -W_ * 1.5f;
}

engine::DisplayObjectPtr SlideCarousel::slide(int number) const {
    if (number < 1 || number > slideCount()) return nullptr;
    return _slides[static_cast<std::size_t>(number - 1)];
}

void SlideCarousel::setSlides(int n) {
    // Counts from the current slide: on a new carousel setSlides(3) flips twice and lands on slide
    // 3. A larger n stops at the last slide.
    for (int i = 1; i < n && _current < slideCount(); ++i)
        flipNext(false);
}

void SlideCarousel::cancelGlides() {
    auto& transitions = engine::Core::get().transitions();
    for (const auto& g : _glides)
        if (g.isActive()) transitions.cancel(g);
    _glides.clear();
}

void SlideCarousel::moveTo(const engine::DisplayObjectPtr& obj, float x, bool animate) {
    if (!obj) return;
    if (!animate) {
        obj->x = x;
        return;
    }
    engine::TweenParams p;
    p.x = x;
    p.time = GLIDE_TIME;
    p.easing = engine::easing::outExpo;
    _glides.push_back(engine::Core::get().transitions().to(obj, p));
}

// The caller must make sure that a next slide exists, since _current goes up unchecked. From slide
// 2 of 4, slide 2 goes to the left place, 3 to the middle, 4 waits at the right place, and the
// callback gets 3.
void SlideCarousel::flipNext(bool animate) {
    if (animate) cancelGlides();
    auto leaving = slide(_current);
    moveTo(leaving, leftPlace(), animate);
    moveTo(slide(_current + 1), _middle, animate);
    ++_current;
    // The new neighbours wait at their parking places; the slide that just left is already on its way there.
    if (auto after = slide(_current + 1)) after->x = rightPlace();
    if (auto before = slide(_current - 1); before && (!animate || before != leaving)) before->x = leftPlace();
    if (animate && _callback) _callback({"next", _current});
}

// The mirror of flipNext, with the same duty on the caller: _current must be above 1.
void SlideCarousel::flipPrevious() {
    cancelGlides();
    auto leaving = slide(_current);
    moveTo(leaving, rightPlace(), true);
    moveTo(slide(_current - 1), _middle, true);
    --_current;
    if (auto before = slide(_current - 1)) before->x = leftPlace();
    if (auto after = slide(_current + 1); after && after != leaving) after->x = rightPlace();
    if (_callback) _callback({"next", _current});
}

// Undoes a drag by sending back the same three slides that onTouch moved; _current stays and no
// flip is reported.
void SlideCarousel::glideBack() {
    cancelGlides();
    moveTo(slide(_current), _middle, true);
    moveTo(slide(_current - 1), leftPlace(), true);
    moveTo(slide(_current + 1), rightPlace(), true);
}

bool SlideCarousel::onTouch(engine::TouchEvent& e) {
    auto& stage = engine::Core::get().stage();
    if (e.phase == "began") {
        stage.setFocus(_touchArea, e.id);
        _tracking = true;
        _start = _last = e.x;
    } else if (e.phase == "moved") {
        if (!_tracking) return true;
        // A glide still running would overwrite the x that the drag sets.
        cancelGlides();
        const float dx = e.x - _last;
        // At either end one of these numbers lies outside the row; slide gives null for it and it
        // is skipped.
        for (int n : {_current - 1, _current, _current + 1})
            if (auto s = slide(n)) s->x += dx;
        _last = e.x;
    } else if (e.phase == "ended" || e.phase == "cancelled") {
        if (!_tracking) return true;
        _tracking = false;
        const float distance = e.x - _start;
        if (e.phase == "cancelled") {
            glideBack();
        } else if (distance < -FLIP_DISTANCE && _current < slideCount()) {
            flipNext(true);
        } else if (distance > FLIP_DISTANCE && _current > 1) {
            flipPrevious();
        } else {
            glideBack();
        }
        if (std::fabs(_last - _start) < TAP_DISTANCE && _callback) _callback({"touched", _current});
        stage.setFocus(nullptr, e.id);
    }
    return true;
}

} // namespace game
