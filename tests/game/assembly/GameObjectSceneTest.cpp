#include <gtest/gtest.h>

#include "game/GameFixture.h"
#include "game/world/GameObject.h"

namespace {

// The game object's scene change drives the running game's scene manager, so it is tested assembled.
class GameObjectSceneTest : public gametest::GameFixture {
protected:
    void SetUp() override { startGame(); }
    game::GameObject& g() { return game::Game(); }
};

TEST_F(GameObjectSceneTest, GotoSceneKindsAndLogging) {
    rt->advance(200); // the first screen's change is over
    g().gotoScene("HeroMenu", "");
    EXPECT_FALSE(app->sceneManager.currentSceneState->isOverlay);
    rt->advance(100);
    EXPECT_EQ(harness->sceneName(), "HeroMenu");
    g().gotoScene("OptionsOverlay", "overlay");
    rt->advance(100);
    EXPECT_EQ(harness->sceneName(), "OptionsOverlay");
    EXPECT_TRUE(app->sceneManager.currentSceneState->isOverlay);
    g().gotoScene("QuestMenu", true);
    g().gotoScene("CrafterMenu", true); // dropped by the lock, but still logged
    auto events = app->globalLoggers.sceneLogger.getEvents();
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events.back().event, "CrafterMenu");
}

} // namespace
