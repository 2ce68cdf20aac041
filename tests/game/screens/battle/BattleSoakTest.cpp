#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "engine/scene/SceneLibrary.h"
#include "game/adventure/Combatant.h"
#include "game/economy/Player.h"
#include "game/screens/battle/BattleFixture.h"

namespace {

using gametest::BattleFixture;

// Whole quests played through the real battle screens: the map is stood in for by moving to the
// next node and opening the battle again. Every quest must reach its end, the results or
// "Return". BH_BATTLE_SOAK sets the seed count.
class BattleSoak : public BattleFixture {
protected:
    static int seedCount() {
        const char* n = std::getenv("BH_BATTLE_SOAK");
        return n ? std::max(1, std::atoi(n)) : 6;
    }

    // With byHand the heroes' turns are played by seeded taps, drags and holds; otherwise by Auto.
    void playQuest(int seed, bool byHand) {
        static const std::vector<std::vector<std::string>> teams{
            {"Marauder"}, {"Cleric", "Stalker"}, {"Dark Knight", "Shaman", "Marauder"}};
        static const std::vector<double> speeds{1.2, 0.9, 0.6};
        startBattleGame();
        app->world.firstQuest = false;
        const auto& classes = teams[size_t(seed) % teams.size()];
        addHeroes(classes);
        if (byHand) app->world.player->addItemToBackpack("Tuvale Herb", 3);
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
        if (!byHand) {
            ASSERT_TRUE(harness->isTextVisible("Auto"));
            harness->tapText("Auto");
            ASSERT_TRUE(map->combat->autoBattle);
        }
        std::mt19937 gestures{unsigned(seed)};
        int attempts = 0;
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
                if (!byHand) {
                    EXPECT_TRUE(map->combat->autoBattle) << "the quest carries auto battle on";
                }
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
            } else if (byHand && overlayName() == "SkillOverlay") {
                rt->advance(300);
                gesture(gestures, ++attempts);
            } else if (byHand && overlayName() == "BattleItemOverlay") {
                rt->advance(300);
                if (gestures() % 2) {
                    tapCombatant(1); // the first item on the first hero (refused while that hero is down)
                    rt->advance(100);
                }
                if (overlayName() == "BattleItemOverlay") harness->tapText("Skills");
            }
        }
        EXPECT_TRUE(ended) << "the battle got stuck";
        stopGame();
    }

    // One seeded gesture on the command overlay; every few tries a plain tap on each enemy in turn,
    // so a Taunt or a Fade cannot keep the turn from ending.
    void gesture(std::mt19937& draws, int attempt) {
        const int heroes = menu()->views().combat->getHeroNum();
        const int count = menu()->views().count();
        std::uniform_int_distribution<int> kind(0, 4), who(1, count), slot(2, 6);
        const int target = attempt % 3 == 0 ? heroes + 1 + attempt / 3 % (count - heroes) : who(draws);
        auto [x, y] = touchPoint(target);
        switch (attempt % 3 == 0 ? 0 : kind(draws)) {
        case 0:
        case 1: // a tap
            harness->press(x, y);
            harness->release(x, y);
            break;
        case 2: { // a drag from an ability icon
            const float ix = 0.15f * game::W_ * float(slot(draws)) - 0.175f * game::W_,
                        iy = 0.525f * game::H_;
            harness->press(ix, iy);
            harness->move(ix + 60, iy - 40);
            harness->move(x, y);
            harness->release(x, y);
            break;
        }
        case 3: // a hold that opens the stat panel and picks nothing
            harness->press(x, y);
            rt->advance(300);
            harness->release(x, y);
            break;
        default: // Focus, or the backpack
            harness->tapText(draws() % 2 ? "Focus" : "Items");
            break;
        }
    }
};

TEST_F(BattleSoak, QuestsUnderAutoBattleAlwaysReachTheirEnd) {
    for (int seed = 1; seed <= seedCount(); ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        playQuest(seed, false);
    }
}

TEST_F(BattleSoak, QuestsPlayedByHandAlwaysReachTheirEnd) {
    for (int seed = 1; seed <= seedCount(); ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        playQuest(seed, true);
    }
}

} // namespace
