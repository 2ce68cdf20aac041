/*
 * Checks the two tabs at the screen edges that lead from one hub to another where work has
 * finished. The fixture builds its own tabs on a fresh group; a test puts finished work into the
 * world with finish, calls checkNotifications with a hub's label, then reads the tabs or taps the
 * screen where they stand. The work has to be in place before that call, as it decides which tabs
 * show and where they lead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/display/Display.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLibrary.h"
#include "game/GameFixture.h"
#include "game/adventure/Hero.h"
#include "game/adventure/Training.h"
#include "game/base/Layout.h"
#include "game/economy/Crafter.h"
#include "game/economy/Player.h"
#include "game/economy/Sale.h"
#include "game/economy/Work.h"
#include "game/economy/Worker.h"
#include "game/navigation/OpenScreen.h"
#include "game/ui/PictureButton.h"
#include "game/ui/SideTabs.h"
#include "game/world/GameObject.h"

namespace {

using game::H_;
using game::W_;

// Screen points that the tests tap, a little inside each edge. They are worked out here and not
// read from the tabs, so a tab that moves away makes the tap tests fail.
const float LEFT_TAB_X = 0.015f * W_ + 5, RIGHT_TAB_X = 0.985f * W_ - 5, TAB_Y = 0.57f * H_;

class SideTabsTest : public gametest::GameFixture {
protected:
    // The scene name is read last, once the opening transition is over, since the tests compare
    // against it to show that a tap opened nothing.
    void SetUp() override {
        startGame();
        app->world.Game->tutorialViewed[1] = app->world.Game->tutorialViewed[16] =
            1;            // the shop front runs no tutorial row
        rt->advance(500); // the first screen's transition
        layer = engine::display::newGroup(nullptr);
        tabs = std::make_unique<game::SideTabs>(*layer);
        startScene = harness->sceneName();
    }
    // Adds one piece of work that ended a second ago. Repeated calls add further crafters, workers
    // or heroes, but a sale always takes slot 0 of the player's list. An unknown name adds
    // nothing.
    void finish(const std::string& what) {
        if (what == "craft") {
            auto c = std::make_shared<game::Crafter>();
            c->hasCraft = true, c->craftCompleteTime = now() - 1;
            app->world.crafterList.push_back(c);
            c->setWorld(&app->world);
        } else if (what == "job") {
            auto w = std::make_shared<game::Worker>();
            w->work = std::make_shared<game::Work>("Kuftal Mining", "Kuftal");
            w->isWorking = true;
            w->work->workCompleteTime = now() - 1;
            app->world.workerList.push_back(w);
            w->setWorld(&app->world);
        } else if (what == "training") {
            auto h = std::make_shared<game::Hero>(
                engine::Json{{"id", 1}, {"name", "Bear"}, {"class", "Marauder"}}, &app->world);
            h->training = std::make_shared<game::Training>(
                engine::Json{{"region", "Kuftal Cave"}, {"name", "Kuftal Cave"}});
            h->isTraining = true, h->training->trainingCompleteTime = now() - 1;
            app->world.heroList.push_back(h);
        } else if (what == "sale") {
            auto s = std::make_shared<game::Sale>();
            s->setWorld(&app->world);
            s->sellCompleteTime = now() - 1;
            game::player().sellList[0] = s;
        }
    }
    // Returns the scene current after 400 ms, long enough for a tab's slide to end.
    std::string tap(float x) {
        harness->tapPoint(x, TAB_Y);
        rt->advance(400);
        return harness->sceneName();
    }
    // Declared before the tabs so that it is destroyed after them, as they are built on this
    // group.
    engine::GroupPtr layer;
    std::unique_ptr<game::SideTabs> tabs;
    std::string startScene;
};

struct TabCase {
    const char* label;
    std::vector<std::string> finished;
    std::string left, right; // the scene each tab leads to; empty for a hidden tab
};

class SideTabTargets : public SideTabsTest, public testing::WithParamInterface<TabCase> {};

// touchLeft and touchRight only name the target scene: in the second row touchLeft gives
// "WorkerMenu", yet the tap on the hidden right tab still expects the start scene.
TEST_P(SideTabTargets, ShownTabsLeadToTheirHub) {
    const TabCase& c = GetParam();
    for (const auto& f : c.finished)
        finish(f);
    tabs->checkNotifications(c.label);
    EXPECT_EQ(tabs->isLeftShown(), !c.left.empty());
    EXPECT_EQ(tabs->isRightShown(), !c.right.empty());
    EXPECT_EQ(tabs->leftTab()->isEnabled(), !c.left.empty());
    EXPECT_EQ(tabs->rightTab()->isEnabled(), !c.right.empty());
    EXPECT_EQ(tabs->touchLeft(), c.left);
    EXPECT_EQ(tabs->touchRight(), c.right);
    // A tap on a shown tab opens its hub; one where a hidden tab stands opens nothing.
    EXPECT_EQ(tap(RIGHT_TAB_X), c.right.empty() ? startScene : c.right);
    // The first tap may have changed the scene, so the tabs are set up again for the same label
    // and the scene is read anew.
    tabs->checkNotifications(c.label);
    const std::string before = harness->sceneName();
    EXPECT_EQ(tap(LEFT_TAB_X), c.left.empty() ? before : c.left);
}

// The rows also fix which work wins when several kinds compete for one tab. On "Main Menu" the
// left tab prefers a craft to a job; on "Hero Menu" it prefers a sale to a craft, and a craft to a
// job. On "Crafter Menu" the right tab prefers a sale to training, and on "Worker Menu" a craft,
// then a sale, then training. A hub's own work shows no tab, and "Quest Menu" shows none at all.
INSTANTIATE_TEST_SUITE_P(
    Hubs, SideTabTargets,
    testing::Values(TabCase{"Main Menu", {"craft", "job", "training"}, "CrafterMenu", "HeroMenu"},
                    TabCase{"Main Menu", {"job", "sale"}, "WorkerMenu", ""},
                    TabCase{"Hero Menu", {"sale", "craft", "training"}, "MainMenu", ""},
                    TabCase{"Hero Menu", {"craft", "job"}, "CrafterMenu", ""},
                    TabCase{"Crafter Menu", {"job", "sale", "training"}, "WorkerMenu", "MainMenu"},
                    TabCase{"Crafter Menu", {"training", "craft"}, "", "HeroMenu"},
                    TabCase{"Worker Menu", {"craft", "sale", "job"}, "", "CrafterMenu"},
                    TabCase{"Worker Menu", {"sale", "training"}, "", "MainMenu"},
                    TabCase{"Worker Menu", {}, "", ""},
                    TabCase{"Quest Menu", {"craft", "job", "training", "sale"}, "", ""}));

TEST_F(SideTabsTest, ATabSlidesItsHubInWithinAFifthOfASecond) {
    // The right tab slides the next hub in from the right, the left one from the left.
    struct Case {
        float x;
        const char* target;
        float side; // where the incoming hub starts: +1 right, -1 left
    };
    for (const Case& c : {Case{RIGHT_TAB_X, "HeroMenu", 1}, Case{LEFT_TAB_X, "CrafterMenu", -1}}) {
        SCOPED_TRACE(c.target);
        // Both rounds start from the main menu, because the first one ends in the hero hub.
        game::openScreen("MainMenu");
        rt->advance(300);
        finish("craft");
        finish("training");
        tabs->checkNotifications("Main Menu");
        harness->tapPoint(c.x, TAB_Y);
        // At 100 ms the slide must still be running; the further 150 ms below bring it to 250, by
        // when it must be over.
        rt->advance(100);
        auto& scenes = rt->core().scenes();
        ASSERT_TRUE(scenes.isTransitioning());
        const engine::Scene* incoming = scenes.find(c.target);
        ASSERT_NE(incoming, nullptr);
        // Multiplying by side lets one check serve both directions: a view at -50 coming from the
        // left gives -50 * -1 = 50, which is above 0.
        EXPECT_GT(incoming->view()->x * c.side, 0) << "half way in from its side";
        rt->advance(150);
        EXPECT_FALSE(scenes.isTransitioning());
        EXPECT_EQ(harness->sceneName(), c.target);
        EXPECT_EQ(incoming->view()->x, 0);
    }
}

TEST_F(SideTabsTest, HiddenTabsTakeNoTaps) {
    for (const char* f : {"craft", "job", "training", "sale"})
        finish(f);
    tabs->checkNotifications("Crafter Menu");
    // Both tabs must be showing first, the left for the job and the right for the sale, or the
    // checks after hiding would prove nothing.
    ASSERT_TRUE(tabs->isLeftShown() && tabs->isRightShown());
    tabs->hideNotifications();
    EXPECT_FALSE(tabs->isLeftShown());
    EXPECT_FALSE(tabs->isRightShown());
    EXPECT_EQ(tap(LEFT_TAB_X), startScene);
    EXPECT_EQ(tap(RIGHT_TAB_X), startScene);
}

TEST_F(SideTabsTest, ATabWhoseWorkIsCollectedGoesAway) {
    finish("craft");
    tabs->checkNotifications("Worker Menu");
    ASSERT_TRUE(tabs->isRightShown());
    // Emptying the list stands in for collecting the craft; the tabs are then checked again with
    // the same label, and the right one has nothing left to lead to.
    app->world.crafterList.clear();
    tabs->checkNotifications("Worker Menu");
    EXPECT_FALSE(tabs->isRightShown());
    EXPECT_EQ(tabs->touchRight(), "");
    EXPECT_EQ(tap(RIGHT_TAB_X), startScene);
}

} // namespace
