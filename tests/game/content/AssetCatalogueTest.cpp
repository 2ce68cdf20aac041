/*
 * Checks the list of the game's pictures and sounds, both for the shape of its entries and for the
 * names the game looks up. problemsOf holds the shape rules and is applied to the whole catalogue
 * as well as to the entries addContentImages builds from a content row. Lookups go through
 * findAsset, which needs the exact path, so spelling and case are part of what is tested. The last
 * test joins the two sources by requiring generated entries to equal those already listed. The
 * tests work on the entries alone and open no picture or sound.
 */
#include "game/content/AssetCatalogue.h"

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

// Largest width or height in pixels, itself still allowed. For a sprite sheet it limits the whole
// sheet, not a single frame.
constexpr int MAX_PICTURE_SIDE = 2048;

// Whatever is not audio counts as a picture, so a new kind falls under the picture rules unless
// isAudioKind knows it.
bool isPictureKind(AssetKind kind) {
    return !isAudioKind(kind);
}

// A new pressed kind has to be added here too. Otherwise the pairing test below would skip its
// entries and could even accept them as the normal face of another one.
bool isPressedKind(AssetKind kind) {
    return kind == AssetKind::ButtonPressed || kind == AssetKind::PortraitPressed;
}

// These kinds exist once per rarity and must carry one; problemsOf requires 0 from the other
// kinds.
bool isRarityKind(AssetKind kind) {
    return kind == AssetKind::RarityFrame || kind == AssetKind::Card;
}

// What is wrong with an entry, or an empty string.
std::string problemsOf(const AssetEntry& e) {
    // Problems are collected instead of stopping at the first, so one failure message lists
    // everything wrong with the entry.
    std::string p;
    auto fail = [&](const std::string& why) { p += why + "; "; };
    if (e.path.find('\\') != std::string::npos) fail("backslash in path");
    // Relative, every folder named: no empty, "." or ".." part, no part padded with spaces.
    for (size_t start = 0; start <= e.path.size();) {
        // The loop condition allows start to equal the length, so a trailing slash yields one last
        // empty part: "UI/" splits into "UI" and "", and the second fails. A leading slash gives
        // an empty first part in the same way, which is how absolute paths are refused. After the
        // last part start is one past the length and the loop ends.
        size_t end = e.path.find('/', start);
        if (end == std::string::npos) end = e.path.size();
        std::string part = e.path.substr(start, end - start);
        if (part.empty() || part == "." || part == ".." || part.front() == ' ' || part.back() == ' ')
            fail("bad path part '" + part + "'");
        start = end + 1;
    }
    // assetKindName answers "?" for a kind it has no name for. The std::string makes this a
    // comparison of characters and not of pointers.
    if (std::string(assetKindName(e.kind)) == "?") fail("unnamed kind");
    if (isPictureKind(e.kind)) {
        // The extension check respects case, so a name ending in ".PNG" is refused.
        if (!e.path.ends_with(".png")) fail("picture not named .png");
        if (e.width < 1 || e.height < 1 || e.width > MAX_PICTURE_SIDE || e.height > MAX_PICTURE_SIDE)
            fail("picture size " + std::to_string(e.width) + "x" + std::to_string(e.height));
    } else {
        if (!e.path.ends_with(".mp3") && !e.path.ends_with(".wav")) fail("sound not named .mp3 or .wav");
        if (e.width != 0 || e.height != 0) fail("sound with a size");
        // The label tells sounds apart; for music it must also be unique, which
        // HoldsEverySoundGlobal checks.
        if (e.label.empty()) fail("sound without a voice or tune");
    }
    if (e.kind == AssetKind::SpriteSheet) {
        // Has to come before the grid checks, because a frame side of 0 would make the % and /
        // below divide by zero.
        if (e.frameWidth < 1 || e.frameHeight < 1) {
            fail("sheet without a frame size");
        } else {
            if (e.width % e.frameWidth || e.height % e.frameHeight) fail("frames do not tile the sheet");
            // The frame count must fill the grid: a 512 x 512 sheet of 256 x 256 frames has to
            // state 2 * 2 = 4. An unused cell at the end of a sheet would therefore be reported.
            if (e.frames != (e.width / e.frameWidth) * (e.height / e.frameHeight))
                fail("frame count off the grid");
        }
        if (e.frames < 2) fail("sheet of one frame");
    } else if (e.frames != 1 || e.frameWidth != 0 || e.frameHeight != 0) {
        // This branch covers sounds as well as still pictures. They count as one frame, not zero,
        // and leave the frame size at 0.
        fail("frames on a single picture");
    }
    // The condition picks the rule by kind: 1 to 8 for rarity frames and cards, exactly 0 for the
    // rest.
    if (isRarityKind(e.kind) ? (e.rarity < 1 || e.rarity > 8) : e.rarity != 0)
        fail("rarity " + std::to_string(e.rarity));
    return p;
}

