#pragma once
#include <memory>

#include "game/screens/KitScreen.h"
#include "game/ui/SlideCarousel.h"

namespace game::legacy {

// A test page of the slide carousel: five plain squares, and a listener that answers every event
// with the carousel's cleanUp().
class SlideTest : public KitScreen {
public:
    static constexpr int SLIDES = 5;
    static constexpr float SIZE = 100;
    static constexpr float HEIGHT = 0.5f; // of the screen, the background's and the slides'

    // Draws over what an earlier show drew: nothing is taken down.
    void show(const engine::SceneEvent& e) override;

    const std::shared_ptr<SlideCarousel>& carousel() const { return _carousel; }
    int cleanUps() const { return _cleanUps; }

private:
    void mySlideListener(const CarouselEvent& event);
    engine::GroupPtr _swipeLayer;
    std::shared_ptr<SlideCarousel> _carousel;
    int _cleanUps = 0;
};

} // namespace game::legacy
