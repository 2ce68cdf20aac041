#include <gtest/gtest.h>

#include <set>

#include "engine/display/Core.h"
#include "engine/display/Stage.h"
#include "engine/system/Console.h"
#include "engine/system/Random.h"
#include "game/GameFixture.h"
#include "game/Readers.h"
#include "game/base/Layout.h"
#include "game/economy/Consumable.h"
#include "game/economy/Crafter.h"
#include "game/economy/Player.h"
#include "game/economy/Scroll.h"
#include "game/legacy/LegacyFixture.h"
#include "game/legacy/LegacyScreens.h"
#include "game/legacy/scenes/CrafterSpecOverlay.h"
#include "game/legacy/scenes/LearnRecipeOverlay.h"
#include "game/legacy/scenes/TravelMenu.h"
#include "game/navigation/OpenScreen.h"
#include "game/navigation/Shell.h"
#include "game/world/GameObject.h"

namespace {

using namespace game::legacy;

// The crafter's stats screen beneath the mastery choice, noting what it is asked to do.
class StatsBeneath : public game::GameScene, public MasteryParent {
public:
    // Keeps a reference to the fixture's log, not a copy, so its entries fall in sequence with
    // those of the model; the log has to be alive whenever a method here is called.
    explicit StatsBeneath(std::vector<std::string>& log) : _log(log) {}
    void redrawStats() override { _log.push_back("redrawStats"); }
    void removeMasteryButton() override { _log.push_back("removeMasteryButton"); }

private:
    std::vector<std::string>& _log;
};

class LegacyPrototypesTest : public legacytest::LegacyGameTest {
protected:
    void SetUp() override {
        LegacyModel model = LegacyModel::live();
        // The levels sit around the threshold: 10 and 12 are offered as masteries and 9 is not, so
        // the overlay should show just Woodworking and Clothworking.
        model.specialtyLevel = [](const game::Crafter&, const std::string& specialty) {
            return specialty == "Woodworking" ? 10 : specialty == "Clothworking" ? 12 : 9;
        };
        // Logs and also changes the crafter, so a test can check both the order of the call and
        // its result.
        model.selectMastery = [this](game::Crafter& crafter, const std::string& specialty) {
            log.push_back("selectMastery " + specialty);
            crafter.mastery = specialty;
        };
        startSeen(model);
        rt->core().scenes().registerScene("Beneath", [this] { return std::make_unique<StatsBeneath>(log); });
        crafter = addCrafter(1);
        ASSERT_TRUE(game::openScreen("Beneath"));
        rt->advance(500);
    }
    // The wait gives a box or overlay opened by the tap time to appear before the test looks for
    // it.
    void tap(float x, float y) {
        harness->tapPoint(x, y);
        rt->advance(500);
    }
    bool overlayOpen() { return rt->core().scenes().overlay() != nullptr; }
    std::vector<std::string> log;
    std::shared_ptr<game::Crafter> crafter;
};

// Scripts the directions of the map's draws: 1 up, 2 down, 3 left, 4 right.
void scriptDirections(const std::vector<int>& directions) {
    // Each scripted draw carries the bounds 1 and 4 along with its result, so a direction has to
    // lie in that range.
    std::vector<engine::Random::ScriptedDraw> draws;
    for (int d : directions)
        draws.push_back({1, 4, d});
    engine::Random::script(draws);
}

// Rooms as (x, y) offsets from room 1, in steps.
std::vector<std::pair<int, int>> steps(const std::vector<TravelMenu::Room>& rooms) {
    // Takes off the screen centre, where room 1 stands, and divides by the step length. A room one
    // step to the right gives (1, 0); y grows downwards, so one step up gives (0, -1).
    std::vector<std::pair<int, int>> out;
    for (const auto& r : rooms)
        out.emplace_back(static_cast<int>((r.x - game::W_ / 2) / TravelMenu::STEP),
                         static_cast<int>((r.y - game::H_ / 2) / TravelMenu::STEP));
    return out;
}

TEST_F(LegacyPrototypesTest, TheRoomMapChainsTenRoomsAndTheMarkerStepsToNeighbours) {
    // Right; left lands on room 1 and draws again; down, left; up lands on room 1; six times left.
    scriptDirections({4, 3, 2, 3, 1, 3, 3, 3, 3, 3, 3});
    ASSERT_TRUE(game::openScreen("Old.TravelMenu"));
    rt->advance(1000);
    auto* map = dynamic_cast<TravelMenu*>(rt->core().scenes().current());
    ASSERT_NE(map, nullptr);
    // Nine rooms follow room 1, and two draws are lost on its taken spot, which makes the eleven
    // scripted. None left over means each was used.
    EXPECT_EQ(engine::Random::scriptRemaining(), 0u);
    const auto at = steps(map->rooms());
    EXPECT_EQ(at, (std::vector<std::pair<int, int>>{
                      {0, 0}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-2, 1}, {-3, 1}, {-4, 1}, {-5, 1}, {-6, 1}}));
    // Ids count from 1 in chain order, so room n is found at index n - 1, as the tap table below
    // relies on.
    for (std::size_t i = 0; i < map->rooms().size(); ++i)
        EXPECT_EQ(map->rooms()[i].id, static_cast<int>(i) + 1);
    // The set drops duplicates, so a size of ten proves that no two rooms share a spot.
    const std::set<std::pair<int, int>> spots(at.begin(), at.end());
    EXPECT_EQ(spots.size(), 10u) << "two rooms on one spot";
    ASSERT_TRUE(map->marker());
    EXPECT_EQ(map->marker()->x, game::W_ / 2);
    EXPECT_EQ(map->marker()->y, game::H_ / 2);
    EXPECT_TRUE(gametest::missingPictures(rt->core()).empty());
    legacytest::shot(*harness, "legacy-travel-map.png");

