/*
 * Reads the generated pictures and sounds back from the build's resource folder and compares them
 * with the asset catalogue. Pictures pass through loadArgb, which brings them to one 32-bit
 * layout, and are then judged by their pixels or by averages over a box. Sounds are parsed by hand
 * in readWav and then loaded a second time through SDL. The tests only read the folder, so the
 * assets have to be generated before they run.
 */
#include "game/content/AssetCatalogue.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

// What the asset generator wrote into the build's resource folder, read back as the engine reads it.
namespace game {
namespace {

namespace fs = std::filesystem;

// Whatever is not audio counts as a picture, so a new kind falls under the picture tests unless
// isAudioKind claims it.
bool isPictureKind(AssetKind kind) {
    return !isAudioKind(kind);
}

// ---- The generated resource folder ----

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Returns null when the file cannot be loaded or converted, and callers assert on that before use.
// The conversion matters because pixel() reads raw 32-bit words and would misread a palette or
// 24-bit PNG.
Surface loadArgb(const AssetEntry& e) {
    std::string file = (fs::path(BH_RESOURCE_DIR) / assetFilePath(e)).string();
    Surface loaded(IMG_Load(file.c_str()));
    if (!loaded) return nullptr;
    return Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

std::uint32_t pixel(const SDL_Surface* s, int x, int y) {
    // The pitch counts bytes and may include padding, so the row is found on a byte pointer before
    // the cast; x then counts whole pixels. Nothing checks the range, so callers keep x and y
    // inside the surface.
    return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                  y * s->pitch)[x];
}

// Colours and lightness run from 0 to 255, coverage from 0 to 1.
struct Average {
    double r = 0, g = 0, b = 0, lightness = 0, coverage = 0;
};

// Colour averaged over the visible pixels of a box, weighted by their alpha.
Average averageOf(const SDL_Surface* s, int x0, int y0, int w, int h) {
    Average a;
    double weight = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            std::uint32_t p = pixel(s, x, y);
            double alpha = ((p >> 24) & 0xff) / 255.0;
            // Weighting by alpha keeps transparent margins from darkening the result: an opaque
            // pixel with red 200 beside a fully transparent one averages to 200, not 100, with a
            // coverage of 0.5.
            a.r += alpha * ((p >> 16) & 0xff);
            a.g += alpha * ((p >> 8) & 0xff);
            a.b += alpha * (p & 0xff);
            weight += alpha;
        }
    a.coverage = weight / (double(w) * h);
    // A fully transparent box has no weight to divide by; its colour stays black and its coverage
    // 0.
    if (weight > 0) a.r /= weight, a.g /= weight, a.b /= weight;
    a.lightness = 0.3 * a.r + 0.59 * a.g + 0.11 * a.b;
    return a;
}

class GeneratedAssets : public ::testing::Test {
protected:
    static void SetUpTestSuite() { IMG_Init(IMG_INIT_PNG); }
    static void TearDownTestSuite() { IMG_Quit(); }

