/*
 * Drives the quest team and provision overlays with simulated taps, holds and drags, then compares
 * the global player's lists with what is on screen. Both fixtures build on the shared quest
 * fixture, which supplies the harness, the runtime clock and the sound log. Tests prepare heroes
 * and items before opening the menu, tap positions computed from layout constants and advance the
 * clock so that a gesture takes effect. Moves show in the player's data right after a tap, but an
 * emptied item kind leaves the inventory only when the overlay closes.
 */
#include <gtest/gtest.h>

#include "engine/display/Core.h"
#include "engine/display/ImageObject.h"
#include "engine/display/ScrollView.h"
#include "game/economy/Consumable.h"
#include "game/screens/quests/QuestFixture.h"
#include "game/screens/quests/QuestMenu.h"
#include "game/screens/quests/QuestProvisionOverlay.h"
#include "game/screens/quests/QuestTeamOverlay.h"

namespace {

using game::QuestProvisionOverlay;

// Positions are in the window's 667 by 375 units; 0.36 of the height gives 135.
constexpr float TEAM_Y = 0.36f * 375;
// The strip's centre comes from the overlay's own constants, so the taps stay on target when its
// layout moves.
constexpr float STRIP_Y = QuestProvisionOverlay::STRIP_TOP + QuestProvisionOverlay::STRIP_H / 2;
constexpr float STRIP_LEFT = (667 - QuestProvisionOverlay::STRIP_W) / 2;
constexpr float TEAM_STRIP_Y = game::QuestTeamOverlay::STRIP_TOP + game::QuestTeamOverlay::STRIP_H / 2;
constexpr float SLOT_Y = 0.42f * 375;

class QuestTeamTest : public gametest::QuestFixture {
protected:
    // A reference to the live vector, so a call after a tap reads the current members in team
    // order.
    std::vector<int>& team() { return game::player().heroTeams[0]; }
    void tapAt(float x, float y) {
        harness->tapPoint(x, y);
        rt->advance(50);
    }
    // Candidate n of the strip (from 1).
    void tapCandidate(int n) {
        // Cells are 100 wide and the tap aims at the middle: candidate 1 lies 50 from the strip's
        // left end, candidate 2 lies 150. The numbering shifts when the team changes, since
        // members are not among the candidates.
        tapAt((667 - game::QuestTeamOverlay::STRIP_W) / 2 + 100 * (float(n) - 0.5f), TEAM_STRIP_Y);
    }
};

TEST_F(QuestTeamTest, MembersLeaveAndCandidatesJoinAtTheEnd) {
    for (int level : {16, 12, 10, 6})
        addHero(level);
    // The first three heroes fill the team as they are added, which leaves hero 4 as the only
    // candidate.
    ASSERT_EQ(team(), (std::vector<int>{1, 2, 3}));
    open("QuestMenu");
    harness->tapPoint(333, 320); // the hero panel
    rt->advance(300);
    ASSERT_EQ(harness->sceneName(), "QuestTeamOverlay");
    EXPECT_TRUE(visible("Team 1"));
    sound->clearLines();
    tapCandidate(1);
    EXPECT_EQ(team(), (std::vector<int>{1, 2, 3})) << "a full team takes no one";
    EXPECT_EQ(played("Click"), 1);
    tapAt(333 - 120, TEAM_Y); // member 1
    EXPECT_EQ(team(), (std::vector<int>{2, 3}));
    tapCandidate(2); // candidates now: 1, 4
    EXPECT_EQ(team(), (std::vector<int>{2, 3, 4}));
    // One click for the refused candidate, one for the member leaving and one for the hero
    // joining.
    EXPECT_EQ(played("Click"), 3);
    harness->tapPoint(10, 10);
    rt->advance(300);
    EXPECT_EQ(harness->sceneName(), "QuestMenu");
    // 12 is the level of hero 2; hero 1's 16 no longer counts after leaving the team.
    EXPECT_EQ(current<game::QuestMenu>()->heroLevel(), 12);
    EXPECT_TRUE(visible("Hero4"));
}

// Each overlay's strip runs across the window; the panel behind it is as wide, so no end of the strip
// hangs past the panel's frame.
TEST_F(QuestTeamTest, EachStripLiesWithinItsPanel) {
    for (int level : {16, 12, 10, 6})
        addHero(level);
    game::player().itemList.push_back(std::make_shared<game::Consumable>("Tuvale Herb", 2));
    open("QuestMenu");
    for (const char* overlay : {"QuestTeamOverlay", "QuestProvisionOverlay"}) {
        SCOPED_TRACE(overlay);
        if (std::string(overlay) == "QuestTeamOverlay")
            harness->tapPoint(333, 320); // the hero panel
        else
            tap("Items");
        rt->advance(500);
        ASSERT_EQ(harness->sceneName(), overlay);
        const auto& stage = rt->core().stage();
        engine::Bounds panel;
        for (const auto& image : gametest::visibleOfKind<engine::ImageObject>(stage))
            if (image->path() == "UI/UI Overlay 2.png") panel = image->contentBounds();
        // The bounds start out empty, so this stops the test when no visible image has the panel's
        // picture.
        ASSERT_FALSE(panel.empty);
        const auto strips = gametest::visibleOfKind<engine::ScrollView>(stage);
        ASSERT_EQ(strips.size(), 1u);
        const auto strip = strips[0]->contentBounds();
        // A strip may run past the window sideways, so its ends are clamped to 0 and 667: one
        // starting at -20 only asks for a panel that starts at 0 or less. Heights are compared
        // unclamped.
        EXPECT_LE(panel.xMin, std::max(strip.xMin, 0.0f));
        EXPECT_GE(panel.xMax, std::min(strip.xMax, 667.0f));
        EXPECT_LE(panel.yMin, strip.yMin);
        EXPECT_GE(panel.yMax, strip.yMax);
        harness->tapPoint(10, 10);
        rt->advance(300);
        // The next overlay is opened from the menu, so the loop can go on only after this one has
        // closed.
        ASSERT_EQ(harness->sceneName(), "QuestMenu");
    }
}

TEST(QuestProvisionCapacity, FollowsTheBestLevel) {
    // Levels on both sides of each step: 9 gives 3 and 10 gives 4, 14 gives 4 and 15 gives 5.
    for (auto [level, capacity] : {std::pair{0, 3}, {9, 3}, {10, 4}, {14, 4}, {15, 5}, {29, 5}})
        EXPECT_EQ(QuestProvisionOverlay::capacityFor(level), capacity) << level;
}

class QuestProvisionTest : public gametest::QuestFixture {
protected:
    void SetUp() override {
        QuestFixture::SetUp();
        // Level 5 allows three units, which matches the default capacity of tapSlot.
        addHero(5);
        auto& items = game::player().itemList;
        // Cleared so that the strip's order is known: the herb in cell 1, the berry in cell 2.
        items.clear();
        items.push_back(std::make_shared<game::Consumable>("Tuvale Herb", 2));
        items.push_back(std::make_shared<game::Consumable>("Mana Berry", 5));
        open("QuestMenu");
        tap("Items");
        ASSERT_EQ(harness->sceneName(), "QuestProvisionOverlay");
    }
    void tapStrip(int n) {
        harness->tapPoint(STRIP_LEFT + 84 * (float(n) - 0.5f), STRIP_Y);
        rt->advance(50);
    }
    void tapSlot(int n, int capacity = 3) {
        // Slots are 86 apart and the row is centred on 333.5, so their places depend on the
        // capacity: with 3 they lie at 247.5, 333.5 and 419.5.
        harness->tapPoint(333.5f + (float(n - 1) - (float(capacity) - 1) / 2) * 86, SLOT_Y);
        rt->advance(50);
    }
    int held(const std::string& name) {
        for (const auto& e : game::player().itemList)
            if (e->name == name) return std::static_pointer_cast<game::Consumable>(e)->amount;
        // -1 tells a kind that is gone from the list from one still listed with amount 0.
        return -1;
    }
    std::vector<std::pair<std::string, int>> backpack() {
        std::vector<std::pair<std::string, int>> out;
        for (const auto& b : game::player().backpackList)
            out.emplace_back(b->name, b->amount);
        return out;
    }
};

TEST_F(QuestProvisionTest, UnitsMoveOneATapUpToTheCapacity) {
    tapStrip(1);
    tapStrip(1);
    EXPECT_EQ(backpack(), (std::vector<std::pair<std::string, int>>{{"Tuvale Herb", 2}}));
    EXPECT_EQ(held("Tuvale Herb"), 0) << "the emptied kind stays until the close";
    tapStrip(1); // red and inert
    EXPECT_EQ(game::player().getBackpackTotal(), 2);
    tapStrip(2);
    EXPECT_TRUE(visible("3/3"));
    sound->clearLines();
    tapStrip(2);
    EXPECT_EQ(game::player().getBackpackTotal(), 3) << "full";
    EXPECT_EQ(played("Click"), 1) << "a refused add clicks";

    // The first slot emptied: the rest close up.
    tapSlot(1);
    // A tap returns one unit, so the second one empties the herb's entry and the berry becomes the
    // first.
    tapSlot(1);
    EXPECT_EQ(backpack(), (std::vector<std::pair<std::string, int>>{{"Mana Berry", 1}}));
    EXPECT_EQ(held("Tuvale Herb"), 2);
    tapStrip(1);
    harness->tapPoint(10, 10);
    rt->advance(300);
    EXPECT_EQ(harness->sceneName(), "QuestMenu");
    EXPECT_TRUE(visible("2")) << "the backpack total beside Items";
}

TEST_F(QuestProvisionTest, AKindPackedWhollyLeavesTheInventoryAtTheCloseAndComesBackAtTheEnd) {
    tapStrip(1);
    tapStrip(1);
    harness->tapPoint(10, 10);
    rt->advance(300);
    EXPECT_EQ(held("Tuvale Herb"), -1);
    tap("Items");
    tapSlot(1);
    ASSERT_EQ(game::player().itemList.size(), 2u);
    // The herb's entry was dropped at the close, so the returned unit makes a new one behind the
    // berry, although the herb began in front.
    EXPECT_EQ(game::player().itemList.back()->name, "Tuvale Herb");
    EXPECT_EQ(held("Tuvale Herb"), 1);
}

TEST_F(QuestProvisionTest, AHoldShowsTheCardAndADragMovesNothing) {
    const float x = STRIP_LEFT + 42;
    // The press and the release each run a frame.
    harness->press(x, STRIP_Y);
    // Together with those two frames the finger is down for HOLD_MS - 1, one millisecond short of
    // a hold.
    rt->advance(QuestProvisionOverlay::HOLD_MS - 2 * engine::Runtime::FRAME_MS - 1);
    harness->release(x, STRIP_Y);
    EXPECT_EQ(game::player().getBackpackTotal(), 1) << "released before 250 ms: a tap";
    harness->press(x, STRIP_Y);
    rt->advance(260);
    harness->release(x, STRIP_Y);
    EXPECT_EQ(game::player().getBackpackTotal(), 1) << "a hold moves nothing";
    EXPECT_TRUE(visible("Tuvale Herb")) << "its card";
    // Closing the card lets the next press reach the strip again.
    harness->tapPoint(10, 10); // the card's backdrop
    rt->advance(100);
    harness->press(x, STRIP_Y);
    harness->move(x + 30, STRIP_Y);
    harness->release(x + 30, STRIP_Y);
    EXPECT_EQ(game::player().getBackpackTotal(), 1) << "a drag moves nothing";
}

} // namespace
