/*
 * Draws rectangles, circles, rounded rectangles and lines on the headless canvas and checks single
 * pixels just inside and just outside their edges. Each test sets up its shapes, draws, and
 * compares colours at points worked out from position, anchor, stroke and transform. The
 * background is opaque black, so a black pixel means that nothing was drawn there. Blending tests
 * allow a slightly wider tolerance for rounding.
 */
#include "RenderTestSupport.h"

using namespace engine;
using namespace rendertest;

namespace {

class ShapeRenderTest : public RenderFixture {};

// The anchor is the fraction of the size that lies left of and above the position: for the centre,
// 100 - 0.5 * 40 = 80 and 50 - 0.5 * 20 = 40.
struct AnchorCase {
    const char* name;
    float anchorX, anchorY;
    // The rectangle 40 x 20 placed at (100, 50) then covers [left, left + 40) x [top, top + 20).
    int left, top;
};

class RectAnchorTest : public ShapeRenderTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(RectAnchorTest, CoversItsRectangleAndNotItsNeighbours) {
    const AnchorCase& c = GetParam();
    auto r = display::newRect(nullptr, 100, 50, 40, 20);
    r->anchorX = c.anchorX, r->anchorY = c.anchorY;
    r->setFillColor(1, 0, 0);
    system->draw();
    // The first and last covered pixels and the middle, then one pixel beyond each of the four
    // sides. A rectangle off by a single pixel fails.
    EXPECT_TRUE(pixelIs(c.left, c.top, RED));
    EXPECT_TRUE(pixelIs(c.left + 39, c.top + 19, RED));
    EXPECT_TRUE(pixelIs(c.left + 20, c.top + 10, RED));
    EXPECT_TRUE(pixelIs(c.left - 1, c.top + 10, BLACK));
    EXPECT_TRUE(pixelIs(c.left + 40, c.top + 10, BLACK));
    EXPECT_TRUE(pixelIs(c.left + 20, c.top - 1, BLACK));
    EXPECT_TRUE(pixelIs(c.left + 20, c.top + 20, BLACK));
}

INSTANTIATE_TEST_SUITE_P(Anchors, RectAnchorTest,
                         ::testing::Values(AnchorCase{"TopLeft", 0, 0, 100, 50},
                                           AnchorCase{"Centre", 0.5f, 0.5f, 80, 40},
                                           AnchorCase{"BottomRight", 1, 1, 60, 30},
                                           AnchorCase{"LeftMiddle", 0, 0.5f, 100, 40}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShapeRenderTest, ScaledAndRotatedRectangleFollowsItsTransform) {
    // 40 x 10, centred, doubled and turned a quarter: it stands 20 wide and 80 tall.
    auto r = display::newRect(nullptr, 300, 200, 40, 10);
    r->setFillColor(0, 1, 0);
    r->xScale = r->yScale = 2;
    r->rotation = 90;
    system->draw();
    // The rectangle covers 290 to 310 across and 160 to 240 down. The point at x = 285 would be
    // green if the turn were left out, since the unturned shape is 80 wide.
    EXPECT_TRUE(pixelIs(300, 165, GREEN));
    EXPECT_TRUE(pixelIs(300, 235, GREEN));
    EXPECT_TRUE(pixelIs(292, 200, GREEN));
    EXPECT_TRUE(pixelIs(300, 155, BLACK));
    EXPECT_TRUE(pixelIs(340, 200, BLACK));
    EXPECT_TRUE(pixelIs(285, 200, BLACK));
}

struct BlendCase {
    const char* name;
    float groupAlpha, objectAlpha, fillAlpha;
    // The product of the three alphas times 255: half a group and half an object give 0.25 * 255,
    // about 64.
    int expected; // grey level of white over black
};

class AlphaBlendTest : public ShapeRenderTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(AlphaBlendTest, AlphaMultipliesDownTheTree) {
    const BlendCase& c = GetParam();
    auto g = display::newGroup();
    g->alpha = c.groupAlpha;
    auto r = display::newRect(g.get(), 50, 50, 20, 20);
    r->alpha = c.objectAlpha;
    r->setFillColor(1, 1, 1, c.fillAlpha);
    system->draw();
    uint32_t v = uint32_t(c.expected);
    // Puts the same grey into red, green and blue. The canvas itself stays opaque, hence the full
    // alpha.
    EXPECT_TRUE(pixelIs(50, 50, v << 24 | v << 16 | v << 8 | 0xFF, 4));
}

INSTANTIATE_TEST_SUITE_P(Alpha, AlphaBlendTest,
                         ::testing::Values(BlendCase{"Opaque", 1, 1, 1, 255},
                                           BlendCase{"HalfObject", 1, 0.5f, 1, 128},
                                           BlendCase{"HalfGroupHalfObject", 0.5f, 0.5f, 1, 64},
                                           BlendCase{"HalfFillColour", 1, 1, 0.5f, 128},
                                           BlendCase{"Transparent", 1, 0, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShapeRenderTest, HalfTransparentRedOverBlueMixes) {
    display::newRect(nullptr, 50, 50, 20, 20)->setFillColor(0, 0, 1);
    auto top = display::newRect(nullptr, 50, 50, 20, 20);
    top->setFillColor(1, 0, 0);
    top->alpha = 0.5f;
    system->draw();
    // Half of each colour, about 128 or 0x80, in red and in blue.
    EXPECT_TRUE(pixelIs(50, 50, 0x800080FF, 4));
}

TEST_F(ShapeRenderTest, LaterChildrenDrawOverEarlierOnes) {
    display::newRect(nullptr, 50, 50, 20, 20)->setFillColor(1, 0, 0);
    auto blue = display::newRect(nullptr, 50, 50, 20, 20);
    blue->setFillColor(0, 0, 1);
    system->draw();
    EXPECT_TRUE(pixelIs(50, 50, BLUE));
    // Only the order changes here, so the second draw shows red because blue now lies beneath it.
    blue->toBack();
    system->draw();
    EXPECT_TRUE(pixelIs(50, 50, RED));
}

TEST_F(ShapeRenderTest, StrokedFrameWithoutFillLeavesTheInsideEmpty) {
    auto r = display::newRect(nullptr, 100, 100, 60, 40);
    r->anchorX = r->anchorY = 0;
    r->hasFill = false;
    r->strokeWidth = 4;
    r->setStrokeColor(1, 1, 0);
    system->draw();
    // The frame straddles the outline: 2 units out, 2 units in.
    EXPECT_TRUE(pixelIs(98, 120, 0xFFFF00FF));
    // The left edge is at x = 100, so its stroke covers columns 98 to 101. The bottom edge at y =
    // 140 covers rows 138 to 141, which makes 96 and 144 clear of the frame.
    EXPECT_TRUE(pixelIs(101, 120, 0xFFFF00FF));
    EXPECT_TRUE(pixelIs(130, 141, 0xFFFF00FF));
    EXPECT_TRUE(pixelIs(130, 120, BLACK));
    EXPECT_TRUE(pixelIs(96, 120, BLACK));
    EXPECT_TRUE(pixelIs(130, 144, BLACK));
}

TEST_F(ShapeRenderTest, StrokeDrawsOverTheFill) {
    auto r = display::newRect(nullptr, 100, 100, 60, 40);
    r->anchorX = r->anchorY = 0;
    r->setFillColor(0, 0, 1);
    r->strokeWidth = 2;
    r->setStrokeColor(1, 0, 0);
    system->draw();
    // The stroke covers columns 99 and 100, and the fill starts at 100. Red there shows that the
    // stroke is drawn last.
    EXPECT_TRUE(pixelIs(100, 120, RED));
    EXPECT_TRUE(pixelIs(130, 120, BLUE));
}

TEST_F(ShapeRenderTest, CircleIsRoundNotSquare) {
    auto c = display::newCircle(nullptr, 200, 150, 30);
    c->setFillColor(1, 0, 0);
    system->draw();
    EXPECT_TRUE(pixelIs(200, 150, RED));
    // 28 units above the centre, within the radius of 30; the point at x = 232 is 32 units away
    // and stays black.
    EXPECT_TRUE(pixelIs(200, 122, RED));
    EXPECT_TRUE(pixelIs(228, 150, RED));
    EXPECT_TRUE(pixelIs(220, 170, RED));   // 28 units from the centre
    EXPECT_TRUE(pixelIs(224, 174, BLACK)); // 34 units: inside the square, outside the circle
    EXPECT_TRUE(pixelIs(232, 150, BLACK));
}

TEST_F(ShapeRenderTest, CircleStrokeIsARing) {
    auto c = display::newCircle(nullptr, 200, 150, 30);
    c->hasFill = false;
    c->strokeWidth = 4;
    c->setStrokeColor(0, 1, 0);
    system->draw();
    // The ring runs from 28 to 32 units from the centre. These points lie at 30 and 31, while the
    // black ones are the centre itself and one at 35.
    EXPECT_TRUE(pixelIs(200, 120, GREEN));
    EXPECT_TRUE(pixelIs(231, 150, GREEN));
    EXPECT_TRUE(pixelIs(200, 150, BLACK));
    EXPECT_TRUE(pixelIs(200, 115, BLACK));
}

TEST_F(ShapeRenderTest, RoundedRectangleCutsItsCorners) {
    auto r = display::newRoundedRect(nullptr, 100, 100, 80, 60, 20);
    r->anchorX = r->anchorY = 0;
    r->setFillColor(1, 1, 1);
    system->draw();
    EXPECT_TRUE(pixelIs(140, 130, WHITE));
    EXPECT_TRUE(pixelIs(101, 130, WHITE)); // straight edge
    EXPECT_TRUE(pixelIs(140, 101, WHITE));
    // The corner's arc is centred on (120, 120) with a radius of 20. This point is about 25 units
    // from there and so outside, while (106, 106) is just under 20 away and inside.
    EXPECT_TRUE(pixelIs(102, 102, BLACK)); // corners are cut
    EXPECT_TRUE(pixelIs(177, 157, BLACK));
    EXPECT_TRUE(pixelIs(106, 106, WHITE)); // inside the arc
}

TEST_F(ShapeRenderTest, LineIsAsThickAsItsStroke) {
    auto l = display::newLine(nullptr, 100, 200, 300, 200);
    l->strokeWidth = 6;
    l->setStrokeColor(1, 0, 0);
    system->draw();
    // Six units about y = 200 cover rows 197 to 202, so these two are the outermost rows drawn.
    // Rows 194 and 205 are clear of them.
    EXPECT_TRUE(pixelIs(200, 197, RED));
    EXPECT_TRUE(pixelIs(200, 202, RED));
    EXPECT_TRUE(pixelIs(101, 200, RED));
    EXPECT_TRUE(pixelIs(200, 194, BLACK));
    EXPECT_TRUE(pixelIs(200, 205, BLACK));
    EXPECT_TRUE(pixelIs(303, 200, BLACK));
}

TEST_F(ShapeRenderTest, PolylineBendsWithoutGaps) {
    auto l = display::newLine(nullptr, 100, 100, 200, 100);
    l->append(100, 100); // then down, relative to the start
    l->strokeWidth = 4;
    l->setStrokeColor(1, 1, 1);
    // Half alpha makes any overlap visible: white laid twice over black would give 0.75 * 255,
    // about 191, instead of 128.
    l->alpha = 0.5f;
    system->draw();
    EXPECT_TRUE(pixelIs(150, 100, 0x808080FF, 4));
    EXPECT_TRUE(pixelIs(200, 150, 0x808080FF, 4));
    // The outer corner of the bend is filled, and only once (no darker overlap).
    EXPECT_TRUE(pixelIs(201, 99, 0x808080FF, 4));
    EXPECT_TRUE(pixelIs(199, 101, 0x808080FF, 4));
}

TEST_F(ShapeRenderTest, EffectsChangeShapeColoursToo) {
    auto r = display::newRect(nullptr, 50, 50, 20, 20);
    r->setFillColor(0.3f, 0.6f, 0.9f);
    // Two levels leave each channel at either 0 or full: 0.3 drops to 0, while 0.6 and 0.9 rise to
    // 1, which gives cyan.
    r->setPosterize(2);
    system->draw();
    EXPECT_TRUE(pixelIs(50, 50, 0x00FFFFFF));
}

} // namespace
