/*
 * Checks the small parts of the battle screen one by one, without a battle: the buff row, the turn
 * meter, the action preview and the buttons. Each widget is created directly, driven through its
 * own update calls, and then read back through its public display objects, so text, colour, width
 * and visibility are compared as drawn. The display tests run inside a started game; the buff
 * count is plain arithmetic and needs none.
 */
#include <gtest/gtest.h>

#include "engine/display/Display.h"
#include "game/GameFixture.h"
#include "game/adventure/Combatant.h"
#include "game/base/UIData.h"
#include "game/ui/AutoButton.h"
#include "game/ui/BattleButton.h"
#include "game/views/ActionPreview.h"
#include "game/views/BattleBuffs.h"
#include "game/views/BattlePlatform.h"

namespace {

using game::Buff;
using gametest::GameFixture;

class BattleWidgets : public GameFixture {
protected:
    void SetUp() override { startGame(); }
};

TEST(BattleBuffs, TheRowShowsBuffsWhileTheSumOfTiersStaysAtSixOrLess) {
    struct Case {
        std::vector<int> tiers;
        int shown;
    };
    // Tiers count by size, whatever their sign. For 2, 2, 2, 1 the sum reaches 6 after three buffs
    // and the fourth would make 7, so 3 are shown. Four of -2 also stop at 3; added with their
    // sign they would never pass 6 and all four would show.
    for (const Case& c : std::vector<Case>{{{2, 2, 2, 1}, 3},
                                           {{1, 2, 2, 2}, 3},
                                           {{2, 2, 2}, 3},
                                           {{1, -1, 1, -1, 1}, 5},
                                           {{-2, -2, -2, -2}, 3},
                                           {{}, 0}}) {
        std::vector<Buff> list;
        for (int t : c.tiers)
            list.push_back(Buff(engine::Json{{"stat", "atk"}, {"tier", t}, {"duration", 2}}));
        EXPECT_EQ(game::BattleBuffs::getBuffDisplayAmount(list), c.shown) << testing::PrintToString(c.tiers);
    }
}

TEST_F(BattleWidgets, TheTurnMeterIsFullAtAHundredAndSlightlyShortForTheActor) {
    game::Combatant c;
    c.id = 2;
    auto platform = game::BattlePlatform::create(c, 100, 100, nullptr);
    // The combatant's id is 2, so turn 1 means that someone else acts: 50 gives half of 38, which
    // is 19, and 140 is held at 38. On its own turn the meter stands at 36 whatever the gauge
    // says.
    for (auto [gauge, turn, width] : std::vector<std::tuple<double, int, float>>{
             {50, 1, 19}, {100, 1, 38}, {140, 1, 38}, {0, 1, 0}, {10, 2, 36}, {120, 2, 36}}) {
        c.turnSpd = gauge;
        platform->updateTurnMeter(turn);
        EXPECT_FLOAT_EQ(platform->meter->width, width) << gauge << " " << turn;
    }
    platform->setHpColor(true);
    EXPECT_EQ(platform->hpText->fill, *game::colorTable("Purple"));
    // Updating the hit points also puts back the normal colour, so a tint has to be set again
    // after each update.
    platform->updateHp(5, 6);
    EXPECT_EQ(platform->hpText->fill, game::BattlePlatform::HP_COLOR);
    EXPECT_EQ(platform->hpText->shownText(), "5");
}

TEST_F(BattleWidgets, APreviewWritesDamageAsAnEstimateAndShrinksForManyLinesOrABuff) {
    game::Combatant c;
    // Creates a preview from the given lines and returns the text and font size of each text
    // child, in drawing order.
    auto sizes = [&](std::vector<game::CombatTextEntry> lines) {
        c.combatText = std::move(lines);
        auto preview = game::ActionPreview::create(c, 0, 0, nullptr);
        std::vector<std::pair<std::string, float>> out;
        for (const auto& child : preview->children())
            if (child->kind() == engine::DisplayObject::Kind::Text)
                out.emplace_back(child->shownText(), static_cast<engine::TextObject&>(*child).fontSize());
        return out;
    };
    // The amount is negative, yet the preview shows it without its sign, as ~25.
    game::CombatTextEntry damage(-25, "Red");
    damage.isDamage = true;
    EXPECT_EQ(sizes({damage}), (std::vector<std::pair<std::string, float>>{{"~25", 44}}));
    EXPECT_EQ(sizes({damage, game::CombatTextEntry("+5", "Red"), game::CombatTextEntry("Stun", "Yellow")}),
              (std::vector<std::pair<std::string, float>>{{"~25", 36}, {"+5", 36}, {"Stun", 36}}));
    game::CombatTextEntry buff("def", "Orange");
    buff.tier = 1, buff.duration = 4;
    // A single line that is a buff already takes the small size, 36 instead of 44. Only the first
    // text is compared.
    EXPECT_EQ(sizes({buff}).front(), (std::pair<std::string, float>{"def", 36}));
}

TEST_F(BattleWidgets, TheFocusButtonSwapsItsLabelAndItsBubbleComesBackWhite) {
    auto button = game::BattleButton::create(2, 100, 100, nullptr, nullptr, "Focus", 2);
    EXPECT_EQ(button->bubbleText->shownText(), "2");
    button->updateFocusText(2);
    EXPECT_FALSE(button->label->isVisible);
    EXPECT_EQ(button->focusText->shownText(), "x2");
    // A focus of 0 brings the label back; label and focus text are never both meant to show.
    button->updateFocusText(0);
    EXPECT_TRUE(button->label->isVisible);
    EXPECT_FALSE(button->focusText->isVisible);
    button->disable();
    EXPECT_FLOAT_EQ(button->bubbleText->fill.r, 0.5f);
    EXPECT_FALSE(button->isEnabled());
    button->enable();
    EXPECT_EQ(button->bubbleText->fill, (engine::Color{1, 1, 1, 1}));
    EXPECT_TRUE(button->isEnabled());

    auto autoButton = game::AutoButton::create({.parent = nullptr});
    autoButton->setTextColor(true);
    EXPECT_EQ(autoButton->text->fill, *game::colorTable("Red"));
    autoButton->setTextColor(false);
    EXPECT_EQ(autoButton->text->fill, game::fontColor);
}

} // namespace
