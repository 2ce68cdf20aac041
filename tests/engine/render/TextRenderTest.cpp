/*
 * Draws texts through the render system and checks both the pixels on the canvas and the texture
 * cache behind them. The tests put a text's anchor at its top left corner, so x, y, width and
 * height give its rectangle directly, then call system->draw() and count lit pixels.
 * textRenderCount() tells how often text had to be rendered anew and texts() which texts hold a
 * texture, so caching can be checked without reading pixels. One last fixture draws to a canvas of
 * twice the size, where a content unit covers two pixels in each direction.
 */
#include "RenderTestSupport.h"

#include "engine/render/TextCache.h"

using namespace engine;
using namespace rendertest;

namespace {

// Counts pixels brighter than the black background in a rectangle of the canvas.
int litPixels(const CanvasTarget& canvas, int x0, int y0, int x1, int y1) {
    // The three channels together must pass 60, so a faint pixel such as 20 + 20 + 20 still counts
    // as dark. x1 and y1 are exclusive, and an empty rectangle gives 0.
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            uint32_t p = canvas.pixel(x, y);
            if (channel(p, 0) + channel(p, 1) + channel(p, 2) > 60) ++n;
        }
    return n;
}

class TextRenderTest : public RenderFixture {
protected:
    TextPtr placeText(const std::string& s, float x, float y, float size = 20) {
        auto t = display::newText(nullptr, s, x, y, "default", size);
        t->anchorX = t->anchorY = 0;
        return t;
    }
};

TEST_F(TextRenderTest, TextDrawsInsideItsMeasuredRectangleOnly) {
    auto t = placeText("Hello Heroes", 100, 100);
    ASSERT_GT(t->width, 40);
    ASSERT_GT(t->height, 10);
    system->draw();
    // int() cuts off the fraction, so the text may reach one pixel further. The lit count takes
    // that pixel in, and the dark bands to the right and below start two pixels past the edge.
    int x1 = 100 + int(t->width), y1 = 100 + int(t->height);
    EXPECT_GT(litPixels(*canvas, 100, 100, x1 + 1, y1 + 1), 50);
    EXPECT_EQ(litPixels(*canvas, 0, 0, 667, 98), 0);
    EXPECT_EQ(litPixels(*canvas, 0, y1 + 2, 667, 375), 0);
    EXPECT_EQ(litPixels(*canvas, 0, 0, 98, 375), 0);
    EXPECT_EQ(litPixels(*canvas, x1 + 2, 0, 667, 375), 0);
}

TEST_F(TextRenderTest, TextTakesItsFillColour) {
    auto t = placeText("MMMM", 100, 100, 40);
    t->setFillColor(1, 0, 0);
    system->draw();
    int red = 0, other = 0;
    for (int y = 100; y < 100 + int(t->height); ++y)
        for (int x = 100; x < 100 + int(t->width); ++x) {
            uint32_t p = pixel(x, y);
            // Smoothed glyph edges mix red with black and come out as darker red, which neither
            // counter takes. Green or blue above 10 would mean that the fill colour was not
            // applied.
            if (channel(p, 0) > 200) ++red;
            if (channel(p, 1) > 10 || channel(p, 2) > 10) ++other;
        }
    EXPECT_GT(red, 100);
    EXPECT_EQ(other, 0);
}

TEST_F(TextRenderTest, RendersAgainOnlyWhenTheLayoutChanges) {
    auto t = placeText("Gold: 10", 100, 100);
    system->draw();
    uint64_t once = system->textRenderCount();
    EXPECT_EQ(once, 1u);
    system->draw();
    t->setFillColor(0, 1, 0);
    t->alpha = 0.5f;
    t->x = 200;
    t->rotation = 30;
    system->draw();
    // The second draw changes nothing and the third follows a change of colour, alpha, place and
    // rotation; all of it must be served by the texture from the first draw.
    EXPECT_EQ(system->textRenderCount(), once) << "colour, alpha and position are not layout";
    // Text, font size and alignment each get a draw of their own, so that each must account for
    // exactly one more rendering.
    t->setText("Gold: 11");
    system->draw();
    EXPECT_EQ(system->textRenderCount(), once + 1);
    t->setFontSize(24);
    system->draw();
    EXPECT_EQ(system->textRenderCount(), once + 2);
    t->setAlign(TextAlign::Right);
    system->draw();
    EXPECT_EQ(system->textRenderCount(), once + 3);
}

