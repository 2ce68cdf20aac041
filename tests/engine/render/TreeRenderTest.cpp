/*
 * Draws small display trees and probes single pixels just inside and just outside an expected
 * edge. A test builds its objects, calls system->draw() and compares colours at chosen points;
 * objects made without a parent are drawn as part of the stage. The clip tests fill an area larger
 * than the clip, so that colour beyond its edge can come only from missing clipping. Text fields
 * are tested apart, because they are drawn over the rest of the tree and ignore clips.
 */
#include "RenderTestSupport.h"

using namespace engine;
using namespace rendertest;

namespace {

class TreeRenderTest : public RenderFixture {};

// With the anchors at zero the square covers x to x + size and y to y + size in its parent's
// coordinates, which the probe points rely on.
RectPtr redSquare(Group* parent, float x, float y, float size) {
    auto r = display::newRect(parent, x, y, size, size);
    r->anchorX = r->anchorY = 0;
    r->setFillColor(1, 0, 0);
    return r;
}

TEST_F(TreeRenderTest, GroupsMoveTheirChildren) {
    auto g = display::newGroup();
    g->x = 200, g->y = 100;
    redSquare(g.get(), 10, 10, 20);
    system->draw();
    // The square lands at 200 + 10 and 100 + 10, so it covers 210 to 230 by 110 to 130. The point
    // 15, 15 would be red if the group's offset were lost.
    EXPECT_TRUE(pixelIs(215, 115, RED));
    EXPECT_TRUE(pixelIs(15, 15, BLACK));
}

TEST_F(TreeRenderTest, ClippedGroupHidesWhatLiesOutsideItsClip) {
    auto g = display::newGroup();
    g->x = 100, g->y = 100;
    g->setClip(0, 0, 50, 30);
    redSquare(g.get(), -20, -20, 100);
    system->draw();
    // On screen the clip is 100 to 150 by 100 to 130 with the far edges excluded: 149, 129 is the
    // last pixel inside, while column 150 and row 130 are already outside.
    EXPECT_TRUE(pixelIs(100, 100, RED));
    EXPECT_TRUE(pixelIs(149, 129, RED));
    EXPECT_TRUE(pixelIs(99, 110, BLACK));
    EXPECT_TRUE(pixelIs(150, 110, BLACK));
    EXPECT_TRUE(pixelIs(120, 130, BLACK));
}

TEST_F(TreeRenderTest, NestedClipsIntersect) {
    auto outer = display::newGroup();
    outer->setClip(100, 100, 100, 100);
    auto inner = display::newGroup(outer.get());
    inner->setClip(150, 150, 100, 100);
    redSquare(inner.get(), 0, 0, 400);
    system->draw();
    // The inner clip must narrow the outer one, not replace it. What remains is 150 to 200 in both
    // directions.
    EXPECT_TRUE(pixelIs(175, 175, RED));
    EXPECT_TRUE(pixelIs(125, 175, BLACK)); // inside the outer clip only
    EXPECT_TRUE(pixelIs(225, 175, BLACK)); // inside the inner clip only
}

TEST_F(TreeRenderTest, ClipEndsWithItsGroup) {
    auto g = display::newGroup();
    g->setClip(0, 0, 10, 10);
    redSquare(g.get(), 0, 0, 5);
    redSquare(nullptr, 300, 300, 20);
    system->draw();
    // This square is drawn after the clipped group and lies far outside its clip, so it would
    // vanish if the clip stayed in force.
    EXPECT_TRUE(pixelIs(310, 310, RED));
}

TEST_F(TreeRenderTest, RotatedClipUsesItsBoundingBox) {
    auto g = display::newGroup();
    g->x = 200, g->y = 200;
    g->rotation = 45;
    g->setClip(-20, -20, 40, 40); // a diamond reaching about 28 units out
    auto r = display::newRect(g.get(), 0, 0, 200, 200);
    r->setFillColor(1, 0, 0);
    r->rotation = -45; // upright on screen again
    system->draw();
    EXPECT_TRUE(pixelIs(200, 200, RED));
    // The corners of the clip turn to 20 * 1.414, about 28 units from the centre, so its box spans
    // 172 to 228. At 224, 224 the offsets add up to 48, well outside the diamond, and 232 is past
    // the box.
    EXPECT_TRUE(pixelIs(224, 224, RED)); // outside the diamond, inside its box
    EXPECT_TRUE(pixelIs(232, 200, BLACK));
}

TEST_F(TreeRenderTest, ClipIsInTheGroupsScaledCoordinates) {
    auto g = display::newGroup();
    g->xScale = g->yScale = 2;
    g->setClip(10, 10, 20, 20); // 20..60 on screen
    redSquare(g.get(), 0, 0, 100);
    system->draw();
    EXPECT_TRUE(pixelIs(21, 21, RED));
    // A clip taken without the scale would end at 30 and leave this point black.
    EXPECT_TRUE(pixelIs(59, 59, RED));
    EXPECT_TRUE(pixelIs(61, 40, BLACK));
    EXPECT_TRUE(pixelIs(19, 40, BLACK));
}

// One way of making a child draw nothing. hide runs between building the tree and drawing it and
// gets both objects, so a case can change either; name becomes the end of the test's name.
struct HiddenCase {
    const char* name;
    std::function<void(Group& parent, RectObject& child)> hide;
};

class HiddenTest : public TreeRenderTest, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(HiddenTest, HiddenObjectsDrawNothing) {
    auto g = display::newGroup();
    auto r = redSquare(g.get(), 100, 100, 20);
    GetParam().hide(*g, *r);
    system->draw();
    EXPECT_TRUE(pixelIs(110, 110, BLACK));
}

// Clearing the fill is enough for NoFillNoStroke, because redSquare sets no stroke. EmptyClip
// makes sure that a clip of zero size hides everything instead of counting as no clip.
INSTANTIATE_TEST_SUITE_P(
    Ways, HiddenTest,
    ::testing::Values(HiddenCase{"InvisibleParent", [](Group& g, RectObject&) { g.isVisible = false; }},
                      HiddenCase{"InvisibleChild", [](Group&, RectObject& r) { r.isVisible = false; }},
                      HiddenCase{"TransparentParent", [](Group& g, RectObject&) { g.alpha = 0; }},
                      HiddenCase{"NoFillNoStroke", [](Group&, RectObject& r) { r.hasFill = false; }},
                      HiddenCase{"Removed", [](Group&, RectObject& r) { r.removeSelf(); }},
                      HiddenCase{"EmptyClip", [](Group& g, RectObject&) { g.setClip(0, 0, 0, 0); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TreeRenderTest, TextFieldDrawsAboveEverythingDrawnAfterIt) {
    auto field = display::newTextField(nullptr, 200, 100, 120, 30);
    redSquare(nullptr, 100, 50, 300); // later in the tree, covering the field
    system->draw();
    // The field is centred on 200, 100, so its box covers 140 to 260 by 85 to 115. Row 130 lies
    // below it and shows the square.
    EXPECT_TRUE(pixelIs(150, 100, WHITE)); // the field's box, left of its text
    EXPECT_TRUE(pixelIs(200, 130, RED));
}

TEST_F(TreeRenderTest, TextFieldIgnoresItsGroupsClip) {
    auto g = display::newGroup();
    g->setClip(0, 0, 10, 10);
    display::newTextField(g.get(), 200, 100, 120, 30);
    system->draw();
    // A clip ending at 10 would leave nothing of a field that starts at x 140.
    EXPECT_TRUE(pixelIs(150, 100, WHITE));
}

TEST_F(TreeRenderTest, TextFieldShowsItsTextPlaceholderAndCaret) {
    auto field = display::newTextField(nullptr, 200, 100, 200, 30);
    // Rows 88 to 111 lie inside the box, which covers 85 to 115, so its edge is not counted. The
    // columns passed in keep two pixels away from the sides, at 100 and 300, for the same reason.
    auto darkPixelsIn = [&](int x0, int x1) {
        int n = 0;
        for (int y = 88; y < 112; ++y)
            for (int x = x0; x < x1; ++x)
                if (channel(pixel(x, y), 0) < 128) ++n;
        return n;
    };
    system->draw();
    EXPECT_EQ(darkPixelsIn(102, 298), 0) << "an empty field shows only its box";

    field->placeholder = "Your name";
    system->draw();
    EXPECT_EQ(darkPixelsIn(102, 298), 0) << "the placeholder is grey, not dark";
    int grey = 0;
    // Below 230 sets the placeholder apart from the white box, while the check above has already
    // ruled out anything under 128.
    for (int x = 102; x < 298; ++x)
        if (channel(pixel(x, 100), 0) < 230) ++grey;
    EXPECT_GT(grey, 0);

    field->text = "Alice";
    system->draw();
    EXPECT_GT(darkPixelsIn(102, 160), 20);
    EXPECT_EQ(darkPixelsIn(200, 298), 0);

    field->focusChanged(true);
    system->draw();
    int caretAt = -1;
    // Scans from the right because the caret stands behind the text, so it is met before the
    // letters.
    for (int x = 297; x >= 102 && caretAt < 0; --x)
        if (channel(pixel(x, 100), 0) < 128) caretAt = x;
    EXPECT_GT(caretAt, 110);
    EXPECT_LT(caretAt, 200);
}

TEST_F(TreeRenderTest, DrawsTheStageItIsGiven) {
    redSquare(nullptr, 0, 0, 667);
    system->draw();
    // The canvas must be red first; only then does black after the second draw show that the old
    // picture was cleared.
    ASSERT_TRUE(pixelIs(10, 10, RED));
    Stage empty;
    system->draw(empty);
    EXPECT_TRUE(pixelIs(10, 10, BLACK));
}

} // namespace
