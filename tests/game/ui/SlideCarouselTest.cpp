/*
 * Drives a three-slide carousel with simulated touches on a clock advanced by hand, then checks
 * the current slide, where its neighbours are parked and what was reported. The fixture starts a
 * game and builds the carousel in its own layer; the callback joins phase and slide number into
 * strings such as "next2" and appends them to a list the tests compare. A released drag ends in a
 * glide, so resting positions are checked once the clock has run past it. One test looks into the
 * glide itself by sending the touch phases one by one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/Display.h"
#include "game/GameFixture.h"
#include "game/base/UIData.h"
#include "game/ui/SlideCarousel.h"

namespace {

// The touch the runtime makes of the mouse.
constexpr int MOUSE_TOUCH = 1;

using game::CarouselEvent;
using game::H_;
using game::SlideCarousel;
using game::W_;

// Both values serve as y positions here: the touch area sits at BG_HEIGHT, which is why the drags
// run along that line, and the slides sit at PANEL_HEIGHT.
constexpr float BG_HEIGHT = 180;
constexpr float PANEL_HEIGHT = 170;
const float MIDDLE = W_ * 0.5f;

class SlideCarouselTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        startGame();
        rt->advance(200);
        build();
    }
    // A new carousel of three slides in a layer of its own.
    void build() {
        // The table test calls build again for each case, so the former layer goes first;
        // otherwise old carousels would stay on the stage beneath the new one. On the first call
        // there is no layer yet.
        if (layer) layer->removeSelf();
        layer = engine::display::newGroup(nullptr);
        std::vector<engine::DisplayObjectPtr> slides;
        for (int i = 0; i < 3; ++i)
            slides.push_back(engine::display::newRect(nullptr, 0, 0, 200, 200));
        carousel = SlideCarousel::newSwipeObject(
            layer.get(), slides,
            [this](const CarouselEvent& e) { events.push_back(e.phase + std::to_string(e.slide)); },
            BG_HEIGHT, PANEL_HEIGHT, MIDDLE);
    }
    // A drag along the touch area, ending where it moved last.
    void drag(float dx) { harness->swipe(300, BG_HEIGHT, 300 + dx, BG_HEIGHT, 5); }
    void settle() { rt->advance(SlideCarousel::GLIDE_TIME + 50); }
    // Slide numbers start at 1 and the vector at 0. Nothing checks the range, so n must lie
    // between 1 and the slide count.
    float slideX(int n) const { return carousel->slides()[size_t(n - 1)]->x; }
    // Looks at the direct neighbours: the one before waits at -1.5 screen widths, the one after at
    // 1.5. At either end the missing side is skipped, so with slide 1 of 3 current just slide 2 is
    // compared.
    void expectParked() {
        const int c = carousel->currentSlide();
        EXPECT_FLOAT_EQ(slideX(c), MIDDLE);
        if (c > 1) {
            EXPECT_FLOAT_EQ(slideX(c - 1), -1.5f * W_);
        }
        if (c < carousel->slideCount()) {
            EXPECT_FLOAT_EQ(slideX(c + 1), 1.5f * W_);
        }
    }

    engine::GroupPtr layer;
    std::shared_ptr<SlideCarousel> carousel;
    std::vector<std::string> events;
};

TEST_F(SlideCarouselTest, StartsOnTheFirstSlideWithTheOthersParked) {
    EXPECT_EQ(carousel->currentSlide(), 1);
    EXPECT_EQ(carousel->parent(), layer.get());
    for (const auto& s : carousel->slides()) {
        EXPECT_EQ(s->parent(), carousel.get());
        EXPECT_FLOAT_EQ(s->y, PANEL_HEIGHT);
    }
    expectParked();
    const auto& area = carousel->touchArea();
    EXPECT_FLOAT_EQ(area->width, W_);
    EXPECT_FLOAT_EQ(area->height, H_ * 0.5f);
    EXPECT_FLOAT_EQ(area->y, BG_HEIGHT);
}

TEST_F(SlideCarouselTest, DragsFlipOnlyBeyondFiftyUnitsAndNeverPastTheEnds) {
    struct Case {
        int startSlide;
        float dx;
        int slide;
        std::vector<std::string> events;
    };
    // The limit is strict: -50 stays on slide 1 while -51 goes on to slide 2. Dragging left moves
    // forward, and drags off either end, such as slide 3 by -200, change neither slide nor events.
    const std::vector<Case> cases = {
        {1, -50, 1, {}},       {1, -51, 2, {"next2"}},  {1, 50, 1, {}},   {2, 50, 2, {}},
        {2, 51, 1, {"next1"}}, {2, -120, 3, {"next3"}}, {3, -200, 3, {}}, {1, 200, 1, {}},
    };
    for (const auto& c : cases) {
        build();
        carousel->setSlides(c.startSlide);
        settle();
        // Cleared after the start slide is in place, so the comparison holds nothing but what the
        // drag reported.
        events.clear();
        drag(c.dx);
        EXPECT_EQ(carousel->currentSlide(), c.slide) << c.startSlide << " by " << c.dx;
        EXPECT_EQ(events, c.events) << c.startSlide << " by " << c.dx;
        settle();
        expectParked();
    }
}

TEST_F(SlideCarouselTest, ATapReportsTheSlideAndFlipsNothing) {
    struct Case {
        float dx;
        std::vector<std::string> events;
    };
    // Less than 5 units either way is a tap: 4 and -4.9 report the touch, 5 and -5 are already
    // drags and report nothing. As no case flips, one carousel serves the whole table.
    const std::vector<Case> cases = {
        {0, {"touched1"}}, {4, {"touched1"}}, {-4.9f, {"touched1"}}, {5, {}}, {-5, {}}};
    for (const auto& c : cases) {
        events.clear();
        drag(c.dx);
        EXPECT_EQ(carousel->currentSlide(), 1) << c.dx;
        EXPECT_EQ(events, c.events) << c.dx;
        settle();
    }
}

TEST_F(SlideCarouselTest, SetSlidesShowsTheSlideAtOnceAndQuietly) {
    carousel->setSlides(1);
    EXPECT_EQ(carousel->currentSlide(), 1);
    expectParked();
    carousel->setSlides(3);
    EXPECT_EQ(carousel->currentSlide(), 3);
    expectParked();
    EXPECT_TRUE(events.empty());
}

TEST_F(SlideCarouselTest, KeepsFlippingAfterCleanUp) {
    drag(-80);
    // cleanUp comes between two flips without a settle, so it must leave the touch handling in
    // place for the second drag to reach slide 3.
    carousel->cleanUp();
    drag(-80);
    EXPECT_EQ(carousel->currentSlide(), 3);
    EXPECT_EQ(events, (std::vector<std::string>{"next2", "next3"}));
}

TEST_F(SlideCarouselTest, SlidesFollowTheFingerAndATouchStopsTheGlide) {
    rt->touchBegan(300, BG_HEIGHT);
    EXPECT_EQ(rt->core().stage().focusOf(MOUSE_TOUCH), carousel->touchArea());
    rt->touchMoved(270, BG_HEIGHT);
    EXPECT_FLOAT_EQ(slideX(1), MIDDLE - 30);
    EXPECT_FLOAT_EQ(slideX(2), 1.5f * W_ - 30);
    rt->touchEnded(270, BG_HEIGHT);
    rt->advance(100); // the glide back is under way
    // Read in mid-glide, on the way from MIDDLE - 30 back to MIDDLE. This needs a GLIDE_TIME
    // longer than the 100 ms just advanced.
    const float during = slideX(1);
    EXPECT_GT(during, MIDDLE - 30);
    EXPECT_LT(during, MIDDLE);
    rt->touchBegan(300, BG_HEIGHT);
    rt->touchMoved(301, BG_HEIGHT);
    // The finger rests here for 300 ms, so a glide left running would carry the slide away from
    // during + 1.
    rt->advance(300);
    EXPECT_FLOAT_EQ(slideX(1), during + 1) << "the glide stopped where the finger caught it";
    rt->touchEnded(301, BG_HEIGHT);
    settle();
    expectParked();
}

TEST_F(SlideCarouselTest, TakesTheTouchForItself) {
    int beneath = 0;
    auto under = engine::display::newRect(nullptr, 300, BG_HEIGHT, 100, 100);
    under->addTouchListener([&](engine::TouchEvent&) { return ++beneath, true; });
    // The rectangle lies under the drag's starting point and was made after the layer, so the
    // layer has to be raised above it for the carousel to meet the touch first.
    layer->toFront();
    drag(-80);
    EXPECT_EQ(beneath, 0);
    EXPECT_FALSE(rt->core().stage().focusOf(MOUSE_TOUCH));
}

} // namespace
