// The training result: the level bar, the rewards, collecting all or nothing, and "Repeat".
#include <gtest/gtest.h>

#include "game/content/MaterialData.h"
#include "game/economy/Material.h"
#include "game/screens/heroes/HeroHallFixture.h"
#include "game/screens/heroes/TrainingFinishOverlay.h"
#include "game/ui/Toast.h"

namespace {

using game::TrainingFinishOverlay;

class TrainingFinishTest : public gametest::HeroHallFixture {
protected:
    // Null unless the result is the open overlay, so openResult has to come before it.
    TrainingFinishOverlay* result() {
        return dynamic_cast<TrainingFinishOverlay*>(rt->core().scenes().overlay());
    }
    // The roster's "Done" of the only finished hero.
    void openResult() {
        open("HeroMenu");
        tap("Done", 300); // the buttons slide in
        ASSERT_EQ(harness->sceneName(), "TrainingFinishOverlay");
    }
    // "Repeat" is tapped by its place, about x 480 and y 322.
    void repeat(double after = 300) {
        ASSERT_EQ(harness->tapPoint(0.72f * 667, 0.86f * 375), "");
        rt->advance(after);
    }
    // Fills the inventory with that many stacks of materials, skipping the names given.
    void fillStacks(int n, const std::vector<std::string>& skip = {}) {
        // One piece of each material makes one stack per row. Skipped names are kept out so that a
        // later reward of that material needs a new stack. The closing check also catches a table
        // with too few rows.
        for (const auto& row : game::materialData()) {
            if (int(player().materialList.size()) >= n) break;
            if (std::find(skip.begin(), skip.end(), row.name) != skip.end()) continue;
            player().addMaterial(game::Material(row.name, 1));
        }
        ASSERT_EQ(player().getInventoryTotal(), n);
    }
    std::string materialNamed(std::size_t i) { return game::materialData().at(i).name; }
    bool toastShows(const std::string& text) {
        // The right text is not enough; the message must also be on display at this moment.
        return app->errorMessage->displayingMessage && app->errorMessage->text()->text() == text;
    }
};

TEST_F(TrainingFinishTest, TheBarsFillAndItsLevelUp) {
    struct Case {
        int level;
        int64_t exp;
        double gained;
        double start, end;
        bool levelUp, maxLevel;
    };
    // Level 1 takes 100 experience, so a gain of 50 from 0 ends at 0.5, and 50 on top of 50 fills
    // the bar and levels up. A gain of 450 is cut off at a full bar. At level 29, the cap passed
    // in, the bar is full from the start and no level-up is reported.
    const std::vector<Case> cases = {
        {1, 0, 50, 0, 0.5, false, false},
        {1, 50, 50, 0.5, 1, true, false},
        {1, 0, 450, 0, 1, true, false},
        {29, 0, 500, 1, 1, false, true},
    };
    for (const auto& c : cases) {
        game::Hero h;
        h.level = c.level, h.exp = c.exp;
        const auto f = TrainingFinishOverlay::fillFor(h, c.gained, 29);
        EXPECT_DOUBLE_EQ(f.start, c.start) << c.level << " " << c.exp;
        EXPECT_DOUBLE_EQ(f.end, c.end);
        EXPECT_EQ(f.levelUp, c.levelUp);
        EXPECT_EQ(f.maxLevel, c.maxLevel);
    }
}

TEST_F(TrainingFinishTest, TheBarWaitsThenFillsAndOneLevelUpShows) {
    auto hero = addHero("Marauder", 1);
    // An end time just before now makes the training finished already, which is what brings up
    // "Done" in the roster.
    gametest::train(*hero, now() - 1, {}, 450);
    openResult();
    // A full bar is 0.42 of the screen width of 667, about 280.
    const float full = result()->bar()->parent() ? 0.42f * 667 : 0;
    EXPECT_LT(result()->bar()->width, 2.f);
    // The first step covers the wait of 500 ms, the second the fill itself.
    rt->advance(500);
    rt->advance(600);
    EXPECT_NEAR(result()->bar()->width, full, 1.f);
    rt->advance(600);
    EXPECT_TRUE(sees("Level Up"));
    EXPECT_TRUE(sees("2")) << "one level-up only";
    shot("training-level-up");
    // The screen announces level 2, yet the 450 experience carries the hero on to level 3 when it
    // is collected. Display and model are meant to differ here.
    tap("Collect", 300);
    EXPECT_EQ(hero->level, 3) << "the model's own count";
}

TEST_F(TrainingFinishTest, HalfABarForFiftyOfAHundred) {
    auto hero = addHero("Marauder", 1);
    gametest::train(*hero, now() - 1, {}, 50);
    openResult();
    rt->advance(180); // the opening took about 320 ms
    EXPECT_LT(result()->bar()->width, 2.f) << "the fill waits 500 ms";
    // Some 250 ms into the fill the bar must be moving but still short of its goal, half of 280,
    // or about 140.
    rt->advance(250);
    const float mid = result()->bar()->width;
    EXPECT_GT(mid, 2.f);
    EXPECT_LT(mid, 0.5f * 0.42f * 667);
    shot("training-mid-fill");
    rt->advance(500);
    EXPECT_NEAR(result()->bar()->width, 0.5f * 0.42f * 667, 1.f);
}

TEST_F(TrainingFinishTest, AtTheCapMaxLevelAndNoExperience) {
    auto hero = addHero("Marauder", 29);
    // Starts from zero so that any part of the 5000 credited at the cap would show up in exp.
    hero->exp = 0;
    gametest::train(*hero, now() - 1, {}, 5000);
    openResult();
    rt->advance(1500);
    EXPECT_TRUE(sees("Max Level"));
    EXPECT_FALSE(sees("Level Up"));
    shot("training-max-level");
    tap("Collect", 300);
    EXPECT_EQ(hero->level, 29);
    EXPECT_EQ(hero->exp, 0);
}

TEST_F(TrainingFinishTest, AFullInventoryRefusesAllOrNothing) {
    auto hero = addHero("Marauder", 5);
    const std::string fresh = materialNamed(0);
    // Every place is taken and none holds the reward's material, so its two pieces would need a
    // stack that does not exist.
    fillStacks(player().inventorySize, {fresh});
    gametest::train(*hero, now() - 1, {{fresh, 2}}, 10);
    openResult();
    shot("training-full");
    tap("Collect", 50);
    EXPECT_TRUE(toastShows("Inventory Full"));
    EXPECT_EQ(harness->sceneName(), "TrainingFinishOverlay");
    // The refusal must leave everything as it was: the training is still there to collect, and no
    // part of the reward or stack was added.
    EXPECT_TRUE(hero->training);
    EXPECT_EQ(player().getInventoryTotal(), player().inventorySize);
    const auto before = opened.size();
    // Long enough for the first toast to go, so that the next check sees the one raised by
    // "Repeat".
    rt->advance(2100);
    repeat(50);
    EXPECT_TRUE(toastShows("Inventory Full"));
    EXPECT_EQ(opened.size(), before) << "nothing opens";
    // The backdrop closes without collecting; "Done" stays and opens it again.
    ASSERT_EQ(harness->tapPoint(20, 20), "");
    rt->advance(300);
    EXPECT_EQ(harness->sceneName(), "HeroMenu");
    EXPECT_TRUE(sees("Done"));
    tap("Done", 100);
    EXPECT_EQ(harness->sceneName(), "TrainingFinishOverlay");
}

TEST_F(TrainingFinishTest, HeldRewardsNeedNoRoom) {
    auto hero = addHero("Marauder", 5);
    // Nothing is skipped this time, so the reward is of a material already held. Its 3 pieces join
    // the 1 in the stack and make 4, although the inventory is full.
    fillStacks(player().inventorySize);
    const std::string held = player().materialList[0]->name;
    gametest::train(*hero, now() - 1, {{held, 3}}, 10);
    openResult();
    tap("Collect", 300);
    EXPECT_FALSE(hero->training);
    EXPECT_EQ(player().materialList[0]->amount, 4);
}

TEST_F(TrainingFinishTest, CollectingEndsTheTrainingAndTheWidgetShowsTrain) {
    auto hero = addHero("Marauder", 1, "Ada");
    addHero("Cleric", 1, "Bo");
    addHero("Shaman", 1, "Cy");
    hero->level = 3; // two slots
    gametest::train(*hero, now() - 1, {{materialNamed(0), 2}}, 400);
    openResult();
    tap("Collect", 300);
    EXPECT_EQ(harness->sceneName(), "HeroMenu");
    EXPECT_FALSE(hero->training);
    EXPECT_EQ(hero->level, 4);
    // A material not held before starts a new stack at the end of the list.
    EXPECT_EQ(player().materialList.back()->name, materialNamed(0));
    EXPECT_TRUE(sees("Train"));
    EXPECT_TRUE(sees("4"));
    EXPECT_FALSE(sees("Done"));
}

TEST_F(TrainingFinishTest, RepeatSendsTheHeroBack) {
    auto hero = addHero("Marauder", 5);
    gametest::train(*hero, now() - 1, {}, 10);
    openResult();
    repeat();
    // Stops the test before back() would be called on an empty list.
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back().name, "QuestMenu");
    ASSERT_TRUE(opened.back().quest);
    EXPECT_TRUE(opened.back().quest->isTraining);
    EXPECT_TRUE(opened.back().quest->repeatQuest);
    // The quest menu gets a training quest marked as a repeat and bound to the same hero, so that
    // the player need not choose the hero again.
    EXPECT_EQ(opened.back().quest->heroID, 1);
}

