/*
 * Checks two things about a daily quest: which picture it is given, and what its board card draws
 * and does when pressed. Quests are built from small Json objects, so each row of a table sets
 * just the fields it needs. The card test draws into two parentless groups, turns each group into
 * lists of texts and picture paths, and compares by membership, so drawing order plays no part. It
 * ends each row with a real tap through the harness.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/display/Display.h"
#include "engine/system/Json.h"
#include "game/GameFixture.h"
#include "game/adventure/DailyQuest.h"
#include "game/views/DailyQuestView.h"

namespace {

using engine::Json;
using game::DailyQuest;
using game::DailyQuestReward;
using game::DailyQuestView;

DailyQuestReward silver(int64_t n) {
    return {"Silver", n, ""};
}

// A running game, for its pictures and its touches.
class DailyQuestViewTest : public gametest::GameFixture {
protected:
    void SetUp() override { startGame(); }
};

TEST_F(DailyQuestViewTest, ThePictureIsTheTutorialOneTheEnemysOrTheDefault) {
    struct Case {
        const char* name;
        const char* image;
    };
    for (const Case& c :
         {Case{"Reach Lv 3", DailyQuestView::TUTORIAL_IMAGE}, Case{"Cave Bat", "Enemies/Cave Bat.png"},
          Case{"Nightmare Tarantula", "Enemies/Nightmare Tarantula.png"}}) {
        EXPECT_EQ(DailyQuestView::image(DailyQuest(Json{{"name", c.name}})), c.image) << c.name;
    }
    // A bounty whose enemy has no picture shows the default one.
    DailyQuest unknown(Json{{"name", "Cave Bat"}});
    // The quest is built with a name that has a picture and renamed afterwards, so it is the
    // picture lookup alone that meets the unknown enemy.
    unknown.name = "No Such Enemy";
    EXPECT_EQ(DailyQuestView::image(unknown), DailyQuestView::DEFAULT_IMAGE);
}

// The board card, drawn headless.
struct CardLook {
    std::vector<std::string> texts;
    std::vector<std::string> pictures;
};
CardLook look(const engine::Group& group) {
    return {gametest::textsIn(group), gametest::picturesIn(group)};
}
using gametest::contains;

TEST_F(DailyQuestViewTest, BoardCardShowsStateRewardAndProgress) {
    struct Case {
        std::string name;
        std::optional<DailyQuestReward> reward;
        int progress;
        bool complete;
        std::string button, shownName, coin, amount, progressText;
    };
    const Case cases[] = {
        {"Nightmare Tarantula", std::nullopt, 3, false, "Find", "Nightmare T", "UI/Coin.png", "700", "3/8"},
        {"Cave Bat", silver(9), 8, true, "Done", "Cave Bat", "IAPs/Silver_Coin.png", "9", "8/8"},
        {"Reach Lv 3", std::nullopt, 0, true, "Done", "Reach Lv 3", "", "", "0/0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json params{{"name", c.name}, {"progress", c.progress}, {"isComplete", c.complete}};
        // Without a reward in the case the key is left out altogether, and the quest has to settle
        // its own: the first row then expects 700 with UI/Coin.png.
        if (c.reward) params["reward"] = c.reward->toJson();
        DailyQuest quest(params);
        // The card's front goes into the board, while the quest's picture and its progress text go
        // into the second group, so each is read back separately below.
        auto board = engine::display::newGroup(nullptr);
        auto pictures = engine::display::newGroup(nullptr);
        int touchedId = -1;
        DailyQuestView::GraphicParams gp;
        gp.x = 200, gp.y = 220, gp.displayGroup = board.get(), gp.imageGroup = pictures.get(), gp.id = 2;
        gp.func = [&](engine::TouchEvent& e) {
            touchedId = e.target->getOr<int>("id", -1);
            return true;
        };
        auto card = DailyQuestView::newQuestGraphic(quest, gp);
        ASSERT_TRUE(card);
        EXPECT_EQ(card->parent(), board.get());

        const CardLook front = look(*card);
        EXPECT_TRUE(contains(front.texts, quest.type));
        EXPECT_TRUE(contains(front.texts, c.shownName));
        EXPECT_TRUE(contains(front.texts, c.button));
        EXPECT_TRUE(contains(front.pictures, "UI/Daily Quest Frame.png"));
        // Comparing two booleans also checks absence: the unfinished quest must not show the mark.
        EXPECT_EQ(contains(front.pictures, "UI/Exclaim.png"), c.complete);
        EXPECT_EQ(contains(front.pictures, "UI/Coin.png"), c.coin == "UI/Coin.png");
        EXPECT_EQ(contains(front.pictures, "IAPs/Silver_Coin.png"), c.coin == "IAPs/Silver_Coin.png");
        if (!c.amount.empty()) {
            EXPECT_TRUE(contains(front.texts, c.amount));
        }

        const CardLook back = look(*pictures);
        EXPECT_TRUE(contains(back.pictures, DailyQuestView::image(quest)));
        EXPECT_TRUE(contains(back.texts, c.progressText));

        // A press on the button reaches the handler with the slot's id.
        harness->tapPoint(200 - 25, 220 + 40);
        // The tap falls 25 left of and 40 below the card's position, at (175, 260). Since
        // touchedId starts at -1, a 2 shows both that the handler ran and that its target carries
        // gp.id.
        EXPECT_EQ(touchedId, 2);
        // Each row draws at the same spot, so its groups are taken away before the next row's card
        // is built and tapped.
        card->removeSelf();
        pictures->removeSelf();
        board->removeSelf();
    }
}

} // namespace
