#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/scene/SceneLibrary.h"
#include "game/adventure/Combatant.h"
#include "game/screens/battle/BattleFixture.h"

namespace {

using gametest::BattleFixture;

// Whole quests played by the AI on both sides through the real battle screens: the map is stood in
// for by moving to the next node and opening the battle again. Every quest must reach its end, the
// results or "Return", with at most one overlay at any frame. BH_BATTLE_SOAK sets the seed count.
class BattleSoak : public BattleFixture, public testing::WithParamInterface<int> {};

int seedCount() {
    const char* n = std::getenv("BH_BATTLE_SOAK");
    return n ? std::max(1, std::atoi(n)) : 6;
}

TEST_F(BattleSoak, QuestsUnderAutoBattleAlwaysReachTheirEnd) {
    const std::vector<std::vector<std::string>> teams{
        {"Marauder"}, {"Cleric", "Stalker"}, {"Dark Knight", "Shaman", "Marauder"}};
    const std::vector<double> speeds{1.2, 0.9, 0.6};
    for (int seed = 1; seed <= seedCount(); ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        startBattleGame();
        app->world.firstQuest = false;
        const auto& classes = teams[size_t(seed) % teams.size()];
        addHeroes(classes);
        app->world.Game->animationSpeedMod = speeds[size_t(seed) % speeds.size()];
        std::vector<int> team;
        for (int id = 1; id <= int(classes.size()); ++id)
            team.push_back(id);
        // An easy quest for even seeds, one far above the team's level for odd ones.
        auto map = startQuest("Kuftal Cave", seed % 2 ? "Serket's Cavern" : "Kuftal Cave", team,
                              std::uint64_t(seed));
        ASSERT_TRUE(map->combat);
        openBattle();
        rt->advance(300);
        ASSERT_TRUE(harness->isTextVisible("Auto"));
        harness->tapText("Auto");
        ASSERT_TRUE(map->combat->autoBattle);
        bool ended = false;
        for (int step = 0; step < 20000 && !ended; ++step) {
            rt->advance(100);
            const std::string scene =
                rt->core().scenes().current() ? rt->core().scenes().current()->name() : "";
            if (scene == "QuestMapMenu") {
                ASSERT_FALSE(map->questLost);
                if (!map->combat) rt->advance(600); // the map's fade ends before the next request
                game::QuestPoint* next = nullptr;
                for (const auto& point : map->pointArray[size_t(map->currStage) + 1])
                    if (map->checkPlayerMove(*point)) next = point.get();
                ASSERT_NE(next, nullptr);
                ASSERT_TRUE(map->moveToNewPoint(*next));
                if (!map->combat) continue; // a chest node: the next move
                openBattle();
                ASSERT_EQ(harness->sceneName(), "BattleMenu");
                rt->advance(300);
                EXPECT_TRUE(map->combat->autoBattle) << "the quest carries auto battle on";
            } else if (scene == "QuestFinishMenu") {
                EXPECT_TRUE(map->questComplete);
                ended = true;
            } else if (harness->isTextVisible("Return")) {
                EXPECT_TRUE(map->questLost);
                harness->tapText("Return");
                rt->advance(600);
                EXPECT_EQ(harness->sceneName(), "MainMenu");
                for (const auto& hero : app->world.heroList)
                    EXPECT_FALSE(hero->onQuest);
                ended = true;
            }
        }
        EXPECT_TRUE(ended) << "the battle got stuck";
        stopGame();
    }
}

} // namespace
