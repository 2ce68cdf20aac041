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
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace game {
namespace {

namespace fs = std::filesystem;

constexpr int MAX_PICTURE_SIDE = 2048;

bool isPictureKind(AssetKind kind) {
    return !isAudioKind(kind);
}

bool isPressedKind(AssetKind kind) {
    return kind == AssetKind::ButtonPressed || kind == AssetKind::PortraitPressed;
}

bool isRarityKind(AssetKind kind) {
    return kind == AssetKind::RarityFrame || kind == AssetKind::Card;
}

// What is wrong with an entry, or an empty string.
std::string problemsOf(const AssetEntry& e) {
    std::string p;
    auto fail = [&](const std::string& why) { p += why + "; "; };
    if (e.path.find('\\') != std::string::npos) fail("backslash in path");
    // Relative, every folder named: no empty, "." or ".." part, no part padded with spaces.
    for (size_t start = 0; start <= e.path.size();) {
        size_t end = e.path.find('/', start);
        if (end == std::string::npos) end = e.path.size();
        std::string part = e.path.substr(start, end - start);
        if (part.empty() || part == "." || part == ".." || part.front() == ' ' || part.back() == ' ')
            fail("bad path part '" + part + "'");
        start = end + 1;
    }
    if (std::string(assetKindName(e.kind)) == "?") fail("unnamed kind");
    if (isPictureKind(e.kind)) {
        if (!e.path.ends_with(".png")) fail("picture not named .png");
        if (e.width < 1 || e.height < 1 || e.width > MAX_PICTURE_SIDE || e.height > MAX_PICTURE_SIDE)
            fail("picture size " + std::to_string(e.width) + "x" + std::to_string(e.height));
    } else {
        if (!e.path.ends_with(".mp3") && !e.path.ends_with(".wav")) fail("sound not named .mp3 or .wav");
        if (e.width != 0 || e.height != 0) fail("sound with a size");
        if (e.label.empty()) fail("sound without a voice or tune");
    }
    if (e.kind == AssetKind::SpriteSheet) {
        if (e.frameWidth < 1 || e.frameHeight < 1) {
            fail("sheet without a frame size");
        } else {
            if (e.width % e.frameWidth || e.height % e.frameHeight) fail("frames do not tile the sheet");
            if (e.frames != (e.width / e.frameWidth) * (e.height / e.frameHeight))
                fail("frame count off the grid");
        }
        if (e.frames < 2) fail("sheet of one frame");
    } else if (e.frames != 1 || e.frameWidth != 0 || e.frameHeight != 0) {
        fail("frames on a single picture");
    }
    if (isRarityKind(e.kind) ? (e.rarity < 1 || e.rarity > 8) : e.rarity != 0)
        fail("rarity " + std::to_string(e.rarity));
    return p;
}

TEST(AssetCatalogue, HasNoDuplicatePaths) {
    const auto& all = assetCatalogue();
    ASSERT_FALSE(all.empty());
    std::map<std::string, int> count;
    for (const auto& e : all)
        ++count[e.path];
    for (const auto& [path, n] : count)
        EXPECT_EQ(n, 1) << path;
}

TEST(AssetCatalogue, EveryEntryHasASaneShape) {
    for (const auto& e : assetCatalogue())
        EXPECT_EQ(problemsOf(e), "") << e.path;
}

TEST(AssetCatalogue, FindAssetFindsEveryEntryByItsExactPath) {
    for (const auto& e : assetCatalogue())
        EXPECT_EQ(findAsset(e.path), &e) << e.path;
    // Names differ from the catalogue's only in case or extension: the game would get nothing.
    for (const char* missing :
         {"", "ui/back_button.png", "UI/Back_Button.PNG", "UI/Back_Button", " UI/Back_Button.png",
          "SFX/sfx_Swipe.wav", "Heroes/Dark knight_512.png", "UI/Item Icon_0.png"})
        EXPECT_EQ(findAsset(missing), nullptr) << missing;
}

struct NamedCase {
    const char* path;
    AssetKind kind;
    int width;
    int height;
};

class AssetCatalogueNames : public ::testing::TestWithParam<NamedCase> {};

TEST_P(AssetCatalogueNames, HoldsTheNameTheGameAsksFor) {
    const NamedCase& c = GetParam();
    const AssetEntry* e = findAsset(c.path);
    ASSERT_NE(e, nullptr) << c.path;
    EXPECT_EQ(assetKindName(e->kind), std::string(assetKindName(c.kind))) << c.path;
    EXPECT_EQ(e->width, c.width) << c.path;
    EXPECT_EQ(e->height, c.height) << c.path;
}

INSTANTIATE_TEST_SUITE_P(
    Families, AssetCatalogueNames,
    ::testing::Values(
        // Interface kit, with sizes about twice the drawn size.
        NamedCase{"UI/Back_Button.png", AssetKind::Button, 130, 130},
        NamedCase{"UI/Cog_Over.png", AssetKind::ButtonPressed, 84, 84},
        NamedCase{"UI/UI rectangle_Confirm.png", AssetKind::Button, 256, 90},
        NamedCase{"UI/Arrow_Button_Left.png", AssetKind::Button, 120, 106},
        NamedCase{"UI/Arrow_2_Down.png", AssetKind::Mark, 120, 120},
        NamedCase{"UI/Tutorial Hand_Sheet.png", AssetKind::SpriteSheet, 400, 200},
        NamedCase{"UI/UI Overlay 4.png", AssetKind::Panel, 1334, 360},
        NamedCase{"UI/Item Icon_6.png", AssetKind::RarityFrame, 160, 160},
        NamedCase{"UI/Item_Info_Bg_Small_2.png", AssetKind::Card, 660, 360},
        NamedCase{"UI/Recipe_Info_Bg_1.png", AssetKind::Card, 380, 360},
        NamedCase{"IAPs/Silver_Coin.png", AssetKind::Icon, 64, 64},
        NamedCase{"UI/Reddit_Button_Over.png", AssetKind::ButtonPressed, 96, 96},
        // Characters: classes, specialties, and the crafter's capital O.
        NamedCase{"Heroes/Framed_Dark Knight_over.png", AssetKind::PortraitPressed, 212, 512},
        NamedCase{"Heroes/Sheets/Marauder_256.png", AssetKind::SpriteSheet, 512, 512},
        NamedCase{"UI/Portrait_Stalker.png", AssetKind::Portrait, 176, 176},
        NamedCase{"UI/Icons/UI_Shaman_Framed.png", AssetKind::Icon, 200, 200},
        NamedCase{"Crafters/Clothworking_Framed_Over.png", AssetKind::PortraitPressed, 212, 512},
        NamedCase{"Crafters/Crafter_Frame_over.png", AssetKind::PortraitPressed, 212, 512},
        NamedCase{"UI/Icons/UI_Leatherworking_Framed.png", AssetKind::Icon, 200, 200},
        NamedCase{"Heroes/Tutorial Hero.png", AssetKind::Character, 256, 256},
        // Regions, tiers, bosses, battle.
        NamedCase{"Backgrounds/Bohyada Temple bg narrow.png", AssetKind::Background, 1334, 750},
        NamedCase{"Backgrounds/Redoro Raredo_icon.png", AssetKind::Item, 480, 480},
        NamedCase{"UI/UI Overlay_Dunmor Lowlands.png", AssetKind::Panel, 1334, 390},
        NamedCase{"UI/Difficulty_Very Hard.png", AssetKind::Icon, 144, 144},
        NamedCase{"Enemies/Warlord Callisto.png", AssetKind::Character, 256, 256},
        NamedCase{"Enemies/Cave Bat.png", AssetKind::Character, 256, 256},
        NamedCase{"Backgrounds/BraveryOverlay_0.png", AssetKind::Background, 1334, 750},
        NamedCase{"Backgrounds/BraveryOverlay_3.png", AssetKind::Background, 1334, 750},
        NamedCase{"Skills/Dread Spikes_64.png", AssetKind::Icon, 128, 128},
        NamedCase{"Skills/Stab_256.png", AssetKind::Effect, 256, 256},
        NamedCase{"Skills/Default_Skill.png", AssetKind::Icon, 144, 144},
        NamedCase{"UI/Map_Icon_Boss.png", AssetKind::Icon, 90, 90},
        // Items the interface names, and the legacy pictures.
        NamedCase{"Equipment/Default_Item.png", AssetKind::Item, 160, 160},
        NamedCase{"Materials/Resource/Enhancing Crystal.png", AssetKind::Item, 160, 160},
        NamedCase{"Materials/Thick Hide_c.png", AssetKind::Item, 128, 128},
        NamedCase{"UI/Ashe Log_320.png", AssetKind::Item, 280, 280},
        NamedCase{"Heroes/dark knight_512.png", AssetKind::Character, 512, 512},
        NamedCase{"Heroes/Dark Knight_512.png", AssetKind::Character, 512, 512},
        NamedCase{"Hempen_Crakows.png", AssetKind::Item, 160, 160},
        NamedCase{"Armor/GoldTower.png", AssetKind::Item, 160, 160}));

// The sound and music handles loaded at start-up, by their file names.
TEST(AssetCatalogue, HoldsEverySoundGlobal) {
    const std::vector<std::pair<const char*, AssetKind>> sounds = {
        {"Music/Medieval_Fair.mp3", AssetKind::Music},
        {"Music/Grand Battle Loop.wav", AssetKind::Music},
        {"Music/Grand Battle Intro.wav", AssetKind::Music},
        {"Music/Quest Loop.mp3", AssetKind::Music},
        {"Music/Battle Victory-16.wav", AssetKind::Music},
        {"Music/Battle Lost-16.wav", AssetKind::Music},
        {"SFX/sfx_Click_Back.mp3", AssetKind::Sound},
        {"SFX/sfx_Click_Main.mp3", AssetKind::Sound},
        {"SFX/sfx_Craft.mp3", AssetKind::Sound},
        {"SFX/sfx_Gold.mp3", AssetKind::Sound},
        {"SFX/sfx_Pick_Up.mp3", AssetKind::Sound},
        {"SFX/sfx_Destroy_Item.mp3", AssetKind::Sound},
        {"SFX/sfx_Swipe.mp3", AssetKind::Sound},
        {"SFX/sfx_Metal_Impact.mp3", AssetKind::Sound}};
    for (const auto& [path, kind] : sounds) {
        const AssetEntry* e = findAsset(path);
        ASSERT_NE(e, nullptr) << path;
        EXPECT_EQ(e->kind, kind) << path;
    }
    // Each track has a tune of its own.
    std::set<std::string> tunes;
    for (const auto& e : assetCatalogue())
        if (e.kind == AssetKind::Music) {
            EXPECT_TRUE(tunes.insert(e.label).second) << e.path;
        }
}

TEST(AssetCatalogue, PressedFacesPairWithTheirButtons) {
    const std::vector<std::pair<const char*, const char*>> pairs = {
        {"UI/Cog.png", "UI/Cog_Over.png"},
        {"UI/money bag.png", "UI/money bag_Over.png"},
        {"UI/Crafting_Sort_Button.png", "UI/Crafting_Sort_Button_Over.png"},
        {"UI/Discord_Button.png", "UI/Discord_Button_Over.png"},
        {"UI/Twitter_Button.png", "UI/Twitter_Button_Over.png"},
        {"Heroes/Framed_Cleric.png", "Heroes/Framed_Cleric_over.png"},
        {"Crafters/Blacksmithing_Framed.png", "Crafters/Blacksmithing_Framed_Over.png"},
        {"Crafters/Crafter_Frame.png", "Crafters/Crafter_Frame_over.png"}};
    for (const auto& [normal, pressed] : pairs) {
        const AssetEntry* n = findAsset(normal);
        const AssetEntry* p = findAsset(pressed);
        ASSERT_NE(n, nullptr) << normal;
        ASSERT_NE(p, nullptr) << pressed;
        EXPECT_FALSE(isPressedKind(n->kind)) << normal;
        EXPECT_TRUE(isPressedKind(p->kind)) << pressed;
        EXPECT_EQ(n->width, p->width) << pressed;
        EXPECT_EQ(n->height, p->height) << pressed;
    }
    // No pressed face stands alone.
    for (const auto& p : assetCatalogue()) {
        if (!isPressedKind(p.kind)) continue;
        bool partner =
            std::any_of(assetCatalogue().begin(), assetCatalogue().end(), [&](const AssetEntry& n) {
                return !isPressedKind(n.kind) && n.label == p.label && n.width == p.width &&
                       n.height == p.height &&
                       fs::path(n.path).parent_path() == fs::path(p.path).parent_path();
            });
        EXPECT_TRUE(partner) << p.path;
    }
}

TEST(AssetCatalogue, RarityFamiliesCoverEveryRarityAtOneSize) {
    for (const std::string prefix :
         {"UI/Item Icon_", "UI/Item_Info_Bg_", "UI/Item_Info_Bg_Small_", "UI/Recipe_Info_Bg_"}) {
        const AssetEntry* first = findAsset(prefix + "1.png");
        ASSERT_NE(first, nullptr) << prefix;
        for (int r = 1; r <= 8; ++r) {
            const AssetEntry* e = findAsset(prefix + std::to_string(r) + ".png");
            ASSERT_NE(e, nullptr) << prefix << r;
            EXPECT_EQ(e->rarity, r) << e->path;
            EXPECT_EQ(e->kind, first->kind) << e->path;
            EXPECT_EQ(e->width, first->width) << e->path;
            EXPECT_EQ(e->height, first->height) << e->path;
        }
    }
}

struct FileCase {
    AssetKind kind;
    const char* path;
    const char* file;
};

class AssetFilePathTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(AssetFilePathTest, MapsOnlySoundsNamedMp3ToWav) {
    const FileCase& c = GetParam();
    EXPECT_EQ(assetFilePath({c.path, c.kind, "", 0, 0}), c.file);
}

INSTANTIATE_TEST_SUITE_P(
    Rule, AssetFilePathTest,
    ::testing::Values(FileCase{AssetKind::Sound, "SFX/sfx_Gold.mp3", "SFX/sfx_Gold.wav"},
                      FileCase{AssetKind::Music, "Music/Quest Loop.mp3", "Music/Quest Loop.wav"},
                      FileCase{AssetKind::Music, "Music/Battle Lost-16.wav", "Music/Battle Lost-16.wav"},
                      FileCase{AssetKind::Sound, "SFX/loud.MP3", "SFX/loud.MP3"},
                      FileCase{AssetKind::Sound, "SFX/a.mp3.ogg", "SFX/a.mp3.ogg"},
                      FileCase{AssetKind::Sound, ".mp3", ".mp3"},
                      FileCase{AssetKind::Item, "Items/Odd.mp3", "Items/Odd.mp3"},
                      FileCase{AssetKind::Panel, "UI/UI Overlay.png", "UI/UI Overlay.png"}));

struct ContentCase {
    ContentFamily family;
    const char* name;
    const char* folder;
    std::vector<std::pair<std::string, AssetKind>> expected;
};

class ContentImagesTest : public ::testing::TestWithParam<ContentCase> {};

TEST_P(ContentImagesTest, NamesThePicturesOfARow) {
    const ContentCase& c = GetParam();
    std::vector<AssetEntry> list;
    addContentImages(list, c.family, c.name, c.folder);
    ASSERT_EQ(list.size(), c.expected.size());
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].path, c.expected[i].first);
        EXPECT_EQ(list[i].kind, c.expected[i].second) << list[i].path;
        EXPECT_EQ(problemsOf(list[i]), "") << list[i].path;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Families, ContentImagesTest,
    ::testing::Values(
        ContentCase{ContentFamily::Equipment,
                    "Magic Blade",
                    "Weapon/Sword",
                    {{"Equipment/Weapon/Sword/Magic Blade.png", AssetKind::Item}}},
        ContentCase{ContentFamily::Material,
                    "Whetstone",
                    "Stone",
                    {{"Materials/Stone/Whetstone.png", AssetKind::Item}}},
        ContentCase{
            ContentFamily::Consumable, "Tuvale Herb", "", {{"Items/Tuvale Herb.png", AssetKind::Item}}},
        ContentCase{ContentFamily::Scroll, "Sword", "", {{"Scrolls/Scroll_Sword.png", AssetKind::Item}}},
        ContentCase{ContentFamily::CrafterItem,
                    "Gold Hammer",
                    "",
                    {{"Equipment/IAP Items/Gold Hammer.png", AssetKind::Item}}},
        ContentCase{
            ContentFamily::SilverOffer,
            "Gold Hammer",
            "",
            {{"IAPs/Gold Hammer.png", AssetKind::Item}, {"IAPs/Gold Hammer_Overlay.png", AssetKind::Item}}},
        ContentCase{ContentFamily::Customer,
                    "Old Marta",
                    "",
                    {{"Customers/Old Marta.png", AssetKind::Character},
                     {"Customers/Old Marta_1024.png", AssetKind::Portrait}}},
        ContentCase{ContentFamily::Enemy,
                    "Wood Widow",
                    "Spider",
                    {{"Enemies/Wood Widow.png", AssetKind::Character},
                     {"Enemies/Spiders/Wood Widow_Sheet.png", AssetKind::SpriteSheet}}},
        ContentCase{ContentFamily::Enemy, "Serket", "", {{"Enemies/Serket.png", AssetKind::Character}}},
        ContentCase{
            ContentFamily::BattleAnimation, "Fangs", "", {{"Skills/Fangs_256.png", AssetKind::Effect}}},
        ContentCase{
            ContentFamily::SkillFamily, "Cleave", "", {{"Skills/Icons/Cleave_128.png", AssetKind::Icon}}},
        ContentCase{ContentFamily::Status, "Poison", "", {{"Skills/Poison_64.png", AssetKind::Icon}}}));

