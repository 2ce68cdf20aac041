#include <gtest/gtest.h>

#include "engine/system/Random.h"
#include "game/GameFixture.h"
#include "game/content/WorkerNames.h"
#include "game/economy/Player.h"
#include "game/economy/Work.h"
#include "game/economy/Worker.h"
#include "game/world/GameObject.h"

namespace {

using gametest::GameFixture;

class GameObjectTest : public GameFixture {
protected:
    void SetUp() override { startGame(); }
    game::GameObject& g() { return game::Game(); }
    void finishedCraft() {
        auto c = std::make_shared<game::Crafter>();
        c->hasCraft = true, c->craftCompleteTime = now() - 1;
        app->world.crafterList.push_back(c);
    }
    void finishedJob() {
        auto w = std::make_shared<game::Worker>();
        w->work = std::make_shared<game::Work>("Kuftal Mining", "Kuftal");
        w->isWorking = true;
        w->work->workCompleteTime = now() - 1;
        app->world.workerList.push_back(w);
    }
    void finishedTraining() {
        auto h = std::make_shared<game::Hero>();
        h->isTraining = true;
        h->training = std::make_shared<game::Training>(
            engine::Json{{"region", "Kuftal Cave"}, {"name", "Kuftal Cave"}});
        h->training->trainingCompleteTime = now() - 1;
        app->world.heroList.push_back(h);
    }
    void soldItem() {
        auto s = std::make_shared<game::Sale>();
        s->sellCompleteTime = now() - 1;
        game::player().sellList[0] = s;
    }
};

TEST_F(GameObjectTest, ConstructedValues) {
    game::GameObject o;
    EXPECT_DOUBLE_EQ(o.version, 0.07);
    EXPECT_EQ(o.saveVersion, 1);
    EXPECT_EQ(o._versionString, R"({"app":0.07,"save":1})");
    EXPECT_EQ(o.levelCap, 29);
    EXPECT_EQ(o.releasePhase, "Open Beta");
    for (int i = 1; i <= 40; ++i)
        EXPECT_EQ(o.tutorialViewed[i], 0);
}

struct TabCase {
    const char* label;
    std::vector<std::string> finished; // craft, job, training, sale
    std::string left, right;
};

class SideTabChoice : public GameObjectTest, public testing::WithParamInterface<TabCase> {};

TEST_P(SideTabChoice, FirstFinishedThingWinsEachSide) {
    for (const auto& f : GetParam().finished) {
        if (f == "craft") finishedCraft();
        if (f == "job") finishedJob();
        if (f == "training") finishedTraining();
        if (f == "sale") soldItem();
    }
    auto c = g().checkNotifications(GetParam().label);
    EXPECT_EQ(c.left ? c.touchLeft : "", GetParam().left);
    EXPECT_EQ(c.right ? c.touchRight : "", GetParam().right);
}

INSTANTIATE_TEST_SUITE_P(
    Labels, SideTabChoice,
    testing::Values(TabCase{"Main Menu", {"craft", "job"}, "CrafterMenu", ""},
                    TabCase{"Main Menu", {"job", "training", "sale"}, "WorkerMenu", "HeroMenu"},
                    TabCase{"Hero Menu", {"sale", "craft", "training"}, "MainMenu", ""},
                    TabCase{"Hero Menu", {"craft", "job"}, "CrafterMenu", ""},
                    TabCase{"Crafter Menu", {"craft", "job", "training"}, "WorkerMenu", "HeroMenu"},
                    TabCase{"Crafter Menu", {"sale", "training"}, "", "MainMenu"},
                    TabCase{"Worker Menu", {"training", "job"}, "", ""},
                    TabCase{"Worker Menu", {"sale", "craft"}, "", "CrafterMenu"},
                    TabCase{"Quest Menu", {"craft", "sale"}, "", ""}));

TEST_F(GameObjectTest, CrafterSpecialtyFollowsHeroOneThenTheTable) {
    struct Case {
        const char* heroClass;
        const char* first;
        const char* second;
    };
    for (const Case& c :
         {Case{"Marauder", "Blacksmithing", "Woodworking"}, Case{"Stalker", "Blacksmithing", "Woodworking"},
          Case{"Cleric", "Blacksmithing", "Woodworking"}, Case{"Shaman", "Woodworking", "Blacksmithing"},
          Case{"Dark Knight", "Woodworking", "Blacksmithing"}}) {
        app->world.heroList.clear();
        app->world.crafterList.clear();
        auto h = std::make_shared<game::Hero>();
        h->className = c.heroClass;
        app->world.heroList.push_back(h);
        auto first = g().getCrafterClass();
        ASSERT_TRUE(first);
        EXPECT_EQ(*first, c.first);
        auto cr = std::make_shared<game::Crafter>();
        cr->className = *first;
        app->world.crafterList.push_back(cr);
        EXPECT_EQ(g().getCrafterClass().value_or(""), c.second) << c.heroClass;
    }
    auto second = std::make_shared<game::Crafter>();
    second->className = g().getCrafterClass().value_or("");
    app->world.crafterList.push_back(second);
    for (const char* next : {"Armorsmithing", "Leatherworking", "Clothworking"}) {
        auto cr = std::make_shared<game::Crafter>();
        cr->className = g().getCrafterClass().value_or("");
        EXPECT_EQ(cr->className, next);
        app->world.crafterList.push_back(cr);
    }
    EXPECT_FALSE(g().getCrafterClass());
}

TEST_F(GameObjectTest, CrafterNamesComeFromTheSpecialty) {
    const std::vector<std::string> wood = {"Ral", "Ferel", "Gaerlan", "Morian", "Orlan", "Seylas"};
    engine::Random::script({{1, 6, 1}, {1, 6, 6}});
    EXPECT_EQ(g().getCrafterName("Woodworking"), "Ral");
    EXPECT_EQ(g().getCrafterName("Woodworking"), "Seylas");
    EXPECT_EQ(engine::Random::scriptRemaining(), 0u);
    engine::Random::clearScript();
}

TEST_F(GameObjectTest, WorkerNamesSkipThoseInUse) {
    for (const char* n : {"Jon", "Reed"}) {
        auto w = std::make_shared<game::Worker>();
        w->name = n;
        app->world.workerList.push_back(w);
    }
    auto names = g().getAvailableNames();
    EXPECT_EQ(names.size(), 9u);
    EXPECT_EQ(names.front(), "Sawyer");
    EXPECT_EQ(std::count(names.begin(), names.end(), "Reed"), 0);
    EXPECT_EQ(game::workerNames().size(), 11u);
    engine::Random::script({{1, 9, 9}});
    EXPECT_EQ(g().getWorkerName(), "Davin");
    engine::Random::clearScript();
}

TEST_F(GameObjectTest, AnimationSpeedCycles) {
    g().animationSpeed = 3;
    g().updateSpeedMod(true);
    EXPECT_EQ(g().animationSpeed, 1);
    EXPECT_DOUBLE_EQ(g().animationSpeedMod, 1.2);
    g().updateSpeedMod(true);
    EXPECT_EQ(g().animationSpeed, 2);
    EXPECT_DOUBLE_EQ(g().animationSpeedMod, 0.9);
    g().animationSpeed = 7;
    g().updateSpeedMod();
    EXPECT_EQ(g().animationSpeed, 1);
}

TEST_F(GameObjectTest, AvailableHeroesLeaveOutTrainees) {
    finishedTraining();
    app->world.heroList.push_back(std::make_shared<game::Hero>());
    EXPECT_EQ(g().checkAvailableHeroes(), 1);
}

} // namespace