    struct Step {
        int room;   // tapped, from 1
        int onRoom; // where the marker stands after 500 ms
    };
    const auto& rooms = map->rooms();
    // The rows build on each other, as the marker keeps its place between taps. Room 4 at (0, 1)
    // is right below room 1 at (0, 0) although the chain goes there by way of 2 and 3. From room
    // 4, room 6 at (-2, 1) is too far, while room 5 at (-1, 1) is next door.
    for (const auto& s : std::vector<Step>{{3, 1}, // diagonal
                                           {1, 1}, // its own room
                                           {5, 1}, // diagonal
                                           {4, 4}, // below: joined by position, not by the chain
                                           {6, 4}, // two steps away
                                           {5, 5},
                                           {1, 5}}) { // diagonal again
        const auto& target = rooms[static_cast<std::size_t>(s.room - 1)];
        harness->tapPoint(target.x, target.y);
        // Together 550 ms, just past the 500 ms after which the marker is expected to have
        // arrived.
        rt->advance(250);
        rt->advance(300);
        const auto& on = rooms[static_cast<std::size_t>(s.onRoom - 1)];
        EXPECT_EQ(map->marker()->x, on.x) << "tapped room " << s.room;
        EXPECT_EQ(map->marker()->y, on.y) << "tapped room " << s.room;
    }
}

