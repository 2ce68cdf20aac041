/*
 * Fills a carousel with plain squares and counts the events it reports back. show() builds the
 * slides and the carousel; mySlideListener() handles each event.
 */
#include "game/legacy/scenes/SlideTest.h"

#include <vector>

#include "engine/display/Display.h"
#include "game/base/UIData.h"

namespace game::legacy {

void SlideTest::show(const engine::SceneEvent& e) {
    if (e.phase != "will") return;
    namespace d = engine::display;
    if (!_swipeLayer) _swipeLayer = d::newGroup(view().get());
    std::vector<engine::DisplayObjectPtr> slides;
    for (int i = 0; i < SLIDES; ++i) {
        auto slide = d::newRect(nullptr, 0, 0, SIZE, SIZE);
        slide->setFillColor(fontColor);
        slides.push_back(slide);
    }
    _carousel = SlideCarousel::newSwipeObject(
        _swipeLayer.get(), slides, [this](const CarouselEvent& event) { mySlideListener(event); },
        HEIGHT * H_, HEIGHT * H_, W_ / 2);
}

void SlideTest::mySlideListener(const CarouselEvent&) {
    // _carousel is still null if an event arrives while newSwipeObject() runs in the first show;
    // the count goes up regardless.
    if (_carousel) _carousel->cleanUp();
    ++_cleanUps;
}

} // namespace game::legacy
