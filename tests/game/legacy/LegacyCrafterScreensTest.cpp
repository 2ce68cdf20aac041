#include <gtest/gtest.h>

#include <chrono>

#include "engine/system/Console.h"
#include "game/GameFixture.h"
#include "game/Readers.h"
#include "game/adventure/Hero.h"
#include "game/base/Layout.h"
#include "game/economy/Crafter.h"
#include "game/legacy/LegacyFixture.h"
#include "game/legacy/LegacyModel.h"
#include "game/legacy/LegacyScreens.h"
#include "game/legacy/scenes/CrafterMenuORIG.h"
#include "game/legacy/scenes/CraftingMenuOrig.h"
#include "game/legacy/scenes/HeroMenuDos.h"
#include "game/legacy/scenes/RecipeMenuORIG.h"
#include "game/navigation/OpenScreen.h"
#include "game/navigation/Shell.h"
#include "game/screens/heroes/HeroStatsMenu.h"
#include "game/ui/TitleBar.h"

namespace {

using namespace game::legacy;

// The live screens the earlier ones ask for, as recording stand-ins.
const std::vector<std::string> LIVE_NAMES{"MainMenu", "CrafterMenu", "QuestMenu", "HeroStatsMenu",
                                          "CraftConfirmOverlay"};

class LegacyCrafterScreensTest : public legacytest::LegacyGameTest {
protected:
    void SetUp() override {
        startSeen(LegacyModel::live());
        gametest::registerRecordingScreens(rt->core().scenes(), LIVE_NAMES,
                                           [this](const gametest::RecordingScreen& screen,
                                                  const std::string& event, const engine::SceneEvent& e) {
                                               if (event != "show" || e.phase != "will") return;
                                               shown.push_back(screen.label);
                                               if (screen.label == "HeroStatsMenu")
                                                   heroID = game::screenArgs<game::HeroStatsMenu::Args>(e).id;
                                           });
    }
    void open(const std::string& name, bool overlay = false) {
        ASSERT_TRUE(
            game::openScreen(name, {.kind = overlay ? game::ScreenKind::Overlay : game::ScreenKind::Scene}));
        rt->advance(1000);
    }
    std::vector<std::string> texts() {
        auto& scenes = rt->core().scenes();
        auto* screen = scenes.overlay() ? scenes.overlay() : scenes.current();
        return gametest::visibleTexts(*screen->view());
    }
    // A touch released at once, so the request it makes is still waiting when it is read.
    std::vector<engine::SceneLibrary::PendingRequest> requestOfTap(float x, float y) {
        rt->touchBegan(x, y);
        rt->touchEnded(x, y);
        return rt->core().scenes().pendingRequests();
    }
    std::vector<engine::SceneLibrary::PendingRequest> requestOfSwipe(float dx) {
        const float x = game::W_ / 2, y = 0.2f * game::H_;
        rt->touchBegan(x, y);
        rt->touchMoved(x + dx / 2, y);
        rt->touchMoved(x + dx, y);
        rt->touchEnded(x + dx, y);
        return rt->core().scenes().pendingRequests();
    }
    void addCrafters(int count) {
        for (int id = 1; id <= count; ++id)
            addCrafter(id);
    }
    void addHeroes(int count) {
        for (int id = 1; id <= count; ++id)
            app->world.heroList.push_back(std::make_shared<game::Hero>(
                engine::Json{{"id", id}, {"name", "Hero " + std::to_string(id)}, {"class", "Marauder"}},
                &app->world));
    }
    static constexpr game::Spot BACK{0.065f, 0.885f};
    std::vector<std::string> shown;
    int heroID = 0;
};

TEST_F(LegacyCrafterScreensTest, MockUpsShowTheSameFixedTextsAtEveryShow) {
    struct Case {
        const char* name;
        bool overlay;
        std::vector<std::string> texts;
    };
    const std::vector<Case> cases{
        {"Old.CrafterSkillTree", false, {"10"}},
        {"Old.CrafterStatsMenuDos",
         false,
         {"Bearious", "Lv 10", "Blacksmithing", "1", "Clothworking", "0", "Woodworking", "Speed", "Quality",
          "Quantity", "Mastery", "Learn"}},
        {"Old.RecipeMenuORIG", false, {"Recipes", "Gold 100"}},
        {"Old.CraftingMenuOrig",
         false,
         {"Blacksmith", "Lv 10", "Gold 100", "Dagger", "Sword", "Axe", "Platemail", "0 / 5"}},
        {"Old.CraftConfirmOverlayORIG", true, {"Sword +1", "Atk: 10", "Matk: 10", "Spd: 10"}},
        {"Old.CrafterSkillsOverlay", true, {}},
    };
    for (const auto& c : cases) {
        open(c.name, c.overlay);
        const auto first = texts();
        for (const auto& t : c.texts)
            EXPECT_NE(std::find(first.begin(), first.end(), t), first.end()) << c.name << " lacks " << t;
        for (const auto& missing : gametest::missingPictures(rt->core()))
            ADD_FAILURE() << c.name << " asks for " << missing;
        legacytest::shot(*harness, std::string(c.name) + ".png");
        if (c.overlay) {
            harness->back();
            rt->advance(500);
            EXPECT_EQ(rt->core().scenes().overlay(), nullptr) << c.name;
        } else {
            open("MainMenu");
        }
        open(c.name, c.overlay);
        EXPECT_EQ(texts(), first) << c.name;
        if (c.overlay) {
            // The skill grid's backdrop closes it.
            harness->tapPoint(0.05f * game::W_, 0.05f * game::H_);
            rt->advance(500);
            EXPECT_EQ(rt->core().scenes().overlay(), nullptr) << c.name;
        } else {
            open("MainMenu");
        }
    }
}

TEST_F(LegacyCrafterScreensTest, BackButtonsAskForTheirHub) {
    struct Case {
        const char* name;
        const char* to;
        const char* effect;
    };
    const std::vector<Case> cases{
        {"Old.CrafterSkillTree", "CrafterMenu", "zoomOutIn"},
        {"Old.CrafterStatsMenuDos", "CrafterMenu", "zoomOutIn"},
        {"Old.CraftingMenuOrig", "CrafterMenu", "zoomOutInFade"},
        {"Old.RecipeMenuORIG", "MainMenu", "zoomOutIn"},
    };
    for (const auto& c : cases) {
        open(c.name);
        const auto pending = requestOfTap(BACK.px(), BACK.py());
        ASSERT_EQ(pending.size(), 1u) << c.name;
        EXPECT_EQ(pending[0].name, c.to) << c.name;
        EXPECT_FALSE(pending[0].overlay) << c.name;
        EXPECT_EQ(pending[0].effect, c.effect) << c.name;
        EXPECT_EQ(pending[0].time, 100) << c.name;
        rt->advance(1000);
        EXPECT_EQ(rt->core().scenes().currentName(), c.to) << c.name;
    }
}

TEST_F(LegacyCrafterScreensTest, LegacyRequestsReachNothing) {
    addCrafters(2);
    struct Case {
        const char* asked;
        const char* screen;
        std::function<void()> act; // the control or handler that asks
    };
    auto screenOf = [this] { return rt->core().scenes().current(); };
    std::vector<Case> cases{
        {"CrafterStatsMenuDos", "Old.CrafterMenuORIG",
         [this] { harness->tapPoint(CrafterMenuORIG::portraitX(2), CrafterMenuORIG::ROW_Y * game::H_); }},
        {"RecipeMenu", "Old.CrafterMenuORIG",
         [screenOf] { dynamic_cast<CrafterMenuORIG*>(screenOf())->openRecipes(1); }},
        {"AddMaterialOverlay", "Old.CraftingMenuOrig",
         [this, screenOf] {
             dynamic_cast<CraftingMenuOrig*>(screenOf())->drawCarouselLayout();
             harness->tapPoint(CraftingMenuOrig::FIRST_SLOT.px(), CraftingMenuOrig::FIRST_SLOT.py());
         }},
    };
    // Every one of the fourteen recipe slots asks for the panel by its bare name.
    for (int slot = 1; slot <= 14; ++slot)
        cases.push_back({"IngredientsOverlay", "Old.RecipeMenuORIG", [this, slot] {
                             const auto at = RecipeMenuORIG::slotSpot(slot);
                             harness->tapPoint(at.px(), at.py());
                         }});
    for (const auto& c : cases) {
        open(c.screen);
        auto* screen = screenOf();
        engine::ConsoleCapture console;
        c.act();
        rt->advance(1000); // the rosters ask when their zoom ends
        EXPECT_TRUE(console.contains("no screen named '" + std::string(c.asked) + "'")) << c.asked;
        EXPECT_EQ(screenOf(), screen) << c.asked;
        EXPECT_EQ(rt->core().scenes().overlay(), nullptr) << c.asked;
        // The lock stays free: the next request is taken.
        open("MainMenu");
        EXPECT_EQ(rt->core().scenes().currentName(), "MainMenu") << c.asked;
    }
}

TEST_F(LegacyCrafterScreensTest, TheCrafterRosterZoomsBeforeItAsks) {
    addCrafters(5);
    open("Old.CrafterMenuORIG");
    EXPECT_EQ(game::Shell::current().title->caption(), "Crafters");
    legacytest::shot(*harness, "legacy-crafter-roster.png");
    for (const auto& missing : gametest::missingPictures(rt->core()))
        ADD_FAILURE() << "missing " << missing;
    auto* screen = rt->core().scenes().current();
    engine::ConsoleCapture console;
    harness->tapPoint(CrafterMenuORIG::portraitX(4), CrafterMenuORIG::ROW_Y * game::H_);
    rt->advance(100);
    EXPECT_FALSE(console.contains("CrafterStatsMenuDos")) << "asked before the zoom ended";
    rt->advance(100);
    EXPECT_TRUE(console.contains("no screen named 'CrafterStatsMenuDos'"));
    const auto& view = *screen->view();
    EXPECT_FLOAT_EQ(view.x, -2.1f * game::W_);
    EXPECT_FLOAT_EQ(view.y, -1.5f * game::H_);
    EXPECT_FLOAT_EQ(view.xScale, 4);
    EXPECT_NEAR(view.alpha, 0.2f, 1e-5);

    // A new show stands unzoomed; swipes: leftward to the shop front, rightward and short ones nothing.
    open("MainMenu");
    open("Old.CrafterMenuORIG");
    EXPECT_EQ(screen->view()->x, 0);
    EXPECT_TRUE(requestOfSwipe(120).empty());
    EXPECT_TRUE(requestOfSwipe(-24).empty());
    const auto pending = requestOfSwipe(-120);
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].name, "MainMenu");
    EXPECT_EQ(pending[0].effect, "slideLeft");
    EXPECT_EQ(pending[0].time, 200);
    rt->advance(1000);
}

