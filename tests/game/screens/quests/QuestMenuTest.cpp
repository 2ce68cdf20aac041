/*
 * Checks the region picker: which regions, texts and buttons it shows for a given team, level and
 * tutorial state, and which screen each gesture leads to. Tests set up heroes and player state
 * first and then open the screen, going through MainMenu when a change must be picked up by a
 * fresh opening. Swipes along BAND_Y change the region, while a swipe near the top leads to the
 * roster. Quest confirmation is the real overlay, so its zone and tier are read from it directly,
 * whereas the roster is only recorded in opened.
 */
#include <gtest/gtest.h>

#include "game/adventure/Training.h"
#include "game/screens/quests/QuestConfirmOverlay.h"
#include "game/screens/quests/QuestFixture.h"
#include "game/screens/quests/QuestMenu.h"
#include "game/ui/ConfirmButton.h"

namespace {

using game::QuestConfirmOverlay;
using game::QuestMenu;

// Height of the region slides. Swipes at y = 40 miss this band and are taken as screen changes
// instead.
constexpr float BAND_Y = 176;

class QuestMenuTest : public gametest::QuestFixture {
protected:
    // Forward means a finger moving left, from 500 to 300. The wait lets the slide change finish
    // before the test looks at the new region.
    void flip(bool forward) {
        if (forward) {
            harness->swipe(500, BAND_Y, 300, BAND_Y);
        } else {
            harness->swipe(300, BAND_Y, 500, BAND_Y);
        }
        rt->advance(700);
    }
    // Gives false both for a disabled button and when no "Select" text with a button as its parent
    // is found, so a false alone does not prove that the button is there.
    bool selectEnabled() {
        auto found = harness->findText("Select");
        auto* button = found ? dynamic_cast<game::ButtonBase*>(found->parent()) : nullptr;
        return button && button->isEnabled();
    }
    void train(game::Hero& hero) {
        hero.training = std::make_shared<game::Training>(
            engine::Json{{"region", "Kuftal Cave"}, {"name", "Kuftal Cave"}});
        hero.isTraining = true;
        // The end lies ahead of now(), so the training is still running while the test looks at
        // the screen.
        hero.training->trainingCompleteTime = now() + 600;
    }
};

TEST_F(QuestMenuTest, NewGameOpensOnTheFirstRegionWithSelectLive) {
    addHero(1);
    open("QuestMenu");
    ASSERT_EQ(harness->sceneName(), "QuestMenu");
    EXPECT_TRUE(visible("Kuftal Cave"));
    EXPECT_TRUE(selectEnabled());
    // This check and the next hold together only because a text is matched whole: a search for a
    // part would find "20" inside "2000".
    EXPECT_TRUE(visible("2000"));
    EXPECT_FALSE(visible("20")) << "no key count below level 16";
    EXPECT_FALSE(app->globalGroup->isVisible);
    // Three heroes or fewer: the panel is no button.
    harness->tapPoint(333, 320);
    rt->advance(300);
    EXPECT_EQ(rt->core().scenes().overlay(), nullptr);
}

TEST_F(QuestMenuTest, ALockedRegionShowsItsMarksOnlyAfterARegionChange) {
    addHero(1);
    open("QuestMenu");
    flip(true);
    EXPECT_TRUE(visible("???"));
    EXPECT_FALSE(selectEnabled());
    EXPECT_EQ(played("Swipe"), 1);
    tap("Select");
    EXPECT_EQ(rt->core().scenes().overlay(), nullptr) << "a locked region opens nothing";
    flip(false);
    EXPECT_TRUE(visible("Kuftal Cave"));
    EXPECT_TRUE(selectEnabled());
    EXPECT_EQ(played("Swipe"), 2);
    // A tap on the slide on show is no change.
    harness->tapPoint(333, BAND_Y);
    rt->advance(300);
    EXPECT_EQ(played("Swipe"), 2);

    // Opened on a stored region the team cannot enter: its name and a live "Select" that refuses.
    game::player().lastQuest = {3, 1, 1};
    open("MainMenu");
    open("QuestMenu");
    EXPECT_TRUE(visible("Dunmor Lowlands"));
    EXPECT_TRUE(selectEnabled());
    tap("Select");
    EXPECT_EQ(rt->core().scenes().overlay(), nullptr);
}

TEST_F(QuestMenuTest, AnEmptyAvailableTeamSaysWhyAndSelectOpensNothing) {
    struct Case {
        const char* name;
        bool trainTeam, idleOther;
        const char* shown;
    };
    // The text depends on whether some hero is idle, in the team or not: "Select Heroes" if there
    // is one to pick, "No Heroes Available" if all are training.
    for (const Case& c : {Case{"team emptied", false, false, "Select Heroes"},
                          Case{"all in training", true, false, "No Heroes Available"},
                          Case{"team training, another idle", true, true, "Select Heroes"}}) {
        SCOPED_TRACE(c.name);
        // Roster and team are emptied together: addHero numbers from the roster's size, so ids
        // start at 1 again and an old team entry would point to the new hero.
        app->world.heroList.clear();
        game::player().heroTeams[0].clear();
        auto& member = addHero(5, "Marauder", c.trainTeam);
        if (c.trainTeam) train(member);
        if (c.idleOther) addHero(5, "Marauder", false);
        open("MainMenu");
        open("QuestMenu");
        EXPECT_TRUE(visible(c.shown));
        tap("Select");
        EXPECT_EQ(rt->core().scenes().overlay(), nullptr);
    }
}

TEST_F(QuestMenuTest, KeysShowFromLevelSixteenAndItemsFollowTheTutorial) {
    auto& hero = addHero(15);
    game::player().key = 7;
    open("QuestMenu");
    EXPECT_FALSE(visible("7"));
    // The reference is to the hero in the roster, so raising its level here is seen by the next
    // opening. Levels 15 and 16 are the two sides of the limit.
    hero.level = 16;
    open("MainMenu");
    open("QuestMenu");
    EXPECT_TRUE(visible("7"));

    auto& game = *app->world.Game;
    struct Case {
        const char* name;
        bool seen14, seen20;
        bool shown, enabled;
    };
    // Row 14 decides whether "Items" is shown, row 20 whether it can be pressed.
    for (const Case& c :
         {Case{"row 14 unseen", false, false, false, false}, Case{"row 20 unseen", true, false, true, false},
          Case{"row 20 seen", true, true, true, true}}) {
        SCOPED_TRACE(c.name);
        game.tutorialViewed[14] = c.seen14;
        game.tutorialViewed[20] = c.seen20;
        // Rows 18 and 19 are seen in all three cases, so that only rows 14 and 20 make a
        // difference.
        game.tutorialViewed[18] = game.tutorialViewed[19] = 1;
        open("MainMenu");
        open("QuestMenu");
        auto found = harness->findText("Items");
        EXPECT_EQ(found != nullptr, c.shown);
        if (!found) continue;
        auto* button = dynamic_cast<game::ButtonBase*>(found->parent());
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->isEnabled(), c.enabled);
    }
}