// A row's pictures that the catalogue already holds come out the same, so the later table rows
// that name them merge without a conflict.
TEST(AssetCatalogue, ContentRowsAgreeWithTheEntriesAlreadyListed) {
    const std::vector<std::pair<ContentFamily, const char*>> rows = {
        {ContentFamily::Enemy, "Cave Bat"},
        {ContentFamily::Enemy, "Highpriest Anzu"},
        {ContentFamily::Status, "Taunt"},
        {ContentFamily::BattleAnimation, "Attack"},
        {ContentFamily::Material, "Enhancing Crystal"}};
    for (const auto& [family, name] : rows) {
        std::vector<AssetEntry> list;
        addContentImages(list, family, name, family == ContentFamily::Material ? "Resource" : "");
        for (const auto& e : list) {
            const AssetEntry* listed = findAsset(e.path);
            ASSERT_NE(listed, nullptr) << e.path;
            EXPECT_EQ(*listed, e) << e.path;
        }
    }
}

// ---- The generated resource folder ----

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

Surface loadArgb(const AssetEntry& e) {
    std::string file = (fs::path(BH_RESOURCE_DIR) / assetFilePath(e)).string();
    Surface loaded(IMG_Load(file.c_str()));
    if (!loaded) return nullptr;
    return Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

std::uint32_t pixel(const SDL_Surface* s, int x, int y) {
    return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                  y * s->pitch)[x];
}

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
            a.r += alpha * ((p >> 16) & 0xff);
            a.g += alpha * ((p >> 8) & 0xff);
            a.b += alpha * (p & 0xff);
            weight += alpha;
        }
    a.coverage = weight / (double(w) * h);
    if (weight > 0) a.r /= weight, a.g /= weight, a.b /= weight;
    a.lightness = 0.3 * a.r + 0.59 * a.g + 0.11 * a.b;
    return a;
}

