/*
 * Loads the real art map from the source tree's assets folder and checks it against the asset
 * catalogue, against the contents of the icon folder, and through small worked examples of its
 * pattern and colour parsing. The first two tests each load a fresh map. Loading throws on a
 * malformed rule or an unreadable SVG, so such a fault fails them before the first assertion runs.
 */
#include "ArtMap.h"

#include "game/content/AssetCatalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

// The art map beside the icons it names: every catalogue name has a picture or a stated form.
namespace game {
namespace {

namespace fs = std::filesystem;
using assetgen::ArtMap;

const fs::path ASSETS = fs::path(BH_SOURCE_DIR) / "assets";

ArtMap loadMap() {
    return ArtMap::load((ASSETS / "art-map.json").string(), (ASSETS / "icons").string());
}

TEST(ArtMap, EveryCatalogueNameHasAnIconOrAStatedForm) {
    ArtMap map = loadMap(); // throws on a named icon without its file
    for (const auto& e : assetCatalogue()) {
        // The first fitting rule decides, so a wide pattern placed early in the map can hide a
        // narrower one behind it.
        const ArtMap::Art* art = map.find(e.path);
        ASSERT_NE(art, nullptr) << e.path << " has no rule in the art map";
        if (isAudioKind(e.kind)) {
            EXPECT_EQ(art->form, "synthesized") << e.path;
            continue;
        }
        EXPECT_NE(art->form, "synthesized") << e.path;
        // The check runs one way: a scene requires a Background entry, while a Background drawn
        // some other way still passes.
        if (!art->scene.empty()) {
            EXPECT_EQ(e.kind, AssetKind::Background) << e.path << " is no backdrop";
        }
    }
}

TEST(ArtMap, TheIconFolderHoldsExactlyTheNamedIconsAndTheirLicense) {
    ArtMap map = loadMap();
    std::set<std::string> named;
    // Icons used only in a scene's layers count here too, not just those of the rules.
    for (const auto& name : map.iconNames()) {
        named.insert(name + ".svg");
        EXPECT_NE(map.svg(name).find("<svg"), std::string::npos) << name;
    }
    std::set<std::string> found;
    for (const auto& f : fs::directory_iterator(ASSETS / "icons"))
        if (f.path().extension() == ".svg") found.insert(f.path().filename().string());
    // Loading has already read each named file, so a difference here points to an SVG in the
    // folder that the map does not use.
    EXPECT_EQ(found, named) << "run tools/icons/pick-icons.py";
    EXPECT_TRUE(fs::is_regular_file(ASSETS / "icons" / "LICENSE.md"));
    EXPECT_TRUE(fs::is_regular_file(ASSETS / "icons" / "ATTRIBUTION.md"));
}

TEST(ArtMap, PatternsAndColours) {
    struct Case {
        const char* pattern;
        const char* text;
        bool fits;
    };
    for (const auto& c :
         std::initializer_list<Case>{{"Equipment/*/Sword/*", "Equipment/Weapon/Sword/A.png", true},
                                     {"Materials/*Fang*", "Materials/Bat/Bat Fang.png", true},
                                     {"UI/Cog*", "UI/Cog_Over.png", true},
                                     {"UI/Cog.png", "UI/Cog_Over.png", false},
                                     {"Skills/*Heal*", "Skills/Icons/Dark Mending_128.png", false},
                                     {"*", "", true},
                                     {"a*b", "ab", true},
                                     {"a*b", "abc", false}})
        EXPECT_EQ(ArtMap::matches(c.pattern, c.text), c.fits) << c.pattern << " / " << c.text;
    EXPECT_EQ(ArtMap::colourOf("#ff8000").g, 0x80);
    EXPECT_EQ(ArtMap::colourOf("Red").r, 213); // the game's own colour table
    // One digit short of "#rrggbb", so it is refused rather than padded.
    EXPECT_THROW(ArtMap::colourOf("#12345"), std::runtime_error);
    EXPECT_THROW(ArtMap::colourOf("Mauve"), std::runtime_error);
}

} // namespace
} // namespace game
