#include <gtest/gtest.h>

#include <any>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/SceneLibrary.h"
#include "game/GameFixture.h"
#include "game/economy/Consumable.h"
#include "game/economy/Player.h"
#include "game/economy/Sale.h"
#include "game/economy/Work.h"
#include "game/economy/Worker.h"
#include "game/navigation/OpenScreen.h"
#include "game/navigation/ScreenArgs.h"
#include "game/screens/ConfirmOverlay.h"
#include "game/screens/ScreenRegistry.h"
#include "game/screens/workers/WorkConfirmOverlay.h"
#include "game/world/GameObject.h"

namespace {

using game::ScreenKind;
using game::ScreenState;

// The screens still standing in for the real ones. A screen that lands leaves this list, and with
// it the table's stand-in mark; its arguments and back contract then go below where they differ
// from the defaults.
const std::set<std::string> STAND_INS = {"MeldOverlay"};

// The arguments a screen is opened with here, where its defaults would show too little.
std::any argsFor(const std::string& name) {
    if (name == "ConfirmOverlay") return game::ConfirmOverlay::Args{"Sell everything?", [] {}};
    if (name == "WorkConfirmOverlay")
        return game::WorkConfirmOverlay::Args{std::make_shared<game::Worker>(), "Kuftal", 1, std::nullopt};
    if (name == "WorkFinishOverlay")
        return game::WorkFinishOverlayArgs{std::make_shared<game::Work>("Kuftal Mining", "Kuftal"), 1,
                                           nullptr};
    if (name == "CancelSaleOverlay") return game::CancelSaleOverlayArgs{1};
    if (name == "CustomerOverlay") return game::CustomerOverlayArgs{1, 1};
    return {};
}

// What a screen needs of the model to show: the sale overlays a sale in slot 1, bought by customer 1.
void prepareFor(const std::string& name, game::World& world) {
    if (name != "CancelSaleOverlay" && name != "CustomerOverlay") return;
    auto sale = std::make_shared<game::Sale>(game::Consumable("Tuvale Herb", 2), 2, 1, &world);
    sale->customerID = 1;
    world.player->sellList[0] = sale;
}

// Where the back key leads, where that is not the default: an overlay closes, a full screen
// returns to the one it was entered from. A fresh game runs a tutorial row on the hero hall, hiring,
// the crafter hub, the worker hub, the region choice, the quest list, the provisions and the daily
// board, which swallows the key; the battle screens never leave a running battle by it, the
// chest's only way on is its battle, and the results take no back key.
const std::map<std::string, std::string> BACK_LEADS_TO = {{"MainMenu", "ConfirmOverlay"},
                                                          {"WorkerMenu", "WorkerMenu"},
                                                          {"WorkerQuestMenu", "WorkerQuestMenu"},
                                                          {"WorkerStatsMenu", "WorkerMenu"},
                                                          {"BattleMenu", "BattleMenu"},
                                                          {"SkillOverlay", "SkillOverlay"},
                                                          {"BattleOverlay", "BattleOverlay"},
                                                          {"BattleItemOverlay", "BattleItemOverlay"},
                                                          {"QuestMenu", "QuestMenu"},
                                                          {"QuestProvisionOverlay", "QuestProvisionOverlay"},
                                                          {"QuestChestOverlay", "QuestChestOverlay"},
                                                          {"QuestFinishMenu", "QuestFinishMenu"},
                                                          {"DailyQuestOverlay", "DailyQuestOverlay"},
                                                          {"HeroMenu", "HeroMenu"},
                                                          {"NewHeroMenu", "NewHeroMenu"},
                                                          {"HeroStatsMenu", "HeroMenu"},
                                                          {"CrafterMenu", "CrafterMenu"},
                                                          {"CrafterStatsMenu", "CrafterMenu"},
                                                          {"CraftingMenu", "CrafterMenu"}};

// Screens that show nothing of their own and hand over to another at once: opened with nothing to
// apply, they go straight to the game's start scene.
const std::set<std::string> HANDS_OVER = {"ReloadGameScene"};

std::vector<std::string> tableNames() {
    std::vector<std::string> names;
    for (const auto& entry : game::screenTable())
        names.push_back(entry.name);
    return names;
}

TEST(ScreenTable, NamesEachScreenOnceAndMarksTheStandInsOfTheList) {
    std::set<std::string> seen, standIns;
    for (const auto& entry : game::screenTable()) {
        EXPECT_TRUE(seen.insert(entry.name).second) << entry.name << " is in the table twice";
        if (entry.state == ScreenState::StandIn) standIns.insert(entry.name);
        // Overlays are named so, and only they.
        const std::string name = entry.name;
        const bool namedOverlay = name.size() > 7 && name.compare(name.size() - 7, 7, "Overlay") == 0;
        EXPECT_EQ(entry.kind == ScreenKind::Overlay, namedOverlay) << name;
    }
    EXPECT_EQ(standIns, STAND_INS);
    for (const auto& name : BACK_LEADS_TO)
        EXPECT_TRUE(game::findScreen(name.first)) << name.first;
    EXPECT_EQ(game::findScreen("NoSuchMenu"), nullptr);
}

// Every screen of the table, opened over the shop front in a fresh game.
class EveryScreen : public gametest::GameFixture, public testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        startGame();
        app->world.Game->tutorialViewed[14] = 1; // the back key is live
        app->world.Game->tutorialViewed[1] = app->world.Game->tutorialViewed[16] =
            1; // the shop front runs no tutorial row
        rt->advance(200);
        ASSERT_EQ(harness->sceneName(), "BetaIntro");
    }
};

