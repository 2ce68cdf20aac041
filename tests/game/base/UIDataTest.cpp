/*
 * Pins the interface's fonts, sizes, colours and screen positions to literal values, so a changed
 * constant or table entry shows up as a failing test. Colours go through expectColor, which
 * compares channel by channel. Positions are read from the shared uiData object and compared as
 * fractions of the screen width W_. Colour lookups answer an unknown name with an empty optional,
 * while position lookups throw std::out_of_range for a row or slot outside their table.
 */
#include "game/base/UIData.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

namespace game {
namespace {

// Channels are stored as 0 to 1 but listed here as 0 to 255, so they are scaled back before
// comparing: 213 is held as about 0.835. The ASSERT_ guards the dereferences below it and leaves
// only this helper, so a calling loop goes on to its next colour.
void expectColor(const std::optional<engine::Color>& actual, int r, int g, int b, const std::string& what) {
    ASSERT_TRUE(actual.has_value()) << what;
    EXPECT_FLOAT_EQ(actual->r * 255, static_cast<float>(r)) << what;
    EXPECT_FLOAT_EQ(actual->g * 255, static_cast<float>(g)) << what;
    EXPECT_FLOAT_EQ(actual->b * 255, static_cast<float>(b)) << what;
    EXPECT_FLOAT_EQ(actual->a, 1) << what;
}

TEST(UIDataTest, FontsAndSizesAreTheGamesOwn) {
    EXPECT_STREQ(titleFont, "Font/the darkest night.ttf");
    EXPECT_STREQ(textFont, "Font/Gobold Bold.otf");
    EXPECT_STREQ(numberFont, "Font/DwarvenAxe BB.ttf");
    EXPECT_STREQ(BITMAP_FONT_WORDS, "Darkest Night s3");
    EXPECT_STREQ(BITMAP_FONT_NUMBERS, "Dwarven Axe s3");
    EXPECT_STREQ(BITMAP_FONT_BATTLE, "DAxe_128");
    EXPECT_EQ(fontScale, 1);
    EXPECT_EQ(largeFontSize, 70);
    EXPECT_EQ(mediumTextSize, 35);
    EXPECT_EQ(smallTextSize, 25);
    // The position tests multiply their fractions by W_ themselves, so a change of width would
    // move their expected values along with the results. This line is what notices such a change.
    EXPECT_EQ(W_, 667);
    EXPECT_EQ(H_, 375);
}

TEST(UIDataTest, ColorTableHoldsTheEightNamesAndNothingElse) {
    struct Case {
        const char* name;
        int r, g, b;
    };
    const Case cases[]{{"Red", 213, 57, 57},      {"Blue", 57, 91, 214},    {"Yellow", 255, 198, 103},
                       {"Orange", 213, 127, 57},  {"Purple", 140, 57, 213}, {"Green", 69, 181, 99},
                       {"Silver", 196, 217, 232}, {"White", 255, 255, 255}};
    for (const Case& c : cases)
        expectColor(colorTable(c.name), c.r, c.g, c.b, c.name);
    // Guards the indexing of cases in the loop below, which also fixes the order of COLOR_NAMES.
    ASSERT_EQ(COLOR_NAMES.size(), std::size(cases));
    for (std::size_t i = 0; i < COLOR_NAMES.size(); ++i)
        EXPECT_EQ(COLOR_NAMES[i], cases[i].name);

    // The lookup is exact: "red" differs from a known name by case alone and "White " by one
    // trailing space.
    for (const char* unknown : {"Black", "red", "", "Gold", "White "})
        EXPECT_FALSE(colorTable(unknown).has_value()) << unknown;

    expectColor(fontColor, 246, 236, 229, "fontColor");
    expectColor(fontColorD, 158, 142, 133, "fontColorD");
}

TEST(UIDataTest, StatColorsNameTheColourOfEachStat) {
    const std::pair<const char*, const char*> cases[]{
        {"atk", "Red"}, {"matk", "Blue"}, {"spd", "Yellow"}, {"def", "Orange"}, {"mdef", "Purple"}};
    for (const auto& [stat, name] : cases) {
        // The expected name is wrapped in a string_view so that characters are compared, not
        // addresses.
        EXPECT_EQ(statColors(stat), std::optional<std::string_view>(name)) << stat;
        EXPECT_EQ(statColor(stat), colorTable(name)) << stat;
    }
    EXPECT_FALSE(statColors("hp").has_value());
    EXPECT_FALSE(statColor("luck").has_value());
}


// Positions: {n, k, fraction of W_}, numbered from 1 as the layout tables are.
struct PositionCase {
    // n is how many stand in the row, k the slot within it, from 1 to n.
    int n, k;
    float fraction;
};

TEST(UIDataTest, BattlePositions) {
    const PositionCase heroes[]{{1, 1, 0.41f}, {2, 1, 0.285f}, {2, 2, 0.5975f},
                                {3, 1, 0.16f}, {3, 2, 0.41f},  {3, 3, 0.66f}};
    for (const auto& c : heroes)
        EXPECT_FLOAT_EQ(uiData.heroPos(c.n, c.k), c.fraction * W_) << c.n << "/" << c.k;
    const PositionCase enemies[]{{1, 1, 0.63f}, {2, 1, 0.505f}, {2, 2, 0.755f},
                                 {3, 1, 0.38f}, {3, 2, 0.63f},  {3, 3, 0.88f}};
    for (const auto& c : enemies)
        EXPECT_FLOAT_EQ(uiData.enemyPos(c.n, c.k), c.fraction * W_) << c.n << "/" << c.k;

    // Both follow the spacing rule of 0.25 W from their own origin.
    const float heroSteps[3][3]{{2}, {1.5f, 2.75f}, {1, 2, 3}};
    // The step for the second of two differs between the sides: heroes use 2.75, giving -0.09 +
    // 0.25 * 2.75 = 0.5975, while enemies use 2.5, giving 0.13 + 0.25 * 2.5 = 0.755. The gap
    // between two heroes is therefore 0.3125 W, not 0.25 W.
    const float enemySteps[3][3]{{2}, {1.5f, 2.5f}, {1, 2, 3}};
    for (int n = 1; n <= 3; ++n)
        for (int k = 1; k <= n; ++k) {
            // A tolerance is used because the sum reaches the position by another route of float
            // roundings than a single fraction times W_.
            EXPECT_NEAR(uiData.heroPos(n, k), (-0.09f + 0.25f * heroSteps[n - 1][k - 1]) * W_, 1e-3);
            EXPECT_NEAR(uiData.enemyPos(n, k), (0.13f + 0.25f * enemySteps[n - 1][k - 1]) * W_, 1e-3);
        }
}

TEST(UIDataTest, CombatAnimationPositions) {
    struct Case {
        const char* side;
        const char* move;
        int n, k;
        float fraction;
    };
    // Cases listed for both sides mirror about the middle of the screen: Attack 3/3 is 0.8 for a
    // hero and 0.2 for an enemy.
    const Case cases[]{
        {"Hero", "Attack", 1, 1, 0.5f},  {"Hero", "Attack", 2, 2, 0.65f},  {"Hero", "Attack", 3, 3, 0.8f},
        {"Hero", "Attack", 4, 4, 0.9f},  {"Hero", "Skill", 2, 2, 0.75f},   {"Hero", "Skill", 3, 2, 0.6f},
        {"Hero", "Skill", 3, 3, 0.85f},  {"Enemy", "Attack", 2, 1, 0.65f}, {"Enemy", "Attack", 3, 3, 0.2f},
        {"Enemy", "Attack", 4, 4, 0.1f}, {"Enemy", "Skill", 2, 2, 0.25f},  {"Enemy", "Skill", 3, 2, 0.4f},
        {"Enemy", "Skill", 3, 3, 0.15f}, {"Enemy", "Skill", 4, 1, 0.8f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(uiData.combatAnimPos(c.side, c.move, c.n, c.k), c.fraction * W_)
            << c.side << " " << c.move << " " << c.n << "/" << c.k;
    EXPECT_THROW(uiData.combatAnimPos("Ally", "Attack", 1, 1), std::out_of_range);
    EXPECT_THROW(uiData.combatAnimPos("Hero", "Item", 1, 1), std::out_of_range);
}

TEST(UIDataTest, HubRowPositions) {
    // The values fit a centred row with a spacing of 0.2 W: slot 4 of 4 lies 1.5 steps right of
    // the middle, 0.5 + 0.3 = 0.8.
    const PositionCase locs[]{{1, 1, 0.5f}, {2, 2, 0.6f}, {3, 1, 0.3f},
                              {4, 4, 0.8f}, {5, 1, 0.1f}, {5, 5, 0.9f}};
    for (const auto& c : locs)
        EXPECT_FLOAT_EQ(uiData.xLoc(c.n, c.k), c.fraction * W_) << c.n << "/" << c.k;
    const PositionCase zooms[]{{1, 1, -1.45f}, {2, 2, -1.83f}, {3, 3, -2.18f}, {4, 1, -0.43f},
                               {4, 4, -2.53f}, {5, 1, -0.2f},  {5, 5, -2.9f}};
    for (const auto& c : zooms)
        EXPECT_FLOAT_EQ(uiData.xZoom(c.n, c.k), c.fraction * W_) << c.n << "/" << c.k;
}

TEST(UIDataTest, PositionsOutsideTheTablesThrow) {
    // A fourth hero or a slot beyond its row is a caller's mistake, not a position at 0.
    EXPECT_THROW(uiData.heroPos(4, 1), std::out_of_range);
    // Slot 3 exists in a row of three, so the check must be against n and not against the widest
    // row.
    EXPECT_THROW(uiData.heroPos(2, 3), std::out_of_range);
    EXPECT_THROW(uiData.heroPos(0, 0), std::out_of_range);
    EXPECT_THROW(uiData.enemyPos(1, 2), std::out_of_range);
    // The largest row differs by table: heroes stop at 3, combat animations at 4 and xLoc at 5.
    EXPECT_THROW(uiData.xLoc(6, 1), std::out_of_range);
    EXPECT_THROW(uiData.xZoom(3, 0), std::out_of_range);
    EXPECT_THROW(uiData.combatAnimPos("Hero", "Skill", 5, 1), std::out_of_range);
}

TEST(UIDataTest, UnreadRecordFields) {
    EXPECT_EQ(uiData.scrollActiveDistance, 12);
    EXPECT_EQ(uiData.backgroundColor, (engine::Color{0.12f, 0.12f, 0.12f, 1}));
    const auto& kinds = uiData.itemTypeGraphic();
    EXPECT_EQ(kinds.size(), 29u);
    EXPECT_EQ(std::set<std::string_view>(kinds.begin(), kinds.end()).size(), 29u); // no name twice
    // Rarities count from 0 here, unlike the asset catalogue's 1 to 8.
    for (int rarity = 0; rarity < UIData::RARITY_COUNT; ++rarity) {
        EXPECT_NO_THROW(uiData.rarityColor(rarity));
        EXPECT_NO_THROW(uiData.rarityIconColor(rarity));
    }
    EXPECT_THROW(uiData.rarityColor(5), std::out_of_range);
    EXPECT_THROW(uiData.rarityIconColor(-1), std::out_of_range);
}

TEST(UIDataTest, PositionsScaleWithTheWidthTheyAreMadeFor) {
    // Positions must come from the width given to the constructor: 0.285 of 333.5 is about 95.05,
    // against 190.1 at full width.
    const UIData half(W_ / 2);
    EXPECT_FLOAT_EQ(half.heroPos(2, 1), 0.285f * W_ / 2);
}

} // namespace
} // namespace game
