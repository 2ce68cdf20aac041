/*
 * Checks both sources a random draw can come from: a seeded generator and a script of expected
 * draws. The fixture seeds before each test, so even the statistical checks see the same numbers
 * on every run. While a script is set, between and unit take its entries in order and throw Error
 * on other bounds, the wrong kind of draw or a draw too many; clearScript hands control back to
 * the generator. Seed and script are static state shared by all callers.
 */
#include "engine/system/Random.h"
#include "engine/system/Error.h"

#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <map>

namespace engine {
namespace {

using ::testing::HasSubstr;

class RandomTest : public ::testing::Test {
protected:
    void SetUp() override { Random::seed(20240601); }
    void TearDown() override { Random::clearScript(); }
};

struct BoundsCase {
    double a;
    double b;
    std::int64_t low;
    std::int64_t high;
};

class RandomBoundsTest : public RandomTest, public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(RandomBoundsTest, EveryDrawIsInRangeAndBothEndsAreReached) {
    const BoundsCase& c = GetParam();
    std::map<std::int64_t, int> seen;
    // The widest case, -10 to 3, has 14 values, so each is expected about 285 times and a value
    // that never turns up points to a fault in the mapping, not to chance.
    for (int i = 0; i < 4000; ++i) {
        const std::int64_t v = Random::between(c.a, c.b);
        ASSERT_GE(v, c.low);
        ASSERT_LE(v, c.high);
        ++seen[v];
    }
    EXPECT_TRUE(seen.count(c.low)) << "low end never drawn";
    EXPECT_TRUE(seen.count(c.high)) << "high end never drawn";
    // The draws were checked against both ends above, so a matching number of distinct values
    // means there are no gaps: 3 - (-10) + 1 = 14.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.high - c.low + 1))
        << "every value of the range is drawn";
}

INSTANTIATE_TEST_SUITE_P(Cases, RandomBoundsTest,
                         ::testing::Values(BoundsCase{1, 6, 1, 6},         // a die
                                           BoundsCase{6, 1, 1, 6},         // reversed
                                           BoundsCase{5, 5, 5, 5},         // one value
                                           BoundsCase{0, 1, 0, 1},         // a coin
                                           BoundsCase{-10, -3, -10, -3},   // negative
                                           BoundsCase{3, -10, -10, 3},     // reversed, across zero
                                           BoundsCase{2.9, 5.1, 2, 5},     // cut toward zero
                                           BoundsCase{-2.9, 2.9, -2, 2},   // cut toward zero on both sides
                                           BoundsCase{-0.5, 0.5, 0, 0},    // both cut to zero
                                           BoundsCase{7.99, 1.01, 1, 7})); // reversed and cut

TEST_F(RandomTest, ExtremeBoundsStayInRange) {
    const double lowest = -9223372036854775808.0; // -2^63, the lowest 64-bit value
    // Doubles just below 2^63 are 1024 apart, so this is 2^63 - 1024. The full range then has 2^64
    // - 1023 values, a count that fits in unsigned 64 bits but not in signed.
    const double highest = 9223372036854774784.0; // the highest double below 2^63
    for (int i = 0; i < 1000; ++i) {
        const std::int64_t v = Random::between(lowest, highest);
        // The low end needs no check, since no 64-bit integer lies below -2^63.
        ASSERT_LE(v, static_cast<std::int64_t>(highest));
    }
    for (int i = 0; i < 100; ++i) {
        const std::int64_t v = Random::between(highest - 2048, highest);
        // Cast first, then subtracted, so the comparison is made in exact integers.
        ASSERT_GE(v, static_cast<std::int64_t>(highest) - 2048);
        ASSERT_LE(v, static_cast<std::int64_t>(highest));
    }
}

TEST_F(RandomTest, BoundsThatAreNotNumbersInRangeThrow) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_THROW(Random::between(nan, 1), Error);
    EXPECT_THROW(Random::between(1, inf), Error);
    EXPECT_THROW(Random::between(-inf, 1), Error);
    // 2^63 is one above the largest signed 64-bit value, and converting such a double to an
    // integer is undefined in C++, so it has to be refused before the cast.
    EXPECT_THROW(Random::between(0, 9223372036854775808.0), Error);
}

TEST_F(RandomTest, SeedReplaysTheSameDraws) {
    // Mixes both kinds of draw, so the replay covers between and unit taking turns on one
    // generator.
    auto draws = [] {
        std::vector<double> out;
        for (int i = 0; i < 50; ++i)
            out.push_back(static_cast<double>(Random::between(1, 100)));
        for (int i = 0; i < 10; ++i)
            out.push_back(Random::unit());
        return out;
    };
    Random::seed(99);
    const auto first = draws();
    Random::seed(99);
    EXPECT_EQ(draws(), first);
    // Still the seed that was given, although 60 draws have moved the generator on.
    EXPECT_EQ(Random::currentSeed(), 99u);
    Random::seed(100);
    EXPECT_NE(draws(), first);
}

TEST_F(RandomTest, SequenceForASeedNeverChanges) {
    // Recorded replays depend on these exact values; the generator and the mapping are ours
    // alone, so they are the same with every standard library.
    Random::seed(42);
    std::vector<std::int64_t> draws;
    for (int i = 0; i < 8; ++i)
        draws.push_back(Random::between(1, 6));
    // A wide range shows far more of the raw number than a die does. It also comes after eight
    // other draws, so a change in how many raw numbers a draw uses would shift it.
    draws.push_back(Random::between(-1000000, 1000000));
    EXPECT_EQ(draws, (std::vector<std::int64_t>{1, 3, 5, 1, 6, 3, 5, 1, 213990}));
}

// Bounds must be ordered before the raw number is mapped. Counting down from 20 would stay in
// range but give mirrored values, so swapping two arguments would change a replay.
TEST_F(RandomTest, ReversedBoundsDrawTheSameAsOrderedOnes) {
    Random::seed(5);
    std::vector<std::int64_t> ordered, reversed;
    for (int i = 0; i < 30; ++i)
        ordered.push_back(Random::between(1, 20));
    Random::seed(5);
    for (int i = 0; i < 30; ++i)
        reversed.push_back(Random::between(20, 1));
    EXPECT_EQ(ordered, reversed);
}

TEST_F(RandomTest, DrawsAreRoughlyUniform) {
    constexpr int DRAWS = 60000;
    std::map<std::int64_t, int> counts;
    for (int i = 0; i < DRAWS; ++i)
        ++counts[Random::between(1, 6)];
    // The loop below visits just the values that were drawn, so a missing one has to be caught
    // here.
    ASSERT_EQ(counts.size(), 6u);
    // 10000 expected each, standard deviation about 91: 600 is far beyond chance.
    for (const auto& [value, count] : counts)
        EXPECT_NEAR(count, DRAWS / 6, 600) << "value " << value;
}

TEST_F(RandomTest, HugeRangesHaveNoModuloBias) {
    // n = 3 * 2^62 + 1 values: a plain "raw % n" would draw the lowest third of the range
    // half of the time instead of a third.
    const double bound = 6917529027641081856.0;               // 3 * 2^61
    const std::int64_t lowestThirdEnd = -2305843009213693952; // -2^61
    constexpr int DRAWS = 3000;
    int inLowestThird = 0;
    for (int i = 0; i < DRAWS; ++i)
        if (Random::between(-bound, bound) < lowestThirdEnd) ++inLowestThird;
    // An even mapping gives about 1000 with a standard deviation near 26. The biased one would
    // give about 1500, because the 2^64 raw values cover four blocks of 2^62 and two of them would
    // land in the lowest third.
    EXPECT_NEAR(inLowestThird, DRAWS / 3, 200);
}

TEST_F(RandomTest, UnitIsInTheHalfOpenRangeAndSpreadOut) {
    double sum = 0;
    int belowHalf = 0;
    for (int i = 0; i < 20000; ++i) {
        const double u = Random::unit();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
        sum += u;
        if (u < 0.5) ++belowHalf;
    }
    // The mean of 20000 draws has a standard deviation of about 0.002, and the count below about
    // 71, so both tolerances are wide enough for an even spread.
    EXPECT_NEAR(sum / 20000, 0.5, 0.02);
    EXPECT_NEAR(belowHalf, 10000, 500);
}

TEST_F(RandomTest, ScriptGivesTheResultsInOrder) {
    // A between entry holds the two expected bounds and then the result, so {1, 6, 4} answers
    // between(1, 6) with 4. Draws of the other kind are made with ScriptedDraw::unit.
    Random::script({{1, 6, 4}, {1, 100, 99}, Random::ScriptedDraw::unit(0.25), {-3, 3, -3}});
    EXPECT_TRUE(Random::isScripted());
    EXPECT_EQ(Random::scriptRemaining(), 4u);
    EXPECT_EQ(Random::between(1, 6), 4);
    EXPECT_EQ(Random::between(1, 100), 99);
    EXPECT_EQ(Random::unit(), 0.25);
    EXPECT_EQ(Random::scriptRemaining(), 1u) << "a missing draw shows as a scripted draw left over";
    EXPECT_EQ(Random::between(-3, 3), -3);
    EXPECT_EQ(Random::scriptRemaining(), 0u);
}

// Entries and calls are brought to the same form before they are compared: {1.7, 6.2} and the call
// (6.9, 1.0) both become 1 to 6.
TEST_F(RandomTest, ScriptMatchesBoundsAfterCuttingAndOrdering) {
    Random::script({{6, 1, 2}, {1.7, 6.2, 3}});
    EXPECT_EQ(Random::between(1, 6), 2);
    EXPECT_EQ(Random::between(6.9, 1.0), 3);
}

TEST_F(RandomTest, DrawWithOtherBoundsThanScriptedFails) {
    Random::script({{1, 6, 4}});
    try {
        Random::between(1, 10);
        FAIL() << "expected engine::Error";
    } catch (const Error& e) {
        // Draws are numbered from 1, and the message names both the call made and the call
        // expected, so a replay that goes astray can be traced.
        EXPECT_THAT(e.what(), HasSubstr("draw 1"));
        EXPECT_THAT(e.what(), HasSubstr("between(1, 10) was made"));
        EXPECT_THAT(e.what(), HasSubstr("expects between(1, 6)"));
    }
    EXPECT_EQ(Random::scriptRemaining(), 1u) << "a failed draw does not use up the scripted one";
}

TEST_F(RandomTest, WrongKindOfDrawFails) {
    Random::script({{1, 6, 4}});
    EXPECT_THROW(Random::unit(), Error);
    // Replaces the first script, whose entry is still unused because the failed draw left it in
    // place.
    Random::script({Random::ScriptedDraw::unit(0.5)});
    EXPECT_THROW(Random::between(1, 6), Error);
}

TEST_F(RandomTest, ExtraDrawBeyondTheScriptFails) {
    Random::script({{1, 6, 4}});
    EXPECT_EQ(Random::between(1, 6), 4);
    try {
        // A used-up script stays in force. Falling back to the generator would let an unexpected
        // draw go unnoticed.
        Random::between(1, 6);
        FAIL() << "expected engine::Error";
    } catch (const Error& e) {
        EXPECT_THAT(e.what(), HasSubstr("draw 2"));
        EXPECT_THAT(e.what(), HasSubstr("beyond the script"));
    }
    EXPECT_THROW(Random::unit(), Error);
}

TEST_F(RandomTest, ScriptedResultsOutsideTheirBoundsAreRefused) {
    EXPECT_THROW(Random::script({{1, 6, 7}}), Error);
    EXPECT_THROW(Random::script({{1.9, 6.9, 7}}), Error) << "6.9 is cut to 6";
    EXPECT_THROW(Random::script({Random::ScriptedDraw::unit(1.0)}), Error);
    // A script that is refused must not be left installed, not even in part.
    EXPECT_FALSE(Random::isScripted());
}

TEST_F(RandomTest, ClearScriptReturnsToTheGenerator) {
    Random::script({{1, 6, 4}});
    Random::clearScript();
    EXPECT_FALSE(Random::isScripted());
    Random::seed(3);
    // If the script were still in force, this call would throw, because its bounds are not 1 to 6.
    const std::int64_t first = Random::between(1, 1000000);
    Random::seed(3);
    EXPECT_EQ(Random::between(1, 1000000), first);
}

} // namespace
} // namespace engine
