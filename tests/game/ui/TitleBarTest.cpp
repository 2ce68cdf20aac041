/*
 * Checks the title bar: which amounts and icons show after a series of calls, how numbers are
 * shortened, and where the gold coin stands. What shows depends on the best hero's level, on the
 * tutorial's row 30 and on a flag given to the constructor, so the fixture writes the first two
 * into the running game's state. A table test builds a bar, replays named calls and compares six
 * flags at once. The other tests change the player or the heroes under a living bar and look at
 * what each update refreshes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/display/Display.h"
#include "game/GameFixture.h"
#include "game/economy/Material.h"
#include "game/economy/Player.h"
#include "game/world/GameObject.h"
#include "game/base/Layout.h"
#include "game/ui/PictureButton.h"
#include "game/ui/TitleBar.h"

namespace {

using game::TitleBar;

class TitleBarTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        startGame();
        layer = engine::display::newGroup(nullptr);
    }
    // A level 1 hero stands first in the list, so a bar that looked at the first hero instead of
    // the best one would fail the cases that need level 16.
    void setBestHeroLevel(int level) {
        app->world.heroList.clear();
        for (int l : {1, level}) {
            auto h = std::make_shared<game::Hero>();
            h->level = l;
            app->world.heroList.push_back(h);
        }
    }
    void setRow30(bool seen) { game::Game().tutorialViewed[30] = seen ? 1 : 0; }
    // The bar takes the layer by reference. The fixture owns the layer and the tests hold their
    // bars as locals, so a bar is gone before its layer is released.
    std::unique_ptr<TitleBar> makeBar(bool iaps = true) {
        return std::make_unique<TitleBar>(*layer, "Heroes", iaps);
    }
    engine::GroupPtr layer;
};

struct Shown {
    bool gold, keys, silver, shop, options, resources;
    // Compares the six flags together, which lets one EXPECT_EQ check the whole state.
    bool operator==(const Shown&) const = default;
};

// googletest finds this operator through the type's namespace, so it has to stay beside Shown. A
// failure then names each flag instead of printing raw bytes.
std::ostream& operator<<(std::ostream& o, const Shown& s) {
    return o << "gold " << s.gold << " keys " << s.keys << " silver " << s.silver << " shop " << s.shop
             << " options " << s.options << " resources " << s.resources;
}

struct VisibilityCase {
    const char* name;
    int bestHeroLevel;
    bool row30Seen;
    bool iaps;
    std::vector<std::string> calls; // after the bar is built
    // Filled by position in the order gold, keys, silver, shop, options, resources. Changing the
    // order of Shown's fields would change the meaning of the table rows without a compile error.
    Shown expected;
};

class TitleBarVisibility : public TitleBarTest, public testing::WithParamInterface<VisibilityCase> {};

TEST_P(TitleBarVisibility, FollowsTheRules) {
    const VisibilityCase& c = GetParam();
    setBestHeroLevel(c.bestHeroLevel);
    setRow30(c.row30Seen);
    // Built after level and row are set, because the constructor already applies the rules; the
    // cases with an empty call list test just that.
    auto bar = makeBar(c.iaps);
    // The names must match exactly, since a name that fits none of these lines runs nothing.
    for (const auto& call : c.calls) {
        if (call == "showTitle") bar->showTitle();
        if (call == "hideTitle") bar->hideTitle();
        if (call == "showResources") bar->showResources();
        if (call == "hideResources") bar->hideResources();
        if (call == "updateGold") bar->updateGold();
        if (call == "updateKeys") bar->updateKeys();
    }
    Shown shown{bar->isGoldShown(),     bar->isKeysShown(),        bar->isSilverShown(),
                bar->isShopIconShown(), bar->isOptionsIconShown(), bar->areResourcesShown()};
    EXPECT_EQ(shown, c.expected);
    EXPECT_EQ(bar->caption(), "Heroes"); // the caption stays whatever else hides
}

// Keys show at level 16 but not at 15. A new game has neither silver nor shop icon at creation;
// showTitle brings the shop icon, unless iaps is false, which keeps it hidden. showResources puts
// the resources in place of silver and keys, and showTitle swaps them back. hideResources brings
// neither silver nor keys back, and hideTitle leaves the resources on show. The lambda at the end
// turns the name field into the test's name, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Rules, TitleBarVisibility,
    testing::Values(
        VisibilityCase{"NewGameAtCreation", 1, false, true, {}, {true, false, false, false, true, false}},
        VisibilityCase{
            "Level16AfterRow30AtCreation", 16, true, true, {}, {true, true, true, true, true, false}},
        VisibilityCase{
            "Level15SeesNoKeys", 15, true, true, {"showTitle"}, {true, false, true, true, true, false}},
        VisibilityCase{"ShowTitleShowsShopBeforeRow30",
                       1,
                       false,
                       true,
                       {"showTitle"},
                       {true, false, false, true, true, false}},
        VisibilityCase{"ShopSwitchedOffStaysHidden",
                       16,
                       true,
                       false,
                       {"showTitle"},
                       {true, true, true, false, true, false}},
        VisibilityCase{
            "ShopSwitchedOffAtCreation", 16, true, false, {}, {true, true, true, false, true, false}},
        VisibilityCase{"ShowResourcesHidesSilverAndKeys",
                       16,
                       true,
                       true,
                       {"showTitle", "showResources"},
                       {true, false, false, true, true, true}},
        VisibilityCase{"ShowTitleBringsThemBack",
                       16,
                       true,
                       true,
                       {"showResources", "showTitle"},
                       {true, true, true, true, true, false}},
        VisibilityCase{"HideTitleLeavesResourcesAlone",
                       16,
                       true,
                       true,
                       {"showResources", "hideTitle"},
                       {false, false, false, false, false, true}},
        VisibilityCase{"HideResources",
                       16,
                       true,
                       true,
                       {"showResources", "hideResources"},
                       {true, false, false, true, true, false}},
        VisibilityCase{"NumbersChangeNoVisibility",
                       16,
                       true,
                       true,
                       {"hideTitle", "updateGold", "updateKeys"},
                       {false, false, false, false, false, false}}),
    [](const testing::TestParamInfo<VisibilityCase>& info) { return info.param.name; });

TEST_F(TitleBarTest, KeysAppearOnlyAtTheNextShowTitle) {
    setBestHeroLevel(15);
    auto bar = makeBar();
    bar->showTitle();
    EXPECT_FALSE(bar->isKeysShown());
    // The hero reaches level 16 while the bar is on show. The two updates change texts and leave
    // the keys hidden, because the level is looked at again in showTitle.
    setBestHeroLevel(16);
    bar->updateGold();
    bar->updateKeys();
    EXPECT_FALSE(bar->isKeysShown());
    bar->showTitle();
    EXPECT_TRUE(bar->isKeysShown());
}

TEST_F(TitleBarTest, NumberFormats) {
    struct Case {
        double amount;
        const char* gold;
        const char* resource;
    };
    // Gold stays whole up to 100000 and then shows rounded thousands: 100499 gives "100k", 100500
    // gives "101k". Resources are shortened above 1000 with one decimal, dropped when it is zero:
    // 1049 rounds to 1.0 and reads "1k", 1050 reads "1.1k" and 9999 reads "10k".
    for (const Case& c :
         {Case{0, "0", "0"}, Case{999, "999", "999"}, Case{1000, "1000", "1000"}, Case{1001, "1001", "1k"},
          Case{1049, "1049", "1k"}, Case{1050, "1050", "1.1k"}, Case{1500, "1500", "1.5k"},
          Case{9999, "9999", "10k"}, Case{99999, "99999", "100k"}, Case{100000, "100000", "100k"},
          Case{100001, "100k", "100k"}, Case{123456, "123k", "123.5k"}, Case{100499, "100k", "100.5k"},
          Case{100500, "101k", "100.5k"}}) {
        EXPECT_EQ(TitleBar::goldText(c.amount), c.gold) << c.amount;
        EXPECT_EQ(TitleBar::resourceText(c.amount), c.resource) << c.amount;
    }
    EXPECT_EQ(TitleBar::keysText(12, 20), "12/20");
}

TEST_F(TitleBarTest, UpdateGoldShowsThePlayersAmounts) {
    auto bar = makeBar();
    auto& p = game::player();
    // 150000 silver lies above the limit at which gold is shortened, so a bar that used the gold
    // format for silver would show "150k" and fail.
    p.gold = 123456, p.silver = 150000, p.key = 3, p.totalKeys = 21;
    // The bar's resource slots 0, 1 and 2 follow this order. The amounts differ, so two swapped
    // slots would be noticed.
    p.resourceList.at("Iron Ore")->amount = 1500;
    p.resourceList.at("Ashe Log")->amount = 1000;
    p.resourceList.at("Thick Hide")->amount = 9999;
    // This single call refreshes gold, silver, keys and the three resources; updateKeys further
    // down is enough when just the keys have changed.
    bar->updateGold();
    EXPECT_EQ(bar->goldAmount(), "123k");
    EXPECT_EQ(bar->silverAmount(), "150000"); // Silver is never shortened
    EXPECT_EQ(bar->keyAmount(), "3/21");
    EXPECT_EQ(bar->resourceAmount(0), "1.5k");
    EXPECT_EQ(bar->resourceAmount(1), "1000");
    EXPECT_EQ(bar->resourceAmount(2), "10k");
    p.key = 4;
    bar->updateKeys();
    EXPECT_EQ(bar->keyAmount(), "4/21");
}

TEST_F(TitleBarTest, GoldCoinStaysLeftOfTheAmount) {
    auto bar = makeBar();
    // Starts at the screen's right edge so that the first comparison has something to be left of.
    float lastCoinX = game::W_;
    // Amounts of one, four and five digits, all below the limit for shortening, so each text is
    // wider than the one before.
    for (int64_t gold : {5, 2000, 99999}) {
        game::player().gold = gold;
        bar->updateGold();
        auto coin = bar->goldCoin()->contentBounds();
        auto amount = bar->goldAmountText()->contentBounds();
        // The amount's right edge is fixed at 0.985 of the width, so a longer number grows to the
        // left. The coin's centre must keep 0.03 of the width from the amount's left edge and
        // therefore move left each time.
        const float coinX = (coin.xMin + coin.xMax) / 2;
        EXPECT_NEAR(amount.xMax, 0.985f * game::W_, 0.5f) << gold;
        EXPECT_NEAR(coinX, amount.xMin - 0.03f * game::W_, 0.5f) << gold;
        EXPECT_LT(coinX, lastCoinX) << gold;
        lastCoinX = coinX;
    }
}

} // namespace
