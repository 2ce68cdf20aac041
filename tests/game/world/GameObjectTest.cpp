/*
 * Checks the rules of GameObject on a bare model world, without a display: side tab notices, the
 * next crafter's id and specialty, free worker names, animation speed, and saving and loading. The
 * fixture wires a virtual clock, a GameObject and a player into a World, and its helpers add
 * crafts, jobs, trainings and sales that are already finished. Tests that depend on chance script
 * the random numbers first and clear the script at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/system/Random.h"
#include "engine/time/Clock.h"
#include "game/content/WorkerNames.h"
#include "game/economy/Customer.h"
#include "game/economy/Player.h"
#include "game/economy/Work.h"
#include "game/economy/Worker.h"
#include "game/world/GameObject.h"
#include "game/world/World.h"

namespace {

// A world of its own, no game running: the game object's rules are the model's.
class GameObjectTest : public testing::Test {
protected:
    void SetUp() override {
        // Set before anything else, as the helpers take their times from world.now().
        world.ports.clock = &clock;
        world.Game = std::make_shared<game::GameObject>();
        world.player = std::make_shared<game::Player>(engine::Json::object());
        // Starts with no sale in any slot, so a finished sale exists only where soldItem puts one.
        world.player->sellList.fill(nullptr);
        // Comes after Game and player are in place, since it is the world's current contents that
        // get tied to it.
        world.adopt();
    }
    game::GameObject& g() { return *world.Game; }
    void finishedCraft() {
        auto c = std::make_shared<game::Crafter>();
        // One tick before the present, so the craft counts as complete without moving the clock.
        // The other helpers do the same.
        c->hasCraft = true, c->craftCompleteTime = now() - 1;
        world.crafterList.push_back(c);
        // Pushing into the list does not tie the crafter to the world, so this is done by hand.
        // The hero below gets its world through the constructor instead.
        c->setWorld(&world);
    }
    void finishedJob() {
        auto w = std::make_shared<game::Worker>();
        w->work = std::make_shared<game::Work>("Kuftal Mining", "Kuftal");
        w->isWorking = true;
        w->work->workCompleteTime = now() - 1;
        world.workerList.push_back(w);
        w->setWorld(&world);
    }
    void finishedTraining() {
        auto h = std::make_shared<game::Hero>(engine::Json::object(), &world);
        h->isTraining = true;
        h->training = std::make_shared<game::Training>(
            engine::Json{{"region", "Kuftal Cave"}, {"name", "Kuftal Cave"}});
        h->training->trainingCompleteTime = now() - 1;
        world.heroList.push_back(h);
    }
    void soldItem() {
        auto s = std::make_shared<game::Sale>();
        s->setWorld(&world);
        s->sellCompleteTime = now() - 1;
        world.player->sellList[0] = s;
    }
    int64_t now() const { return world.now(); }
    // Declared before world and so destroyed after it, because the world keeps a pointer to this
    // clock.
    engine::VirtualClock clock;
    game::World world;
};

TEST_F(GameObjectTest, ConstructedValues) {
    game::GameObject o;
    EXPECT_DOUBLE_EQ(o.version, 0.07);
    EXPECT_EQ(o.saveVersion, 1);
    EXPECT_EQ(o._versionString, R"({"app":0.07,"save":1})");
    EXPECT_EQ(o.levelCap, 29);
    EXPECT_EQ(o.releasePhase, "Open Beta");
    // The tutorials are counted from 1, so index 0 is not looked at.
    for (int i = 1; i <= 40; ++i)
        EXPECT_EQ(o.tutorialViewed[i], 0);
}

struct TabCase {
    const char* label;
    std::vector<std::string> finished; // craft, job, training, sale
    // The menu each side tab leads to; an empty string means no tab on that side.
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
    // The target counts only when the side is set, so an unset side is compared as an empty
    // string.
    EXPECT_EQ(c.left ? c.touchLeft : "", GetParam().left);
    EXPECT_EQ(c.right ? c.touchRight : "", GetParam().right);
}

// Each side shows one tab at most, and a fixed ranking picks it, not the order in the list. With
// craft and job finished, the Main Menu offers just CrafterMenu on the left. In the Hero Menu a
// sale outranks a craft, and in the Crafter Menu it outranks a training. Nothing shows in the
// Quest Menu, and in the Worker Menu a finished job or training brings no tab.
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
    // The first hero's class decides which of the two specialties comes first, and the second
    // crafter gets the other one.
    for (const Case& c :
         {Case{"Marauder", "Blacksmithing", "Woodworking"}, Case{"Stalker", "Blacksmithing", "Woodworking"},
          Case{"Cleric", "Blacksmithing", "Woodworking"}, Case{"Shaman", "Woodworking", "Blacksmithing"},
          Case{"Dark Knight", "Woodworking", "Blacksmithing"}}) {
        // Every class starts from empty lists, as both the first hero and the crafters already
        // hired affect the answer.
        world.heroList.clear();
        world.crafterList.clear();
        auto h = std::make_shared<game::Hero>();
        h->className = c.heroClass;
        world.heroList.push_back(h);
        auto first = g().getCrafterClass();
        ASSERT_TRUE(first);
        EXPECT_EQ(*first, c.first);
        auto cr = std::make_shared<game::Crafter>();
        cr->className = *first;
        world.crafterList.push_back(cr);
        cr->setWorld(&world);
        EXPECT_EQ(g().getCrafterClass().value_or(""), c.second) << c.heroClass;
    }
    // Carries on from the last pass of the loop, which left a Dark Knight and one Woodworking
    // crafter. From the third crafter on, the order is the same for every hero.
    auto second = std::make_shared<game::Crafter>();
    second->className = g().getCrafterClass().value_or("");
    world.crafterList.push_back(second);
    second->setWorld(&world);
    for (const char* next : {"Armorsmithing", "Leatherworking", "Clothworking"}) {
        auto cr = std::make_shared<game::Crafter>();
        cr->className = g().getCrafterClass().value_or("");
        EXPECT_EQ(cr->className, next);
        world.crafterList.push_back(cr);
        cr->setWorld(&world);
    }
    // With five crafters hired no specialty is left, so the result is empty.
    EXPECT_FALSE(g().getCrafterClass());
}

// A declined second hire and hero 3's progress leave crafter 2 missing: the next hire fills id 2 with
// its specialty, and five crafters leave no id.
TEST_F(GameObjectTest, TheNextCrafterIsTheLowestFreeIdWithThatIdsSpecialty) {
    auto h = std::make_shared<game::Hero>();
    h->className = "Shaman";
    world.heroList = {h};
    auto make = [&](const char* specialty) {
        auto cr = std::make_shared<game::Crafter>();
        cr->className = specialty;
        cr->setWorld(&world);
        return cr;
    };
    world.crafterList.clear();
    EXPECT_EQ(g().nextCrafterId(), 1);
    EXPECT_EQ(g().getCrafterClass().value_or(""), "Woodworking");
    // A crafter's id is its place in the list plus one, and a null entry marks a free place. The
    // hole at index 1 therefore gives id 2, although later places are filled.
    world.crafterList = {make("Woodworking"), nullptr, make("Armorsmithing"), make("Leatherworking"),
                         make("Clothworking")};
    EXPECT_EQ(g().nextCrafterId(), 2);
    EXPECT_EQ(g().getCrafterClass().value_or(""), "Blacksmithing");
    world.crafterList[1] = make("Blacksmithing");
    // 0 means that no id is free; real ids start at 1.
    EXPECT_EQ(g().nextCrafterId(), 0);
    EXPECT_FALSE(g().getCrafterClass());
    // A hole at the end of a shorter list.
    world.crafterList = {make("Blacksmithing")};
    // The first crafter has Blacksmithing here, although a Shaman would start with Woodworking.
    // The second place therefore gets Woodworking, the one of the pair not yet taken.
    EXPECT_EQ(g().nextCrafterId(), 2);
    EXPECT_EQ(g().getCrafterClass().value_or(""), "Woodworking");
}

TEST_F(GameObjectTest, CrafterNamesComeFromTheSpecialty) {
    const std::vector<std::string> wood = {"Ral", "Ferel", "Gaerlan", "Morian", "Orlan", "Seylas"};
    // Each entry holds the expected lower and upper bound and the number to return. With six names
    // to choose from, 1 picks the first and 6 the last.
    engine::Random::script({{1, 6, 1}, {1, 6, 6}});
    EXPECT_EQ(g().getCrafterName("Woodworking"), "Ral");
    EXPECT_EQ(g().getCrafterName("Woodworking"), "Seylas");
    // Nothing left over means that each call drew exactly one number.
    EXPECT_EQ(engine::Random::scriptRemaining(), 0u);
    // The script is shared by the whole process, so leftovers would reach later tests.
    engine::Random::clearScript();
}

TEST_F(GameObjectTest, WorkerNamesSkipThoseInUse) {
    for (const char* n : {"Jon", "Reed"}) {
        auto w = std::make_shared<game::Worker>();
        w->name = n;
        world.workerList.push_back(w);
        w->setWorld(&world);
    }
    auto names = g().getAvailableNames();
    // Of the 11 names two are in use, which leaves 9. The script below therefore expects a draw
    // from 1 to 9, and 9 picks the last free name.
    EXPECT_EQ(names.size(), 9u);
    EXPECT_EQ(names.front(), "Sawyer");
    EXPECT_EQ(std::count(names.begin(), names.end(), "Reed"), 0);
    EXPECT_EQ(game::workerNames().size(), 11u);
    engine::Random::script({{1, 9, 9}});
    EXPECT_EQ(g().getWorkerName(), "Davin");
    engine::Random::clearScript();
}

TEST_F(GameObjectTest, AnimationSpeedCycles) {
    // 3 is the last step, so the next one wraps round to 1.
    g().animationSpeed = 3;
    g().updateSpeedMod(true);
    EXPECT_EQ(g().animationSpeed, 1);
    EXPECT_DOUBLE_EQ(g().animationSpeedMod, 1.2);
    g().updateSpeedMod(true);
    EXPECT_EQ(g().animationSpeed, 2);
    EXPECT_DOUBLE_EQ(g().animationSpeedMod, 0.9);
    // Called without the argument, it does not step on; a speed outside the range is set back to
    // 1.
    g().animationSpeed = 7;
    g().updateSpeedMod();
    EXPECT_EQ(g().animationSpeed, 1);
}

// Without a world the questions get empty answers instead of failing. Saving still writes every
// key, with an empty player and empty lists, but loading throws because there is no world to fill.
TEST(GameObjectAlone, WithoutAWorldItKeepsToItself) {
    game::GameObject o;
    const auto c = o.checkNotifications("Main Menu");
    EXPECT_FALSE(c.left);
    EXPECT_FALSE(c.right);
    EXPECT_EQ(o.checkAvailableHeroes(), 0);
    EXPECT_EQ(o.findCrafter("Blacksmithing"), nullptr);
    o.checkTutorialTriggers();
    EXPECT_TRUE(o.tutorialTriggers.empty());
    const auto record = o.createSaveTable();
    EXPECT_EQ(record["player"], engine::Json::object());
    for (const char* key : {"hero", "crafter", "worker", "customer"})
        EXPECT_EQ(record[key], engine::Json::array()) << key;
    EXPECT_THROW(o.loadGame(record), std::logic_error);
}

TEST_F(GameObjectTest, ALoadedGameBelongsToItsWorld) {
    finishedCraft();
    finishedJob();
    finishedTraining();
    world.customerList.push_back(
        std::make_shared<game::Customer>(engine::Json{{"name", "Boris"}, {"id", 1}}));
    const engine::Json record = g().createSaveTable();

    // A second world, so that an object still tied to the one it was saved from would be noticed.
    // Its GameObject is tied by hand before loadGame, which needs a world to put the loaded lists
    // into.
    game::World loaded;
    loaded.Game = std::make_shared<game::GameObject>();
    loaded.Game->setWorld(&loaded);
    loaded.Game->loadGame(record);

    // This world had no player before, so the one found here was made by loadGame.
    ASSERT_TRUE(loaded.player);
    EXPECT_EQ(loaded.player->belongsTo(), &loaded);
    ASSERT_EQ(loaded.heroList.size(), 1u);
    ASSERT_EQ(loaded.crafterList.size(), 1u);
    ASSERT_EQ(loaded.workerList.size(), 1u);
    ASSERT_EQ(loaded.customerList.size(), 1u);
    EXPECT_EQ(loaded.heroList[0]->belongsTo(), &loaded);
    EXPECT_EQ(loaded.crafterList[0]->belongsTo(), &loaded);
    EXPECT_EQ(loaded.workerList[0]->belongsTo(), &loaded);
    EXPECT_EQ(loaded.customerList[0]->belongsTo(), &loaded);
}

TEST_F(GameObjectTest, AvailableHeroesLeaveOutTrainees) {
    finishedTraining();
    // One hero in training and one idle hero: just the idle one is counted.
    world.heroList.push_back(std::make_shared<game::Hero>());
    EXPECT_EQ(g().checkAvailableHeroes(), 1);
}

} // namespace