// The first seven draws lead to room 8 at (1, 0), whose neighbours (0, 0), (1, 1), (2, 0) and (1,
// -1) are all in the chain. The map then drops the chain without spending a draw, and the
// remaining nine draws lead straight up to (0, -9).
TEST_F(LegacyPrototypesTest, AWalledInChainStartsOverFromRoomOne) {
    // Down, right, right, up, up, left, down: room 8 has all four neighbours taken.
    // Then straight up.
    scriptDirections({2, 4, 4, 1, 1, 3, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    ASSERT_TRUE(game::openScreen("Old.TravelMenu"));
    rt->advance(1000);
    auto* map = dynamic_cast<TravelMenu*>(rt->core().scenes().current());
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(engine::Random::scriptRemaining(), 0u);
    // Exactly one restart, so the second chain succeeded at its first attempt.
    EXPECT_EQ(map->restarts(), 1);
    ASSERT_EQ(map->rooms().size(), 10u);
    EXPECT_EQ(steps(map->rooms()).back(), (std::pair<int, int>{0, -9}));
    EXPECT_TRUE(map->marker());
}

TEST_F(LegacyPrototypesTest, TheMasteryChoiceConfirmsInItsOrder) {
    ASSERT_TRUE(game::openScreen("CrafterSpecOverlay", {.kind = game::ScreenKind::Overlay},
                                 CrafterSpecOverlay::Args{crafter}));
    rt->advance(500);
    auto* overlay = dynamic_cast<CrafterSpecOverlay*>(rt->core().scenes().overlay());
    ASSERT_NE(overlay, nullptr);
    std::vector<std::string> icons;
    const auto& view = *overlay->view();
    // The columns are expected as the last child of the view, so a child added after them would
    // break this lookup.
    const auto* columns = dynamic_cast<const engine::Group*>(view.child(view.numChildren() - 1).get());
    ASSERT_NE(columns, nullptr);
    // Other pictures in the columns are passed over by the path prefix. The order of the icons is
    // the order of the columns, so Woodworking is column 0 and Clothworking column 1.
    for (const auto& p : gametest::picturesIn(*columns))
        if (p.rfind("UI/Icons/", 0) == 0) icons.push_back(p);
    EXPECT_EQ(icons, (std::vector<std::string>{"UI/Icons/UI_Woodworking_Framed.png",
                                               "UI/Icons/UI_Clothworking_Framed.png"}));
    EXPECT_TRUE(harness->isTextVisible("Mastery"));
    EXPECT_TRUE(gametest::missingPictures(rt->core()).empty());
    legacytest::shot(*harness, "legacy-mastery.png");

    // Cancel and the box's backdrop remove the box only.
    const auto second = CrafterSpecOverlay::columnSpot(1);
    // The first round presses Cancel and the second taps near the top left corner, outside the
    // box. The overlay must survive both, since each round opens the box from it again.
    for (int way = 0; way < 2; ++way) {
        tap(second.px(), second.py());
        ASSERT_TRUE(overlay->box());
        EXPECT_TRUE(harness->isTextVisible("Choose Clothworking Mastery?"));
        if (way == 0) {
            legacytest::shot(*harness, "legacy-mastery-box.png");
            harness->tapText("Cancel");
        } else {
            harness->tapPoint(0.02f * game::W_, 0.02f * game::H_);
        }
        rt->advance(500);
        EXPECT_FALSE(harness->isTextVisible("Are You Sure?"));
        EXPECT_TRUE(overlayOpen());
    }
    // Neither way out of the box reached the model or the scene beneath.
    EXPECT_TRUE(log.empty());

    tap(second.px(), second.py());
    EXPECT_TRUE(harness->isTextVisible("This is permanent!"));
    harness->tapText("Confirm");
    rt->advance(500);
    // The mastery is stored before the stats are redrawn, so the redraw can already show it, and
    // the button goes last.
    EXPECT_EQ(log,
              (std::vector<std::string>{"selectMastery Clothworking", "redrawStats", "removeMasteryButton"}));
    EXPECT_EQ(crafter->mastery, "Clothworking");
    EXPECT_FALSE(harness->isTextVisible("Are You Sure?"));
    EXPECT_FALSE(overlayOpen());
}

// Confirming after the overlay has closed still selects the mastery in the model, but makes no
// call on the scene beneath, even though that scene is still current.
TEST_F(LegacyPrototypesTest, ABoxOutlivesItsOverlayAndLeavesItsViewAlone) {
    ASSERT_TRUE(game::openScreen("CrafterSpecOverlay", {.kind = game::ScreenKind::Overlay},
                                 CrafterSpecOverlay::Args{crafter}));
    rt->advance(500);
    const auto first = CrafterSpecOverlay::columnSpot(0);
    tap(first.px(), first.py());
    // The back key closes the overlay beneath the box.
    harness->back();
    rt->advance(500);
    ASSERT_FALSE(overlayOpen());
    ASSERT_TRUE(harness->isTextVisible("Choose Woodworking Mastery?"));
    harness->tapText("Confirm");
    rt->advance(500);
    // Just the model's entry: redrawStats and removeMasteryButton are missing, unlike in the test
    // above.
    EXPECT_EQ(log, std::vector<std::string>{"selectMastery Woodworking"});
    EXPECT_FALSE(harness->isTextVisible("Are You Sure?"));
    EXPECT_EQ(rt->core().scenes().currentName(), "Beneath");
}

TEST_F(LegacyPrototypesTest, LearningARecipeUsesUpItsScroll) {
    // Level 30 is enough for Prophecy; the next test shows that 29 is not.
    crafter->skills["Dagger"].level = 30;
    // A reference to the player's live list, so the size checked after learning reflects the
    // scroll that was used up.
    auto& items = game::player().itemList;
    items.clear();
    items.push_back(std::make_shared<game::Consumable>("Tuvale Herb", 1));
    items.push_back(std::make_shared<game::Scroll>("Prophecy"));
    items.push_back(std::make_shared<game::Scroll>("Prophecy"));
    items.push_back(std::make_shared<game::Scroll>("Cronus"));
    crafter->addRecipe("Dirk", "Cronus"); // known: not offered
    ASSERT_TRUE(game::openScreen("LearnRecipeOverlay", {.kind = game::ScreenKind::Overlay},
                                 LearnRecipeOverlay::Args{crafter}));
    rt->advance(500);
    auto* overlay = dynamic_cast<LearnRecipeOverlay*>(rt->core().scenes().overlay());
    ASSERT_NE(overlay, nullptr);
    ASSERT_EQ(overlay->offers().size(), 1u);
    EXPECT_EQ(overlay->offers()[0].recipe, "Prophecy");
    // The position in the whole item list, counted from 0, not among the scrolls: the herb is at 0
    // and the first Prophecy at 1. The second Prophecy at 2 adds no offer of its own.
    EXPECT_EQ(overlay->offers()[0].invID, 1u);
    EXPECT_TRUE(gametest::missingPictures(rt->core()).empty());
    legacytest::shot(*harness, "legacy-learn-recipe.png");
    const auto card = LearnRecipeOverlay::cardSpot(0);
    tap(card.px(), card.py());
    ASSERT_TRUE(harness->isTextVisible("Learn Recipe?"));
    legacytest::shot(*harness, "legacy-learn-recipe-box.png");
    // Capturing starts before the tap on Learn, so that the save message falls inside it.
    engine::ConsoleCapture console;
    harness->tapText("Learn");
    rt->advance(500);
    EXPECT_TRUE(crafter->isRecipeKnown("Dirk", "Prophecy"));
    ASSERT_EQ(items.size(), 3u);
    EXPECT_TRUE(console.contains("game saved")); // marked dirty, and so saved
    EXPECT_EQ(items[1]->name, "Prophecy");       // the other scroll stays
    // A Prophecy scroll is still in the list, but its recipe is now known, so nothing is left to
    // offer.
    EXPECT_TRUE(overlay->offers().empty());
    EXPECT_FALSE(harness->isTextVisible("Learn Recipe?"));
    EXPECT_TRUE(overlayOpen());
}

TEST_F(LegacyPrototypesTest, AScrollTheCrafterCannotLearnIsNotOffered) {
    struct Case {
        const char* what;
        int daggerLevel; // 0: the crafter lacks the skill
    };
    // The first case removes the skill altogether; the second creates it again at 29, one level
    // short.
    for (const auto& c : std::vector<Case>{{"no skill", 0}, {"level too low", 29}}) {
        if (c.daggerLevel == 0)
            crafter->skills.erase("Dagger");
        else
            crafter->skills["Dagger"].level = c.daggerLevel;
        // Replaces the whole list, so this scroll is the single candidate and an empty offer list
        // can only mean it was refused.
        game::player().itemList = {std::make_shared<game::Scroll>("Prophecy")};
        ASSERT_TRUE(game::openScreen("LearnRecipeOverlay", {.kind = game::ScreenKind::Overlay},
                                     LearnRecipeOverlay::Args{crafter}));
        rt->advance(500);
        auto* overlay = dynamic_cast<LearnRecipeOverlay*>(rt->core().scenes().overlay());
        ASSERT_NE(overlay, nullptr) << c.what;
        EXPECT_TRUE(overlay->offers().empty()) << c.what;
        // With nothing to offer, the overlay still opens and shows its heading.
        EXPECT_TRUE(harness->isTextVisible("Recipes")) << c.what;
        // Closes the overlay so that the next round opens a new one with the changed skill.
        harness->back();
        rt->advance(500);
    }
}

} // namespace