TEST_F(TextRenderTest, TexturesOfRemovedTextsAreFreed) {
    auto keep = placeText("stays", 10, 10);
    auto gone = placeText("goes", 10, 50);
    system->draw();
    EXPECT_EQ(system->texts().size(), 2u);
    gone->removeSelf();
    system->draw();
    // The test still holds gone, so its entry has to go because the text left the stage, not
    // because the object was destroyed.
    EXPECT_EQ(system->texts().size(), 1u);
    EXPECT_NE(system->texts().find(keep.get()), nullptr);
}

TEST_F(TextRenderTest, HiddenTextKeepsItsTexture) {
    auto t = placeText("hidden for a while", 10, 10);
    system->draw();
    t->isVisible = false;
    system->draw();
    t->isVisible = true;
    system->draw();
    // A hidden text must not be taken for a removed one: had the second draw dropped its texture,
    // the third would render it again and the count would be 2.
    EXPECT_EQ(system->textRenderCount(), 1u);
}

TEST_F(TextRenderTest, EmptyTextDrawsNothing) {
    placeText("", 10, 10);
    system->draw();
    EXPECT_EQ(litPixels(*canvas, 0, 0, 667, 375), 0);
}

TEST_F(TextRenderTest, WrappedLinesFollowTheAlignment) {
    std::vector<int> firstLit;
    for (TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
        // The text of the previous alignment would otherwise still light pixels in the columns
        // scanned below.
        core.stage().removeAll();
        auto t = display::newText(nullptr, "A long first line\nshort", 100, 100, "default", 16, 300, align);
        t->anchorX = t->anchorY = 0;
        system->draw();
        // Where the second, short line starts.
        int y0 = 100 + int(t->height / 2) + 2, y1 = 100 + int(t->height);
        int first = -1;
        // Goes column by column through the lower half of the box, 100 to 400, and stops at the
        // first lit one.
        for (int x = 100; x < 400 && first < 0; ++x)
            if (litPixels(*canvas, x, y0, x + 1, y1) > 0) first = x;
        firstLit.push_back(first);
    }
    ASSERT_EQ(firstLit.size(), 3u);
    EXPECT_LT(firstLit[0], 105);
    // A line of width w has 300 - w units to spare. Centring puts half of them on its left and
    // right alignment all of them, so each step is (300 - w) / 2, which passes 80 while w stays
    // below 140.
    EXPECT_GT(firstLit[1], firstLit[0] + 80);
    EXPECT_GT(firstLit[2], firstLit[1] + 80);
}

TEST_F(TextRenderTest, BitmapTextIsTintedToo) {
    auto t = display::newBitmapText(nullptr, "123", "default", 30, 100, 100);
    t->anchorX = t->anchorY = 0;
    t->setFillColor(0, 0, 1);
    system->draw();
    int blue = 0;
    // Asking for strong blue with hardly any red leaves out white glyphs, whose channels are all
    // high.
    for (int y = 100; y < 100 + int(t->height); ++y)
        for (int x = 100; x < 100 + int(t->width); ++x)
            if (channel(pixel(x, y), 2) > 200 && channel(pixel(x, y), 0) < 10) ++blue;
    EXPECT_GT(blue, 30);
}

// A window twice the content's size in both directions.
class LargeOutputTextTest : public RenderFixture {
protected:
    LargeOutputTextTest() : RenderFixture(1334, 750) {}
};

TEST_F(LargeOutputTextTest, TextIsRenderedAtTheOutputsPixelSize) {
    auto t = display::newText(nullptr, "Sharp", 100, 100, "default", 14);
    t->anchorX = t->anchorY = 0;
    system->draw();
    const TextTexture* tex = system->texts().find(t.get());
    ASSERT_NE(tex, nullptr);
    // The font size 14 times the output scale of 2. The texture is measured in output pixels and
    // the text in content units, hence the factor 2 on the height, with 3 pixels for rounding.
    EXPECT_EQ(tex->pixelSize, 28);
    EXPECT_NEAR(float(tex->height), 2 * t->height, 3);
    // Drawn into the doubled rectangle.
    int x1 = 200 + 2 * int(t->width), y1 = 200 + 2 * int(t->height);
    EXPECT_GT(litPixels(*canvas, 200, 200, x1 + 2, y1 + 2), 100);
    // Content position 100 is output pixel 200, so the rows up to 195 must stay dark, four pixels
    // clear of the text.
    EXPECT_EQ(litPixels(*canvas, 0, 0, 1334, 196), 0);
    EXPECT_EQ(litPixels(*canvas, x1 + 4, 0, 1334, 750), 0);
}

} // namespace