TEST_F(LegacyCrafterScreensTest, RosterRequestsLeaveWithTheirEffect) {
    addCrafters(2);
    addHeroes(2);
    // Names no screen has, given recording scenes here only to see how the rosters ask for them.
    gametest::registerRecordingScreens(
        rt->core().scenes(), {"CrafterStatsMenuDos", "RecipeMenu"},
        [](const gametest::RecordingScreen&, const std::string&, const engine::SceneEvent&) {});
    // A request made when a zoom ends is taken in the same frame; a frame listener runs between.
    std::vector<engine::SceneLibrary::PendingRequest> seen;
    const int listener = rt->core().frames().add([this, &seen](double) {
        for (const auto& r : rt->core().scenes().pendingRequests())
            seen.push_back(r);
    });
    struct Case {
        const char* screen;
        const char* asked;
        std::function<void()> act;
    };
    const std::vector<Case> cases{
        {"Old.CrafterMenuORIG", "CrafterStatsMenuDos",
         [this] { harness->tapPoint(CrafterMenuORIG::portraitX(2), CrafterMenuORIG::ROW_Y * game::H_); }},
        {"Old.CrafterMenuORIG", "RecipeMenu",
         [this] { dynamic_cast<CrafterMenuORIG*>(rt->core().scenes().current())->openRecipes(2); }},
        {"HeroMenuDos", "HeroStatsMenu",
         [this] {
             harness->tapPoint(HeroMenuDos::portraitX(2),
                               (HeroMenuDos::ROW_Y - HeroMenuDos::RAISE) * game::H_);
         }},
    };
    for (const auto& c : cases) {
        open(c.screen);
        seen.clear();
        c.act();
        rt->advance(1000);
        ASSERT_EQ(seen.size(), 1u) << c.asked;
        EXPECT_EQ(seen[0].name, c.asked);
        EXPECT_EQ(seen[0].effect, "fade") << c.asked;
        EXPECT_EQ(seen[0].time, 150) << c.asked;
        EXPECT_EQ(rt->core().scenes().currentName(), c.asked);
    }
    rt->core().frames().remove(listener);
}

