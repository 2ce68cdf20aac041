// The ability sheet: tiers, the list toggle, the reserve swap, the new-skill badge and row 35.
#include <gtest/gtest.h>

#include "game/screens/heroes/HeroHallFixture.h"
#include "game/screens/heroes/HeroSkillsOverlay.h"
#include "game/screens/heroes/HeroStatsMenu.h"

namespace {

using game::HeroSkillsOverlay;

// The overlays are laid out in fractions of this screen, so the helpers below turn the same
// fractions into tap points; a change of layout has to be followed here.
constexpr float W = 667, H = 375;

class HeroSkillsTest : public gametest::HeroHallFixture {
protected:
    // Null when no overlay is open or a different one is. The tests use the result unchecked, so
    // call openSkills first.
    HeroSkillsOverlay* skills() { return dynamic_cast<HeroSkillsOverlay*>(rt->core().scenes().overlay()); }
    game::HeroStatsMenu& sheet() {
        return *dynamic_cast<game::HeroStatsMenu*>(rt->core().scenes().find("HeroStatsMenu"));
    }
    // The ASSERT ends only this helper, not the test that called it; after a failure here the test
    // goes on with whatever scene is showing.
    void openSkills(int id = 1) {
        open("HeroStatsMenu", game::HeroStatsMenu::Args{id});
        tap("Skills", 500);
        ASSERT_EQ(harness->sceneName(), "HeroSkillsOverlay");
    }
    void tapAt(float x, float y) {
        ASSERT_EQ(harness->tapPoint(x, y), "");
        rt->advance(50);
    }
    // Entries count from 1 like places in abilityList, so entry 4 is abilityList[3]. Entry 2 sits
    // at 0.23 W, about x 153, and each further one 0.135 W to the right: entry 4 lands at 0.5 W,
    // about x 333.
    void tapEntry(int entry) { tapAt((0.23f + 0.135f * float(entry - 2)) * W, 0.36f * H); }
    // The two arrows lie 40 above and below the control's middle at y 236, which makes y 196 for
    // up and y 276 for down.
    void up() { tapAt(0.16f * W, 0.63f * H - 40); }
    void down() { tapAt(0.16f * W, 0.63f * H + 40); }
    // A hero whose second active ability has that many tiers.
    game::HeroPtr heroWithTiers(int maximum) {
        // The level that gives a tier count is searched for, not written down, so the tests
        // survive a change in the skill tables. Each try builds a fresh hero, because skills
        // learned at one level would otherwise carry over to the next.
        for (int level = 1; level <= 29; ++level) {
            auto h = std::make_shared<game::Hero>(
                engine::Json{{"id", 1}, {"name", "Ada"}, {"class", "Marauder"}}, &world());
            h->level = level;
            h->lookForNewSkill();
            h->determineStats();
            if (h->abilityList.size() >= 2 && h->getMaxAbilityLevel(*h->abilityList[1]) == maximum) {
                // The hero found replaces the whole roster, so that openSkills, which opens hero 1
                // by default, shows this one.
                world().heroList = {h};
                return h;
            }
        }
        // This failure is not fatal. A plain hero is returned so that the caller still has a
        // pointer it can follow.
        ADD_FAILURE() << "no level gives " << maximum << " tiers";
        return addHero();
    }
    void giveReserves(game::Hero& h, int n) {
        // Even places get "Slash" and odd ones "Defend", so a single reserve is a "Slash".
        for (int i = 0; i < n; ++i)
            h.manageList.push_back(std::make_shared<game::Ability>(i % 2 ? "Defend" : "Slash"));
    }
};

TEST_F(HeroSkillsTest, TheTierControlFollowsTheFamilysMaximum) {
    heroWithTiers(1);
    openSkills();
    EXPECT_FALSE(skills()->tierControlShown());
    app->sceneManager.closeOverlay();
    rt->advance(50);

    auto h = heroWithTiers(3);
    openSkills();
    ASSERT_TRUE(skills()->tierControlShown());
    EXPECT_TRUE(sees(" III"));
    // Cleared just before the tap, so that only the press of the up arrow can account for the flag
    // being set again.
    world().Game->saveDirty = false;
    up();
    EXPECT_TRUE(sees(" III")) << "no tier above the maximum";
    EXPECT_TRUE(world().Game->saveDirty) << "marked dirty also when nothing changed";
    // One step down from the maximum of 3 must reach the label, the ability's own level and the
    // hero's adjustedAbilityList alike.
    down();
    EXPECT_TRUE(sees(" II"));
    EXPECT_EQ(h->abilityList[1]->level, 2);
    EXPECT_EQ(h->adjustedAbilityList.at(2), h->abilityList[1]->name);
    shot("skills-tier");
}

TEST_F(HeroSkillsTest, TheToggleAlternatesAbilitiesAndPassives) {
    auto h = addHero("Marauder", 7);
    // One reserve is enough to bring up the "Manage" button, which both halves of this test tap.
    giveReserves(*h, 1);
    openSkills();
    // The toggle is captioned with the list now showing, so tapping "Abilities" turns to the
    // passives. The selection moves with it: entry 1 for passives, entry 2 for abilities.
    tap("Abilities", 50);
    EXPECT_TRUE(skills()->showingPassives());
    EXPECT_EQ(skills()->skillID(), 1);
    EXPECT_TRUE(sees("Passives"));
    EXPECT_TRUE(sees(h->passiveList[0]->name));
    shot("skills-passives");
    tap("Manage", 50);
    EXPECT_FALSE(skills()->managing()) << "disabled while passives show";
    tap("Passives", 50);
    EXPECT_FALSE(skills()->showingPassives());
    EXPECT_EQ(skills()->skillID(), 2);
    EXPECT_FALSE(sees("All"));
    tap("Manage", 50);
    EXPECT_TRUE(skills()->managing());
}

TEST_F(HeroSkillsTest, NoReservesNoManage) {
    addHero("Marauder", 7);
    openSkills();
    EXPECT_FALSE(sees("Manage"));
}

TEST_F(HeroSkillsTest, AReserveSwapsWithTheChosenActiveEntry) {
    auto h = addHero("Marauder", 29);
    // Entry 4 is picked below, so the fourth place has to exist before abilityList[3] is read.
    ASSERT_GE(h->abilityList.size(), 4u);
    h->manageList = {std::make_shared<game::Ability>("Defend"), std::make_shared<game::Ability>("Slash")};
    // Both objects are kept from before the swap, so the later checks compare identity; a name
    // could match by chance.
    const auto reserve = h->manageList[1];
    const auto active = h->abilityList[3];
    openSkills();
    tap("Manage", 50);
    tap("Swap", 50);
    EXPECT_EQ(h->abilityList[3], active) << "no pick, no swap";
    tapEntry(4);
    // The reserves' first cell is at 0.095 W and the next 0.135 W further, so this is the second
    // cell, at about x 153. manageID counts from 1, and 2 means manageList[1].
    tapAt((0.23f - 0.135f + 0.135f) * W, 288 + 43);
    EXPECT_EQ(skills()->manageID(), 2);
    tap("Swap", 50);
    EXPECT_EQ(h->abilityList[3], reserve);
    EXPECT_EQ(h->manageList[1]->parent, active->parent);
    EXPECT_EQ(h->manageList.size(), 2u);
    EXPECT_TRUE(skills()->managing()) << "the mode stays";
    // Zero stands for no reserve picked, so a further swap needs a new pick.
    EXPECT_EQ(skills()->manageID(), 0);
    tap("Cancel", 50);
    EXPECT_FALSE(skills()->managing());
    EXPECT_EQ(skills()->skillID(), 2);
    EXPECT_TRUE(sees("Abilities"));
}

TEST_F(HeroSkillsTest, SevenReservesScrollSixDoNot) {
    for (int n : {6, 7}) {
        SCOPED_TRACE(n);
        // Emptied in each pass so that the new hero is the one openSkills finds as hero 1.
        world().heroList.clear();
        auto h = addHero("Marauder", 7);
        giveReserves(*h, n);
        openSkills();
        tap("Manage", 50);
        EXPECT_EQ(skills()->reserveStrip() != nullptr, n == 7);
        if (n == 7) shot("skills-seven-reserves");
        app->sceneManager.closeOverlay();
        rt->advance(50);
        open("MainMenu");
    }
}

TEST_F(HeroSkillsTest, TheBadgeLastsUntilTheFirstIconTap) {
    auto h = addHero("Marauder", 7);
    h->newSkill = true;
    openSkills();
    EXPECT_TRUE(skills()->badgeShown());
    // Opening the sheet uses up the hero's flag while the badge stays on screen. A second opening
    // therefore has nothing left to show.
    EXPECT_FALSE(h->newSkill);
    tapEntry(2);
    EXPECT_FALSE(skills()->badgeShown());
    app->sceneManager.closeOverlay();
    rt->advance(50);
    openSkills();
    EXPECT_FALSE(skills()->badgeShown());
}

TEST_F(HeroSkillsTest, RowThirtyFiveOnlyForAHeroWithReserves) {
    addHero("Marauder", 7, "Ada");
    auto bo = addHero("Marauder", 7, "Bo");
    giveReserves(*bo, 1);
    // The row needs three things at once: it is unseen, its trigger is set and the hero has
    // reserves. Ada lacks the last, so her visit must leave the row unseen for Bo.
    world().Game->tutorialViewed[35] = 0;
    world().Game->addTutorialTrigger("Manage Tutorial");
    openSkills(1);
    EXPECT_FALSE(skills()->disableBackBtn);
    EXPECT_FALSE(world().Game->tutorialSeen(35));
    harness->back();
    rt->advance(100);
    EXPECT_EQ(harness->sceneName(), "HeroStatsMenu");
    openSkills(2);
    EXPECT_TRUE(skills()->disableBackBtn);
    shot("skills-row35");
    tap("Five skills are active; the rest wait in", 100);
    EXPECT_TRUE(world().Game->tutorialSeen(35));
    EXPECT_FALSE(world().Game->doesTriggerExist("Manage Tutorial"));
    harness->back();
    rt->advance(100);
    EXPECT_EQ(harness->sceneName(), "HeroSkillsOverlay") << "the key stays swallowed";
    // With the back key swallowed, a tap beside the sheet is the way out, and it returns to the
    // skills part of the stats menu.
    ASSERT_EQ(harness->tapPoint(20, 20), "");
    rt->advance(100);
    EXPECT_EQ(harness->sceneName(), "HeroStatsMenu");
    EXPECT_TRUE(sheet().skillsShown());
}

} // namespace
