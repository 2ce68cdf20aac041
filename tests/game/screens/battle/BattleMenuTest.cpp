#include <gtest/gtest.h>

#include "game/adventure/Combatant.h"
#include "game/screens/battle/BattleFixture.h"
#include "game/ui/BattleButton.h"

namespace {

using gametest::BattleFixture;

class BattleMenuTest : public BattleFixture {
protected:
    void SetUp() override {
        startBattleGame();
        addHeroes({"Marauder"});
        quest = startQuest("Kuftal Cave", "Kuftal Cave", {1});
        ASSERT_TRUE(quest->combat);
    }
    std::shared_ptr<game::QuestMap> quest;
};

TEST_F(BattleMenuTest, AHerosTurnIsCommandedByATapOnTheEnemyAndPlayedBack) {
    openBattle();
    rt->advance(400);
    shot("first-turn.png");
    EXPECT_EQ(harness->sceneName(), "BattleMenu");
    ASSERT_TRUE(menu());
    rt->advance(700);
    // Whoever is quicker acts first: wait for the hero's command overlay.
    for (int i = 0; i < 40 && overlayName() != "SkillOverlay"; ++i) rt->advance(100);
    ASSERT_EQ(overlayName(), "SkillOverlay");
    shot("command.png");
    const int enemyHp = quest->combat->getCharacter(2)->hp;
    tapCombatant(2);
    EXPECT_EQ(overlayName(), "BattleOverlay");
    rt->advance(555 - 17);
    shot("playback-hit.png");
    rt->advance(1400);
    EXPECT_LT(quest->combat ? quest->combat->getCharacter(2)->hp : 0, enemyHp);
    shot("aftermath.png");
}

} // namespace