TEST_F(TrainingFinishTest, SixRewardsScrollFiveStandStill) {
    auto hero = addHero("Marauder", 5);
    // Five rewards fit the band and six are one too many. The back key closes without collecting,
    // so the same hero is given a new training in the second pass.
    for (std::size_t n : {5u, 6u}) {
        std::vector<std::pair<std::string, int>> rewards;
        for (std::size_t i = 0; i < n; ++i)
            rewards.push_back({materialNamed(i), 1});
        gametest::train(*hero, now() - 1, rewards, 10);
        openResult();
        EXPECT_EQ(result()->rewardsScroll(), n == 6) << n;
        rt->advance(3000);
        if (n == 6) shot("training-six-rewards");
        harness->back();
        rt->advance(300);
        open("MainMenu");
    }
}

TEST_F(TrainingFinishTest, APressShowsTheCardADragScrollsATapOnlyClicks) {
    auto hero = addHero("Marauder", 5);
    std::vector<std::pair<std::string, int>> rewards;
    for (std::size_t i = 0; i < 6; ++i)
        rewards.push_back({materialNamed(i), 1});
    gametest::train(*hero, now() - 1, rewards, 10);
    openResult();
    rt->advance(3000);
    // About x 223 and y 217, a point on one of the reward icons.
    const float x = (0.2f + 0.135f) * 667, y = 0.58f * 375;
    // The card is added to the stage itself, so counting the stage's children shows whether one is
    // up. The count is taken before any press.
    const auto before = rt->core().stage().numChildren();
    // A quick tap: no card.
    harness->press(x, y);
    harness->release(x, y);
    rt->advance(400);
    EXPECT_EQ(rt->core().stage().numChildren(), before);
    // A drag within the hold time scrolls and shows no card.
    harness->press(x, y);
    // Four moves of 10 to the left, with no time passing between them, so the press cannot turn
    // into a hold. The content follows the finger, and contentX drops below 0.
    for (int i = 1; i <= 4; ++i)
        harness->move(x - 10.f * float(i), y);
    harness->release(x - 40, y);
    rt->advance(400);
    EXPECT_EQ(rt->core().stage().numChildren(), before);
    EXPECT_LT(result()->band()->contentX(), 0.f);
    // A held press shows the card above everything; its backdrop takes it away.
    result()->band()->scrollToStart();
    rt->advance(50);
    harness->press(x, y);
    rt->advance(300);
    EXPECT_EQ(rt->core().stage().numChildren(), before + 1);
    // Letting go leaves the card up. The tap at the edge must then remove only the card and keep
    // the result open.
    harness->release(x, y);
    ASSERT_EQ(harness->tapPoint(20, 20), "");
    rt->advance(100);
    EXPECT_EQ(rt->core().stage().numChildren(), before);
    EXPECT_EQ(harness->sceneName(), "TrainingFinishOverlay");
}

} // namespace
