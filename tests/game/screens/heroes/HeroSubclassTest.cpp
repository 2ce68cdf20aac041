// The subclass overlay: the offers, the confirmation and information popups, the reset and its price.
#include <gtest/gtest.h>

#include "engine/system/Opener.h"
#include "game/base/Switches.h"
#include "game/screens/heroes/HeroHallFixture.h"
#include "game/screens/heroes/HeroStatsMenu.h"
#include "game/screens/heroes/HeroSubclassOverlay.h"
#include "game/ui/TitleBar.h"

namespace {

using game::HeroSubclassOverlay;

constexpr float W = 667, H = 375;

class HeroSubclassTest : public gametest::HeroHallFixture {
protected:
    // The recorder is static and outlives a test. gtest runs TearDown after a failed assertion
    // too, so recording cannot leak into the next test.
    void TearDown() override {
        engine::Opener::setRecording(false);
        engine::Opener::clearRecorded();
        HeroHallFixture::TearDown();
    }
    void openSubclass() {
        open("HeroStatsMenu", game::HeroStatsMenu::Args{1});
        tap("Subclass", 500);
        ASSERT_EQ(harness->sceneName(), "HeroSubclassOverlay");
    }
    // Offers count from 1, left to right: offer 1 is tapped at 0.23 W, about x 153, and offer 3 at
    // 0.59 W, about x 393. For a Marauder these are Stalker and Cleric.
    void select(int offer) {
        ASSERT_EQ(harness->tapPoint((0.18f * float(offer) + 0.05f) * W, 0.70f * H), "");
        rt->advance(100);
    }
    // Counts only texts that match as a whole. A test that needs all four "Select" buttons cannot
    // use sees, which tells presence and not number.
    int countOf(const std::string& text) {
        const auto texts = harness->visibleTexts();
        return int(std::count(texts.begin(), texts.end(), text));
    }
};

TEST_F(HeroSubclassTest, TheFourOtherClassesInListOrder) {
    using V = std::vector<std::string>;
    // The hero's own class drops out and the rest keep one fixed order, so the same offer number
    // can mean different classes for different heroes.
    EXPECT_EQ(HeroSubclassOverlay::offers("Cleric"), (V{"Marauder", "Stalker", "Shaman", "Dark Knight"}));
    EXPECT_EQ(HeroSubclassOverlay::offers("Dark Knight"), (V{"Marauder", "Stalker", "Shaman", "Cleric"}));
    EXPECT_EQ(HeroSubclassOverlay::offers("Marauder"), (V{"Stalker", "Shaman", "Cleric", "Dark Knight"}));
    // The price climbs with the resets already made and stays at 10000 from the third on, which
    // the case of 5 resets checks.
    for (auto [resets, price] :
         {std::pair{0, 2000}, std::pair{1, 5000}, std::pair{2, 10000}, std::pair{5, 10000}})
        EXPECT_EQ(HeroSubclassOverlay::resetPrice(resets), price) << resets;
}

TEST_F(HeroSubclassTest, ChoosingAsksFirstAndConfirmingTeachesTheSubclass) {
    auto hero = addHero("Marauder", 12);
    openSubclass();
    shot("subclass-choice");
    select(3);
    EXPECT_TRUE(sees("Are You Sure?"));
    EXPECT_TRUE(sees("Choose Cleric Subclass?"));
    shot("subclass-confirm");
    tap("Cancel", 100);
    EXPECT_FALSE(sees("Are You Sure?"));
    EXPECT_EQ(countOf("Select"), 4);
    select(3);
    ASSERT_EQ(harness->tapPoint(20, 20), ""); // the popup's own backdrop
    rt->advance(100);
    EXPECT_FALSE(sees("Are You Sure?"));
    EXPECT_EQ(harness->sceneName(), "HeroSubclassOverlay");
    // Despite its name this sums passives, active abilities and reserves, so the total grows
    // whichever list a taught skill goes to.
    const auto passivesBefore = hero->passiveList.size() + hero->abilityList.size() + hero->manageList.size();
    select(3);
    tap("Confirm", 300);
    EXPECT_EQ(hero->subclass, std::optional<std::string>("Cleric"));
    EXPECT_EQ(harness->sceneName(), "HeroStatsMenu");
    EXPECT_TRUE(sees("Mrd/Clr"));
    EXPECT_GT(hero->passiveList.size() + hero->abilityList.size() + hero->manageList.size(), passivesBefore);
    // The stats follow what the subclass taught.
    const int atk = hero->atk, hp = hero->hp;
    // Computing once more must change nothing; a difference would mean the confirmation had left
    // old values in atk or hp.
    hero->determineStats();
    EXPECT_EQ(hero->atk, atk);
    EXPECT_EQ(hero->hp, hp);
    // Reopened after a choice: the reset form.
    tap("Subclass", 500);
    EXPECT_TRUE(sees("Reset Subclass for "));
}

TEST_F(HeroSubclassTest, TheOverlaysBackdropClosesWithoutAChange) {
    auto hero = addHero("Marauder", 12);
    openSubclass();
    ASSERT_EQ(harness->tapPoint(20, 20), "");
    rt->advance(100);
    EXPECT_EQ(harness->sceneName(), "HeroStatsMenu");
    EXPECT_FALSE(hero->subclass);
}

TEST_F(HeroSubclassTest, TheResetCostsItsPriceOnlyWhenItCanBePaid) {
    auto hero = addHero("Marauder", 12);
    // One coin short and then the exact price. The short pass leaves hero and gold alone, and
    // subclass and reset count are set again each time so that both passes face the first price of
    // 2000.
    for (int64_t gold : {1999, 2000}) {
        SCOPED_TRACE(gold);
        hero->selectSubclass("Stalker");
        hero->subclassResets = 0;
        player().gold = gold;
        openSubclass();
        EXPECT_TRUE(sees("2000"));
        if (gold == 1999) shot("subclass-reset-red");
        tap("Confirm", 300);
        if (gold == 1999) {
            EXPECT_TRUE(hero->subclass);
            EXPECT_EQ(player().gold, 1999);
            // The refused reset keeps the overlay open, so it is closed here before the next pass
            // opens it again.
            tap("Cancel", 200);
            continue;
        }
        EXPECT_FALSE(hero->subclass);
        EXPECT_EQ(hero->subclassResets, 1);
        // 2000 less the price of 2000. The title bar must show the new amount without the scene
        // being opened again.
        EXPECT_EQ(player().gold, 0);
        EXPECT_EQ(app->title->goldAmount(), "0");
        EXPECT_EQ(countOf("Marauder (Mrd)"), 1);
        tap("Subclass", 500);
        EXPECT_EQ(countOf("Select"), 4) << "the choice form again";
    }
}

TEST_F(HeroSubclassTest, APopupOutlivesItsOverlay) {
    auto hero = addHero("Marauder", 12);
    openSubclass();
    select(1);
    // The back key closes the overlay beneath while its popup stays. The popup's "Confirm"
    // therefore has to work without the overlay that opened it.
    harness->back();
    rt->advance(100);
    EXPECT_EQ(harness->sceneName(), "HeroStatsMenu");
    EXPECT_TRUE(sees("Choose Stalker Subclass?"));
    tap("Confirm", 300);
    EXPECT_EQ(hero->subclass, std::optional<std::string>("Stalker"));
    EXPECT_TRUE(sees("Mrd/Stk"));
    EXPECT_FALSE(sees("Are You Sure?"));
}

TEST_F(HeroSubclassTest, MoreInfoOpensTheAddressAndClosesBoth) {
    // Switched on before the tap, so that the address requested can be read back afterwards.
    engine::Opener::setRecording(true);
    addHero("Marauder", 12);
    openSubclass();
    // The information button is found by its place, about x 600 and y 60.
    ASSERT_EQ(harness->tapPoint(0.9f * W, 0.16f * H), "");
    rt->advance(100);
    EXPECT_TRUE(sees("Subclassing"));
    shot("subclass-info");
    tap("More Info", 300);
    // The whole list is compared, so opening a second address would fail as well.
    EXPECT_EQ(engine::Opener::recorded(), std::vector<std::string>{game::DEFAULT::SUBCLASS_INFO_ADDRESS});
    EXPECT_FALSE(sees("Subclassing"));
    EXPECT_EQ(harness->sceneName(), "HeroStatsMenu");
}

} // namespace
