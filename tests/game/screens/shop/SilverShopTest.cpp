/*
 * Plays the silver shop overlay through simulated taps in a running game and checks what it lists,
 * sells, saves and shows. A test hands openShop a callback that fills the roster or the purse,
 * then openShopIcon taps the title bar's icon, and from there the checks read the overlay, the
 * player and the save file. The roster has to be in place before the icon is tapped, because the
 * listed tiles depend on the hired specialties. Tests that loop over cases shut one game down by
 * hand before they open the next.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/display/Core.h"
#include "engine/display/ImageObject.h"
#include "engine/display/TextObject.h"
#include "engine/scene/SceneLibrary.h"
#include "engine/system/Json.h"
#include "game/economy/Crafter.h"
#include "game/screens/shop/IAPOverlay.h"
#include "game/screens/shop/ShopFixture.h"
#include "game/ui/PictureButton.h"
#include "game/ui/TitleBar.h"
#include "game/ui/Toast.h"

namespace {

using engine::Json;
using game::H_;
using game::W_;

// The whole list is passed as the pair SPECIALTIES, SPECIALTIES + 5, which selects vector's
// iterator range constructor, so that 5 has to follow the length of this array.
const char* const SPECIALTIES[] = {"Blacksmithing", "Woodworking", "Armorsmithing", "Leatherworking",
                                   "Clothworking"};

class SilverShop : public gametest::ShopFixture {
protected:
    // Adds crafters to those already there. Ids go on from the roster size, so a first call with
    // two specialties gives 1 and 2 and a later call starts at 3. The name is the first four
    // letters, "Blac" for "Blacksmithing".
    void hire(const std::vector<std::string>& specialties) {
        for (const auto& s : specialties) {
            auto c = std::make_shared<game::Crafter>(
                Json{{"name", s.substr(0, 4)}, {"id", int(app->world.crafterList.size()) + 1}, {"class", s}});
            c->setWorld(&app->world);
            app->world.crafterList.push_back(c);
        }
    }
    // Taps the centre of the icon's bounds and gives the overlay 500 ms to appear. A failed ASSERT
    // leaves just this helper, and the calling test runs on.
    void openShopIcon() {
        const auto b = app->title->iapIcon()->contentBounds();
        tapAt((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        rt->advance(500);
        ASSERT_EQ(harness->sceneName(), "IAPOverlay");
    }
    // Call it while the shop is the current overlay: the cast gives null for another type, and the
    // result is dereferenced at once.
    game::IAPOverlay& silverShop() { return *dynamic_cast<game::IAPOverlay*>(rt->core().scenes().overlay()); }
    // Parses the save file afresh on each call and returns its whole root, with the crafters
    // beside the player.
    Json savedPlayer() {
        std::ifstream in(options().dataDir + "/PlayerData.txt");
        return Json::parse(in);
    }
    // Aims at the middle of the width, 3% of the height in from the edge, where the popups do not
    // reach.
    void backdropTap() { tapAt(0.5f * W_, 0.03f * H_); }
};

// Each hired specialty brings one tile, so the tile count equals the roster size. The row is
// locked with three tiers of tiles or fewer in the cases here, while four and five leave it free
// to scroll. "Silver Saw" goes with Woodworking, which the second case leaves out.
TEST_F(SilverShop, ListsTheItemsOfTheHiredSpecialties) {
    struct Case {
        std::vector<std::string> hired;
        size_t tiles;
        bool locked;
        bool sawListed;
    };
    const Case cases[] = {
        {{SPECIALTIES, SPECIALTIES + 5}, 5, false, true},
        {{"Blacksmithing", "Armorsmithing", "Leatherworking", "Clothworking"}, 4, false, false},
        {{"Blacksmithing", "Woodworking", "Clothworking"}, 3, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tiles);
        openShop({}, [&] { hire(c.hired); });
        openShopIcon();
        EXPECT_EQ(silverShop().offers().size(), c.tiles);
        EXPECT_EQ(silverShop().row()->isLocked(), c.locked);
        EXPECT_EQ(harness->isTextVisible("Silver Saw"), c.sawListed);
        EXPECT_TRUE(harness->isTextVisible("Items"));
        // gtest runs TearDown once, after the whole body, so each round ends its own game here.
        // The shop opened after the loop is the one left for gtest.
        TearDown();
    }
    // Before row 30: the title and the Silver counter, and no tile.
    openShop({30}, [&] { hire({SPECIALTIES, SPECIALTIES + 5}); });
    openShopIcon();
    EXPECT_TRUE(harness->isTextVisible(game::IAPOverlay::TITLE));
    EXPECT_TRUE(harness->isTextVisible("100"));
    EXPECT_TRUE(silverShop().offers().empty());
    EXPECT_FALSE(harness->isTextVisible("Smithy Hammer"));
}

// Each tile's name stands inside its frame's rim and above its picture.
TEST_F(SilverShop, ATilesNameLiesWithinTheFrameAndClearOfThePicture) {
    openShop({}, [&] { hire({SPECIALTIES, SPECIALTIES + 5}); });
    openShopIcon();
    // Collects the visible images at any depth of the row; the frame's path then singles out one
    // image per tile, and its parent is the tile that holds the name and the picture.
    const auto frames = gametest::visibleOfKind<engine::ImageObject>(*silverShop().row()->content());
    int tiles = 0;
    for (const auto& frame : frames) {
        if (frame->path() != "IAPs/IAP_Frame.png") continue;
        ++tiles;
        const auto* tile = frame->parent();
        ASSERT_NE(tile, nullptr);
        engine::Bounds name, picture;
        for (const auto& child : tile->children()) {
            // The first text child counts as the name, since later ones are skipped once the
            // bounds are filled.
            if (auto* text = dynamic_cast<const engine::TextObject*>(child.get()); text && name.empty)
                name = text->contentBounds();
            // Frames and coins are told apart by their path, so whatever image remains is taken as
            // the item's picture.
            if (auto* image = dynamic_cast<const engine::ImageObject*>(child.get());
                image && image->path().find("_Frame") == std::string::npos &&
                image->path().find("Coin") == std::string::npos)
                picture = image->contentBounds();
        }
        ASSERT_FALSE(name.empty);
        ASSERT_FALSE(picture.empty);
        auto inner = frame->contentBounds();
        constexpr float RIM = 11;
        // Shrinks the frame by the rim on each side: a frame from 0 to 100 becomes 11 to 89.
        inner.xMin += RIM, inner.yMin += RIM, inner.xMax -= RIM, inner.yMax -= RIM;
        EXPECT_GE(name.yMin, inner.yMin);
        EXPECT_FALSE(gametest::overlaps(name, picture)) << name.yMax << " over " << picture.yMin;
    }
    // Without this count the test would pass on a row in which no frame was found.
    EXPECT_EQ(tiles, 5);
}

// Runs the same purchase one silver below the price of 200 and exactly at it, so the edge of "can
// afford" is pinned from both sides.
TEST_F(SilverShop, APurchaseIsSavedWithItsItemAndReadsPurchased) {
    for (int64_t silver : {199, 200}) {
        SCOPED_TRACE(silver);
        openShop({}, [&] {
            hire({"Blacksmithing"});
            player().silver = silver;
        });
        openShopIcon();
        harness->tapText("Smithy Hammer");
        rt->advance(300);
        ASSERT_TRUE(silverShop().isPurchaseOpen());
        EXPECT_TRUE(harness->isTextVisible("Blacksmith Only"));
        harness->tapText("200");
        rt->advance(100);
        // With 199 the tap on the price changes nothing: the popup stays and the silver is
        // untouched. The round then closes its game and goes on to 200.
        if (silver < 200) {
            EXPECT_TRUE(silverShop().isPurchaseOpen()) << "the price button is disabled";
            EXPECT_EQ(player().silver, 199);
            TearDown();
            continue;
        }
        EXPECT_FALSE(silverShop().isPurchaseOpen());
        EXPECT_EQ(player().silver, 0);
        EXPECT_EQ(app->title->silverAmount(), "0");
        EXPECT_TRUE(harness->isTextVisible("Purchased"));
        EXPECT_TRUE(harness->isTextVisible(game::IAPOverlay::EQUIPPED));
        const Json saved = savedPlayer();
        EXPECT_EQ(saved["player"]["silver"], 0);
        EXPECT_EQ(saved["crafter"][0]["iapItems"], Json::array({"Smithy Hammer"}));
        // The toast shows 2500 ms, then fades in 500.
        rt->advance(2300);
        // 100 + 2300 = 2400 ms have passed since the tap, still short of the 2500 at which the
        // fade begins.
        EXPECT_GT(app->errorMessage->text()->alpha, 0.9f);
        // That makes 3200 ms, past the end of the fade at 2500 + 500 = 3000.
        rt->advance(800);
        EXPECT_LT(app->errorMessage->text()->alpha, 0.05f);
        // A bought tile opens nothing.
        harness->tapText("Purchased");
        rt->advance(300);
        EXPECT_FALSE(silverShop().isPurchaseOpen());
    }
}

// The backdrop peels off one layer per tap, first the info popup, while the back key drops the
// overlay with both popups at once.
TEST_F(SilverShop, ClosingTakesThePopupsAndTheToastWithIt) {
    openShop({}, [&] {
        hire({"Blacksmithing"});
        player().silver = 400;
    });
    openShopIcon();
    harness->tapText("Smithy Hammer");
    rt->advance(300);
    // This point hits the control that opens the info popup over the purchase popup.
    tapAt(0.84f * W_, 0.3f * H_);
    ASSERT_TRUE(silverShop().isInfoOpen());
    EXPECT_TRUE(harness->isTextVisible("Limited one time purchase"));
    backdropTap();
    EXPECT_FALSE(silverShop().isInfoOpen()) << "the backdrop closes only the info popup";
    EXPECT_TRUE(silverShop().isPurchaseOpen());
    // Opens the info popup again so that two popups are stacked when the back key arrives.
    tapAt(0.84f * W_, 0.3f * H_);
    harness->back();
    rt->advance(300);
    EXPECT_EQ(harness->sceneName(), "MainMenu");
    EXPECT_FALSE(harness->isTextVisible("Limited one time purchase"));
    EXPECT_FALSE(harness->isTextVisible("Blacksmith Only"));

    // Closing while the toast shows takes the toast too.
    openShopIcon();
    hire({"Woodworking"});
    // The purchase and its toast are raised by direct calls, so no popup is open when the backdrop
    // is tapped.
    game::IAP::purchaseWithSilver(app->world, 2, {});
    app->errorMessage->showMessage(game::IAPOverlay::EQUIPPED, game::IAPOverlay::EQUIPPED_EXTRA_MS);
    rt->advance(100);
    ASSERT_TRUE(harness->isTextVisible(game::IAPOverlay::EQUIPPED));
    // With no popup left to close, the same tap closes the shop itself. The toast is some 100 ms
    // old and far from its own end, so its absence below comes from the closing.
    backdropTap();
    EXPECT_EQ(harness->sceneName(), "MainMenu");
    EXPECT_FALSE(harness->isTextVisible(game::IAPOverlay::EQUIPPED));
}

} // namespace