TEST_F(LegacyCrafterScreensTest, RostersDrawTheCrafterOrHeroesThereAre) {
    addCrafters(3);
    addHeroes(3);
    for (const char* name : {"Old.CrafterMenuORIG", "HeroMenuDos"}) {
        open(name);
        // The crafters stand on the view beside the swipe catcher; the heroes in a raised layer.
        const auto& view = *rt->core().scenes().current()->view();
        const auto* heroes = dynamic_cast<const engine::Group*>(view.child(view.numChildren() - 1).get());
        const std::size_t portraits =
            std::string(name) == "HeroMenuDos" && heroes ? heroes->numChildren() : view.numChildren() - 1;
        EXPECT_EQ(portraits, 3u) << name;
        open("MainMenu");
    }
}

TEST_F(LegacyCrafterScreensTest, TheHeroRosterZoomsThenOpensTheHero) {
    addHeroes(5);
    open("HeroMenuDos");
    auto* screen = dynamic_cast<HeroMenuDos*>(rt->core().scenes().current());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->statusWidgets().size(), 5u);
    legacytest::shot(*harness, "legacy-hero-roster.png");
    for (const auto& missing : gametest::missingPictures(rt->core()))
        ADD_FAILURE() << "missing " << missing;
    harness->tapPoint(HeroMenuDos::portraitX(3), (HeroMenuDos::ROW_Y - HeroMenuDos::RAISE) * game::H_);
    rt->advance(100);
    EXPECT_TRUE(shown.empty()) << "opened before the zoom ended";
    rt->advance(100);
    EXPECT_FLOAT_EQ(screen->view()->x, -1.4f * game::W_);
    rt->advance(1000);
    ASSERT_EQ(shown, std::vector<std::string>{"HeroStatsMenu"});
    EXPECT_EQ(heroID, 3);

    struct Swipe {
        float dx;
        const char* to; // "" for nothing
        const char* effect;
    };
    for (const auto& s : std::vector<Swipe>{{-24, "", ""},
                                            {24, "", ""},
                                            {-120, "QuestMenu", "slideLeft"},
                                            {120, "MainMenu", "slideRight"}}) {
        open("HeroMenuDos");
        const auto pending = requestOfSwipe(s.dx);
        if (!*s.to) {
            EXPECT_TRUE(pending.empty()) << s.dx;
            continue;
        }
        ASSERT_EQ(pending.size(), 1u) << s.dx;
        EXPECT_EQ(pending[0].name, s.to);
        EXPECT_EQ(pending[0].effect, s.effect);
        EXPECT_EQ(pending[0].time, 200);
        rt->advance(1000);
    }
}

