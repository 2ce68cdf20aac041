/*
 * Draws scenes through the renderer with its caches on and then off, and requires both frames to
 * match within a small tolerance. The fixture writes patterned pictures, lays one over the whole
 * canvas as a backdrop and offers helpers to build scenes and compare frames. Scenes are drawn a
 * few times before the checks, because the caches fill only as things are seen again. Counters
 * read from the renderer then show which cache took part, so that a scene can't pass merely
 * because nothing was cached. Later tests change a cached scene and check that no stale picture is
 * shown.
 */
#include "RenderTestSupport.h"

#include <algorithm>
#include <cstring>

#include "engine/display/Shapes.h"
#include "engine/display/Sprite.h"
#include "engine/render/DrawLog.h"
#include "engine/render/FillStamps.h"
#include "engine/render/GroupPictures.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScaledCopies.h"

using namespace engine;
using namespace rendertest;

namespace {

// The renderer's caches (scaled copies, fill stamps, still groups' pictures) must draw what the
// calls they stand for draw: every scene is drawn with them and without, and compared pixel by pixel.
constexpr int TOLERANCE = 2;

// Gives neighbouring pixels clearly different colours, so that sampling one pixel off shows up in
// a comparison. Each channel is masked to a byte and alpha is always 255: (1, 0) gives red 37,
// green 5 and blue 3, which is 0x250503FF.
uint32_t pattern(int x, int y) {
    return uint32_t((x * 37 + y * 11) & 0xFF) << 24 | uint32_t((x * 5 + y * 29) & 0xFF) << 16 |
           uint32_t(((x ^ y) * 3) & 0xFF) << 8 | 0xFFu;
}

// The helpers are public because the scenes' lambdas get the fixture from outside and call them on
// it.
class RenderCacheTest : public RenderFixture {
public:
    RenderCacheTest() {
        // Nearest scaling, the canvas's own: a window opened earlier in the run may have asked for smooth.
        const char* quality = SDL_GetHint(SDL_HINT_RENDER_SCALE_QUALITY);
        // Copied before the hint is set, since setting it may free the string SDL returned. SDL
        // returns null for a hint that isn't set.
        _quality = quality ? quality : "";
        // SDL reads this hint when a texture is created, so it has to be set before the pictures
        // below are loaded.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
        // Dividing the coordinates makes blocks of 3 x 2 equal pixels over the whole canvas.
        writePng(folder / "under.png", 667, 375, [](int x, int y) { return pattern(x / 3, y / 2); });
        writePng(folder / "art.png", 120, 80, pattern); // opaque: kept without alpha
        // Swapping x and y makes the colours differ from the opaque picture's. Alpha runs over the
        // whole range and wraps: (10, 20) gets 40 + 60 = 100, and (59, 59) gets 413 % 256 = 157.
        writePng(folder / "glass.png", 60, 60, [](int x, int y) {
            return (pattern(y, x) & 0xFFFFFF00u) | uint32_t((x * 4 + y * 3) % 256);
        });
        // The same size as art.png but another part of the pattern, so only the pixels tell the
        // two apart.
        writePng(folder / "other.png", 120, 80, [](int x, int y) { return pattern(x + 40, y + 9); });
        // Four frames of 20 x 40 side by side.
        writePng(folder / "sheet.png", 80, 40, [](int x, int y) { return pattern(x * 3, y); });
        // Added first, so it lies beneath everything a test adds. What is drawn translucently then
        // mixes with varied colours instead of plain black.
        display::newImageRect(nullptr, "under.png", 667, 375)->x = 333.5f;
        // A null parent puts the picture on the stage, so the last child there is the one just
        // made.
        core.stage().children().back()->y = 187.5f;
    }

    // Hints belong to the whole process, so the old value is put back for the tests that run after
    // this one.
    ~RenderCacheTest() override { SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, _quality.c_str()); }

    ImagePtr image(Group* parent, const std::string& path, float x, float y, float w, float h) {
        auto img = display::newImageRect(parent, path, w, h);
        // EXPECT records the failure and goes on, so the pointer is tested again before the
        // position is set.
        EXPECT_NE(img, nullptr) << path;
        if (img) img->x = x, img->y = y;
        return img;
    }

