/*
 * Checks how the 667 x 375 content space reaches real outputs: screenshots written as PNG, areas
 * captured as pixels, window points mapped to content units, and the size and opening of the
 * window. The fixture tests build objects on the stage, then call screenshot, capture or draw, and
 * compare single pixels at places worked out by hand. The same squares are drawn on a canvas of
 * the content's size and on one twice as large, which tells content units from output pixels. The
 * mapping tests need no stage and put numbers straight into OutputScale and WindowTarget.
 */
#include "RenderTestSupport.h"

#include "engine/render/OutputScale.h"
#include "engine/render/WindowTarget.h"

using namespace engine;
using namespace rendertest;

namespace {

class OutputTest : public RenderFixture {};

// Converts first, so that the value reads as 0xRRGGBBAA whatever format the loader chose. The
// pitch is in bytes and may include padding, hence the byte offset to the row before the cast.
// Only the converted copy is freed; the surface passed in stays the caller's.
uint32_t surfacePixel(SDL_Surface* s, int x, int y) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA8888, 0);
    uint32_t v = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch)[x];
    SDL_FreeSurface(rgba);
    return v;
}

// Places a 2 x 2 block of 10-unit squares: red and green on top, blue and white below. Column is i
// % 2 and row is i / 2, so i = 2 lands at (100, 60). With both anchors at 0 the position is the
// top left corner, so the block covers 100 to 119 across and 50 to 69 down.
void fourSquares() {
    const Color colours[4] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}};
    for (int i = 0; i < 4; ++i) {
        auto r = display::newRect(nullptr, 100 + 10 * float(i % 2), 50 + 10 * float(i / 2), 10, 10);
        r->anchorX = r->anchorY = 0;
        r->setFillColor(colours[i]);
    }
}

TEST_F(OutputTest, ScreenshotIsAPngOfTheContentSize) {
    fourSquares();
    std::string file = folder / "shot.png";
    ASSERT_TRUE(system->screenshot(file));
    SDL_Surface* s = IMG_Load(file.c_str());
    ASSERT_NE(s, nullptr) << IMG_GetError();
    EXPECT_EQ(s->w, 667);
    EXPECT_EQ(s->h, 375);
    EXPECT_TRUE(sameColour(surfacePixel(s, 105, 55), RED));
    EXPECT_TRUE(sameColour(surfacePixel(s, 115, 65), WHITE));
    EXPECT_EQ(surfacePixel(s, 0, 0), BLACK) << "opaque black background";
    SDL_FreeSurface(s);
}

TEST_F(OutputTest, ScreenshotToAnUnwritablePlaceFails) {
    EXPECT_FALSE(system->screenshot(folder / "no/such/folder/shot.png"));
}

TEST_F(OutputTest, CaptureReturnsThePixelsOfTheArea) {
    fourSquares();
    ImageDataPtr img = system->capture(100, 50, 20, 20);
    ASSERT_NE(img, nullptr);
    ASSERT_EQ(img->width, 20);
    ASSERT_EQ(img->height, 20);
    // Pixels lie row by row, so (x, y) is at y * 20 + x: 19 ends the first row, 380 starts the
    // last one and 399 ends it.
    ASSERT_EQ(img->rgba.size(), 400u);
    EXPECT_EQ(img->rgba[0], RED);
    EXPECT_EQ(img->rgba[19], GREEN);
    EXPECT_EQ(img->rgba[19 * 20], BLUE);
    EXPECT_EQ(img->rgba[399], WHITE);
    // Columns 9 and 10 are the two sides of the red and green border, so a shift of one pixel or a
    // blend across it would fail here.
    EXPECT_EQ(img->rgba[9], RED);
    EXPECT_EQ(img->rgba[10], GREEN);
}

TEST_F(OutputTest, CaptureBeyondTheScreenIsTransparentThere) {
    // The default anchor is the centre, so this reaches 2000 units right and down from the corner
    // and covers the whole screen.
    display::newRect(nullptr, 0, 0, 4000, 4000)->setFillColor(1, 1, 1);
    // The screen ends at x = 666. Indexes 0 to 9 are columns 657 to 666, and index 10 is column
    // 667, which must be fully transparent rather than opaque black.
    ImageDataPtr img = system->capture(657, 0, 20, 1);
    ASSERT_EQ(img->width, 20);
    EXPECT_EQ(img->rgba[0], WHITE);
    EXPECT_EQ(img->rgba[9], WHITE);
    EXPECT_EQ(img->rgba[10], 0u);
}