TEST_F(LegacyCrafterScreensTest, TheUnusedCraftingLayoutFlipsAndStarts) {
    open("Old.CraftingMenuOrig");
    auto* screen = dynamic_cast<CraftingMenuOrig*>(rt->core().scenes().current());
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->carousel()); // no show draws it
    screen->drawCarouselLayout();
    ASSERT_TRUE(screen->carousel());
    EXPECT_EQ(screen->carousel()->slideCount(), 5);
    EXPECT_TRUE(harness->isTextVisible("Iron Ore  0 / 10"));
    legacytest::shot(*harness, "legacy-crafting-orig-carousel.png");
    const float x = screen->carousel()->middle(), y = 0.5f * game::H_;
    harness->swipe(x, y, x - 150, y);
    rt->advance(1000);
    EXPECT_EQ(screen->carousel()->currentSlide(), 2);
    EXPECT_EQ(screen->cleanUps(), 1);
    // "start" asks for the live confirmation.
    const auto pending = requestOfTap(game::W_ - BACK.px(), BACK.py());
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].name, "CraftConfirmOverlay");
    EXPECT_TRUE(pending[0].overlay);
    EXPECT_EQ(pending[0].effect, "zoomOutIn");
    rt->advance(1000);
    EXPECT_EQ(rt->core().scenes().overlayName(), "CraftConfirmOverlay");
}

} // namespace
