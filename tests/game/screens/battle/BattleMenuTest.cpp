/*
 * Plays whole battles on the real battle screen under a clock moved by hand, and checks what the
 * player sees from the first decision to victory or defeat. SetUp puts hero 1 against enemy 2. A
 * test changes them through quest->combat, opens the screen, and advances time until an overlay or
 * a text appears. SkillOverlay means that a hero's command is awaited, BattleOverlay that an
 * action is being played. The waiting loops are bounded, and a check after them turns a wait that
 * ran out into a failure.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/adventure/Combatant.h"
#include "game/base/UIData.h"
#include "game/economy/Player.h"
#include "game/screens/battle/BattleFixture.h"
#include "game/ui/BattleButton.h"
#include "game/views/BattlePlatform.h"

namespace {

using gametest::BattleFixture;

class BattleMenuTest : public BattleFixture {
protected:
    // The game has to run first, because addHeroes and startQuest work on app->world. If
    // startSpiderBattle finds no combat, its fatal failure makes gtest skip the test body, which
    // uses quest->combat unchecked.
    void SetUp() override {
        startBattleGame();
        startSpiderBattle();
    }
};

TEST_F(BattleMenuTest, AHerosTurnIsCommandedByATapOnTheEnemyAndPlayedBack) {
    openBattle();
    rt->advance(400);
    shot("first-turn.png");
    EXPECT_EQ(harness->sceneName(), "BattleMenu");
    ASSERT_TRUE(menu());
    rt->advance(700);
    // Whoever is quicker acts first: wait for the hero's command overlay.
    for (int i = 0; i < 40 && overlayName() != "SkillOverlay"; ++i)
        rt->advance(100);
    ASSERT_EQ(overlayName(), "SkillOverlay");
    shot("command.png");
    // Read before the tap, as the value the hit is measured against.
    const int enemyHp = quest->combat->getCharacter(2)->hp;
    tapCombatant(2);
    EXPECT_EQ(overlayName(), "BattleOverlay");
    // At a speed factor of 1.2 the hit falls 400 * 1.2 + 75 = 555 ms after the playback opens, so
    // this stops 17 ms short of it. The 1400 ms that follow reach 1938 ms, past the playback's end
    // at 1450 * 1.2 + 75 = 1815 ms.
    rt->advance(555 - 17);
    shot("playback-hit.png");
    rt->advance(1400);
    // A blow that ends the battle can leave quest->combat null; 0 then stands in for the enemy's
    // hit points and still counts as a loss.
    EXPECT_LT(quest->combat ? quest->combat->getCharacter(2)->hp : 0, enemyHp);
    shot("aftermath.png");
}

TEST_F(BattleMenuTest, TheFirstDecisionComesOneSecondAfterTheShowing) {
    openBattle();
    // openBattle has already spent one frame, so this stops one frame short of the full second.
    // The three frames after it end two frames past the second, which leaves the decision a window
    // of three frames.
    rt->advance(1000 - 2 * engine::Runtime::FRAME_MS);
    EXPECT_EQ(overlayName(), "");
    rt->advance(3 * engine::Runtime::FRAME_MS);
    // Which overlay comes depends on who is quicker: a hero's turn asks for a command, an enemy's
    // goes straight to its playback. The level tags must be gone in the second case; in the first,
    // the next check holds whatever is shown.
    EXPECT_TRUE(overlayName() == "SkillOverlay" || overlayName() == "BattleOverlay") << overlayName();
    EXPECT_FALSE(harness->isTextVisible("Lv 1") && overlayName() == "BattleOverlay");
}

TEST_F(BattleMenuTest, AHeldPressShowsTheStatPanelAndPicksNothing) {
    openBattle();
    for (int i = 0; i < 60 && overlayName() != "SkillOverlay"; ++i)
        rt->advance(100);
    ASSERT_EQ(overlayName(), "SkillOverlay");
    auto [x, y] = touchPoint(2);
    harness->press(x, y);
    // Time has to pass between press and release: tapCombatant does both with no advance between
    // them and counts as a tap, while 300 ms of holding opens the panel.
    rt->advance(300);
    EXPECT_TRUE(harness->isTextVisible("Lv 1  Forest Sp.")) << "the name is cut to nine characters";
    const auto* enemy = quest->combat->getCharacter(2);
    EXPECT_TRUE(harness->isTextVisible("Atk:  " + std::to_string(enemy->atk)));
    EXPECT_TRUE(harness->isTextVisible("Spd:  " + std::to_string(enemy->spd)));
    harness->release(x, y);
    EXPECT_EQ(overlayName(), "SkillOverlay") << "the release after a stat panel picks nothing";
}

TEST_F(BattleMenuTest, AWonStageShowsItsBannerThenAsksForTheMap) {
    // With 1 hit point left, the hero's first hit wins the stage.
    quest->combat->getCharacter(2)->hp = 1;
    openBattle();
    for (int i = 0; i < 60 && overlayName() != "SkillOverlay"; ++i)
        rt->advance(100);
    ASSERT_EQ(overlayName(), "SkillOverlay");
    tapCombatant(2);
    // Steps of 50 ms notice the banner at most about 50 ms after it appears, so the 1400 ms below
    // are counted from close to its start.
    for (int i = 0; i < 60 && !harness->isTextVisible("Stage 1 Clear"); ++i)
        rt->advance(50);
    EXPECT_TRUE(harness->isTextVisible("Stage 1 Clear"));
    shot("stage-clear.png");
    rt->advance(800 + 600);
    EXPECT_EQ(harness->sceneName(), "QuestMapMenu");
}

TEST_F(BattleMenuTest, ALostQuestOffersReturnWhichRestsTheHeroes) {
    auto* hero = quest->combat->getCharacter(1);
    // The fight is rigged so that the hero loses: 1 hit point against an enemy with 900 and an
    // attack of 500.
    hero->hp = 1;
    auto* enemy = quest->combat->getCharacter(2);
    enemy->hp = enemy->maxHP = 900;
    enemy->atk = enemy->matk = 500;
    // The stats are raised in origStats too when it exists, so the battle finds 500 in either
    // place.
    if (enemy->origStats) enemy->origStats->atk = enemy->origStats->matk = 500;
    // Auto battle plays the hero's turns as well; otherwise the loop below would stand still at
    // the first command overlay.
    quest->combat->autoBattle = true;
    app->world.firstQuest = false;
    openBattle();
    for (int i = 0; i < 3000 && !harness->isTextVisible("Quest Failed"); ++i)
        rt->advance(100);
    ASSERT_TRUE(harness->isTextVisible("Quest Failed"));
    EXPECT_EQ(app->world.currentQuest, nullptr) << "the defeat has cleared the current quest";
    // Return comes later than the text; a tap at this moment would find nothing, hence the 850 ms.
    EXPECT_FALSE(harness->isTextVisible("Return"));
    rt->advance(850);
    shot("quest-failed.png");
    ASSERT_TRUE(harness->isTextVisible("Return"));
    harness->tapText("Return");
    rt->advance(600);
    EXPECT_EQ(harness->sceneName(), "MainMenu");
    const auto& rested = *app->world.heroList[0];
    EXPECT_FALSE(rested.onQuest);
    EXPECT_EQ(rested.hp, rested.maxHP);
    // The next tick of the game's clock saves the rested heroes, without battle fields.
    std::ifstream file(std::filesystem::path(options().dataDir) / "PlayerData.txt");
    ASSERT_TRUE(file);
    const auto saved = engine::Json::parse(file);
    const auto& heroRecord = saved.at("hero").at(0);
    // The default is true, so a record that lacks the key fails as well as one that still says the
    // hero is away.
    EXPECT_EQ(heroRecord.value("onQuest", true), false);
    EXPECT_FALSE(heroRecord.contains("turnSpd"));
}

TEST_F(BattleMenuTest, TheFirstHeroTurnOfANewPlayerTeachesTheTap) {
    // startBattleGame marked every row from 1 up as seen; clearing row 6 before the screen opens
    // brings back this one lesson.
    app->world.Game->tutorialViewed[6] = 0;
    openBattle();
    for (int i = 0; i < 60 && overlayName() != "SkillOverlay"; ++i)
        rt->advance(100);
    ASSERT_EQ(overlayName(), "SkillOverlay");
    EXPECT_TRUE(harness->isTextVisible("To attack just tap the enemy."));
    shot("tutorial-6.png");
    app->world.player->addItemToBackpack("Tuvale Herb", 1);
    harness->tapText("To attack just tap the enemy.");
    rt->advance(300);
    EXPECT_FALSE(harness->isTextVisible("To attack just tap the enemy."));
    harness->tapText("Items");
    rt->advance(100);
    EXPECT_EQ(overlayName(), "SkillOverlay") << "the backdrop swallows the commands";
    // The backdrop holds back the command buttons but not the enemy, so the lesson can be ended
    // only by doing what it teaches.
    tapCombatant(2);
    EXPECT_EQ(overlayName(), "BattleOverlay");
    EXPECT_EQ(app->world.Game->tutorialViewed[6], 1);
}

TEST_F(BattleMenuTest, WithNoBattleToShowTheDefeatStillLeadsHome) {
    // Only the world lets go of the map. The fixture's quest still owns it, but the screen looks
    // for the current quest and finds none.
    app->world.currentQuest.reset(); // a run lost inside the move, passed by nobody
    // Set by hand so that the last check has something to undo.
    app->world.heroList[0]->onQuest = true;
    openBattle();
    rt->advance(900);
    EXPECT_TRUE(harness->isTextVisible("Quest Failed"));
    ASSERT_TRUE(harness->isTextVisible("Return"));
    harness->tapText("Return");
    rt->advance(600);
    EXPECT_EQ(harness->sceneName(), "MainMenu");
    EXPECT_FALSE(app->world.heroList[0]->onQuest) << "the stranded heroes are rested";
}

TEST_F(BattleMenuTest, ABattleOfThreeHeroesShowsTheEnemysAttackOnThem) {
    // SetUp has already begun a battle with one hero, so the game is restarted to give the new
    // team the ids 1 to 3.
    stopGame();
    startBattleGame();
    addHeroes({"Marauder", "Cleric", "Stalker"});
    quest = startQuest("Kuftal Cave", "Kuftal Cave", {1, 2, 3});
    ASSERT_TRUE(quest->combat);
    openBattle();
    for (int i = 0; i < 60 && overlayName() != "SkillOverlay"; ++i)
        rt->advance(100);
    ASSERT_EQ(overlayName(), "SkillOverlay");
    shot("three-heroes.png");
    // Enemies are numbered on from the heroes, so after heroes 1 to 3 the first enemy is 4.
    tapCombatant(4);
    EXPECT_EQ(overlayName(), "BattleOverlay");
}

TEST_F(BattleMenuTest, StatusesShowAsIconsAndPoisonTintsTheHitPoints) {
    auto* hero = quest->combat->getCharacter(1);
    // The effects go on before openBattle, so the icons and the tint have to be right from the
    // first frame, without any later update.
    hero->applyStatusEffect({{"status", "Poison"}, {"duration", 3}, {"magicalDmg", -4}});
    hero->applyStatusEffect({{"status", "Defend"}, {"duration", 1}});
    hero->applyStatusEffect({{"status", "Mend"}, {"duration", 2}, {"healAmnt", 5}});
    openBattle();
    auto* figure = menu()->views().character(1);
    EXPECT_TRUE(figure->statusCheck("Defend"));
    EXPECT_TRUE(figure->statusCheck("Mend"));
    EXPECT_FALSE(figure->statusCheck("Poison")) << "Poison has no icon";
    EXPECT_EQ(menu()->views().platform(1)->hpText->fill, *game::colorTable("Purple"));
    EXPECT_EQ(menu()->views().platform(2)->hpText->fill, game::BattlePlatform::HP_COLOR);
    EXPECT_FLOAT_EQ(menu()->views().character(2)->lvText->alpha, 1) << "an enemy shows its level";
    EXPECT_FLOAT_EQ(figure->lvText->alpha, 0) << "a hero never";
    // Drops the three statuses from the hero before the turns start to run.
    hero->statusList.clear();
    for (int i = 0; i < 60 && overlayName().empty(); ++i)
        rt->advance(100);
    // If the enemy was quicker its playback is already open; if not, the hero's attack opens one.
    // Both ways lead to the first action.
    if (overlayName() == "SkillOverlay") tapCombatant(2);
    ASSERT_EQ(overlayName(), "BattleOverlay");
    EXPECT_FLOAT_EQ(menu()->views().character(2)->lvText->alpha, 0) << "the tags go with the first action";
}

TEST_F(BattleMenuTest, AStunnedActorIsSkippedAtOnce) {
    auto& combat = *quest->combat;
    // Asked before the screen opens, so the test stuns whoever is due, hero or enemy.
    const int first = combat.getTurn();
    combat.getCharacter(first)->applyStatusEffect({{"status", "Stun"}, {"duration", 1}});
    openBattle();
    EXPECT_NE(combat.getTurn(), first) << "the turn went on without a wait";
    // Only the stunned turn passes at once; the next actor's decision still has its wait ahead, so
    // no overlay is up yet.
    EXPECT_EQ(overlayName(), "");
}

} // namespace