    // The blurred backdrop's shape: an opaque picture and faint copies shifted to either side.
    GroupPtr stillGroup(const std::string& base = "art.png") {
        auto g = display::newGroup();
        // Asks the renderer to keep the whole group as one picture. The group sits at the canvas's
        // centre, so children at 0, 0 fill the screen.
        g->cacheAsPicture = true;
        g->x = 333.5f, g->y = 187.5f;
        image(g.get(), base, 0, 0, 667, 375);
        // Adds six copies in pairs: shifts of 2, 4 and 6 to either side, with alphas of 0.23, 0.16
        // and 0.09. The order fixes the indexes used by the change tests: child 0 is the base, 1
        // is the copy at +2, 2 the one at -2, 3 the one at +4, and so on.
        for (int p = 1; p <= 3; ++p)
            for (int side : {1, -1}) {
                auto copy = image(g.get(), "art.png", float(side * 2 * p), 0, 667, 375);
                copy->alpha = 0.3f - 0.07f * float(p);
            }
        return g;
    }

    std::vector<uint32_t> frame() { return canvas->readPixels(0, 0, 667, 375); }

    // Turns caching off for a single draw and on again before reading, so later frames use the
    // caches. The canvas is left holding the uncached frame.
    std::vector<uint32_t> uncachedFrame() {
        system->renderer().setCaching(false);
        system->draw();
        system->renderer().setCaching(true);
        return frame();
    }

    // The frame drawn with the caches, as the same frame drawn without them, within rounding.
    ::testing::AssertionResult drawsAsUncached() {
        system->draw();
        // Read before the second draw, which paints over the same canvas. After this method the
        // canvas shows the uncached frame, and one more cached frame has been drawn.
        const auto cached = frame();
        const auto plain = uncachedFrame();
        // Stops at the first pixel that differs. Index 1000 is pixel (333, 1), as rows are 667
        // long.
        for (size_t i = 0; i < cached.size(); ++i)
            if (!sameColour(cached[i], plain[i], TOLERANCE))
                return ::testing::AssertionFailure() << "pixel (" << i % 667 << ", " << i / 667 << ") is "
                                                     << hex(cached[i]) << ", uncached " << hex(plain[i]);
        return ::testing::AssertionSuccess();
    }

    void drawFrames(int n) {
        for (int i = 0; i < n; ++i)
            system->draw();
    }

private:
    std::string _quality;
};

struct SceneCase {
    const char* name;
    std::function<void(RenderCacheTest&)> build;
    bool copies, stamps, picture; // which caches the scene must use
};

class RenderCacheSceneTest : public RenderCacheTest, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(RenderCacheSceneTest, DrawsAsTheCallsItStandsFor) {
    const SceneCase& c = GetParam();
    // Runs after the fixture's constructor, so the scene goes over the backdrop.
    c.build(*this);
    drawFrames(2); // seen, then kept
    EXPECT_TRUE(drawsAsUncached());
    const Renderer& r = system->renderer();
    // Entries alone don't count as copies in use; they must hold pixels too. The flags are
    // compared for equality, so a cache that works where it shouldn't fails as well.
    EXPECT_EQ(r.scaledCopies().size() > 0 && r.scaledCopies().pixels() > 0, c.copies);
    EXPECT_EQ(r.fillStamps().size() > 0, c.stamps);
    EXPECT_EQ(r.groupPictures().composeCount() > 0, c.picture);
    // And again, now that everything is kept.
    EXPECT_TRUE(drawsAsUncached());
}

