/*
 * Drives the quest map screen by touches, the back key and a clock the tests move by hand, then
 * checks the quest's state, the screens opened and the sounds recorded. Each test builds its quest
 * with startQuest, which stores it as the current quest before the screen opens on it. Time is
 * advanced in chosen steps because the move, the music and the chest's exit all run on the clock.
 * The fixture puts a recording screen in place of the battle, so a started battle shows up as an
 * entry in opened.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/display/Shapes.h"
#include "game/adventure/QuestMap.h"
#include "game/base/UIData.h"
#include "game/economy/Material.h"
#include "game/screens/quests/QuestFixture.h"
#include "game/screens/quests/QuestMapMenu.h"
#include "game/screens/quests/QuestScreens.h"

namespace {

class QuestMapTest : public gametest::QuestFixture {
protected:
    // The hero is added only to an empty roster, so a test can call this again and keep the same
    // team. That must come before the quest is built, because the quest is given heroTeams[0].
    // Sounds are cleared after the opening, so later counts hold only what the test itself causes.
    std::shared_ptr<game::QuestMap> startQuest(const std::string& region = "Kuftal Cave",
                                               const std::string& name = "Kuftal Cave") {
        if (app->world.heroList.empty()) addHero(20);
        auto quest = std::make_shared<game::QuestMap>(region, name, game::player().heroTeams[0], &app->world);
        app->world.currentQuest = quest;
        open("QuestMapMenu", game::QuestMapMenu::Args{true});
        sound->clearLines();
        return quest;
    }
    // Every link line drawn, with its colour.
    std::vector<engine::Color> links() {
        std::vector<engine::Color> out;
        // A lambda cannot call itself by name, so the walk is held in a std::function to go down
        // into nested groups.
        std::function<void(const engine::Group&)> walk = [&](const engine::Group& g) {
            for (const auto& c : g.children()) {
                if (c->kind() == engine::DisplayObject::Kind::Line) out.push_back(c->stroke);
                if (auto* sub = dynamic_cast<const engine::Group*>(c.get())) walk(*sub);
            }
        };
        walk(*rt->core().scenes().current()->view());
        return out;
    }
    // The 10 ms step is enough for the tap to take effect, yet leaves the move still running for
    // tests that check what happens during it.
    void tapNode(const game::QuestPoint& p) {
        harness->tapPoint(float(p.x), float(p.y));
        rt->advance(10);
    }
};

// Alpha is not compared, so two colours that differ only in opacity count as the same.
bool same(const engine::Color& a, const engine::Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

TEST_F(QuestMapTest, AFreshMapLightsTheLinksToTheLegalMoves) {
    auto quest = startQuest();
    int bright = 0, total = 0;
    for (const auto& c : links()) {
        ++total;
        if (same(c, game::fontColor)) {
            ++bright;
        } else {
            EXPECT_TRUE(same(c, game::fontColorD));
        }
    }
    EXPECT_EQ(bright, int(quest->pointArray[1].size())) << "the start node's links to row 1";
    EXPECT_GT(total, bright);
    EXPECT_TRUE(visible("Kuftal Cave"));
    EXPECT_FALSE(app->globalGroup->isVisible);
}

TEST_F(QuestMapTest, ABattleNodeStartsTheBattleMusicAndOpensTheBattleOnce) {
    auto quest = startQuest();
    ASSERT_GE(quest->pointArray[1].size(), 2u);
    auto& first = *quest->pointArray[1][0];
    auto& second = *quest->pointArray[1][1];
    // Any special type the map gave these nodes is removed, so both are plain battle nodes.
    first.specialType.reset(), second.specialType.reset();
    app->globalClock.cancel(); // its save would clear the mark
    app->world.Game->saveDirty = false;
    tapNode(first);
    // This tap comes 10 ms after the first and must be dropped: the current point stays the first
    // node and the stage is 1, not 2.
    tapNode(second); // during the move
    EXPECT_EQ(quest->player.currPoint, &first);
    EXPECT_EQ(quest->currStage, 1);
    ASSERT_NE(quest->combat, nullptr);
    EXPECT_TRUE(opened.empty()) << "the zoom runs first";
    rt->advance(600);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].name, "BattleMenu");
    EXPECT_TRUE(app->world.Game->saveDirty);
    EXPECT_EQ(played("channel=1 loops=0 fadein=1000"), 1) << "the intro";
    rt->advance(game::quests::BATTLE_MUSIC_DELAY);
    EXPECT_EQ(played("channel=1 loops=-1 fadein=0"), 1) << "then the loop";
}

TEST_F(QuestMapTest, AChestNodeKeepsTheQuestMusicAndBuildsItsBattleWithTheMove) {
    auto quest = startQuest();
    auto& chest = *quest->pointArray[1][0];
    chest.specialType = "Chest";
    tapNode(chest);
    rt->advance(400);
    EXPECT_EQ(harness->sceneName(), "QuestChestOverlay");
    EXPECT_NE(quest->combat, nullptr) << "the guard exists before the chest shows";
    // A line must start with "play" to be counted, so this part matches them all and 0 means that
    // no sound started.
    EXPECT_EQ(played("play"), 0) << "no music change";
    EXPECT_FALSE(quest->chestRewards.empty());
}

TEST_F(QuestMapTest, TheChestExitOpensExactlyAfterItsRewardsAndOnTouchDown) {
    for (int n : {2, 4}) {
        SCOPED_TRACE(n);
        auto quest = startQuest();
        auto& chest = *quest->pointArray[1][0];
        chest.specialType = "Chest";
        tapNode(chest);
        rt->advance(400);
        ASSERT_EQ(harness->sceneName(), "QuestChestOverlay");
        // The list is replaced while the overlay is up, so the wait for the exit must follow the
        // count at the press, not the one the chest opened with.
        quest->chestRewards.clear();
        for (int i = 0; i < n; ++i)
            quest->chestRewards.push_back(std::make_shared<game::Material>("Iron Ore", 1));
        harness->press(333, 0.475f * 375);
        rt->touchEnded(333, 0.475f * 375); // the exit's time counts from here
        // Two rewards give 400 * 2 + 500 = 1300 ms, four give 2100 ms.
        const double exit = 400.0 * n + 500;
        // The clock stops 1 ms short and a tap there must do nothing; the next 1 ms step reaches
        // the exit time.
        rt->advance(exit - 1);
        rt->touchBegan(333, 20);
        rt->touchEnded(333, 20);
        rt->advance(1);
        EXPECT_TRUE(opened.empty()) << "1 ms early";
        rt->touchBegan(333, 187); // on the band
        rt->touchEnded(333, 187);
        rt->advance(1);
        EXPECT_TRUE(opened.empty()) << "the band keeps its touches";
        rt->touchBegan(333, 20); // the top quarter, touch-down
        // The finger is still down while the battle opens, which proves that the exit does not
        // wait for the release.
        rt->advance(400);
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].name, "BattleMenu");
        rt->touchEnded(333, 20);
        // The next pass expects exactly one entry again and needs the map opened anew.
        opened.clear();
        closeAll();
    }
}

TEST_F(QuestMapTest, AbandoningEndsTheRunWithNothingRefunded) {
    // The cog is hidden during the first quest, so the flag must be off for the tap below to find
    // it.
    app->world.firstQuest = false;
    auto quest = startQuest();
    auto hero = app->world.heroList[0];
    ASSERT_TRUE(hero->onQuest);
    const auto gold = game::player().gold;
    harness->tapPoint(0.95f * 667, 0.08f * 375); // the cog
    rt->advance(300);
    ASSERT_TRUE(visible("Abandon Quest?"));
    tap("Cancel");
    EXPECT_EQ(harness->sceneName(), "QuestMapMenu");
    // The back key toggles the dialog: this press opens it, the second closes it and the third
    // opens it again for "Confirm".
    harness->back();
    rt->advance(300);
    ASSERT_TRUE(visible("Abandon Quest?"));
    harness->back();
    rt->advance(300);
    EXPECT_FALSE(visible("Abandon Quest?"));
    harness->back();
    rt->advance(300);
    sound->clearLines();
    tap("Confirm");
    rt->advance(600);
    EXPECT_EQ(harness->sceneName(), "MainMenu");
    EXPECT_EQ(app->world.currentQuest, nullptr);
    EXPECT_FALSE(hero->onQuest);
    EXPECT_EQ(game::player().gold, gold);
    EXPECT_EQ(played("Medieval_Fair"), 1);
}

TEST_F(QuestMapTest, TheFirstQuestHidesTheCogButNotTheDialog) {
    app->world.firstQuest = true;
    startQuest();
    harness->tapPoint(0.95f * 667, 0.08f * 375);
    rt->advance(300);
    EXPECT_FALSE(visible("Abandon Quest?"));
    harness->back();
    rt->advance(300);
    EXPECT_TRUE(visible("Abandon Quest?"));
}

TEST_F(QuestMapTest, OnlyAMapWiderThanTheScreenScrolls) {
    startQuest(); // 2 stages
    harness->swipe(500, 300, 100, 300);
    rt->advance(300);
    auto* map = rt->core().scenes().current();
    // The scroll view is the map's first child after the background.
    engine::ScrollView* view = nullptr;
    for (const auto& c : map->view()->children())
        if (auto* v = dynamic_cast<engine::ScrollView*>(c.get())) view = v;
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isLocked());
    startQuest("Kuftal Cave", "Serket's Cavern"); // 3
    // The same view pointer is read after each new quest, so the test rests on the screen keeping
    // its scroll view when it is opened again.
    EXPECT_TRUE(view->isLocked());
    startQuest("Kuftal Cave", "Noxian's Grotto"); // 4
    EXPECT_FALSE(view->isLocked());
    EXPECT_EQ(view->contentX(), 0) << "a new quest starts unscrolled";
}

} // namespace
