/*
 * Checks how a skill's tier turns into the numeral at the end of its name, and that building a
 * passive or ability from an unknown name throws.
 */
#include <gtest/gtest.h>

#include "engine/system/Error.h"
#include "game/adventure/Ability.h"
#include "game/adventure/Passive.h"
#include "game/adventure/Skill.h"

TEST(SkillTest, NumeralsAndMissingPassive) {
    EXPECT_EQ(game::Skill::getNumeral(1), "I");
    // The numeral for 2 carries its own leading space, unlike the one for 1.
    EXPECT_EQ(game::Skill::getNumeral(2), " II");
    EXPECT_FALSE(game::Skill::getNumeral(8).has_value());
    EXPECT_THROW(game::Passive("No Such Passive"), engine::Error);
}

TEST(SkillTest, TierNamesAndUnknownAbility) {
    const game::Ability slash("Slash III");
    // Tier 1 and tiers outside 2 to 5 give the bare name, whatever tier the ability itself has.
    const std::pair<int, const char*> cases[] = {{0, "Slash"},     {1, "Slash"},    {2, "Slash II"},
                                                 {3, "Slash III"}, {4, "Slash IV"}, {5, "Slash V"},
                                                 {6, "Slash"},     {-1, "Slash"}};
    for (const auto& [tier, want] : cases)
        EXPECT_EQ(slash.getNewName(tier), want) << "tier " << tier;
    EXPECT_THROW(game::Ability("No Such Ability"), engine::Error);
}
