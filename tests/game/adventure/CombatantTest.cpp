#include <gtest/gtest.h>

#include "game/adventure/CombatResults.h"
#include "game/adventure/CombatTextEntry.h"
#include "game/frame/UIData.h"

namespace {

using game::CombatTextEntry;

TEST(CombatTextEntry, WordsOrNumbersAndTheirColour) {
    CombatTextEntry words("Miss", "White");
    CombatTextEntry number(-15, "Blue");
    EXPECT_FALSE(words.isNumber());
    EXPECT_EQ(words.amount(), std::nullopt);
    EXPECT_EQ(number.displayText(), "-15");
    EXPECT_EQ(number.amount(), -15);
    EXPECT_EQ(number.rgb(), *game::colorTable("Blue"));
    EXPECT_EQ(CombatTextEntry("x", "Teal").rgb(), *game::colorTable("White"));
}

TEST(CombatResults, ResetGivesTheFreshRecord) {
    game::CombatResults results;
    EXPECT_TRUE(results.isEmpty());
    results.dmg.push_back({{"physicalDmg", -3}});
    results.crit = true;
    results.protected_ = true;
    EXPECT_FALSE(results.isEmpty());
    results.reset();
    EXPECT_TRUE(results.isEmpty());
    EXPECT_TRUE(results.dmg.empty());
    EXPECT_FALSE(results.crit);
}

} // namespace