TEST(AssetCatalogue, HasNoDuplicatePaths) {
    const auto& all = assetCatalogue();
    // An empty catalogue would let the loops over it pass without checking anything, so it is
    // ruled out here.
    ASSERT_FALSE(all.empty());
    // Paths are counted with their case: "Heroes/dark knight_512.png" and "Heroes/Dark
    // Knight_512.png" are two separate entries, both asked for further down.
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
    // Addresses are compared, not contents. findAsset must point into the very container that
    // assetCatalogue returns, and that container must stay the same from call to call.
    for (const auto& e : assetCatalogue())
        EXPECT_EQ(findAsset(e.path), &e) << e.path;
    // Names differ from the catalogue's only in case or extension: the game would get nothing.
    for (const char* missing :
         {"", "ui/back_button.png", "UI/Back_Button.PNG", "UI/Back_Button", " UI/Back_Button.png",
          "SFX/sfx_Swipe.wav", "Heroes/Dark knight_512.png", "UI/Item Icon_0.png"})
        EXPECT_EQ(findAsset(missing), nullptr) << missing;
}

// A path as the game spells it, with the kind and pixel size expected. For a sprite sheet the size
// covers the frames together.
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
    // Stops the case here if the lookup failed, since the lines below read through e.
    ASSERT_NE(e, nullptr) << c.path;
    // Kinds are compared by name so that a failure prints a readable word. One side is a
    // std::string, which makes == compare the text.
    EXPECT_EQ(assetKindName(e->kind), std::string(assetKindName(c.kind))) << c.path;
    EXPECT_EQ(e->width, c.width) << c.path;
    EXPECT_EQ(e->height, c.height) << c.path;
}

// Spellings are not regular and must be kept as they stand: pressed hero portraits end in "_over",
// framed crafters in "_Over", yet the empty crafter frame in "_over" again.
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
    // Both extensions occur because these are lookup names; assetFilePath derives the .wav name
    // from an .mp3 one.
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
    // Runs over the whole catalogue and not just the list above, so a track added later is checked
    // as well.
    for (const auto& e : assetCatalogue())
        if (e.kind == AssetKind::Music) {
            // insert() reports false when the label is already in the set, so the second track
            // with the same tune is the one named in the failure.
            EXPECT_TRUE(tunes.insert(e.label).second) << e.path;
        }
}

TEST(AssetCatalogue, PressedFacesPairWithTheirButtons) {
    // The pairs are written out because the pressed name cannot be derived by one rule: the suffix
    // is "_Over" for some and "_over" for others.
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
        // Equal sizes let the pressed face replace the normal one without the button changing its
        // extent.
        EXPECT_EQ(n->width, p->width) << pressed;
        EXPECT_EQ(n->height, p->height) << pressed;
    }
    // No pressed face stands alone.
    for (const auto& p : assetCatalogue()) {
        if (!isPressedKind(p.kind)) continue;
        // Searches the whole catalogue for each pressed face, so the work grows with the square of
        // its size.
        bool partner =
            std::any_of(assetCatalogue().begin(), assetCatalogue().end(), [&](const AssetEntry& n) {
                // Partners are matched by label, size and folder instead of by file name, which
                // leaves the varying suffix out of it. The kinds only have to differ in being
                // pressed or not, so giving two buttons of equal size in one folder the same label
                // could hide a missing partner.
                return !isPressedKind(n.kind) && n.label == p.label && n.width == p.width &&
                       n.height == p.height &&
                       fs::path(n.path).parent_path() == fs::path(p.path).parent_path();
            });
        EXPECT_TRUE(partner) << p.path;
    }
}

