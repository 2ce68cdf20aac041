/*
 * Draws small pictures through the render system and checks single canvas pixels against expected
 * colours, written as 0xRRGGBBAA. The fixture writes its PNG files first; a test then places
 * display objects, sets their properties, calls draw() and samples points well inside or just
 * outside the area a picture should cover. Parameterised suites go through transforms, tints,
 * effects, masks and sprite frames, and the remaining tests look at how textures are shared,
 * refreshed and freed between draws.
 */
#include "RenderTestSupport.h"

#include "engine/render/TextureCache.h"

using namespace engine;
using namespace rendertest;

namespace {

// Quarters: red top-left, blue top-right, green bottom-left, white bottom-right.
uint32_t quarters(int x, int y) {
    // The picture is 20 x 10, so each quarter is 10 x 5. The sheet below passes y / 2 to stretch
    // the same pattern over 20 rows.
    if (y < 5) return x < 10 ? RED : BLUE;
    return x < 10 ? GREEN : WHITE;
}

class ImageRenderTest : public RenderFixture {
protected:
    ImageRenderTest() {
        writePng(folder / "quarters.png", 20, 10, quarters);
        writeSolidPng(folder / "white.png", 8, 8, WHITE);
        writeSolidPng(folder / "tone.png", 8, 8, 0x6496C8FF); // 100, 150, 200
        writePng(folder / "halfmask.png", 20, 20, [](int x, int) { return x < 10 ? WHITE : BLACK; });
        writeSolidPng(folder / "grey.png", 4, 4, 0x808080FF);
        writeSolidPng(folder / "clear.png", 4, 4, 0x00000000);
        // A sheet of 2 x 2 frames of 10 x 10: red, blue, green, white.
        writePng(folder / "sheet.png", 20, 20, [](int x, int y) { return quarters(x, y / 2); });
    }