TEST_F(QuestMenuTest, SelectOpensTheConfirmWithTheRegionAndTheAvailableTeam) {
    addHero(20);
    // The roster holds shared pointers, so this reference stays valid when the next hero is added
    // and the list grows.
    auto& trainee = addHero(20);
    train(trainee);
    addHero(20);
    open("QuestMenu");
    flip(true);
    ASSERT_TRUE(visible("Redoro Raredo"));
    tap("Select");
    ASSERT_EQ(harness->sceneName(), "QuestConfirmOverlay");
    auto* confirm = overlay<QuestConfirmOverlay>();
    ASSERT_NE(confirm, nullptr);
    // Hero 2 is in the team but training, so only ids 1 and 3 go on the quest.
    EXPECT_EQ(current<QuestMenu>()->team(), (std::vector<int>{1, 3}));
    EXPECT_EQ(current<QuestMenu>()->questNum(), 2);
    harness->tapPoint(20, 20); // the backdrop
    rt->advance(300);
    EXPECT_EQ(rt->core().scenes().overlay(), nullptr);
    EXPECT_TRUE(visible("Redoro Raredo"));
}

TEST_F(QuestMenuTest, AFindOpensTheConfirmOnItsQuestAfterTheShow) {
    addHero(2);
    open("QuestMenu",
         QuestMenu::Args{.matFind = game::FindRecord{"Quest", "Kuftal Cave", "Kuftal Mines", 2}});
    ASSERT_EQ(harness->sceneName(), "QuestConfirmOverlay");
    auto* confirm = overlay<QuestConfirmOverlay>();
    ASSERT_NE(confirm, nullptr);
    // The record's last number is the zone; the tier comes from the region, 1 for the first and 2
    // for the second, as the next find shows.
    EXPECT_EQ(confirm->zone(), 2);
    EXPECT_EQ(confirm->tier(), 1);
    EXPECT_TRUE(visible("Mines"));
    EXPECT_TRUE(visible("Kuftal Mines"));

    // A locked region opens it too, and an unknown region opens the plain screen.
    closeAll();
    open("QuestMenu",
         QuestMenu::Args{.matFind = game::FindRecord{"Quest", "Redoro Raredo", "Basamus' Woodland", 1}});
    ASSERT_EQ(harness->sceneName(), "QuestConfirmOverlay");
    EXPECT_EQ(overlay<QuestConfirmOverlay>()->tier(), 2);
    EXPECT_TRUE(visible("???"));
    closeAll();
    open("QuestMenu", QuestMenu::Args{.matFind = game::FindRecord{"Quest", "Nowhere", "Kuftal Mines", 2}});
    EXPECT_EQ(harness->sceneName(), "QuestMenu");
}

