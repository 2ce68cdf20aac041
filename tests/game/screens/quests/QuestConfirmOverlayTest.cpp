/*
 * Tests the confirm panel shown before a quest or a training: which zone and tier it preselects,
 * when "Go" is enabled, and what pressing it pays, starts and stores. The panel reads the player's
 * or trainee's last quest, the gold, the keys and the team, so a test sets these first and then
 * calls openConfirm(). That helper opens the quest list and lays the panel over it. Expected
 * prices, levels and names mostly come from the quest tables, so those checks follow the game's
 * data.
 */
#include <gtest/gtest.h>

#include "game/adventure/QuestMap.h"
#include "game/adventure/Training.h"
#include "game/content/TrainingData.h"
#include "game/screens/quests/QuestConfirmOverlay.h"
#include "game/screens/quests/QuestFixture.h"
#include "game/screens/quests/QuestMapMenu.h"
#include "game/screens/quests/QuestScreens.h"
#include "game/ui/ButtonBase.h"

namespace {

using game::QuestConfirmOverlay;

// Adds the panel's own helpers to the quest fixture, which supplies heroes, screens, sound lines
// and text checks.
class QuestConfirmTest : public gametest::QuestFixture {
protected:
    // The confirm over the quest list, as "Select" opens it on that region.
    QuestConfirmOverlay* openConfirm(int region, std::optional<game::FindRecord> find = {},
                                     bool training = false, int heroID = 0) {
        open("QuestMenu");
        // The first tier's record is passed whatever tier ends up selected; the panel makes its
        // own choice from the last quest or the find record. The hero id matters for training,
        // where it names the trainee.
        QuestConfirmOverlay::Args args;
        args.quest = game::quests::tierRecord(region, 1);
        args.currentTeam = game::player().heroTeams[0];
        args.questNum = region;
        args.matFind = find;
        args.isTraining = training;
        args.heroID = heroID;
        open("QuestConfirmOverlay", args, true);
        return overlay<QuestConfirmOverlay>();
    }
    // False when "Go" is not on screen, when its parent is no button, or when that button is
    // disabled. A false result therefore does not tell a grey button from a missing one.
    bool goEnabled() {
        auto found = harness->findText("Go");
        auto* button = found ? dynamic_cast<game::ButtonBase*>(found->parent()) : nullptr;
        return button && button->isEnabled();
    }
    // Taps tier n's picture.
    void tier(int n) {
        // The pictures stand 0.09 of the width apart on a 667 by 375 screen. Tier 2 is at 0.22 ×
        // 667, about 147, and 0.62 × 375, about 232.
        harness->tapPoint((0.13f + 0.09f * float(n - 1)) * 667, 0.62f * 375);
        rt->advance(100);
    }
};

TEST_F(QuestConfirmTest, PreselectsTheStoredOrFoundZoneAndTier) {
    addHero(20);
    struct Case {
        game::LastQuestRecord stored;
        int region;
        std::optional<game::FindRecord> find;
        int zone, tier;
        const char* title;
        const char* zoneButton; // null: none drawn
    };
    // The stored record reads region, tier, zone: {1, 3, 2} reopens region 1 at zone 2, tier 3.
    // Opened for region 3, the same record keeps tier 3 but starts in zone 1. A find record wins
    // over the stored one, and its last number is the zone.
    const Case cases[] = {
        {{1, 3, 2}, 1, {}, 2, 3, "Sanguir's Passage", "Mines"},
        {{1, 3, 2}, 3, {}, 1, 3, "Barrus' Swamp", "Lowlands"},
        {{4, 4, 1},
         1,
         game::FindRecord{"Quest", "Kuftal Cave", "Kuftal Mines", 2},
         2,
         1,
         "Kuftal Mines",
         "Mines"},
        {{4, 4, 1},
         2,
         game::FindRecord{"Quest", "Redoro Raredo", "Basamus' Woodland", 1},
         1,
         2,
         "Basamus' Woodland",
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Set before the panel opens, because the preselection is made from it at that point.
        game::player().lastQuest = c.stored;
        auto* confirm = openConfirm(c.region, c.find);
        ASSERT_NE(confirm, nullptr);
        EXPECT_EQ(confirm->zone(), c.zone);
        EXPECT_EQ(confirm->tier(), c.tier);
        EXPECT_TRUE(visible(c.title));
        if (c.zoneButton) {
            EXPECT_TRUE(visible(c.zoneButton));
        } else {
            // With no zone button expected, none of the labels it could carry may be visible.
            for (const char* label : {"Caves", "Mines", "Lowlands", "Wetlands", "Highlands", "Plateau"})
                EXPECT_FALSE(visible(label));
        }
        closeAll();
    }
}

TEST_F(QuestConfirmTest, TheZoneButtonSelectsTheSameTierInTheOtherZoneAndKeepsTheGreys) {
    addHero(9); // Serket's Cavern (zone 1, tier 2) is in reach; Helinsk's Tunnel is not
    game::player().lastQuest = {1, 2, 1};
    auto* confirm = openConfirm(1);
    ASSERT_EQ(confirm->tier(), 2);
    const auto* zone2 = game::quests::tierRecord(1, 2, 2);
    ASSERT_NE(zone2, nullptr);
    // Cleared so that the count below covers the click of this one tap.
    sound->clearLines();
    tap("Caves");
    EXPECT_EQ(confirm->zone(), 2);
    EXPECT_EQ(confirm->tier(), 2);
    EXPECT_TRUE(visible("Mines"));
    EXPECT_EQ(played("Click"), 1);
    // The branch follows the quest table: if the zone 2 quest needs more than level 9, its name is
    // hidden and "Go" is off, otherwise the name shows.
    if (zone2->levelReq > 9) {
        EXPECT_TRUE(visible("???"));
        EXPECT_FALSE(goEnabled());
    } else {
        EXPECT_TRUE(visible(zone2->name));
    }
    tap("Mines");
    EXPECT_EQ(confirm->zone(), 1);
    EXPECT_TRUE(visible("Serket's Cavern"));
}

TEST_F(QuestConfirmTest, GoNeedsThePriceTheKeysTheLevelAndAHero) {
    addHero(20);
    game::player().lastQuest = {1, 1, 1};
    const game::QuestRow* serket = game::quests::tierRecord(1, 2);
    ASSERT_NE(serket, nullptr);
    // Tests both sides of the limit: the exact price is enough, one gold less is not.
    for (int64_t gold : {serket->gold, serket->gold - 1}) {
        game::player().gold = gold;
        openConfirm(1);
        tier(2);
        EXPECT_EQ(goEnabled(), gold == serket->gold) << gold;
        EXPECT_TRUE(visible("Lv " + std::to_string(serket->levelReq) + " - Normal"));
        // The spaces are part of the label and must match exactly.
        EXPECT_TRUE(visible("Cost -       " + std::to_string(serket->gold)));
        closeAll();
    }
    // Plenty of gold from here on, so the missing keys alone decide whether "Go" is enabled.
    game::player().gold = 100000;
    game::player().key = 0;
    openConfirm(1);
    EXPECT_TRUE(goEnabled()) << "tier 1 costs no key";
    tier(2);
    EXPECT_FALSE(goEnabled()) << "tier 2 costs one";
    closeAll();

    // Out of reach: no price, the requirement instead.
    app->world.heroList[0]->level = 1;
    openConfirm(1);
    tier(2);
    EXPECT_TRUE(visible("???"));
    EXPECT_TRUE(visible("Normal"));
    EXPECT_TRUE(visible("Requires Level " + std::to_string(serket->levelReq)));
    EXPECT_FALSE(goEnabled());
    closeAll();

    // The panel opens on tier 1, which needs no key, and the gold is ample, so the empty team is
    // the one thing in the way.
    game::player().heroTeams[0].clear();
    openConfirm(1);
    EXPECT_FALSE(goEnabled()) << "no quest without a hero";
}

TEST_F(QuestConfirmTest, GoPaysStartsTheQuestStoresItAndOpensTheMap) {
    addHero(20);
    addHero(12);
    auto& p = game::player();
    p.gold = 5000, p.key = 5;
    // Makes the panel open on region 1, tier 2, zone 2, so "Go" can be tapped without choosing a
    // tier.
    p.lastQuest = {1, 2, 2}; // Helinsk's Tunnel
    openConfirm(1);
    const game::QuestRow* record = game::quests::tierRecord(1, 2, 2);
    ASSERT_NE(record, nullptr);
    sound->clearLines();
    tap("Go");
    EXPECT_EQ(p.gold, 5000 - record->gold);
    EXPECT_EQ(p.key, 4);
    ASSERT_NE(app->world.currentQuest, nullptr);
    EXPECT_EQ(app->world.currentQuest->name, record->name);
    // Both heroes of the team go along, listed by id in the order they were added.
    EXPECT_EQ(app->world.currentQuest->heroIDs, (std::vector<int>{1, 2}));
    EXPECT_EQ(p.lastQuest, (game::LastQuestRecord{1, 2, 2}));
    EXPECT_EQ(harness->sceneName(), "QuestMapMenu");
    ASSERT_FALSE(sound->lines().empty());
    EXPECT_EQ(played("Quest Loop"), 1);
    // The count above covers the name; this also fixes the channel, loop and fade-in values the
    // music starts with.
    EXPECT_NE(std::find_if(sound->lines().begin(), sound->lines().end(),
                           [](const std::string& l) {
                               return l.find("Quest Loop") != std::string::npos &&
                                      l.find("channel=1 loops=-1 fadein=1000") != std::string::npos;
                           }),
              sound->lines().end());
}

TEST_F(QuestConfirmTest, TrainingGoPaysGoldOnlyAndStartsTheTraining) {
    addHero(20);
    // Added second and so has id 2, the number passed to openConfirm() below.
    auto& trainee = addHero(8);
    auto& p = game::player();
    p.gold = 5000, p.key = 0;
    // In training the preselection comes from the trainee's own last quest and not from the
    // player's.
    trainee.lastQuest = {1, 1, 1};
    openConfirm(1, {}, true, 2);
    const game::QuestRow* record = game::quests::tierRecord(1, 1);
    // The training ground is looked up by the region and name of the quest, so it pairs with the
    // same tier.
    const game::TrainingRow* ground = game::findTraining(record->region, record->name);
    ASSERT_NE(ground, nullptr);
    ASSERT_TRUE(ground->time);
    EXPECT_TRUE(visible("Lv 1 - Training - " + std::to_string(int(*ground->time)) + " Mins"));
    EXPECT_TRUE(goEnabled()) << "keys do not count in training";
    sound->clearLines();
    tap("Go");
    EXPECT_EQ(p.gold, 5000 - record->gold);
    EXPECT_EQ(p.key, 0);
    EXPECT_TRUE(trainee.isTraining);
    ASSERT_NE(trainee.training, nullptr);
    // The ground's time is in minutes and the clock in seconds, hence the factor 60: 5 minutes
    // would end 300 seconds from now.
    EXPECT_EQ(trainee.training->trainingCompleteTime, now() + int64_t(*ground->time * 60));
    EXPECT_EQ(trainee.lastQuest, (game::Hero::LastQuest{1, 1, 1}));
    // Training must not count as a quest under way, and it leads to the hero screen instead of the
    // map.
    EXPECT_EQ(app->world.currentQuest, nullptr);
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back().name, "HeroMenu");
    EXPECT_EQ(played("Quest Loop"), 0) << "no music change";
}

TEST_F(QuestConfirmTest, AFifthTierInReachOfATraineeHasNoGround) {
    addHero(1);
    // Level 30 and a large sum of gold rule out the level and the price as reasons, so "Go" is off
    // just because this tier has no training ground.
    auto& trainee = addHero(30);
    trainee.lastQuest = {1, 5, 1};
    game::player().gold = 1000000;
    openConfirm(1, {}, true, 2);
    const game::QuestRow* fifth = game::quests::tierRecord(1, 5);
    ASSERT_NE(fifth, nullptr);
    EXPECT_TRUE(visible("Lv " + std::to_string(fifth->levelReq) + " - No Training"));
    EXPECT_FALSE(goEnabled());
    // Tapped although disabled, to show that nothing starts.
    tap("Go");
    EXPECT_FALSE(trainee.isTraining);
}

TEST_F(QuestConfirmTest, TheBackdropAndTheBackKeyClose) {
    addHero(5);
    openConfirm(1);
    harness->tapPoint(10, 10);
    rt->advance(300);
    EXPECT_EQ(harness->sceneName(), "QuestMenu");
    EXPECT_FALSE(visible("Cost -")) << "no part of the cost line stays behind";
    EXPECT_FALSE(visible("Cost -       ")) << "no part of the cost line stays behind";
    openConfirm(1);
    // Row 14 is the tutorial row that enables the back key. It is cleared for the first press and
    // set again for the second.
    app->world.Game->tutorialViewed[14] = 0;
    harness->back();
    rt->advance(300);
    EXPECT_EQ(harness->sceneName(), "QuestConfirmOverlay") << "before row 14 the key does nothing";
    app->world.Game->tutorialViewed[14] = 1;
    harness->back();
    rt->advance(300);
    EXPECT_EQ(harness->sceneName(), "QuestMenu");
}

} // namespace