    // Throws on an unknown path, so a misspelt name in a test shows up as a failure with that name
    // instead of a null dereference.
    static const AssetEntry& entry(const char* path) {
        const AssetEntry* e = findAsset(path);
        if (!e) throw std::runtime_error(std::string("not in the catalogue: ") + path);
        return *e;
    }
};

TEST_F(GeneratedAssets, EveryEntryIsWrittenUnderItsFileName) {
    // Stops here when the folder is absent, which avoids one failure per catalogue entry.
    ASSERT_TRUE(fs::is_directory(BH_RESOURCE_DIR)) << BH_RESOURCE_DIR << " is missing: run the assets target";
    for (const auto& e : assetCatalogue()) {
        fs::path file = fs::path(BH_RESOURCE_DIR) / assetFilePath(e);
        EXPECT_TRUE(fs::is_regular_file(file)) << file;
        // file_size throws on a missing file, so that case is turned into 0, which fails the
        // comparison and lets the loop go on.
        EXPECT_GT(fs::is_regular_file(file) ? fs::file_size(file) : 0u, 0u) << file;
    }
}

TEST_F(GeneratedAssets, PicturesLoadAtTheCataloguedSize) {
    for (const auto& e : assetCatalogue()) {
        if (!isPictureKind(e.kind)) continue;
        Surface s = loadArgb(e);
        ASSERT_TRUE(s) << e.path << ": " << IMG_GetError();
        EXPECT_EQ(s->w, e.width) << e.path;
        EXPECT_EQ(s->h, e.height) << e.path;
        EXPECT_GT(averageOf(s.get(), 0, 0, s->w, s->h).coverage, 0.0) << e.path << " is blank";
    }
}

// The other fields mean something only when wellFormed is true; a file refused halfway can leave
// some of them filled.
struct Wav {
    std::uint16_t format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
    std::vector<std::int16_t> samples;
    bool wellFormed = false;
};

// Reads the header the loader expects: RIFF, a 16-byte PCM format chunk, then the data.
Wav readWav(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration. A file that
    // cannot be opened gives an empty vector, which the size check below refuses.
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Wav w;
    auto u32 = [&](size_t at) {
        // WAV numbers are little-endian: 22050 is 0x5622 and is stored as 22 56 00 00. The top
        // byte is made unsigned before its shift so that it cannot run into a sign bit.
        return std::uint32_t(b[at]) | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24;
    };
    auto u16 = [&](size_t at) { return std::uint16_t(b[at] | b[at + 1] << 8); };
    auto tag = [&](size_t at, const char* t) { return std::equal(t, t + 4, b.begin() + long(at)); };
    // The length test has to come first, as the tag and number readers index the bytes without
    // checking.
    if (b.size() < 44 || !tag(0, "RIFF") || !tag(8, "WAVE") || !tag(12, "fmt ") || !tag(36, "data")) return w;
    // The RIFF size leaves out its own first 8 bytes, and the data must fill the rest of the file,
    // so a trailing chunk is refused. With 1000 samples the data is 2000 bytes, the file 2044 and
    // the RIFF size 2036.
    if (u32(4) != b.size() - 8 || u32(16) != 16 || u32(40) != b.size() - 44) return w;
    w.format = u16(20);
    w.channels = u16(22);
    w.rate = u32(24);
    w.bits = u16(34);
    // Byte rate and block size must agree with the other fields: 22050 Hz, mono, 16 bits gives
    // 44100 bytes a second and 2 bytes a block.
    if (u32(28) != w.rate * w.channels * w.bits / 8 || u16(32) != w.channels * w.bits / 8) return w;
    for (size_t at = 44; at + 1 < b.size(); at += 2)
        w.samples.push_back(std::int16_t(u16(at)));
    w.wellFormed = true;
    return w;
}

TEST_F(GeneratedAssets, SoundsArePcmWavesThatAreNotSilent) {
    std::set<std::vector<std::int16_t>> tracks;
    for (const auto& e : assetCatalogue()) {
        if (!isAudioKind(e.kind)) continue;
        fs::path file = fs::path(BH_RESOURCE_DIR) / assetFilePath(e);
        Wav w = readWav(file);
        ASSERT_TRUE(w.wellFormed) << file;
        EXPECT_EQ(w.format, 1) << file;
        EXPECT_EQ(w.channels, 1) << file;
        EXPECT_EQ(w.rate, 22050u) << file;
        EXPECT_EQ(w.bits, 16) << file;
        // One channel is expected, so the number of samples is also the number of time steps.
        double seconds = double(w.samples.size()) / 22050;
        if (e.kind == AssetKind::Music) {
            EXPECT_GE(seconds, 2.0) << file;
            EXPECT_LE(seconds, 15.0) << file;
            // The set compares whole sample lists, so only an exact copy of an earlier track
            // fails.
            EXPECT_TRUE(tracks.insert(w.samples).second) << file << " sounds like another track";
        } else {
            EXPECT_GE(seconds, 0.02) << file;
            EXPECT_LE(seconds, 1.5) << file;
        }
        int peak = 0;
        // Widening to int first matters for -32768, whose absolute value does not fit in 16 bits.
        for (auto s : w.samples)
            peak = std::max(peak, std::abs(int(s)));
        EXPECT_GT(peak, 32767 / 4) << file << " is (nearly) silent";

        // SDL reads it as the audio module will.
        SDL_AudioSpec format;
        // SDL allocates this buffer on success, and it has to go back through SDL_FreeWAV.
        Uint8* buffer = nullptr;
        Uint32 length = 0;
        ASSERT_NE(SDL_LoadWAV(file.string().c_str(), &format, &buffer, &length), nullptr)
            << file << SDL_GetError();
        EXPECT_EQ(format.format, AUDIO_S16LSB) << file;
        EXPECT_EQ(format.channels, 1) << file;
        EXPECT_EQ(format.freq, 22050) << file;
        EXPECT_EQ(length, w.samples.size() * 2) << file;
        SDL_FreeWAV(buffer);
    }
    // Without a single music entry the duplicate check above would pass without testing anything.
    EXPECT_FALSE(tracks.empty());
}

TEST_F(GeneratedAssets, PressedFacesAreDarkerThanTheirButtons) {
    for (const auto& [normal, pressed] : std::vector<std::pair<const char*, const char*>>{
             {"UI/Cog.png", "UI/Cog_Over.png"},
             {"UI/Discord_Button.png", "UI/Discord_Button_Over.png"},
             {"Heroes/Framed_Marauder.png", "Heroes/Framed_Marauder_over.png"},
             {"Crafters/Woodworking_Framed.png", "Crafters/Woodworking_Framed_Over.png"}}) {
        Surface n = loadArgb(entry(normal)), p = loadArgb(entry(pressed));
        ASSERT_TRUE(n && p) << normal;
        // The averages ignore transparent pixels, so the two faces are compared by their visible
        // parts. A button of lightness 100 needs a pressed face below 85.
        double ln = averageOf(n.get(), 0, 0, n->w, n->h).lightness;
        double lp = averageOf(p.get(), 0, 0, p->w, p->h).lightness;
        EXPECT_LT(lp, ln * 0.85) << pressed << " is not darker than " << normal;
    }
}

// The quest map's start and its ordinary stages share one picture, so it is a plain stop on its
// ground, with no battle drawn on it.
TEST_F(GeneratedAssets, TheMapsOrdinaryStopIsAPlainDiscOnItsGround) {
    Surface s = loadArgb(entry("UI/Map_Icon_Normal.png"));
    ASSERT_TRUE(s);
    // Left of the centre's dot and below the shine.
    const Average a = averageOf(s.get(), s->w * 15 / 100, s->h * 40 / 100, s->w / 4, s->h / 5);
    // The tolerance allows for light shading: red, expected at 96, may lie between 84 and 108.
    EXPECT_NEAR(a.r, 0x60, 12);
    EXPECT_NEAR(a.g, 0x70, 12);
    EXPECT_NEAR(a.b, 0x80, 12);
}

TEST_F(GeneratedAssets, RarityFramesTakeDistinctColours) {
    std::vector<Average> colours;
    for (int r = 1; r <= 8; ++r) {
        Surface s = loadArgb(entry(("UI/Item Icon_" + std::to_string(r) + ".png").c_str()));
        ASSERT_TRUE(s);
        // The rim, where the rarity colour is strongest.
        colours.push_back(averageOf(s.get(), s->w / 4, 0, s->w / 2, s->h / 20));
    }
    for (size_t i = 0; i < colours.size(); ++i)
        for (size_t j = i + 1; j < colours.size(); ++j) {
            // The distance is the sum of the three channel differences, so 15 in each gives 45 and
            // passes, while 40 in one channel alone does not.
            double d = std::abs(colours[i].r - colours[j].r) + std::abs(colours[i].g - colours[j].g) +
                       std::abs(colours[i].b - colours[j].b);
            EXPECT_GT(d, 40.0) << "rarities " << i + 1 << " and " << j + 1 << " look alike";
        }
}

TEST_F(GeneratedAssets, SheetFramesDifferFromEachOther) {
    for (const char* path : {"Heroes/Sheets/Cleric_256.png", "UI/Tutorial Hand_Sheet.png"}) {
        const AssetEntry& e = entry(path);
        Surface s = loadArgb(e);
        ASSERT_TRUE(s) << path;
        int columns = e.width / e.frameWidth;
        std::set<std::vector<std::uint32_t>> frames;
        // Frames run left to right, then down: with 4 columns, frame index 5 sits in column 1 of
        // row 1.
        for (int f = 0; f < e.frames; ++f) {
            std::vector<std::uint32_t> pixels;
            for (int y = 0; y < e.frameHeight; ++y)
                for (int x = 0; x < e.frameWidth; ++x)
                    pixels.push_back(
                        pixel(s.get(), f % columns * e.frameWidth + x, f / columns * e.frameHeight + y));
            EXPECT_TRUE(frames.insert(pixels).second) << path << " frame " << f + 1 << " repeats another";
        }
    }
}

TEST_F(GeneratedAssets, BackgroundsAreOpaqueGradients) {
    for (const auto& e : assetCatalogue()) {
        if (e.kind != AssetKind::Background) continue;
        Surface s = loadArgb(e);
        ASSERT_TRUE(s) << e.path;
        Average top = averageOf(s.get(), 0, 0, s->w, 2), bottom = averageOf(s.get(), 0, s->h - 2, s->w, 2);
        Average all = averageOf(s.get(), 0, 0, s->w, s->h);
        // Exact equality works because an opaque pixel adds exactly 1.0; a single pixel with alpha
        // 254 already fails.
        EXPECT_DOUBLE_EQ(all.coverage, 1.0) << e.path;
        EXPECT_GT(top.lightness, bottom.lightness + 30) << e.path;
    }
}

} // namespace
} // namespace game