// The flags after each scene say whether scaled copies, fill stamps and a group picture are
// expected. Of the three still groups only the first may become a picture: the second is faded as
// a whole, and the third has a base with varying alpha that lets the backdrop through.
INSTANTIATE_TEST_SUITE_P(
    Scenes, RenderCacheSceneTest,
    ::testing::Values(SceneCase{"HalfSize",
                                [](RenderCacheTest& t) { t.image(nullptr, "art.png", 100, 100, 60, 40); },
                                true, false, false},
                      SceneCase{"HalfSizeFadedAndTinted",
                                [](RenderCacheTest& t) {
                                    auto a = t.image(nullptr, "art.png", 100, 100, 60, 40);
                                    a->alpha = 0.6f, a->setFillColor(1, 0.5f, 0.2f);
                                    auto g = t.image(nullptr, "glass.png", 300, 100, 37, 23);
                                    g->alpha = 0.45f, g->setFillColor(0.3f, 1, 0.8f);
                                },
                                true, false, false},
                      SceneCase{"Enlarged",
                                [](RenderCacheTest& t) { t.image(nullptr, "glass.png", 200, 150, 151, 149); },
                                true, false, false},
                      SceneCase{"PastTheEdges",
                                [](RenderCacheTest& t) {
                                    // The four pictures cross the left, the right and bottom, and
                                    // twice the top edge. The second one, for example, spans 605
                                    // to 695 across and 315 to 405 down on a canvas of 667 x 375.
                                    t.image(nullptr, "art.png", 10, 100, 200, 130)->alpha = 0.7f;
                                    t.image(nullptr, "glass.png", 650, 360, 90, 90);
                                    t.image(nullptr, "glass.png", 300, 5, 70, 50)->xScale = -1;
                                    t.image(nullptr, "art.png", 450, 0, 90, 61);
                                },
                                true, false, false},
                      SceneCase{"CutByAClipOrInsideOne",
                                [](RenderCacheTest& t) {
                                    auto cut = display::newGroup();
                                    // This clip, 80 to 130 each way, cuts a picture that spans 55
                                    // to 145. The roomy one further down holds its picture
                                    // entirely, 355 to 445 within 300 to 500 across.
                                    cut->setClip(80, 80, 50, 50);
                                    t.image(cut.get(), "glass.png", 100, 100, 90, 90);
                                    auto roomy = display::newGroup();
                                    roomy->setClip(300, 50, 200, 200);
                                    t.image(roomy.get(), "glass.png", 400, 150, 90, 90);
                                },
                                true, false, false},
                      SceneCase{"Mirrored",
                                [](RenderCacheTest& t) {
                                    t.image(nullptr, "glass.png", 150, 150, 90, 90)->xScale = -1;
                                    t.image(nullptr, "art.png", 400, 150, 60, 40)->yScale = -1;
                                    // Centred on x = 0, so half of it is off the canvas while it
                                    // is mirrored both ways and faded.
                                    auto both = t.image(nullptr, "glass.png", 0, 200, 90, 90);
                                    both->xScale = both->yScale = -1, both->alpha = 0.5f;
                                },
                                true, false, false},
                      SceneCase{"SheetFrame",
                                [](RenderCacheTest&) {
                                    auto sheet = display::newImageSheet("sheet.png", 20, 40, 4);
                                    auto s = display::newSprite(nullptr, sheet, {{"all", 1, 4, 0, 0}});
                                    // Enlarges a 20 x 40 frame one and a half times. The frame
                                    // picked isn't the first, so a copy taken from the wrong part
                                    // of the sheet would show.
                                    s->width = 30, s->height = 60, s->x = 200, s->y = 200;
                                    s->setFrame(3);
                                },
                                true, false, false},
                      SceneCase{"TranslucentFills",
                                [](RenderCacheTest&) {
                                    auto shade = display::newRect(nullptr, 333.5f, 187.5f, 667, 375);
                                    shade->setFillColor(0.1f, 0.05f, 0, 0.75f);
                                    auto touch = display::newRoundedRect(nullptr, 100, 100, 80, 80, 10);
                                    touch->setFillColor(1, 1, 1, 0.01f);
                                    auto disc = display::newCircle(nullptr, 300, 200, 40);
                                    disc->setFillColor(0.2f, 0.9f, 0.3f, 0.5f);
                                    // Reaches past both sides and has edges between pixels: 187.7
                                    // - 53.75 = 133.95 at the top and 241.45 at the bottom. The
                                    // cached fill must round them as the plain one does.
                                    auto band = display::newRect(nullptr, 333.3f, 187.7f, 800, 107.5f);
                                    band->setFillColor(0, 0, 0, 0.4f);
                                    auto line = display::newLine(nullptr, 20, 300, 200, 360);
                                    line->strokeWidth = 5, line->setStrokeColor(1, 0.2f, 0.2f, 0.6f);
                                    auto opaque = display::newRect(nullptr, 500, 300, 40, 40);
                                    opaque->setFillColor(0.5f, 0.5f, 1);
                                },
                                false, true, false},
                      SceneCase{"FillsPastTheEdgesAndClips",
                                [](RenderCacheTest&) {
                                    // One point close to each edge, top, bottom, left and right,
                                    // so that every disc of radius 30 is cut by the canvas.
                                    for (auto [x, y] : {std::pair{300.f, 5.f}, std::pair{100.f, 370.f},
                                                        std::pair{3.f, 200.f}, std::pair{664.f, 100.f}}) {
                                        auto disc = display::newCircle(nullptr, x, y, 30);
                                        disc->setFillColor(0.1f, 0.1f, 0.1f, 0.8f);
                                        auto box = display::newRoundedRect(nullptr, x + 20, y, 70, 40, 9);
                                        box->setFillColor(1, 0.9f, 0.2f, 0.6f);
                                    }
                                    auto cut = display::newGroup();
                                    cut->setClip(420, 230, 60, 50);
                                    // Spans 405 to 495 across and 215 to 285 down, so the clip of
                                    // 420 to 480 and 230 to 280 cuts all four sides. The tilted
                                    // square after it is centred on the clip's bottom edge.
                                    auto inside = display::newRoundedRect(cut.get(), 450, 250, 90, 70, 12);
                                    inside->setFillColor(0.3f, 0.3f, 1, 0.7f);
                                    auto tilted = display::newRect(cut.get(), 430, 280, 40, 40);
                                    tilted->rotation = 30, tilted->setFillColor(1, 0, 0, 0.5f);
                                },
                                false, true, false},
                      SceneCase{"StillGroup", [](RenderCacheTest& t) { t.stillGroup(); }, true, false, true},
                      SceneCase{"StillGroupFading", [](RenderCacheTest& t) { t.stillGroup()->alpha = 0.5f; },
                                true, false, false},
                      SceneCase{"StillGroupOverAClearPicture",
                                [](RenderCacheTest& t) { t.stillGroup("glass.png"); }, true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A change to anything in a still group shows on the very next frame, and the group is composed
// anew once it holds still again.
struct ChangeCase {
    const char* name;
    std::function<void(Group&)> change;
};

class StillGroupChangeTest : public RenderCacheTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(StillGroupChangeTest, ShowsOnTheNextFrame) {
    auto g = stillGroup();
    drawFrames(3);
    // Makes sure a kept picture exists before the change; without one the test would prove nothing
    // about stale pictures.
    ASSERT_EQ(system->renderer().groupPictures().composeCount(), 1u);
    const auto before = frame();
    GetParam().change(*g);
    EXPECT_TRUE(drawsAsUncached());
    // The canvas now holds the uncached frame, which is the true look of the changed group. If it
    // equalled the old frame, the comparison above could pass on a stale picture.
    EXPECT_NE(frame(), before) << "the change shows no difference";
    // Lets the group hold still again, so the next comparison runs after it has settled in its
    // changed form.
    drawFrames(2);
    EXPECT_TRUE(drawsAsUncached());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, StillGroupChangeTest,
    ::testing::Values(ChangeCase{"ACopyMoves", [](Group& g) { g.child(3)->x += 5; }},
                      ChangeCase{"ACopyFades", [](Group& g) { g.child(2)->alpha = 0.9f; }},
                      ChangeCase{"ACopyHides", [](Group& g) { g.child(1)->isVisible = false; }},
                      ChangeCase{"TheBaseIsTinted", [](Group& g) { g.child(0)->setFillColor(0.5f, 1, 1); }},
                      ChangeCase{"AChildIsAdded",
                                 [](Group& g) {
                                     auto r = display::newRect(&g, 0, 0, 50, 50);
                                     r->setFillColor(1, 0, 0, 0.5f);
                                 }},
                      ChangeCase{"AChildIsRemoved", [](Group& g) { g.child(1)->removeSelf(); }},
                      ChangeCase{"AChildShowsAnotherPicture",
                                 [](Group& g) {
                                     auto other = display::newImageRect(nullptr, "other.png", 667, 375);
                                     other->x = 4, other->alpha = 0.5f;
                                     // Inserting at 2 pushes the old copy from 2 to 3, so child 3
                                     // is the one removed and the number of children stays the
                                     // same.
                                     g.insert(2, other);
                                     g.child(3)->removeSelf();
                                 }},
                      ChangeCase{"TheGroupMoves", [](Group& g) { g.x += 1, g.y -= 1; }}),
    [](const auto& info) { return std::string(info.param.name); });

// A shake moves the whole backdrop by a pixel or two every frame: its picture is shown moved, and
// the bands it leaves bare get the faint copies over what lies beneath, as the calls would draw.
TEST_F(RenderCacheTest, AShakenGroupIsItsPictureMoved) {
    auto g = stillGroup();
    auto over = display::newRect(nullptr, 333.5f, 187.5f, 667, 375);
    over->setFillColor(0.5f, 0.2f, 0.9f, 0.3f); // something translucent above it, as the battle has
    drawFrames(3);
    ASSERT_EQ(system->renderer().groupPictures().composeCount(), 1u);
    // Offsets are taken from the starting place, so they don't add up from step to step.
    const float x = g->x, y = g->y;
    // Small shifts in several directions, a return to the start, and one large jump that leaves
    // wide bare bands.
    for (auto [dx, dy] : {std::pair{1, 1}, std::pair{-1, 0}, std::pair{0, -2}, std::pair{2, 2},
                          std::pair{-2, 1}, std::pair{0, 0}, std::pair{40, -30}}) {
        g->x = x + float(dx), g->y = y + float(dy);
        EXPECT_TRUE(drawsAsUncached()) << "moved by " << dx << ", " << dy;
    }
    EXPECT_EQ(system->renderer().groupPictures().composeCount(), 1u);
    // Of the seven offsets only (0, 0) leaves the group where its picture was composed, which
    // makes six moved frames. The uncached draws add nothing to the count.
    EXPECT_EQ(system->renderer().groupPictures().movedCount(), 6u);
}

TEST_F(RenderCacheTest, AHiddenCopyShownAgainShowsOnTheNextFrame) {
    auto g = stillGroup();
    // Hidden before the first draw, so the picture is composed without this copy and is out of
    // date once the copy appears.
    g->child(1)->isVisible = false;
    drawFrames(3);
    ASSERT_EQ(system->renderer().groupPictures().composeCount(), 1u);
    g->child(1)->isVisible = true;
    EXPECT_TRUE(drawsAsUncached());
}

TEST_F(RenderCacheTest, PixelsWrittenAgainShowInTheirScaledCopy) {
    auto data = std::make_shared<ImageData>();
    data->width = 40, data->height = 40, data->version = 1;
    data->rgba.assign(1600, 0x2040C0FFu);
    // Shown at half its 40 x 40 pixels, so it is drawn through a scaled copy.
    auto img = display::newImageFromPixels(nullptr, data, 20, 20);
    img->x = 100, img->y = 100;
    drawFrames(3);
    ASSERT_GT(system->renderer().scaledCopies().size(), 0u);
    std::fill(data->rgba.begin(), data->rgba.end(), 0xE0C020FFu);
    // The pixels are overwritten in place, in the same object with the same size, so the version
    // number is what tells the renderer to make its copy again.
    ++data->version;
    system->draw();
    EXPECT_TRUE(pixelIs(100, 100, 0xE0C020FF, 0));
}

TEST_F(RenderCacheTest, AStillGroupIsOneCallOnceComposed) {
    stillGroup();
    drawFrames(3);
    DrawLog log;
    // Attached only after the warming frames, so it counts a single draw. It is detached again
    // because the log is local to this test.
    system->renderer().setLog(&log);
    system->draw();
    system->renderer().setLog(nullptr);
    // The backdrop under it, and the group's picture.
    EXPECT_EQ(log.geometryCount(), 2u);
}

TEST_F(RenderCacheTest, AZoomMakesNoCopies) {
    auto img = image(nullptr, "art.png", 200, 200, 60, 40);
    for (int i = 0; i < 10; ++i) {
        // The scale runs from 1 to 1.9, a new size on every frame. A copy made for one size would
        // never be used again, so none may hold pixels; the backdrop needs none either, being
        // drawn at its own size.
        img->xScale = img->yScale = 1 + 0.1f * float(i);
        system->draw();
    }
    EXPECT_EQ(system->renderer().scaledCopies().pixels(), 0);
}

} // namespace