TEST_F(OutputTest, CapturedPixelsCanBeDrawnAgain) {
    fourSquares();
    ImageDataPtr img = system->capture(100, 50, 20, 20);
    // With the squares gone, the red and white found below can only come from the captured image.
    core.stage().removeAll();
    auto shown = display::newImageFromPixels(nullptr, img, 20, 20);
    shown->anchorX = shown->anchorY = 0;
    shown->x = 300, shown->y = 200;
    system->draw();
    EXPECT_TRUE(pixelIs(305, 205, RED));
    EXPECT_TRUE(pixelIs(315, 215, WHITE));
}

class LargeOutputTest : public RenderFixture {
protected:
    LargeOutputTest() : RenderFixture(1334, 750) {}
};

// The 20 x 20 units cover 40 x 40 pixels of this output, yet the result still has one pixel per
// content unit.
TEST_F(LargeOutputTest, CaptureIsInContentUnitsOnALargerOutput) {
    fourSquares();
    ImageDataPtr img = system->capture(100, 50, 20, 20);
    ASSERT_EQ(img->width, 20);
    ASSERT_EQ(img->height, 20);
    EXPECT_EQ(img->rgba[0], RED);
    EXPECT_EQ(img->rgba[19], GREEN);
    EXPECT_EQ(img->rgba[399], WHITE);
}

// Unlike a capture, a screenshot keeps the output's own resolution.
TEST_F(LargeOutputTest, ScreenshotHasTheOutputsSize) {
    std::string file = folder / "big.png";
    ASSERT_TRUE(system->screenshot(file));
    SDL_Surface* s = IMG_Load(file.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 1334);
    EXPECT_EQ(s->h, 750);
    SDL_FreeSurface(s);
}

TEST_F(LargeOutputTest, ContentIsStretchedOverTheOutput) {
    auto r = display::newRect(nullptr, 100, 50, 10, 10);
    r->anchorX = r->anchorY = 0;
    r->setFillColor(1, 0, 0);
    system->draw();
    // At a scale of 2 the square covers 200 to 219 across and 100 to 119 down. The first two
    // points lie just inside opposite corners, the third just past the right edge.
    EXPECT_TRUE(pixelIs(201, 101, RED));
    EXPECT_TRUE(pixelIs(218, 118, RED));
    EXPECT_TRUE(pixelIs(221, 110, BLACK));
}

// A point (wx, wy) in a window of the given size, and the content point (cx, cy) it must map to.
struct MappingCase {
    const char* name;
    int windowW, windowH;
    float wx, wy;
    float cx, cy;
};

class WindowMappingTest : public ::testing::TestWithParam<MappingCase> {};

