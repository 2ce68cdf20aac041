#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Group.h"
#include "engine/display/Shapes.h"
#include "engine/time/Transitions.h"

namespace game {

// What the carousel tells its owner: phase "next" after a flip either way, "touched" after a tap;
// the slide is the current slide number (from 1) after the event.
struct CarouselEvent {
    std::string phase;
    int slide = 1;
};

// A row of slides, one of them in the middle; a drag flips to the next or previous one. The ends
// do not wrap.
class SlideCarousel : public engine::Group {
public:
    static constexpr float FLIP_DISTANCE = 50; // a flip needs more than this
    static constexpr float TAP_DISTANCE = 5;   // a touch that stayed closer is a tap
    static constexpr double GLIDE_TIME = 500;
    using Callback = std::function<void(const CarouselEvent&)>;

    // Moves the slides into a new carousel inserted into the group, slide 1 in the middle.
    static std::shared_ptr<SlideCarousel> newSwipeObject(engine::Group* group,
                                                         const std::vector<engine::DisplayObjectPtr>& slides,
                                                         Callback callback, float bgHeight, float panelHeight,
                                                         float middle);

    // Flips forward n - 1 times at once, with no animation and no callback.
    void setSlides(int n);
    // Leaves the carousel as it is; owners call it after each change and go on using it.
    void cleanUp() {}

    int currentSlide() const { return _current; }
    int slideCount() const { return static_cast<int>(_slides.size()); }
    const std::vector<engine::DisplayObjectPtr>& slides() const { return _slides; }
    const engine::RectPtr& touchArea() const { return _touchArea; }
    float middle() const { return _middle; }
    float rightPlace() const;
    float leftPlace() const;

    SlideCarousel() = default;

private:
    bool onTouch(engine::TouchEvent& e);
    engine::DisplayObjectPtr slide(int number) const; // null outside 1..count
    void flipNext(bool animate);
    void flipPrevious();
    void glideBack();
    void moveTo(const engine::DisplayObjectPtr& obj, float x, bool animate);
    void cancelGlides();

    std::vector<engine::DisplayObjectPtr> _slides;
    engine::RectPtr _touchArea;
    Callback _callback;
    int _current = 1;
    float _middle = 0;
    bool _tracking = false;
    float _start = 0;
    float _last = 0;
    std::vector<engine::TransitionHandle> _glides; // those started last
};

} // namespace game
