/*
 * Plays quest tutorial rows 4, 5 and 18 to 20, checking which inputs are swallowed and which lead
 * on. Each test marks the earlier rows as seen, prepares the heroes and whatever else the screen
 * needs, and only then opens it. Progress sits in the game object's seen flags, which the tests
 * set beforehand and read back as the rows are passed.
 */
#include <gtest/gtest.h>

#include "game/adventure/QuestMap.h"
#include "game/economy/Consumable.h"
#include "game/screens/quests/QuestConfirmOverlay.h"
#include "game/screens/quests/QuestFixture.h"
#include "game/screens/quests/QuestMapMenu.h"
#include "game/screens/quests/QuestProvisionOverlay.h"
#include "game/ui/ButtonBase.h"

namespace {

// The tutorial's buttons are tapped by position: about (587, 315) for "Select" and (80, 34) for
// "Items".
constexpr float SELECT_X = 0.88f * 667, SELECT_Y = 0.84f * 375;
constexpr float ITEMS_X = 0.12f * 667, ITEMS_Y = 0.09f * 375;

class QuestTutorialTest : public gametest::QuestFixture {
protected:
    // Rows 1 to n seen, the later ones not.
    void seenUpTo(int n) {
        // Rows count from 1, so index 0 is left alone. The later rows are written as false too, so
        // no earlier state carries over.
        auto& game = *app->world.Game;
        for (int r = 1; r <= game::GameObject::TUTORIAL_ROWS; ++r)
            game.tutorialViewed[std::size_t(r)] = r <= n;
    }
    void turnPage() {
        harness->tapPoint(600, 60);
        rt->advance(300);
    }
    bool enabled(const std::string& text) {
        auto found = harness->findText(text);
        // The text is looked up as a child of its button. A missing text, a parent of another kind
        // and a disabled button all give false.
        auto* button = found ? dynamic_cast<game::ButtonBase*>(found->parent()) : nullptr;
        return button && button->isEnabled();
    }
};

TEST_F(QuestTutorialTest, RowFourLeadsThroughTheConfirmWithItsHand) {
    seenUpTo(3);
    addHero(1);
    open("QuestMenu");
    harness->back();
    rt->advance(300);
    EXPECT_EQ(harness->sceneName(), "QuestMenu") << "the key is swallowed";
    turnPage();
    harness->tapPoint(SELECT_X, SELECT_Y); // the tutorial "Select"
    rt->advance(400);
    ASSERT_EQ(harness->sceneName(), "QuestConfirmOverlay");
    EXPECT_TRUE(app->world.Game->tutorialSeen(4));
    EXPECT_FALSE(visible("Caves")) << "no zone button";
    harness->tapPoint(10, 10);
    rt->advance(300);
    EXPECT_EQ(harness->sceneName(), "QuestConfirmOverlay") << "an inert backdrop";
    // A different record is put in first, so that the {1, 1, 1} below shows that "Go" wrote it.
    game::player().lastQuest = {5, 3, 2};
    tap("Go");
    rt->advance(300);
    EXPECT_EQ(harness->sceneName(), "QuestMapMenu");
    EXPECT_EQ(game::player().lastQuest, (game::LastQuestRecord{1, 1, 1}));
}

TEST_F(QuestTutorialTest, RowFiveHoldsTheMapUntilItsTriggerPage) {
    seenUpTo(4);
    addHero(5);
    auto quest = std::make_shared<game::QuestMap>("Kuftal Cave", "Kuftal Cave", game::player().heroTeams[0],
                                                  &app->world);
    app->world.currentQuest = quest;
    open("QuestMapMenu", game::QuestMapMenu::Args{true});
    // A node of stage 1, the step after the starting stage 0.
    const auto& node = *quest->pointArray[1][0];
    harness->tapPoint(float(node.x), float(node.y)); // the panel's backdrop takes it: page 2
    rt->advance(400);
    EXPECT_EQ(quest->currStage, 0);
    EXPECT_TRUE(app->world.Game->tutorialSeen(5));
    // The same point as before: now that the page has turned, the tap reaches the node.
    harness->tapPoint(float(node.x), float(node.y));
    rt->advance(600);
    EXPECT_EQ(quest->currStage, 1);
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back().name, "BattleMenu");
}

TEST_F(QuestTutorialTest, RowsEighteenToTwentyPackTheFirstHerb) {
    seenUpTo(17);
    addHero(2);
    game::player().itemList.clear();
    game::player().itemList.push_back(std::make_shared<game::Consumable>("Tuvale Herb", 2));
    open("QuestMenu");
    EXPECT_FALSE(enabled("Select")) << "row 18";
    // The swipe of 200 units to the left leads from row 18 to the first page of row 19.
    harness->swipe(500, 176, 300, 176);
    rt->advance(700);
    turnPage(); // row 19, page 2: the gift and the tutorial "Items"
    ASSERT_EQ(game::player().itemList.size(), 1u);
    // The gift of 10 joins the 2 herbs already held instead of forming a second stack.
    EXPECT_EQ(std::static_pointer_cast<game::Consumable>(game::player().itemList[0])->amount, 12);
    harness->tapPoint(ITEMS_X, ITEMS_Y);
    rt->advance(400);
    ASSERT_EQ(harness->sceneName(), "QuestProvisionOverlay");
    turnPage();
    turnPage(); // row 20, page 3: the strip over a blocking backdrop
    harness->tapPoint(10, 10);
    rt->advance(300);
    EXPECT_EQ(harness->sceneName(), "QuestProvisionOverlay") << "inert until a herb is packed";
    // Half of an 84-unit cell past the strip's left end, the middle of the herb's cell.
    harness->tapPoint((667 - game::QuestProvisionOverlay::STRIP_W) / 2 + 42,
                      game::QuestProvisionOverlay::STRIP_TOP + game::QuestProvisionOverlay::STRIP_H / 2);
    rt->advance(100);
    EXPECT_TRUE(visible("1/3"));
    // Rows 15 to 17 were marked at the start; 18 to 20 were passed during the test.
    for (int r = 15; r <= 20; ++r)
        EXPECT_TRUE(app->world.Game->tutorialSeen(r)) << r;
    // The same tap that did nothing before now closes the overlay, as one herb is packed.
    harness->tapPoint(10, 10);
    rt->advance(300);
    EXPECT_EQ(harness->sceneName(), "QuestMenu");
    EXPECT_TRUE(enabled("Items"));
}

} // namespace
