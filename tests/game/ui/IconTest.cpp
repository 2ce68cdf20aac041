/*
 * Checks how item and skill icons choose their picture when art is missing, and how the frame,
 * outline, star and texts are laid out around it. Most tests draw into a group and read back the
 * paths and sizes of its image children in drawing order, where later means on top. Two tests
 * point the game's resource folder elsewhere to make art disappear, and they put it back for what
 * follows. The last test draws a whole page, takes a screenshot and compares its pixels with the
 * picture files.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/display/Display.h"
#include "engine/system/Json.h"
#include "engine/system/Random.h"
#include "game/GameFixture.h"
#include "game/base/Layout.h"
#include "game/content/EquipmentData.h"
#include "game/content/RecipeData.h"
#include "game/economy/Equipment.h"
#include "game/economy/Item.h"
#include "game/ui/ItemIcon.h"
#include "game/ui/SkillIcon.h"
#include "game/views/ItemDraw.h"
#include "support/Pixels.h"

namespace {

using engine::Json;
using game::Item;
using game::ItemIcon;
using game::SkillIcon;
using testsupport::blend;
using testsupport::colourMatches;

// SetUp confirms that both missing paths really have no picture and that the coin and key do,
// since the fallback cases rest on it.
constexpr const char* MISSING = "Equipment/Weapon/Sword/No Such Sword.png";
constexpr const char* MISSING_TOO = "Equipment/Nothing Here.png";
constexpr const char* COIN = "UI/Coin_Item.png";
constexpr const char* KEY = "UI/Key_Item.png";

// A scroll whose learnability the test decides.
class TestScroll : public Item {
public:
    // The kind can be set to something other than a scroll, to show that being learnable is not
    // enough for the outline.
    explicit TestScroll(bool learnable, const std::string& kind = "Scroll")
        : Item(Json{{"type", kind}}), learnable(learnable) {}
    bool canAnyoneLearn() const override { return learnable; }
    // Gives the scroll its star, which the test of the complete icon expects above the picture.
    bool showsUnfoundStar() const override { return true; }
    bool learnable;
};

// Returns the group's images from bottom to top and leaves out other children such as texts. The
// pointers are borrowed: they are good only while the group keeps its children.
std::vector<engine::ImageObject*> pictures(const engine::Group& group) {
    std::vector<engine::ImageObject*> out;
    for (const auto& child : group.children())
        if (child->kind() == engine::DisplayObject::Kind::Image)
            out.push_back(static_cast<engine::ImageObject*>(child.get()));
    return out;
}

std::vector<std::string> paths(const engine::Group& group) {
    std::vector<std::string> out;
    for (auto* p : pictures(group))
        out.push_back(p->path());
    return out;
}

class IconTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        startGame();
        ASSERT_TRUE(engine::display::imageExists(COIN));
        ASSERT_TRUE(engine::display::imageExists(KEY));
        ASSERT_TRUE(engine::display::imageExists(ItemIcon::DEFAULT_PICTURE));
        ASSERT_FALSE(engine::display::imageExists(MISSING));
        ASSERT_FALSE(engine::display::imageExists(MISSING_TOO));
        layer = engine::display::newGroup(nullptr);
    }
    // The image and fallbacks are set after construction, replacing whatever the constructor chose
    // for a Material.
    std::shared_ptr<Item> plainItem(const std::string& image, std::vector<std::string> failovers = {}) {
        auto item = std::make_shared<Item>(Json{{"type", "Material"}});
        item->image = image;
        item->failoverImages = std::move(failovers);
        return item;
    }
    engine::GroupPtr layer;
};

// The order is the item's own picture, then its failovers from first to last, then the default
// picture. The path that loaded is written back to the item, so the second drawing no longer walks
// the chain.
TEST_F(IconTest, PictureFallbackChain) {
    struct Case {
        const char* what;
        std::string image;
        std::vector<std::string> failovers;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"a picture that loads", COIN, {}, COIN},
        {"missing, no failovers", MISSING, {}, ItemIcon::DEFAULT_PICTURE},
        {"missing, the second failover loads", MISSING, {MISSING_TOO, KEY}, KEY},
        {"missing, the first failover loads", MISSING, {COIN, KEY}, COIN},
        {"missing, no failover loads", MISSING, {MISSING_TOO, MISSING_TOO}, ItemIcon::DEFAULT_PICTURE},
        {"an empty path", "", {}, ItemIcon::DEFAULT_PICTURE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto item = plainItem(c.image, c.failovers);
        auto group = engine::display::newGroup(layer.get());
        ItemIcon::Params p;
        p.item = item.get();
        p.parent = group.get();
        ItemIcon::newItemIcon(p);
        const auto shown = paths(*group);
        ASSERT_EQ(shown.size(), 2u) << "frame and picture";
        EXPECT_EQ(shown[0], "UI/Item Icon_1.png");
        EXPECT_EQ(shown[1], c.shown) << "the picture comes last, above the frame";
        // `image` changes only when a fallback was needed.
        EXPECT_EQ(item->image, c.shown);
        // A second drawing goes straight to the remembered picture.
        auto again = engine::display::newGroup(layer.get());
        p.parent = again.get();
        ItemIcon::newItemIcon(p);
        EXPECT_EQ(paths(*again)[1], c.shown);
        EXPECT_EQ(item->image, c.shown);
    }
}

// The size applies to the picture alone: 60 shrinks the picture while the frame stays 80 by 80.
// The two also have separate positions, bgX and bgY for the frame, x and y for the picture.
TEST_F(IconTest, FrameStaysEightyWhateverTheSize) {
    auto item = plainItem(COIN);
    item->rarity = 3;
    ItemIcon::Params p;
    p.item = item.get();
    p.parent = layer.get();
    p.size = 60;
    p.bgX = -10, p.bgY = 5, p.x = 12, p.y = -7;
    ItemIcon::newItemIcon(p);
    const auto pics = pictures(*layer);
    ASSERT_EQ(pics.size(), 2u);
    EXPECT_EQ(pics[0]->path(), "UI/Item Icon_3.png");
    EXPECT_FLOAT_EQ(pics[0]->width, 80);
    EXPECT_FLOAT_EQ(pics[0]->height, 80);
    EXPECT_FLOAT_EQ(pics[0]->x, -10);
    EXPECT_FLOAT_EQ(pics[0]->y, 5);
    EXPECT_FLOAT_EQ(pics[1]->width, 60);
    EXPECT_FLOAT_EQ(pics[1]->x, 12);
    EXPECT_FLOAT_EQ(pics[1]->y, -7);
}

// With no parent given, nothing may land in a group that merely happens to exist. The counts are
// therefore taken on both the layer and the card.
TEST_F(IconTest, TheParentIsTheCallersCard) {
    auto item = plainItem(COIN);
    auto card = engine::display::newGroup(layer.get());
    const std::size_t before = layer->numChildren();
    ItemIcon::Params p;
    p.item = item.get();
    ItemIcon::newItemIcon(p);
    EXPECT_EQ(layer->numChildren(), before) << "without a parent nothing is drawn";
    EXPECT_EQ(card->numChildren(), 0u);
    p.parent = card.get();
    ItemIcon::newItemIcon(p);
    EXPECT_EQ(card->numChildren(), 2u);
}

// The outline needs both a learnable item and the type Scroll, so the last case is learnable but
// has the type Material.
TEST_F(IconTest, LearnableScrollOutline) {
    struct Case {
        const char* what;
        bool learnable;
        const char* kind;
        bool outline;
    };
    for (const Case c :
         {Case{"learnable", true, "Scroll", true}, Case{"not learnable", false, "Scroll", false},
          Case{"only scrolls", true, "Material", false}}) {
        SCOPED_TRACE(c.what);
        TestScroll scroll(c.learnable, c.kind);
        scroll.image = KEY;
        auto group = engine::display::newGroup(layer.get());
        ItemIcon::Params p;
        p.item = &scroll;
        p.parent = group.get();
        p.size = 70;
        ItemIcon::newItemIcon(p);
        const auto pics = pictures(*group);
        if (c.outline) {
            // From bottom to top these are the frame, the outline and the picture; without the
            // outline only two remain.
            ASSERT_EQ(pics.size(), 3u);
            EXPECT_EQ(pics[1]->path(), ItemIcon::LEARNABLE_OUTLINE);
            // The outline follows the requested size of 70, unlike the frame, which keeps its 80.
            EXPECT_FLOAT_EQ(pics[1]->width, 70);
            EXPECT_EQ(pics[2]->path(), KEY) << "under the picture";
        } else {
            ASSERT_EQ(pics.size(), 2u);
        }
    }
}

// The full icon shows the outline picture twice: once at 90 units beneath everything, and once
// from the item icon between the frame and the picture.
TEST_F(IconTest, ItemIconOfALearnableScrollHasItsMarks) {
    auto scroll = std::make_shared<TestScroll>(true);
    scroll->image = KEY;
    auto icon = game::newIcon(scroll, 100, 100, layer.get());
    const auto shown = paths(*icon);
    // At least five, because only the order of the first five is fixed here.
    ASSERT_GE(shown.size(), 5u);
    EXPECT_EQ(shown[0], ItemIcon::LEARNABLE_OUTLINE) << "the 90-unit frame goes in first";
    EXPECT_FLOAT_EQ(pictures(*icon)[0]->width, 90);
    EXPECT_EQ(shown[1], "UI/Item Icon_1.png");
    EXPECT_EQ(shown[2], ItemIcon::LEARNABLE_OUTLINE);
    EXPECT_EQ(shown[3], KEY);
    EXPECT_EQ(shown[4], "UI/Material Star.png");
    EXPECT_EQ(icon->children().back(), icon->touchRect) << "the touch button is on top";
}

TEST_F(IconTest, EquipmentFallsBackToItsTemplatePicture) {
    // An art folder of the test's own: the template has a picture, the recipe item has none.
    namespace fs = std::filesystem;
    const std::string templatePicture = "Equipment/Weapon/Sword/Sword.png";
    const fs::path art = fs::path(options().dataDir) / "art";
    const fs::path real = rt->core().resourceDir;
    // These are the only two files the new folder gets besides the template's picture, so a
    // request for other art has to fail.
    for (const std::string& file :
         {std::string("UI/Item Icon_6.png"), std::string(ItemIcon::DEFAULT_PICTURE)}) {
        fs::create_directories((art / file).parent_path());
        fs::copy_file(real / file, art / file);
    }
    fs::create_directories((art / templatePicture).parent_path());
    // The key's file serves under the template's name, since only the path is compared.
    fs::copy_file(real / KEY, art / templatePicture);
    const std::string saved = rt->core().resourceDir;
    rt->core().resourceDir = art.string();

    game::RecipeRow recipe;
    recipe.name = "Blade Nobody Drew";
    recipe.rarity = 5;
    recipe.subType = "Sword";
    // The name and subtype point at the Sword template, while the recipe gives the name from which
    // the item's own picture path is built.
    game::EquipmentParams p;
    p.name = "Sword";
    p.subType = "Sword";
    p.hqLv = 2;
    p.isNew = true;
    p.validRecipe = &recipe;
    engine::Random::script({{1, 100, 90}});
    auto sword = std::make_shared<game::Equipment>(p);
    // Nothing has been drawn yet, so the item still holds its first choice; the drawing below
    // replaces it with the failover.
    EXPECT_EQ(sword->image, "Equipment/Weapon/Sword/Blade Nobody Drew.png");
    EXPECT_EQ(sword->failoverImages, (std::vector<std::string>{templatePicture}));
    auto icon = game::newIcon(sword, 100, 100, layer.get());
    const auto shown = paths(*icon);
    ASSERT_EQ(shown.size(), 2u);
    // Rarity 5 from the recipe goes up by one with the quality level, which selects frame 6.
    EXPECT_EQ(shown[0], "UI/Item Icon_6.png") << "recipe rarity 5 and a quality step";
    EXPECT_EQ(shown[1], templatePicture);
    EXPECT_EQ(sword->image, templatePicture);
    // The path found as a fallback must not get into the saved data, so a loaded item starts again
    // from its own picture.
    EXPECT_EQ(sword->getSaveData().dump().find(templatePicture), std::string::npos) << "memory only";
    ASSERT_TRUE(icon->amountText);
    EXPECT_EQ(icon->amountText->text(), "+2");
    EXPECT_FLOAT_EQ(icon->amountText->anchorX, 1);

    // Without the template's picture too, the default picture.
    fs::remove(art / templatePicture);
    // Rebuilt from the saved data because the first sword already remembers the template's path.
    // The new one walks the whole chain, and with the template's file deleted it ends at the
    // default.
    auto other = std::make_shared<game::Equipment>(sword->getSaveData());
    game::newIcon(other, 0, 0, layer.get());
    EXPECT_EQ(other->image, ItemIcon::DEFAULT_PICTURE);
    rt->core().resourceDir = saved;
}

// A given image decides before the large name, so a missing image falls to the default picture
// even when skillName256 is set. The large name has its own fallback, DEFAULT_ANIMATION, and a
// plain rectangle stands last.
TEST_F(IconTest, SkillIconFallbacks) {
    struct Case {
        const char* what;
        std::optional<std::string> image;
        std::optional<std::string> big;
        std::string shown; // empty: a plain rectangle
    };
    // Whether the large default exists depends on the installed art, so the expected result of
    // that case is worked out at run time.
    const bool attackArt = engine::display::imageExists(SkillIcon::DEFAULT_ANIMATION);
    const std::vector<Case> cases = {
        {"a picture that loads", std::string(COIN), {}, COIN},
        {"a missing picture", std::string(MISSING), {}, SkillIcon::DEFAULT_PICTURE},
        {"image wins over the large name", std::string(MISSING), std::string("Nothing"),
         SkillIcon::DEFAULT_PICTURE},
        {"a missing large picture",
         {},
         std::string("No Such Strike"),
         attackArt ? SkillIcon::DEFAULT_ANIMATION : ""},
        {"neither given", {}, {}, SkillIcon::DEFAULT_PICTURE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SkillIcon::Params p;
        p.image = c.image;
        p.skillName256 = c.big;
        p.parent = layer.get();
        p.x = 30, p.y = 40;
        auto pic = SkillIcon::newSkillIcon(p);
        ASSERT_TRUE(pic);
        EXPECT_EQ(pic->parent(), layer.get());
        EXPECT_FLOAT_EQ(pic->x, 30);
        EXPECT_FLOAT_EQ(pic->y, 40);
        // No size is set in the parameters, so 72 is the default.
        EXPECT_FLOAT_EQ(pic->width, 72);
        if (c.shown.empty()) {
            EXPECT_EQ(pic->kind(), engine::DisplayObject::Kind::Rect);
        } else {
            ASSERT_EQ(pic->kind(), engine::DisplayObject::Kind::Image);
            EXPECT_EQ(static_cast<engine::ImageObject*>(pic.get())->path(), c.shown);
        }
    }
}

// An empty resource folder makes even the default pictures fail. Both ways of asking, by image and
// by large name, must then give a square of the requested size and not a null pointer.
TEST_F(IconTest, SkillIconWithNothingToLoadIsAPlainSquareAndNeedsNoParent) {
    const std::string empty = options().dataDir + "/no-art";
    std::filesystem::create_directories(empty);
    const std::string saved = rt->core().resourceDir;
    rt->core().resourceDir = empty;
    for (const bool big : {false, true}) {
        SkillIcon::Params p;
        if (big)
            p.skillName256 = "Attack";
        else
            p.image = "Skills/Default_Skill.png";
        p.size = 220;
        auto pic = SkillIcon::newSkillIcon(p);
        ASSERT_TRUE(pic);
        EXPECT_EQ(pic->kind(), engine::DisplayObject::Kind::Rect);
        EXPECT_FLOAT_EQ(pic->width, 220);
        EXPECT_FLOAT_EQ(pic->height, 220);
        EXPECT_EQ(pic->parent(), nullptr) << "not inserted without a parent";
    }
    // Items fall back to the default picture, and with no art at all draw only what loads.
    auto item = plainItem(COIN);
    ItemIcon::Params ip;
    ip.item = item.get();
    ip.parent = layer.get();
    ItemIcon::newItemIcon(ip);
    // The default path is written to the item although that picture does not load either, and the
    // frame is missing as well, so the layer stays empty.
    EXPECT_EQ(item->image, ItemIcon::DEFAULT_PICTURE);
    EXPECT_EQ(layer->numChildren(), 0u);
    rt->core().resourceDir = saved;

    SkillIcon::Params p;
    // The real art is back by now, so a loaded picture is also seen to stay detached when no
    // parent is given.
    p.image = COIN;
    auto detached = SkillIcon::newSkillIcon(p);
    EXPECT_EQ(detached->parent(), nullptr);
}

// A page of icons for a person to look at.
TEST_F(IconTest, ScreenshotOfAPageOfIcons) {
    namespace d = engine::display;
    auto bg = d::newRect(layer.get(), game::W_ / 2, game::H_ / 2, game::W_, game::H_);
    // As bytes the colour is 0.15 * 255 = 38, 0.12 * 255 = 31 and 0.1 * 255 = 26 when rounded,
    // which is the 0x261F1A looked for in the screenshot.
    bg->setFillColor(0.15f, 0.12f, 0.1f);
    std::vector<std::shared_ptr<Item>> keep;
    std::string ownSwordPicture;
    float x = 60, y = 60;
    // Places icons every 100 units and starts a new row once the centre would be less than 40
    // units, half an icon, from the right edge.
    auto next = [&] {
        x += 100;
        if (x > game::W_ - 40) x = 60, y += 100;
    };
    for (int rarity = 1; rarity <= 8; ++rarity) {
        // Odd rarities get the missing path and end at the default picture, even ones show the
        // key. The pixel checks below use the same rule to pick the file to compare with.
        auto item = plainItem(rarity % 2 ? MISSING : KEY, {});
        item->rarity = rarity;
        game::newIcon(item, x, y, layer.get());
        keep.push_back(item);
        next();
    }
    auto gold = std::make_shared<Item>(Json{{"name", "Gold"}, {"goldAmount", 250}, {"type", "Gold"}});
    game::newIcon(gold, x, y, layer.get());
    next();
    auto key = std::make_shared<Item>(Json{{"name", "Key"}, {"keyAmount", 3}, {"type", "Key"}});
    // The tenth icon, index 9, is the one compared later with the enabled key of rarity 2 at index
    // 1. Adding or moving an icon before it breaks that comparison.
    game::newIcon(key, x, y, layer.get())->disable();
    next();
    auto scroll = std::make_shared<TestScroll>(true);
    game::newIcon(scroll, x, y, layer.get())->setScrap();
    next();
    // Depends on the equipment table: without a Sword entry this icon is left out and
    // ownSwordPicture stays empty, which the list of missing pictures allows for.
    if (game::findEquipment("Sword")) {
        game::EquipmentParams p;
        p.defaultItem = "Sword";
        p.hqLv = 4;
        engine::Random::script({{1, 100, 90}});
        // Saved under a name no picture has, so its icon falls back to its template's picture.
        auto record = game::Equipment(p).getSaveData();
        record["name"] = "Worn Sword";
        auto sword = std::make_shared<game::Equipment>(record);
        // Has to be read before newIcon, because drawing overwrites the image with the fallback
        // that loaded.
        ownSwordPicture = sword->image;
        game::newIcon(sword, x, y, layer.get());
        EXPECT_EQ(sword->failoverImages, std::vector<std::string>{sword->image});
        keep.push_back(sword);
        next();
    }
    auto selling = plainItem(COIN);
    // The sale ends 65 seconds after the device's clock, so updateSellTime has time left to show.
    selling->sellCompleteTime = rt->core().deviceSeconds() + 65;
    auto sellIcon = game::newIcon(selling, x, y, layer.get(), nullptr, 1, 1.1f);
    sellIcon->createSellInfo();
    sellIcon->updateSellTime();
    next();
    auto sold = plainItem(KEY);
    auto soldIcon = game::newIcon(sold, x, y, layer.get(), nullptr, 2, 1.1f);
    soldIcon->createSellInfo();
    soldIcon->itemSold();
    next();
    SkillIcon::Params sp;
    sp.image = "Skills/Default_Skill.png";
    sp.parent = layer.get();
    sp.x = x, sp.y = y;
    SkillIcon::newSkillIcon(sp);
    rt->advance(50);

    // Only the pictures left out on purpose were asked for and not found: the sword of no table,
    // whose icons fell back to the default picture, and the worn sword's own, which fell back to
    // its template's.
    std::vector<std::string> fellBack{MISSING};
    if (!ownSwordPicture.empty()) fellBack.push_back(ownSwordPicture);
    EXPECT_EQ(gametest::missingPictures(rt->core()), fellBack);
    EXPECT_EQ(gametest::uncataloguedPictures(rt->core().stage()), std::vector<std::string>{});
    // Kept for a person to look at.
    const auto dir = std::filesystem::temp_directory_path() / "bh-icon-test";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "icons.png").string();
    // A page from an earlier run must not pass for the new one if the screenshot fails to write.
    std::filesystem::remove(path);
    ASSERT_TRUE(rt->screenshot(path));
    std::cout << "icon page: " << path << "\n";
    const auto shot = testsupport::readPicture(path);
    ASSERT_TRUE(shot);
    const auto shown = [&](float px, float py) { return testsupport::pixelOf(*shot, int(px), int(py)); };
    // Repeats the layout of next() for six columns, with x from 60 to 560: index 9 is column 3 of
    // row 1, at 360, 160. This agrees with next() only while W_ is at least 600 and below 700.
    const auto centre = [](int index) {
        return std::pair{60.f + 100.f * float(index % 6), 60.f + 100.f * float(index / 6)};
    };

    // A point near the bottom right corner, which the rows of icons do not reach.
    EXPECT_TRUE(colourMatches(shown(0.9f * game::W_, 0.9f * game::H_), 0x261F1AFF)) << "the page's ground";
    // The icon of each rarity wears its own frame, and shows its picture inside it.
    const std::string resources = rt->core().resourceDir + "/";
    std::set<uint32_t> frameColours;
    // A spot (in units of the 80-unit icon) where the picture is opaque all around, so the screenshot
    // shows the picture itself there, whatever its shape.
    const auto opaqueSpot = [](const engine::ImageData& picture) {
        // The low byte of a pixel is its alpha. A spot passes only if the 7 by 7 units around it
        // are fully opaque, which leaves room for scaling and rounding.
        const auto opaque = [&](int u, int v) {
            for (int dv = -3; dv <= 3; ++dv)
                for (int du = -3; du <= 3; ++du)
                    if ((testsupport::pixelOf(picture, (u + du) * picture.width / 80,
                                              (v + dv) * picture.height / 80) &
                         0xFF) != 0xFF)
                        return false;
            return true;
        };
        // Scans from 15 to 65, so with 3 units either way the samples stay between 12 and 68,
        // inside the 80-unit picture. If no spot passes, the middle is used.
        for (int v = 15; v <= 65; ++v)
            for (int u = 15; u <= 65; ++u)
                if (opaque(u, v)) return std::pair{u, v};
        return std::pair{40, 40};
    };
    for (int rarity = 1; rarity <= 8; ++rarity) {
        SCOPED_TRACE(testing::Message() << "rarity " << rarity);
        const auto [x, y] = centre(rarity - 1);
        const auto frame =
            testsupport::readPicture(resources + "UI/Item Icon_" + std::to_string(rarity) + ".png");
        ASSERT_TRUE(frame);
        // 1 unit in from the left edge of the 80-unit frame, halfway down: outside the item's picture.
        const uint32_t border = testsupport::pixelOf(*frame, frame->width / 80, frame->height / 2);
        // The frame reaches 40 units to each side of the centre, so x - 39 is the same 1 unit in
        // from the left as the border pixel read from the file.
        EXPECT_TRUE(colourMatches(shown(x - 39, y), border));
        frameColours.insert(border);
        const auto picture =
            testsupport::readPicture(resources + (rarity % 2 ? ItemIcon::DEFAULT_PICTURE : KEY));
        ASSERT_TRUE(picture);
        // The spot is in icon units. On the screen it is counted from the icon's corner at x - 40,
        // y - 40, and in the file it is scaled by width / 80, so u = 40 means the middle column in
        // both.
        const auto [u, v] = opaqueSpot(*picture);
        EXPECT_TRUE(
            colourMatches(shown(x - 40 + float(u), y - 40 + float(v)),
                          testsupport::pixelOf(*picture, u * picture->width / 80, v * picture->height / 80)));
    }
    // The set keeps equal colours once, so eight entries mean eight different borders.
    EXPECT_EQ(frameColours.size(), 8u) << "no two rarities look alike";
    // The disabled key is the enabled one under the red shade.
    const auto [keyX, keyY] = centre(1);
    const auto [offX, offY] = centre(9);
    const auto keyPicture = testsupport::readPicture(resources + KEY);
    ASSERT_TRUE(keyPicture);
    // The same spot of the key is read in both icons, so the only expected difference is the red
    // of 0xB3 laid over it at half strength.
    const auto [u, v] = opaqueSpot(*keyPicture);
    EXPECT_TRUE(colourMatches(shown(offX - 40 + float(u), offY - 40 + float(v)),
                              blend(shown(keyX - 40 + float(u), keyY - 40 + float(v)), 0xB30000FF, 0.5f)));
}

} // namespace