TEST_P(EveryScreen, ShowsAndTheBackKeyKeepsItsContract) {
    const std::string name = GetParam();
    const game::ScreenEntry* entry = game::findScreen(name);
    ASSERT_NE(entry, nullptr);
    const bool overlay = entry->kind == ScreenKind::Overlay;
    // The shop front is entered from the welcome, everything else from the shop front.
    const std::string base = name == "MainMenu" ? "BetaIntro" : "MainMenu";
    if (base != harness->sceneName()) {
        ASSERT_TRUE(game::openScreen(base));
        rt->advance(300);
        ASSERT_EQ(harness->sceneName(), base);
    }
    const size_t missingBefore = rt->core().missingImages().size();

    prepareFor(name, app->world);
    ASSERT_TRUE(game::openScreen(name, {.kind = entry->kind}, argsFor(name)));
    rt->advance(300);
    if (HANDS_OVER.count(name)) {
        EXPECT_NE(harness->sceneName(), name);
        EXPECT_FALSE(app->errorHandler.isErrorHandled()) << "an error reached the crash screen";
        return;
    }
    ASSERT_EQ(harness->sceneName(), name);
    engine::Scene* screen = overlay ? rt->core().scenes().overlay() : rt->core().scenes().current();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->isOverlay(), overlay);
    EXPECT_FALSE(screen->view()->children().empty());
    EXPECT_EQ(gametest::missingPictures(rt->core(), missingBefore), std::vector<std::string>{});
    EXPECT_EQ(gametest::uncataloguedPictures(*screen->view()), std::vector<std::string>{});
    if (entry->state == ScreenState::StandIn) {
        EXPECT_TRUE(gametest::contains(harness->visibleTexts(), name)) << "a stand-in shows its name";
    }

    harness->back();
    rt->advance(300);
    const auto lead = BACK_LEADS_TO.find(name);
    const std::string expected = lead != BACK_LEADS_TO.end() ? lead->second : base;
    EXPECT_EQ(harness->sceneName(), expected);
    const bool overlayAfter = game::findScreen(expected)->kind == ScreenKind::Overlay;
    EXPECT_EQ(rt->core().scenes().overlay() != nullptr, overlayAfter);

    EXPECT_EQ(gametest::missingPictures(rt->core(), missingBefore), std::vector<std::string>{});
    EXPECT_FALSE(app->errorHandler.isErrorHandled()) << "an error reached the crash screen";
}

INSTANTIATE_TEST_SUITE_P(Table, EveryScreen, testing::ValuesIn(tableNames()),
                         [](const auto& info) { return info.param; });

} // namespace
