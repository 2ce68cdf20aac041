#include "RenderTestSupport.h"

#include <cstring>

#include "engine/display/Shapes.h"
#include "engine/render/DrawLog.h"
#include "engine/render/Renderer.h"

using namespace engine;
using namespace rendertest;

namespace {

// A frame of everything the renderer draws differently: an opaque picture at full and faded alpha
// (its blend mode changes from draw to draw), a translucent one turned, a clipped group, a
// rounded frame and a line.
class DrawLogTest : public RenderFixture {
protected:
    DrawLogTest() {
        writePng(folder / "backdrop.png", 64, 32,
                 [](int x, int y) { return (x + y) % 2 ? 0x3060C0FFu : 0xE0A020FFu; });
        writePng(folder / "glass.png", 16, 16,
                 [](int x, int) { return 0x20C040FFu & (x < 8 ? 0xFFFFFF80u : 0xFFFFFFFFu); });
        auto sharp = display::newImageRect(nullptr, "backdrop.png", 200, 100);
        sharp->x = 110, sharp->y = 60;
        auto faded = display::newImageRect(nullptr, "backdrop.png", 200, 100);
        faded->x = 150, faded->y = 90, faded->alpha = 0.4f;
        auto turned = display::newImageRect(nullptr, "glass.png", 60, 60);
        turned->x = 300, turned->y = 200, turned->rotation = 30;
        auto clipped = display::newGroup();
        clipped->setClip(400, 20, 100, 50);
        auto inside = display::newRect(clipped.get(), 450, 50, 300, 300);
        inside->setFillColor(0.9f, 0.1f, 0.1f, 0.7f);
        auto frame = display::newRoundedRect(nullptr, 500, 250, 120, 60, 12);
        frame->setFillColor(0.2f, 0.2f, 0.8f, 0.5f);
        frame->strokeWidth = 3;
        frame->setStrokeColor(1, 1, 1);
        auto line = display::newLine(nullptr, 20, 300, 200, 360);
        line->strokeWidth = 4;
        _objects = {sharp, faded, turned, clipped, frame, line};
    }
    std::vector<uint8_t> canvasBytes() const {
        const SDL_Surface* s = canvas->surface();
        const auto* p = static_cast<const uint8_t*>(s->pixels);
        return {p, p + size_t(s->pitch) * size_t(s->h)};
    }
    std::vector<DisplayObjectPtr> _objects;
};

TEST_F(DrawLogTest, AReplayedFrameDrawsTheSamePixels) {
    DrawLog log;
    system->draw(); // pictures loaded, as in any later frame
    system->renderer().setLog(&log);
    system->draw();
    system->renderer().setLog(nullptr);
    SDL_RenderFlush(canvas->renderer());
    const auto drawn = canvasBytes();
    EXPECT_GE(log.geometryCount(), 6u);

    SDL_FillRect(canvas->surface(), nullptr, 0x00FF00FF); // nothing left of the frame drawn
    log.replay(canvas->renderer());
    SDL_RenderFlush(canvas->renderer());
    EXPECT_TRUE(canvasBytes() == drawn) << "the replay differs from the frame it logged";
}

TEST_F(DrawLogTest, WithoutALogNothingIsKept) {
    DrawLog log;
    system->renderer().setLog(&log);
    system->draw();
    const size_t calls = log.calls().size();
    system->renderer().setLog(nullptr);
    system->draw();
    EXPECT_EQ(log.calls().size(), calls);
    ASSERT_FALSE(log.calls().empty());
    EXPECT_EQ(log.calls().front().kind, DrawLog::Call::Kind::Clear); // each frame's log starts afresh
}

} // namespace