    // x and y give the centre: 40 x 20 placed at (200, 100) covers 180..220 by 90..110. A null is
    // reported with EXPECT because the ASSERT macros cannot be used in a function that returns a
    // value.
    ImagePtr placeImage(const std::string& path, float x, float y, float w, float h) {
        auto img = display::newImageRect(nullptr, path, w, h);
        EXPECT_NE(img, nullptr) << path;
        if (img) img->x = x, img->y = y;
        return img;
    }
};

struct Sample {
    int x, y;
    uint32_t colour;
};

struct TransformCase {
    const char* name;
    // A negative scale mirrors the picture along that axis; rotation is in degrees, clockwise.
    float xScale, yScale, rotation;
    std::vector<Sample> samples;
};

// The fixture is already a ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ImageTransformTest : public ImageRenderTest, public ::testing::WithParamInterface<TransformCase> {};

TEST_P(ImageTransformTest, PictureLandsWhereItsTransformPutsIt) {
    const TransformCase& c = GetParam();
    auto img = placeImage("quarters.png", 200, 100, 40, 20); // 180..220 x 90..110
    // Scaling and turning work about the centre, so (200, 100) stays put. Doubled covers 160..240
    // by 80..120, which is why its samples lie outside the plain rectangle. The quarter turn
    // covers 190..210 by 80..120, so (215, 100), inside the plain rectangle, must be black there.
    img->xScale = c.xScale, img->yScale = c.yScale, img->rotation = c.rotation;
    system->draw();
    for (const Sample& s : c.samples)
        EXPECT_TRUE(pixelIs(s.x, s.y, s.colour));
}

INSTANTIATE_TEST_SUITE_P(
    Transforms, ImageTransformTest,
    ::testing::Values(
        TransformCase{
            "Plain", 1, 1, 0, {{190, 95, RED}, {210, 95, BLUE}, {190, 105, GREEN}, {210, 105, WHITE}}},
        TransformCase{"MirroredSideways",
                      -1,
                      1,
                      0,
                      {{190, 95, BLUE}, {210, 95, RED}, {190, 105, WHITE}, {210, 105, GREEN}}},
        TransformCase{
            "UpsideDown", 1, -1, 0, {{190, 95, GREEN}, {210, 95, WHITE}, {190, 105, RED}, {210, 105, BLUE}}},
        TransformCase{
            "HalfTurn", 1, 1, 180, {{190, 95, WHITE}, {210, 95, GREEN}, {190, 105, BLUE}, {210, 105, RED}}},
        // A quarter turn clockwise: 20 wide and 40 tall, the top edge now on the right.
        TransformCase{
            "QuarterTurn",
            1,
            1,
            90,
            {{205, 90, RED}, {205, 110, BLUE}, {195, 90, GREEN}, {195, 110, WHITE}, {215, 100, BLACK}}},
        TransformCase{
            "Doubled", 2, 2, 0, {{165, 85, RED}, {235, 85, BLUE}, {165, 115, GREEN}, {235, 115, WHITE}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImageRenderTest, WhitePictureTakesTheTint) {
    auto img = placeImage("white.png", 100, 100, 20, 20);
    img->setFillColor(1, 0.5f, 0);
    system->draw();
    EXPECT_TRUE(pixelIs(100, 100, 0xFF8000FF));
}

TEST_F(ImageRenderTest, TintAndAlphaTogether) {
    auto img = placeImage("white.png", 100, 100, 20, 20);
    img->setFillColor(0, 0, 1);
    img->alpha = 0.5f;
    system->draw();
    // Half of 255 over the black canvas is about 0x80; the tolerance of 4 leaves room for rounding
    // in the blend.
    EXPECT_TRUE(pixelIs(100, 100, 0x000080FF, 4));
}

// An opaque picture is kept without alpha and copied or faded by a quicker path; it must look as
// the same picture with an alpha channel does (a picture with one clear pixel keeps its channel).
struct OpaqueCase {
    const char* name;
    float alpha;
    float r, g, b;
};

class OpaquePictureTest : public ImageRenderTest, public ::testing::WithParamInterface<OpaqueCase> {};

TEST_P(OpaquePictureTest, DrawsAsThePictureWithAlphaDoes) {
    const OpaqueCase& c = GetParam();
    // x + y is 0 only at the top-left pixel, so this picture has one clear pixel and otherwise the
    // same tone as tone.png.
    writePng(folder / "holed.png", 8, 8, [](int x, int y) { return x + y == 0 ? 0x00000000u : 0x6496C8FFu; });
    // Lies behind both pictures, so a faded one has a colour to mix with. Over plain black, some
    // blending mistakes would not show.
    auto under = display::newRect(nullptr, 0, 0, 667, 375);
    under->setFillColor(0.9f, 0.8f, 0.1f);
    for (auto [file, x] : {std::pair{"tone.png", 100.f}, std::pair{"holed.png", 200.f}}) {
        auto img = placeImage(file, x, 100, 40, 40);
        img->alpha = c.alpha;
        img->setFillColor(c.r, c.g, c.b);
    }
    system->draw();
    // Both points are 10 right of and 10 below their picture's centre. Each picture pixel covers 5
    // x 5 on the canvas, so the clear one, at 180..185, is far from the sample.
    EXPECT_TRUE(pixelIs(110, 110, pixel(210, 110), 2));
    // With no fade and no tint the colour must come through exactly, hence the tolerance of 0.
    // Comparing floats with == is fine here, as the values come straight from the table.
    if (c.alpha == 1 && c.r == 1 && c.g == 1 && c.b == 1) {
        EXPECT_TRUE(pixelIs(110, 110, 0x6496C8FF, 0));
    }
}

INSTANTIATE_TEST_SUITE_P(Draws, OpaquePictureTest,
                         ::testing::Values(OpaqueCase{"Full", 1, 1, 1, 1}, OpaqueCase{"Faded", 0.4f, 1, 1, 1},
                                           OpaqueCase{"Faint", 0.05f, 1, 1, 1},
                                           OpaqueCase{"Tinted", 1, 1, 0.5f, 0},
                                           OpaqueCase{"TintedAndFaded", 0.6f, 0.2f, 1, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct EffectCase {
    const char* name;
    FillEffect effect;
    // Read according to the effect: the number of levels for Posterize, the strength from 0 to 1
    // for Sepia.
    float param;
    uint32_t expected;
};

class ImageEffectTest : public ImageRenderTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(ImageEffectTest, EffectChangesThePixels) {
    const EffectCase& c = GetParam();
    auto img = placeImage("tone.png", 100, 100, 20, 20);
    img->effect = c.effect, img->effectParam = c.param;
    system->draw();
    EXPECT_TRUE(pixelIs(100, 100, c.expected));
}

// The source tone is 100, 150, 200. Two levels leave 0 and 255, so it becomes 0, 255, 255; three
// add a middle of 128, which takes both 100 and 150. Half sepia lies midway between the tone and
// full sepia: for red, (100 + 192) / 2 = 146, or 0x92.
INSTANTIATE_TEST_SUITE_P(
    Effects, ImageEffectTest,
    ::testing::Values(EffectCase{"None", FillEffect::None, 0, 0x6496C8FF},
                      EffectCase{"PosterizeTwoLevels", FillEffect::Posterize, 2, 0x00FFFFFF},
                      EffectCase{"PosterizeThreeLevels", FillEffect::Posterize, 3, 0x8080FFFF},
                      EffectCase{"SepiaFull", FillEffect::Sepia, 1, 0xC0AB86FF},
                      EffectCase{"SepiaHalf", FillEffect::Sepia, 0.5f, 0x92A1A7FF},
                      EffectCase{"SepiaNone", FillEffect::Sepia, 0, 0x6496C8FF}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImageRenderTest, EachFileBecomesOneTextureAndEachVariantOneMore) {
    for (int i = 0; i < 3; ++i)
        placeImage("tone.png", 50 + 30 * float(i), 50, 20, 20);
    system->draw();
    // A second frame must find the texture already there; the count stays at 1 for three objects
    // and two draws.
    system->draw();
    EXPECT_EQ(system->pictures().textureCount(), 1u);
    // Both objects ask for the same sepia strength, so they share one variant: the plain texture
    // plus one makes 2.
    placeImage("tone.png", 200, 50, 20, 20)->setSepia(1);
    placeImage("tone.png", 230, 50, 20, 20)->setSepia(1);
    system->draw();
    EXPECT_EQ(system->pictures().textureCount(), 2u);
    EXPECT_TRUE(pixelIs(50, 50, 0x6496C8FF));
}

TEST_F(ImageRenderTest, MultiplyComposesASecondPicture) {
    auto img = placeImage("tone.png", 100, 100, 20, 20);
    img->multiplyWith = "grey.png";
    auto untouched = placeImage("tone.png", 200, 100, 20, 20);
    untouched->multiplyWith = "clear.png"; // transparent: multiplies by white
    system->draw();
    // Each channel is multiplied by 128 / 255: 100, 150, 200 become about 50, 75, 100, which is
    // 0x32, 0x4B, 0x64.
    EXPECT_TRUE(pixelIs(100, 100, 0x324B64FF));
    EXPECT_TRUE(pixelIs(200, 100, 0x6496C8FF));
}

struct MaskCase {
    const char* name;
    float maskX;
    bool leftShows, rightShows;
};

class ImageMaskTest : public ImageRenderTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(ImageMaskTest, MaskBrightnessSetsOpacity) {
    const MaskCase& c = GetParam();
    auto img = placeImage("white.png", 110, 110, 20, 20); // 100..120
    img->maskPath = "halfmask.png";
    // An offset from the picture's centre. At 0 the 20-wide mask covers 100..120 and its white
    // half shows 100..110. At 10 the white half moves to 110..120, and x = 104 falls outside the
    // mask, which hides it as black does. At 40 the mask misses the picture altogether.
    img->maskX = c.maskX;
    system->draw();
    EXPECT_TRUE(pixelIs(104, 110, c.leftShows ? WHITE : BLACK));
    EXPECT_TRUE(pixelIs(115, 110, c.rightShows ? WHITE : BLACK));
}

INSTANTIATE_TEST_SUITE_P(Masks, ImageMaskTest,
                         ::testing::Values(MaskCase{"Centred", 0, true, false},
                                           MaskCase{"MovedRight", 10, false, true},
                                           MaskCase{"MovedAway", 40, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImageRenderTest, MissingPicturesDrawNothing) {
    auto missing = std::make_shared<ImageObject>("nowhere.png", 50, 50);
    missing->x = 100, missing->y = 100;
    core.stage().insert(missing);
    auto maskless = placeImage("white.png", 300, 100, 50, 50);
    // The picture itself exists, but with its mask missing it must stay hidden rather than appear
    // unmasked.
    maskless->maskPath = "nomask.png";
    auto sheet = std::make_shared<ImageSheet>();
    sheet->path = "nosheet.png", sheet->frameWidth = sheet->frameHeight = 10, sheet->numFrames = 4;
    auto sprite = display::newSprite(nullptr, sheet, {});
    sprite->x = 200, sprite->y = 200;
    system->draw();
    // Drawn again because a failed load must be harmless on later frames too, not just on the
    // first.
    system->draw();
    EXPECT_TRUE(pixelIs(100, 100, BLACK));
    EXPECT_TRUE(pixelIs(300, 100, BLACK));
    EXPECT_TRUE(pixelIs(200, 200, BLACK));
}

TEST_F(ImageRenderTest, PixelImageRefreshesWhenItsVersionChanges) {
    auto data = std::make_shared<ImageData>();
    data->width = data->height = 2;
    // One 32-bit colour per pixel, so the length has to be width x height, here 2 x 2 = 4.
    data->rgba.assign(4, RED);
    auto img = display::newImageFromPixels(nullptr, data, 20, 20);
    img->x = 100, img->y = 100;
    system->draw();
    EXPECT_TRUE(pixelIs(100, 100, RED));
    data->rgba.assign(4, BLUE);
    system->draw();
    EXPECT_TRUE(pixelIs(100, 100, RED)) << "same version, same texture";
    // Changed pixels reach the screen only once the version changes, so raise it after the new
    // pixels, and any new size, are in place.
    ++data->version;
    system->draw();
    EXPECT_TRUE(pixelIs(100, 100, BLUE));
    // A new size as well.
    data->width = 4;
    data->rgba.assign(8, GREEN);
    ++data->version;
    system->draw();
    EXPECT_TRUE(pixelIs(100, 100, GREEN));
}

TEST_F(ImageRenderTest, PixelTexturesAreFreedWithTheirPixels) {
    auto data = std::make_shared<ImageData>();
    data->width = data->height = 2;
    data->rgba.assign(4, RED);
    auto img = display::newImageFromPixels(nullptr, data, 20, 20);
    system->draw();
    EXPECT_EQ(system->pictures().size(), 1u);
    // The object, the local handle to it and the test's own pointer are all let go, so nothing in
    // the test keeps the pixels alive. The count is read after one more draw.
    img->removeSelf();
    img.reset();
    data.reset();
    system->draw();
    EXPECT_EQ(system->pictures().size(), 0u);
}

struct FrameCase {
    int frame;
    uint32_t colour;
};

class SpriteFrameTest : public ImageRenderTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(SpriteFrameTest, DrawsTheFrameOfTheSheet) {
    auto sheet = display::newImageSheet("sheet.png", 10, 10, 4);
    auto sprite = display::newSprite(nullptr, sheet, {});
    sprite->x = 100, sprite->y = 100;
    // Centred on (100, 100), the frame covers 85..115. The samples at 88 and 111 sit near opposite
    // corners, where a neighbouring frame would show if the wrong part of the sheet were cut out,
    // and 116 is just past the edge.
    sprite->width = sprite->height = 30; // drawn larger than a frame
    sprite->setFrame(GetParam().frame);
    system->draw();
    EXPECT_TRUE(pixelIs(88, 88, GetParam().colour));
    EXPECT_TRUE(pixelIs(111, 111, GetParam().colour));
    EXPECT_TRUE(pixelIs(116, 100, BLACK));
}

// Frames count from 1, along each row and then down: in the 2 x 2 sheet, frame 3 is the
// bottom-left one, green.
INSTANTIATE_TEST_SUITE_P(Frames, SpriteFrameTest,
                         ::testing::Values(FrameCase{1, RED}, FrameCase{2, BLUE}, FrameCase{3, GREEN},
                                           FrameCase{4, WHITE}),
                         [](const auto& info) { return "Frame" + std::to_string(info.param.frame); });

} // namespace