TEST_F(QuestMenuTest, TrainingModeShowsOneHeroAndItsOwnRegion) {
    addHero(3);
    // Second in the roster, so its id is 2, the heroID passed below.
    auto& trainee = addHero(12);
    // Region 2 and tier 3: the region is what the training screen opens on, the tier is what the
    // repeat passes to the confirm.
    trainee.lastQuest = {2, 3, 1};
    open("QuestMenu", QuestMenu::Args{.heroID = 2, .isTraining = true});
    EXPECT_TRUE(visible("Training"));
    EXPECT_TRUE(visible("Redoro Raredo"));
    EXPECT_TRUE(visible("Hero2"));
    EXPECT_FALSE(visible("Hero1"));
    EXPECT_EQ(harness->findText("Items"), nullptr);

    // The repeat opens the confirm at once on the hero's last tier.
    open("MainMenu");
    open("QuestMenu", QuestMenu::Args{.heroID = 2, .isTraining = true, .repeatQuest = true});
    ASSERT_EQ(harness->sceneName(), "QuestConfirmOverlay");
    EXPECT_EQ(overlay<QuestConfirmOverlay>()->tier(), 3);
}

TEST_F(QuestMenuTest, TheSwipeAndTheBackKeyLeadToTheRoster) {
    addHero(1);
    open("QuestMenu");
    harness->swipe(100, 40, 300, 40);
    rt->advance(400);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.back().name, "HeroMenu");
    EXPECT_EQ(played("Swipe"), 1);
    EXPECT_TRUE(app->globalGroup->isVisible);

    open("QuestMenu");
    // The swipe above was recorded too; clearing leaves only what the back key causes.
    sound->clearLines();
    harness->back();
    rt->advance(400);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(played("Back"), 1);

    // The other way is no way.
    open("QuestMenu");
    harness->swipe(300, 40, 100, 40);
    rt->advance(400);
    EXPECT_EQ(harness->sceneName(), "QuestMenu");
}

} // namespace
