#include <gtest/gtest.h>

#include "engine/system/Error.h"
#include "game/adventure/Passive.h"
#include "game/adventure/Skill.h"

TEST(SkillTest, NumeralsAndMissingPassive) {
    EXPECT_EQ(game::Skill::getNumeral(1), "I");
    EXPECT_EQ(game::Skill::getNumeral(2), " II");
    EXPECT_FALSE(game::Skill::getNumeral(8).has_value());
    EXPECT_THROW(game::Passive("No Such Passive"), engine::Error);
}