TEST(AssetCatalogue, RarityFamiliesCoverEveryRarityAtOneSize) {
    // The names are turned into std::string so that the number and extension can be appended with
    // +.
    for (const std::string prefix :
         {"UI/Item Icon_", "UI/Item_Info_Bg_", "UI/Item_Info_Bg_Small_", "UI/Recipe_Info_Bg_"}) {
        // Rarity 1 is the yardstick for kind and size, so for r = 1 the loop really tests only the
        // rarity. Checking it first also protects the reads through first.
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

// path is the name in the catalogue, file the name assetFilePath must answer for an entry of that
// kind.
struct FileCase {
    AssetKind kind;
    const char* path;
    const char* file;
};

class AssetFilePathTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(AssetFilePathTest, MapsOnlySoundsNamedMp3ToWav) {
    const FileCase& c = GetParam();
    // Label and size are left blank, so the result has to follow from path and kind alone. Such an
    // entry need not meet the rules of problemsOf.
    EXPECT_EQ(assetFilePath({c.path, c.kind, "", 0, 0}), c.file);
}

// The rule wants an audio kind and a name that ends in exactly ".mp3" with something before it.
// "SFX/loud.MP3" fails on case, "SFX/a.mp3.ogg" on position, the bare ".mp3" has nothing in front,
// and "Items/Odd.mp3" is not a sound, so these four come back unchanged.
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

// A content row and the pictures it must produce, listed in the order in which addContentImages
// appends them.
struct ContentCase {
    ContentFamily family;
    const char* name;
    // How the folder is used depends on the family. Equipment and materials take it as the path
    // below their own root, while an enemy's "Spider" turns into the plural "Enemies/Spiders/" and
    // holds the sheet, not the still picture.
    const char* folder;
    std::vector<std::pair<std::string, AssetKind>> expected;
};

class ContentImagesTest : public ::testing::TestWithParam<ContentCase> {};

TEST_P(ContentImagesTest, NamesThePicturesOfARow) {
    const ContentCase& c = GetParam();
    // addContentImages appends to the list it is given, so starting from an empty one leaves just
    // this row's pictures to compare.
    std::vector<AssetEntry> list;
    addContentImages(list, c.family, c.name, c.folder);
    // The sizes must agree before the loop, which indexes both lists with the same i.
    ASSERT_EQ(list.size(), c.expected.size());
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].path, c.expected[i].first);
        EXPECT_EQ(list[i].kind, c.expected[i].second) << list[i].path;
        // Generated entries have to meet the same shape rules as listed ones, which for an enemy's
        // sheet includes the frame grid.
        EXPECT_EQ(problemsOf(list[i]), "") << list[i].path;
    }
}

// Each family wraps the name in its own pattern: the scroll "Sword" becomes
// "Scrolls/Scroll_Sword.png" and the status "Poison" becomes "Skills/Poison_64.png". A name may
// occur in two families, as "Gold Hammer" does, because their folders keep the paths apart.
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
        // The crystal is listed under "Materials/Resource/", so the material row needs that folder
        // to arrive at the same path.
        addContentImages(list, family, name, family == ContentFamily::Material ? "Resource" : "");
        for (const auto& e : list) {
            const AssetEntry* listed = findAsset(e.path);
            ASSERT_NE(listed, nullptr) << e.path;
            // Entries are compared as a whole and not just by path and kind, so a change to what
            // addContentImages fills in has to be made in the listed entries too, and the other
            // way round.
            EXPECT_EQ(*listed, e) << e.path;
        }
    }
}

} // namespace
} // namespace game