class GeneratedAssets : public ::testing::Test {
protected:
    static void SetUpTestSuite() { IMG_Init(IMG_INIT_PNG); }
    static void TearDownTestSuite() { IMG_Quit(); }

    static const AssetEntry& entry(const char* path) {
        const AssetEntry* e = findAsset(path);
        if (!e) throw std::runtime_error(std::string("not in the catalogue: ") + path);
        return *e;
    }
};

TEST_F(GeneratedAssets, EveryEntryIsWrittenUnderItsFileName) {
    ASSERT_TRUE(fs::is_directory(BH_RESOURCE_DIR)) << BH_RESOURCE_DIR << " is missing: run the assets target";
    for (const auto& e : assetCatalogue()) {
        fs::path file = fs::path(BH_RESOURCE_DIR) / assetFilePath(e);
        EXPECT_TRUE(fs::is_regular_file(file)) << file;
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

struct Wav {
    std::uint16_t format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
    std::vector<std::int16_t> samples;
    bool wellFormed = false;
};

// Reads the header the loader expects: RIFF, a 16-byte PCM format chunk, then the data.
Wav readWav(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Wav w;
    auto u32 = [&](size_t at) {
        return std::uint32_t(b[at]) | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24;
    };
    auto u16 = [&](size_t at) { return std::uint16_t(b[at] | b[at + 1] << 8); };
    auto tag = [&](size_t at, const char* t) { return std::equal(t, t + 4, b.begin() + long(at)); };
    if (b.size() < 44 || !tag(0, "RIFF") || !tag(8, "WAVE") || !tag(12, "fmt ") || !tag(36, "data")) return w;
    if (u32(4) != b.size() - 8 || u32(16) != 16 || u32(40) != b.size() - 44) return w;
    w.format = u16(20);
    w.channels = u16(22);
    w.rate = u32(24);
    w.bits = u16(34);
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
        double seconds = double(w.samples.size()) / 22050;
        if (e.kind == AssetKind::Music) {
            EXPECT_GE(seconds, 2.0) << file;
            EXPECT_LE(seconds, 15.0) << file;
            EXPECT_TRUE(tracks.insert(w.samples).second) << file << " sounds like another track";
        } else {
            EXPECT_GE(seconds, 0.02) << file;
            EXPECT_LE(seconds, 1.5) << file;
        }
        int peak = 0;
        for (auto s : w.samples)
            peak = std::max(peak, std::abs(int(s)));
        EXPECT_GT(peak, 32767 / 4) << file << " is (nearly) silent";

        // SDL reads it as the audio module will.
        SDL_AudioSpec format;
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
        double ln = averageOf(n.get(), 0, 0, n->w, n->h).lightness;
        double lp = averageOf(p.get(), 0, 0, p->w, p->h).lightness;
        EXPECT_LT(lp, ln * 0.85) << pressed << " is not darker than " << normal;
    }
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
        EXPECT_DOUBLE_EQ(all.coverage, 1.0) << e.path;
        EXPECT_GT(top.lightness, bottom.lightness + 30) << e.path;
    }
}

} // namespace
} // namespace game
