/*
 * Starts a new game and follows its welcome pages to the main menu. Console output is captured
 * during the start, since entering the scene is also logged there. The pages use a title bar of
 * their own without counters, and going through them must leave the tutorial rows and the
 * betaViewed flag untouched.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/system/Console.h"
#include "game/GameFixture.h"
#include "game/screens/online/BetaIntro.h"
#include "game/ui/TitleBar.h"
#include "game/world/GameObject.h"

namespace {

// A new game's welcome pages.
class BetaIntroTest : public gametest::GameFixture {};

TEST_F(BetaIntroTest, ANewGameIsWelcomedAndFourTapsLeadToTheShopFront) {
    std::vector<std::string> lines;
    // The sink writes into a local vector, so the old one has to be put back before the test ends.
    auto old = engine::Console::setSink([&](const std::string& line) { lines.push_back(line); });
    startGame();
    rt->advance(300);
    engine::Console::setSink(old);
    ASSERT_EQ(harness->sceneName(), "BetaIntro");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Beta Intro"), lines.end());
    auto* intro = dynamic_cast<game::BetaIntro*>(rt->core().scenes().current());
    ASSERT_NE(intro, nullptr);
    ASSERT_TRUE(intro->titleBar());
    EXPECT_EQ(intro->titleBar()->caption(), "Brannock");
    EXPECT_FALSE(intro->titleBar()->isGoldShown());
    EXPECT_FALSE(intro->titleBar()->isOptionsIconShown());
    EXPECT_FALSE(intro->titleBar()->isShopIconShown());
    EXPECT_FALSE(app->globalGroup->isVisible) << "the shared title bar's counters stay hidden";
    EXPECT_FALSE(harness->isTextVisible("2000"));

    // A copy from before the taps, to compare with afterwards.
    const auto seen = game::Game().tutorialViewed;
    // Three taps stay within the scene; the fourth, after the loop, leaves it.
    for (int page = 1; page <= 3; ++page) {
        harness->tapPoint(333, 300);
        rt->advance(100);
        EXPECT_EQ(harness->sceneName(), "BetaIntro") << page;
    }
    harness->tapPoint(333, 300);
    rt->advance(300);
    EXPECT_EQ(harness->sceneName(), "MainMenu");
    EXPECT_EQ(game::Game().tutorialViewed, seen) << "the welcome marks nothing";
    EXPECT_FALSE(game::Game().betaViewed);
}

} // namespace
