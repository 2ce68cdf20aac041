/*
 * Checks what follows a won quest: the experience bars, the reward grid with its scrap marks, the
 * payout, and the parking of rewards that do not fit. The first two tests call the bar and grid
 * arithmetic directly, without a running game. The others set a finished quest as current, open
 * QuestFinishMenu and swipe left when they need the grid; finish() then either pays and moves on
 * or, with a full inventory, starts a countdown that parks the list with the player. Parked
 * rewards are collected on a screen of their own, tested last.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/adventure/QuestMap.h"
#include "game/content/MaterialData.h"
#include "game/economy/Material.h"
#include "game/screens/quests/QuestFinishMenu.h"
#include "game/screens/quests/QuestFixture.h"
#include "game/screens/quests/QuestMenu.h"
#include "game/screens/quests/QuestTempRewardMenu.h"
#include "game/screens/quests/RewardGrid.h"
#include "game/ui/Toast.h"
#include "game/views/BattleGraphic.h"

namespace {

using game::QuestFinishMenu;
using game::RewardGrid;

TEST(QuestResultsBar, ShowsOneLevelUpAtMost) {
    struct Case {
        int level;
        int64_t exp, gain;
        int start, end;
        bool levelUp, maxLevel;
    };
    // The bar is 140 wide. At level 4, 350 experience fills 98 of it, which is 350 of 500; a gain
    // of 200 passes 500, so the bar stops at 140 with a level up. At the top level, 29 here, the
    // bar is full from the start and no level up is reported.
    for (const Case& c : {Case{4, 350, 200, 98, 140, true, false}, Case{2, 0, 150, 0, 70, false, false},
                          Case{3, 10, 0, 4, 4, false, false}, Case{29, 0, 500, 140, 140, false, true}}) {
        const auto bar = QuestFinishMenu::barFor(c.level, c.exp, c.gain, 29);
        EXPECT_EQ(bar.start, c.start) << c.level;
        EXPECT_EQ(bar.end, c.end) << c.level;
        EXPECT_EQ(bar.levelUp, c.levelUp) << c.level;
        EXPECT_EQ(bar.maxLevel, c.maxLevel) << c.level;
    }
}

TEST(QuestResultsGrid, PlacesEachRewardInItsRow) {
    constexpr float W = 667, H = 375;
    struct Case {
        int n, count;
        float x, y; // fractions
    };
    // Positions count from 1. Up to five rewards share one middle row, six to ten use two rows of
    // five, and beyond ten a row holds six. So the sixth reward starts the lower row when there
    // are 6, but ends the upper row when there are 11.
    for (const Case& c :
         {Case{1, 1, 0.5f, 0.5f}, Case{1, 5, 0.23f, 0.5f}, Case{5, 5, 0.77f, 0.5f}, Case{5, 6, 0.77f, 0.38f},
          Case{6, 6, 0.23f, 0.62f}, Case{10, 10, 0.77f, 0.62f}, Case{6, 11, 0.8375f, 0.38f},
          Case{7, 11, 0.1625f, 0.62f}, Case{12, 12, 0.8375f, 0.62f}}) {
        const auto [x, y] = RewardGrid::place(c.n, c.count);
        EXPECT_NEAR(x, c.x * W, 0.01) << c.n << " of " << c.count;
        EXPECT_NEAR(y, c.y * H, 0.01) << c.n << " of " << c.count;
    }
}

// Skips the quest itself: tests hand over a quest already marked as won, so the rewards and
// experience are exact.
class QuestResultsTest : public gametest::QuestFixture {
protected:
    // A won quest of the team, with those rewards and that experience a hero.
    std::shared_ptr<game::QuestMap> wonQuest(std::vector<game::ItemPtr> rewards, int exp = 200) {
        if (app->world.heroList.empty()) addHero(4).exp = 350;
        auto quest = std::make_shared<game::QuestMap>("Kuftal Cave", "Kuftal Cave",
                                                      game::player().heroTeams[0], &app->world);
        quest->questComplete = true;
        quest->rewardList = std::move(rewards);
        quest->rewardExp = exp;
        app->world.currentQuest = quest;
        return quest;
    }
    // The leftward swipe near the top leads from the results to the rewards. The long wait is for
    // the grid, which must exist before menu().grid() is used.
    void openRewards(const std::shared_ptr<game::QuestMap>& quest) {
        open("QuestFinishMenu", game::QuestFinishMenu::Args{quest});
        harness->swipe(500, 40, 200, 40);
        rt->advance(3000);
    }
    static game::ItemPtr material(const std::string& name, int amount = 1) {
        return std::make_shared<game::Material>(name, amount);
    }
    // The inventory holding that many stacks of `size`.
    void fillInventory(int stacks, int size) {
        auto& p = game::player();
        p.materialList.clear(), p.itemList.clear(), p.equipmentList.clear();
        const auto& rows = game::materialData();
        for (int i = 0; i < stacks; ++i)
            p.materialList.push_back(std::make_shared<game::Material>(rows[std::size_t(i)].name, 1));
        p.inventorySize = size;
    }
    void tapIcon(QuestFinishMenu& menu, std::size_t i) { menu.grid()->tapReward(i); }
    // Valid only while QuestFinishMenu is the current screen; on another screen the cast gives
    // null.
    QuestFinishMenu& menu() { return *current<QuestFinishMenu>(); }
    // The text is read only while a message is on show, so a hidden one gives an empty string and
    // not its old words.
    std::string toast() {
        return app->errorMessage->displayingMessage ? app->errorMessage->text()->text() : "";
    }
};

TEST_F(QuestResultsTest, CollectingPaysOnceGivesTheExperienceAndEndsTheQuest) {
    addHero(4).exp = 350;
    const auto& rows = game::materialData();
    auto quest =
        wonQuest({material(rows[0].name, 3),
                  std::make_shared<game::Item>(engine::Json{{"type", "Gold"}, {"goldAmount", 100}})});
    app->world.firstQuest = true;
    // An empty inventory leaves room for everything, and makes the single stack counted at the end
    // the quest's own.
    fillInventory(0, 28);
    const auto gold = game::player().gold;
    open("QuestFinishMenu", game::QuestFinishMenu::Args{quest});
    EXPECT_TRUE(visible("Complete"));
    EXPECT_TRUE(visible("Kuftal Cave"));
    rt->advance(1500);
    EXPECT_TRUE(visible("Level Up"));
    // The experience is given at "Collect": until then the label keeps the level the hero has.
    EXPECT_TRUE(visible("Level 4"));
    EXPECT_FALSE(visible("Level 5"));
    harness->back();
    EXPECT_EQ(harness->sceneName(), "QuestFinishMenu") << "the back key does nothing";
    harness->swipe(500, 40, 200, 40);
    rt->advance(3000);
    ASSERT_NE(menu().grid(), nullptr);
    EXPECT_EQ(menu().grid()->icons().size(), 2u);
    EXPECT_EQ(menu().grid()->scrapButton(), nullptr) << "no scrap below level 10";
    // The second call comes before any time passes, as a double tap would. It must not pay again,
    // hence gold + 100 and not + 200.
    menu().finish(false);
    menu().finish(false);
    rt->advance(600);
    EXPECT_EQ(game::player().gold, gold + 100) << "paid once";
    EXPECT_EQ(game::player().materialList.size(), 1u);
    // 350 + 200 = 550; level 4 takes 500 of it, which leaves 50 at level 5.
    EXPECT_EQ(app->world.heroList[0]->level, 5);
    EXPECT_EQ(app->world.heroList[0]->exp, 50);
    EXPECT_EQ(app->world.currentQuest, nullptr);
    EXPECT_FALSE(app->world.firstQuest);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].name, "CrafterMenu");
    EXPECT_EQ(played("Medieval_Fair"), 1);
}

TEST_F(QuestResultsTest, TheHeroesStandAsTheirBattleFiguresAndTakeNoTaps) {
    addHero(4, "Marauder");
    addHero(6, "Cleric");
    auto quest = wonQuest({});
    open("QuestFinishMenu", game::QuestFinishMenu::Args{quest});
    rt->advance(1000);
    std::vector<game::BattleGraphic*> figures;
    // Figures are gathered parents first and in child order, so the checks below expect that order
    // to match the roster.
    std::function<void(engine::Group&)> walk = [&](engine::Group& g) {
        for (const auto& child : g.children()) {
            if (auto* figure = dynamic_cast<game::BattleGraphic*>(child.get())) figures.push_back(figure);
            if (auto* group = dynamic_cast<engine::Group*>(child.get())) walk(*group);
        }
    };
    walk(*menu().view());
    ASSERT_EQ(figures.size(), 2u);
    const float columns[] = {0.18f * 667, 0.45f * 667};
    for (std::size_t i = 0; i < figures.size(); ++i) {
        EXPECT_EQ(figures[i]->className, app->world.heroList[i]->className);
        EXPECT_NEAR(figures[i]->x, columns[i], 0.01);
        EXPECT_NEAR(figures[i]->y, 0.87f * 375, 0.01) << "risen to its place";
        EXPECT_FLOAT_EQ(figures[i]->character->xScale, 1.3f);
    }
    sound->clearLines();
    // The tap lands 40 above the first figure's y, on its column. Neither a click sound nor a new
    // screen may follow.
    harness->tapPoint(columns[0], 0.87f * 375 - 40);
    rt->advance(300);
    EXPECT_EQ(played("Click"), 0);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(harness->sceneName(), "QuestFinishMenu");
}

TEST_F(QuestResultsTest, ScrapMarksAddTheirValueAndTheHintShowsOnce) {
    addHero(10);
    auto quest = wonQuest({material(game::materialData()[0].name, 3),
                           std::make_shared<game::Item>(engine::Json{{"type", "Key"}, {"keyAmount", 1}})});
    // The cast relies on the first reward being the material built above. The value is changed on
    // the quest's own object, before the grid is opened on it.
    auto* mat = static_cast<game::Material*>(quest->rewardList[0].get());
    mat->sellValue = 7;
    // The hint is tied to this flag: the first switch to scrap mode shows it and sets the flag.
    app->world.Game->scrapViewed = false;
    openRewards(quest);
    auto* grid = menu().grid();
    ASSERT_NE(grid->scrapButton(), nullptr);
    grid->toggleScrapMode();
    EXPECT_EQ(toast(), RewardGrid::SCRAP_HINT);
    EXPECT_TRUE(app->world.Game->scrapViewed);
    grid->tapReward(0);
    // Three pieces at 7 are worth 21 and give 17, which fits 80 percent of the stack, 16.8,
    // rounded once for the whole stack: rounding 5.6 for each piece would give 18.
    EXPECT_EQ(grid->scrapTotal(), 17);
    grid->tapReward(1); // a key: its card, no mark
    EXPECT_EQ(grid->marked().size(), 1u);
    // A second tap on a marked reward takes the mark off again.
    grid->tapReward(0);
    EXPECT_EQ(grid->scrapTotal(), 0);
    grid->tapReward(0);
    app->errorMessage->hideMessage();
    // Leaving scrap mode drops the marks, so the total falls back to 0 though the reward was
    // marked just before.
    grid->toggleScrapMode();
    EXPECT_EQ(grid->scrapTotal(), 0);
    EXPECT_TRUE(grid->marked().empty());
    grid->toggleScrapMode();
    EXPECT_EQ(toast(), "") << "the hint comes once";
}

TEST_F(QuestResultsTest, AFullInventoryParksTheWholeListAfterItsCountdown) {
    addHero(12);
    const auto& rows = game::materialData();
    // Two places are free and three new stacks arrive: 26 + 3 = 29, one more than 28.
    fillInventory(26, 28);
    auto quest = wonQuest({material(rows[30].name), material(rows[31].name), material(rows[32].name)});
    app->world.firstQuest = true;
    const auto gold = game::player().gold;
    openRewards(quest);
    auto* grid = menu().grid();
    grid->toggleScrapMode();
    grid->tapReward(0);
    app->errorMessage->hideMessage();
    // 26 + 2 unmarked new stacks fit; so unmark and leave three.
    grid->tapReward(0);
    // With no mark left the list does not fit, so this call pays nothing; it shows the message and
    // starts the countdown.
    menu().finish(false);
    EXPECT_EQ(toast(), QuestFinishMenu::FULL_TEXT);
    rt->advance(QuestFinishMenu::PARK_DELAY - 100);
    EXPECT_TRUE(opened.empty());
    // One mark would now make the list fit, 26 + 2 = 28, but a running countdown is not stopped by
    // it and parks all three rewards.
    grid->tapReward(2);
    // Covers the last 100 ms of the countdown and the screen change after it.
    rt->advance(600);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].name, "CrafterMenu");
    ASSERT_TRUE(game::player().tempQuestRewards);
    EXPECT_EQ(game::player().tempQuestRewards->size(), 3u) << "marks included";
    EXPECT_EQ(game::player().tempQuestRegion, "Kuftal Cave");
    EXPECT_EQ(game::player().gold, gold) << "no scrap gold";
    // Parking leaves the first quest flag set, unlike a real collect, which clears it.
    EXPECT_TRUE(app->world.firstQuest);
    EXPECT_EQ(app->world.currentQuest, nullptr);
}

TEST_F(QuestResultsTest, AMarkedHeldMaterialMakesNoRoomAndAMarkedNewOneDoes) {
    app->world.Game->scrapViewed = true; // as every loaded save has it
    addHero(12);
    const auto& rows = game::materialData();
    fillInventory(28, 28);
    // Row 30 is new and needs a place, row 0 joins a stack already held. Marking row 0 still
    // leaves 28 + 1 stacks; marking row 30 brings the need down to 28.
    auto quest = wonQuest({material(rows[30].name), material(rows[0].name)});
    openRewards(quest);
    auto* grid = menu().grid();
    grid->toggleScrapMode();
    grid->tapReward(1); // held already
    menu().finish(false);
    EXPECT_EQ(toast(), QuestFinishMenu::FULL_TEXT) << "still full";
    grid->tapReward(0);
    menu().finish(false);
    // The refused call above started a countdown. This success must end it, or the rewards would
    // be parked after being collected.
    rt->advance(600);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_FALSE(game::player().tempQuestRewards);
    rt->advance(QuestFinishMenu::PARK_DELAY);
    EXPECT_EQ(opened.size(), 1u) << "the countdown went with the success";
}

TEST_F(QuestResultsTest, TheNextScreenFollowsTheTutorialAndTheRepeat) {
    struct Case {
        const char* name;
        bool row20, row21, repeat;
        const char* next;
    };
    // The worker step applies while row 20 is seen and row 21 is not, and it wins over a repeat.
    // Otherwise a repeat leads to QuestMenu and a plain finish to CrafterMenu.
    for (const Case& c :
         {Case{"worker step", true, false, false, "WorkerMenu"},
          Case{"worker step, repeat", true, false, true, "WorkerMenu"},
          Case{"repeat", true, true, true, "QuestMenu"}, Case{"plain", true, true, false, "CrafterMenu"}}) {
        SCOPED_TRACE(c.name);
        app->world.Game->tutorialViewed[20] = c.row20;
        app->world.Game->tutorialViewed[21] = c.row21;
        fillInventory(0, 28);
        // The first pass adds the hero and later ones reuse it, as the roster is not cleared
        // between cases.
        openRewards(wonQuest({}));
        opened.clear();
        menu().finish(c.repeat);
        rt->advance(600);
        // QuestMenu is not one of the recorded screens, so it never appears in opened and is
        // checked through the scenes themselves.
        if (std::string(c.next) == "QuestMenu") {
            // A quest-mode repeat opens the confirm at once on the last quest.
            EXPECT_EQ(rt->core().scenes().current()->name(), "QuestMenu");
            EXPECT_EQ(harness->sceneName(), "QuestConfirmOverlay");
        } else {
            ASSERT_EQ(opened.size(), 1u);
            EXPECT_EQ(opened[0].name, c.next);
        }
        closeAll();
    }
}

// Builds on the results tests for their materials, inventory and toast helpers, but starts from
// rewards that are already parked, with no quest.
class QuestParkedTest : public QuestResultsTest {
protected:
    // Sets the rewards and their region as a pair, as the countdown leaves them; a full collect
    // must clear both.
    void park(std::vector<game::ItemPtr> rewards) {
        auto& p = game::player();
        p.tempQuestRewards = std::move(rewards);
        p.tempQuestRegion = "Redoro Raredo";
    }
    game::QuestTempRewardMenu& parked() { return *current<game::QuestTempRewardMenu>(); }
};

TEST_F(QuestParkedTest, AFullCollectKeepsEverythingAndAllMarkedPaysScrapOnly) {
    addHero(12);
    const auto& rows = game::materialData();
    // All 28 places are taken and both parked materials are new, so a reward fits only if it is
    // scrapped.
    fillInventory(28, 28);
    park({material(rows[30].name, 2), material(rows[31].name)});
    // Two pieces at 10 are worth 20 and give 16 scrap gold, the fixed part of the sum checked
    // below.
    static_cast<game::Material*>(game::player().tempQuestRewards->at(0).get())->sellValue = 10;
    const auto gold = game::player().gold;
    open("QuestTempRewardMenu");
    rt->advance(2000);
    EXPECT_EQ(played("channel=1 loops=0 fadein=1000"), 1) << "the victory music";
    auto* grid = parked().grid();
    grid->toggleScrapMode();
    app->errorMessage->hideMessage();
    grid->tapReward(0);
    // One reward is still unmarked and needs a place, 28 + 1, so the collect is refused as a
    // whole: nothing is paid and the mark stays.
    tap("Collect");
    EXPECT_EQ(toast(), "Inventory Full");
    EXPECT_EQ(grid->marked().size(), 1u);
    app->errorMessage->hideMessage();
    // Now both are marked and nothing has to be stored, so a full inventory no longer stands in
    // the way.
    grid->tapReward(1);
    tap("Collect");
    EXPECT_EQ(harness->sceneName(), "MainMenu");
    // The second reward's value is worked out from a fresh material of the same name, since its
    // sell value was not changed here.
    EXPECT_EQ(game::player().gold, gold + 16 + game::RewardGrid::scrapValue(*material(rows[31].name)));
    EXPECT_FALSE(game::player().tempQuestRewards);
    EXPECT_FALSE(game::player().tempQuestRegion);
    EXPECT_EQ(game::player().materialList.size(), 28u);
}

TEST_F(QuestParkedTest, TheBackButtonKeepsTheParkingAndStartsTheShopMusic) {
    addHero(5);
    park({material(game::materialData()[30].name)});
    open("QuestTempRewardMenu");
    sound->clearLines();
    // The on-screen button at the lower left, which starts the shop music; the back key further
    // down does not.
    harness->tapPoint(40, 335);
    rt->advance(400);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].name, "HeroMenu");
    EXPECT_EQ(played("Medieval_Fair"), 1);
    // Leaving without collecting must keep the rewards, or the player would lose them.
    EXPECT_TRUE(game::player().tempQuestRewards);

    // The back key returns to the roster it came from, the music left as it is.
    open("QuestTempRewardMenu");
    sound->clearLines();
    harness->back();
    rt->advance(300);
    // The list was not cleared, so the first visit to the roster is still in it and this one is
    // the second entry.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1].name, "HeroMenu");
    EXPECT_EQ(played("Medieval_Fair"), 0);
    EXPECT_TRUE(game::player().tempQuestRewards);
}

} // namespace
