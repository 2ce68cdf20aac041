#include <gtest/gtest.h>

#include "game/adventure/Buff.h"

using game::Buff;

TEST(BuffTest, MergeClampsTierAndTakesNewDuration) {
    Buff b(engine::Json{{"type", "Stat Buff"}, {"stat", "def"}, {"tier", 2}, {"duration", 3}});
    b.compileBuff(engine::Json{{"tier", 1}, {"duration", 1}});
    EXPECT_EQ(b.tier, 2);
    EXPECT_EQ(b.duration, 1);
}

TEST(BuffTest, AddBuffRoundsHalfUp) {
    Buff down(engine::Json{{"stat", "def"}, {"tier", -2}, {"duration", 1}});
    EXPECT_EQ(down.addBuff(35), 18);
    Buff up(engine::Json{{"stat", "def"}, {"tier", 1}, {"duration", 1}});
    EXPECT_EQ(up.addBuff(35), 44);
}