TEST_P(WindowMappingTest, WindowPointsMapToContentUnits) {
    const MappingCase& c = GetParam();
    // Each axis has its own scale, with no bars to keep the shape: in the square window 500 * 667
    // / 1000 = 333.5, but 500 * 375 / 1000 = 187.5.
    OutputScale s = OutputScale::forOutput(c.windowW, c.windowH);
    float cx, cy;
    s.toContent(c.wx, c.wy, cx, cy);
    EXPECT_NEAR(cx, c.cx, 0.01);
    EXPECT_NEAR(cy, c.cy, 0.01);
    float px, py;
    // Goes back from the computed point, so the two mappings must undo each other.
    s.toPixels(cx, cy, px, py);
    EXPECT_NEAR(px, c.wx, 0.01);
    EXPECT_NEAR(py, c.wy, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowMappingTest,
                         ::testing::Values(MappingCase{"ContentSize", 667, 375, 100, 50, 100, 50},
                                           MappingCase{"Doubled", 1334, 750, 1334, 750, 667, 375},
                                           MappingCase{"Square", 1000, 1000, 500, 500, 333.5f, 187.5f},
                                           MappingCase{"TallAndNarrow", 375, 667, 375, 0, 667, 0},
                                           MappingCase{"Small", 320, 240, 160, 120, 333.5f, 187.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Only the height counts: 14 * 750 / 375 = 28 at either width. A height of 10 would give about
// 0.4, and the size stays at 1 at least.
TEST(OutputScaleTest, FontPixelSizeFollowsTheHeight) {
    EXPECT_EQ(OutputScale::forOutput(667, 375).fontPixelSize(14), 14);
    EXPECT_EQ(OutputScale::forOutput(1334, 750).fontPixelSize(14), 28);
    EXPECT_EQ(OutputScale::forOutput(667, 750).fontPixelSize(14), 28);
    EXPECT_EQ(OutputScale::forOutput(1334, 375).fontPixelSize(14), 14);
    EXPECT_EQ(OutputScale::forOutput(100, 10).fontPixelSize(14), 1);
    EXPECT_EQ(OutputScale::forOutput(0, 0).fontPixelSize(14), 14) << "no output yet: no stretch";
}

TEST(OutputMappingTest, CanvasMapsItsOwnPixels) {
    testsupport::TestFolder folder;
    Core core{std::make_shared<VirtualClock>()};
    RenderSystem system(std::make_unique<CanvasTarget>(1000, 500));
    float cx, cy;
    system.windowToContent(500, 250, cx, cy);
    EXPECT_NEAR(cx, 333.5f, 0.01);
    EXPECT_NEAR(cy, 187.5f, 0.01);
}

struct FitCase {
    int usableW, usableH;
    int w, h;
};

class WindowFitTest : public ::testing::TestWithParam<FitCase> {};

// The expected sizes agree with nine tenths of the usable area in the content's shape, but no more
// than 1334 x 750: 1024 * 0.9 is about 922, and 922 * 375 / 667 is about 518. A usable area of 0 x
// 0 gives the full preferred size.
TEST_P(WindowFitTest, InitialWindowFitsTheScreen) {
    const FitCase& c = GetParam();
    int w = 0, h = 0;
    WindowTarget::initialSize(c.usableW, c.usableH, w, h);
    EXPECT_EQ(w, c.w);
    EXPECT_EQ(h, c.h);
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowFitTest,
                         ::testing::Values(FitCase{1920, 1080, 1334, 750}, FitCase{1024, 768, 922, 518},
                                           FitCase{1366, 768, 1229, 691}, FitCase{0, 0, 1334, 750}));

TEST(WindowTargetTest, OpensAResizableWindowWithARenderer) {
    std::unique_ptr<WindowTarget> window;
    try {
        window = std::make_unique<WindowTarget>();
    } catch (const std::exception& e) {
        // A machine without a display can't open a window, which skips the test instead of failing
        // it.
        GTEST_SKIP() << "no window here: " << e.what();
    }
    EXPECT_STREQ(SDL_GetWindowTitle(window->window()), "Brannock Heroes");
    EXPECT_TRUE(SDL_GetWindowFlags(window->window()) & SDL_WINDOW_RESIZABLE);
    ASSERT_NE(window->renderer(), nullptr);
    int w = 0, h = 0;
    window->windowSize(w, h);
    EXPECT_NEAR(float(w) / float(h), 667.f / 375.f, 0.01);
    EXPECT_LE(w, WindowTarget::PREFERRED_WIDTH);
    int ow = 0, oh = 0;
    window->outputSize(ow, oh);
    EXPECT_GT(ow, 0);

    // The same drawing code runs on it.
    Core core{std::make_shared<VirtualClock>()};
    // The system takes the window over and leaves the pointer null, so the checks on the window
    // itself come before this.
    RenderSystem system(std::move(window));
    display::newRect(nullptr, 100, 100, 50, 50)->setFillColor(1, 0, 0);
    system.draw();
    // Reading is in output pixels, so the square's centre at (100, 100) is multiplied by the scale
    // first.
    std::vector<uint32_t> px =
        system.target().readPixels(int(100 * system.scale().x), int(100 * system.scale().y), 1, 1);
    ASSERT_EQ(px.size(), 1u);
    EXPECT_TRUE(sameColour(px[0], RED));
    system.drawFrame();
}

} // namespace
