/*
 * Checks the general helpers: weighted draws, table copying and printing, text formatting,
 * rounding and plane geometry. The draw tests replace chance with a script of {low, high, result}
 * entries, which must be set before the helper is called; scriptRemaining() then tells whether the
 * expected number of draws was made. The script belongs to Random itself and not to a test, so the
 * ScriptedRandom fixture clears it after each one. Boundary values that share one check are kept
 * in parameter tables.
 */
#include "game/base/Utilities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/system/Console.h"
#include "engine/system/Random.h"

namespace game {
namespace {

using engine::Random;

// Every test leaves the generator unscripted, whatever it asserted.
class ScriptedRandom : public ::testing::Test {
protected:
    // GoogleTest runs this even when an ASSERT_ has cut the test body short, so a leftover script
    // cannot feed its draws to the next test.
    void TearDown() override { Random::clearScript(); }
};

// ---- weightedRandom ----------------------------------------------------------------------------

using WeightedRandomTest = ScriptedRandom;

// A draw from 0 to 100 with both ends included has 101 outcomes. 0 to 70 go to the first entry,
// which makes 71, and 71 to 100 go to the second, which makes 30, so the split is not exactly 70
// to 30.
TEST_F(WeightedRandomTest, SeventyThirtyGivesTheFirstEntry71Of101Draws) {
    std::vector<Random::ScriptedDraw> draws;
    // Scripting each possible draw once turns a matter of chance into an exact count.
    for (int d = 0; d <= 100; ++d)
        draws.push_back({0, 100, d});
    Random::script(draws);
    int first = 0, second = 0;
    for (int d = 0; d <= 100; ++d) {
        const auto picked = weightedRandom({70, 30});
        ASSERT_TRUE(picked.has_value());
        (*picked == 0 ? first : second)++;
    }
    EXPECT_EQ(first, 71);
    EXPECT_EQ(second, 30);
    EXPECT_EQ(Random::scriptRemaining(), 0u);
}

// One scripted draw: the helper must ask for the range 0 to drawHigh, is handed drawn, and must
// answer with the zero-based index expected.
struct WeightedCase {
    const char* what;
    std::vector<double> weights;
    double drawHigh; // the bound the draw must be made with
    std::int64_t drawn;
    std::size_t expected;
};

// Two bases are needed: ScriptedRandom brings the clean-up and WithParamInterface brings
// GetParam(). TestWithParam would add a second ::testing::Test base.
class WeightedRandomCases : public ScriptedRandom, public ::testing::WithParamInterface<WeightedCase> {};

// The expected indices fit a walk that subtracts weights from the draw and stops once 0 or less is
// left. With {60, 30, 10}, a draw of 90 leaves 30 and then 0, giving index 1; a draw of 91 leaves
// 31, 1 and -9, giving index 2.
TEST_P(WeightedRandomCases, WalksTheEntriesInOrder) {
    const WeightedCase& c = GetParam();
    Random::script({{0, c.drawHigh, c.drawn}});
    const auto picked = weightedRandom(c.weights);
    ASSERT_TRUE(picked.has_value()) << c.what;
    EXPECT_EQ(*picked, c.expected) << c.what;
    EXPECT_EQ(Random::scriptRemaining(), 0u) << c.what;
}

// Weight 0 is not the same as impossible. In first place it still wins a draw of 0, one outcome in
// six for {0, 5}. Further along it is passed over, because what is left of the draw is still above
// 0 when the walk gets there.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, WeightedRandomCases,
    ::testing::Values(WeightedCase{"first entry takes the draw equal to its weight", {70, 30}, 100, 70, 0},
                      WeightedCase{"one past the first weight goes to the second", {70, 30}, 100, 71, 1},
                      WeightedCase{"the top draw goes to the last entry", {70, 30}, 100, 100, 1},
                      WeightedCase{"a first entry of weight 0 wins the draw of 0", {0, 5}, 5, 0, 0},
                      WeightedCase{"and loses every other draw", {0, 5}, 5, 1, 1},
                      WeightedCase{"all weights 0 draw 0 and give the first", {0, 0}, 0, 0, 0},
                      WeightedCase{"a later weight 0 is skipped", {5, 0, 5}, 10, 6, 2},
                      WeightedCase{"a fractional total is cut down", {2.5, 2.5}, 5, 5, 1},
                      WeightedCase{"fractional weights split at their sums", {2.5, 2.5}, 5, 2, 0},
                      WeightedCase{"single entry", {7}, 7, 3, 0},
                      WeightedCase{"three tiers, middle", {60, 30, 10}, 100, 90, 1},
                      WeightedCase{"three tiers, last", {60, 30, 10}, 100, 91, 2}));

TEST_F(WeightedRandomTest, EmptyListGivesNoneWithoutDrawing) {
    Random::script({});
    EXPECT_FALSE(weightedRandom(std::vector<double>{}).has_value());
    EXPECT_EQ(Random::scriptRemaining(), 0u); // and no "beyond the script" throw
}

TEST_F(WeightedRandomTest, KeyedEntriesKeepTheirListedOrder) {
    // Keys that a sorted map would reorder: the listed order decides.
    const std::vector<std::pair<std::string, int>> entries{{"Zeta", 10}, {"Alpha", 10}, {"Mid", 0}};
    // The weights add up to 20. A draw of 10 is used up by Zeta, 11 leaves 1 for Alpha, and 20
    // reaches 0 exactly at Alpha, so Mid is not reached even by the highest draw.
    Random::script({{0, 20, 10}, {0, 20, 11}, {0, 20, 20}});
    EXPECT_EQ(weightedRandom(entries), std::optional<std::string>("Zeta"));
    EXPECT_EQ(weightedRandom(entries), std::optional<std::string>("Alpha"));
    EXPECT_EQ(weightedRandom(entries), std::optional<std::string>("Alpha"));
    // The three scripted draws are spent by now, so this also shows that an empty keyed list makes
    // no draw.
    EXPECT_FALSE(weightedRandom(std::vector<std::pair<std::string, int>>{}).has_value());
}

TEST_F(WeightedRandomTest, SingleKeyOfWeightZeroIsReturned) {
    // A total of 0 leaves 0 to 0 as the range. The result below is the key 4, not the index 0.
    Random::script({{0, 0, 0}});
    EXPECT_EQ(weightedRandom(std::vector<std::pair<int, double>>{{4, 0.0}}), std::optional<int>(4));
}

TEST_F(WeightedRandomTest, IntegerWeightsWork) {
    Random::script({{0, 3, 2}});
    // Without keys the answer is an index: a draw of 2 leaves 1 after the first weight and falls
    // in the second.
    EXPECT_EQ(weightedRandom(std::vector<int>{1, 2}), std::optional<std::size_t>(1));
}

TEST_F(WeightedRandomTest, OddWeightsStillNameAnEntry) {
    // 0.1 + 0.2 + 0.7 subtracted from 1 leaves a hair above 0; the last entry must still win.
    Random::script({{0, 1, 1}});
    EXPECT_EQ(weightedRandom({0.1, 0.2, 0.7}), std::optional<std::size_t>(2));
    // A weight that is no number counts as 0 instead of making the draw fail.
    Random::script({{0, 4, 4}});
    // The scripted bound of 4 shows NAN kept out of the total. Once added in, it would make the
    // sum NAN, and ordering comparisons with NAN are false.
    EXPECT_EQ(weightedRandom({NAN, 4}), std::optional<std::size_t>(1));
    // A negative weight (an AI score gone below zero) cannot leave the draw without a result.
    Random::script({{-3, 0, 0}});
    // A negative total becomes the lower bound, with 0 above it. Taking -3 away from a draw of 0
    // leaves 3, so the walk ends without a hit and a result has to come from a fallback.
    EXPECT_TRUE(weightedRandom({-3}).has_value());
}

TEST(WeightedTotalTest, SumsListsAndKeyedEntries) {
    EXPECT_DOUBLE_EQ(weightedTotal({}), 0);
    EXPECT_DOUBLE_EQ(weightedTotal({70, 30, 2.5}), 102.5);
    EXPECT_DOUBLE_EQ(weightedTotal(std::vector<std::pair<std::string, int>>{{"a", 3}, {"b", 4}}), 7);
}

// ---- weightedRandom2 ---------------------------------------------------------------------------

using WeightedRandom2Test = ScriptedRandom;

TEST_F(WeightedRandom2Test, ReturnsValueTargetAndPosition) {
    // A draw of 3 leaves 0.5 after the first 2.5, so the second entry wins: its weight comes back
    // as abilityValue, its target 9 as targetID and its index 1 as abilityID.
    Random::script({{0, 5, 3}});
    const AIDecision decision = weightedRandom2({2.5, 2.5}, {7, 9});
    EXPECT_EQ(decision.abilityValue, std::optional<double>(2.5));
    EXPECT_EQ(decision.targetID, std::optional<int>(9));
    EXPECT_EQ(decision.abilityID, std::optional<std::size_t>(1));
}

TEST_F(WeightedRandom2Test, EntryWithoutTargetKeepsTheTargetEmpty) {
    // One draw for each of the two calls below, in that order. The second passes over the leading
    // weight 0 and lands on index 1.
    Random::script({{0, 0, 0}, {0, 4, 1}});
    const AIDecision noTarget = weightedRandom2({0}, {std::nullopt});
    EXPECT_EQ(noTarget.abilityValue, std::optional<double>(0));
    EXPECT_FALSE(noTarget.targetID.has_value());
    EXPECT_EQ(noTarget.abilityID, std::optional<std::size_t>(0));
    // A target list shorter than the values means no target, not a read past its end.
    const AIDecision shortTargets = weightedRandom2({0, 4}, {});
    EXPECT_EQ(shortTargets.abilityID, std::optional<std::size_t>(1));
    EXPECT_FALSE(shortTargets.targetID.has_value());
}

TEST_F(WeightedRandom2Test, EmptyListGivesEmptyDecision) {
    Random::script({});
    // All three fields stay empty, since an abilityID of 0 would name the first entry.
    const AIDecision decision = weightedRandom2({}, {});
    EXPECT_FALSE(decision.abilityValue.has_value());
    EXPECT_FALSE(decision.targetID.has_value());
    EXPECT_FALSE(decision.abilityID.has_value());
}

// ---- copyTable ---------------------------------------------------------------------------------

TEST(CopyTableTest, CopiesOneLevelAndSharesHandles) {
    auto inner = std::make_shared<std::vector<int>>(std::vector<int>{1, 2});
    std::map<std::string, std::shared_ptr<std::vector<int>>> table{{"inner", inner}};
    auto copy = copyTable(table);
    // Written to the copy alone: had copyTable handed back the same map, the original would now
    // hold two keys.
    copy["added"] = nullptr;
    EXPECT_EQ(table.size(), 1u);     // the container is new
    EXPECT_EQ(copy["inner"], inner); // the nested table is the same one
    copy["inner"]->push_back(3);
    EXPECT_EQ(inner->size(), 3u);

    std::vector<int> list{1, 2, 3};
    auto listCopy = copyTable(list);
    // Plain values have nothing to share, so this write must not reach the original list.
    listCopy[0] = 9;
    EXPECT_EQ(list[0], 1);
    EXPECT_EQ(copyTable(5), 5); // any other value is itself
}

// ---- printTable --------------------------------------------------------------------------------

TEST(PrintTableTest, PrintsNameKeysAndOneNestedLevel) {
    // The capture has to exist before printTable runs, and its lines are read while it is still in
    // scope.
    engine::ConsoleCapture capture;
    printTable(engine::Json{{"gold", 5}, {"list", {1, {{"deep", 1}}}}}, "player");
    // A nested table prints its key alone and then its entries behind a tab, with array slots
    // numbered from 1. Anything deeper is not opened up but written as JSON text, as slot 2 shows.
    const std::vector<std::string> expected{"player PRINT:", "gold\t5", "list", "\t1\t1",
                                            "\t2\t{\"deep\":1}"};
    EXPECT_EQ(capture.lines(), expected);
}

// ---- Texts -------------------------------------------------------------------------------------

struct TextCase {
    std::int64_t seconds;
    const char* minutes;
    const char* hours;
};

class DurationCases : public ::testing::TestWithParam<TextCase> {};

// The two formats split the same seconds differently. 3725 is 62 * 60 + 5, so "62:05" with minutes
// running past 59, and also 1 h 2 min 5 s, so "01:02:05". Hours are padded to two digits but may
// grow, as 360000 seconds give 100.
TEST_P(DurationCases, FormatsBothWays) {
    EXPECT_EQ(convertToMinutes(GetParam().seconds), GetParam().minutes) << GetParam().seconds;
    EXPECT_EQ(convertToHoursMinutes(GetParam().seconds), GetParam().hours) << GetParam().seconds;
}

INSTANTIATE_TEST_SUITE_P(Boundaries, DurationCases,
                         ::testing::Values(TextCase{0, "0:00", "00:00:00"}, TextCase{9, "0:09", "00:00:09"},
                                           TextCase{10, "0:10", "00:00:10"}, TextCase{59, "0:59", "00:00:59"},
                                           TextCase{60, "1:00", "00:01:00"}, TextCase{65, "1:05", "00:01:05"},
                                           TextCase{600, "10:00", "00:10:00"},
                                           TextCase{3599, "59:59", "00:59:59"},
                                           TextCase{3600, "60:00", "01:00:00"},
                                           TextCase{3725, "62:05", "01:02:05"},
                                           TextCase{360000, "6000:00", "100:00:00"},
                                           // A countdown just past its end shows zero, not "-1:59".
                                           TextCase{-1, "0:00", "00:00:00"}));

// A number is shortened only when it is strictly above threshold, so 10000 against 10000 stays
// whole and 10001 becomes "10k". noDecimal rounds to whole thousands instead of tenths.
struct OverflowCase {
    double number;
    double threshold;
    bool noDecimal;
    const char* expected;
};

class ModifyNumberOverflowCases : public ::testing::TestWithParam<OverflowCase> {};

TEST_P(ModifyNumberOverflowCases, Shortens) {
    const OverflowCase& c = GetParam();
    EXPECT_EQ(modifyNumberOverflow(c.number, c.threshold, c.noDecimal), c.expected)
        << c.number << " over " << c.threshold;
}

INSTANTIATE_TEST_SUITE_P(
    Boundaries, ModifyNumberOverflowCases,
    ::testing::Values(OverflowCase{999, 9999, false, "999"}, OverflowCase{10000, 10000, false, "10000"},
                      OverflowCase{10001, 10000, false, "10k"}, OverflowCase{12345, 9999, false, "12.3k"},
                      OverflowCase{12345, 9999, true, "12k"}, OverflowCase{12350, 9999, false, "12.4k"},
                      OverflowCase{12349, 9999, false, "12.3k"}, OverflowCase{12500, 9999, true, "13k"},
                      OverflowCase{20000, 9999, false, "20k"}, OverflowCase{19950, 9999, false, "20k"},
                      OverflowCase{1050, 999, false, "1.1k"}, OverflowCase{999999, 9999, false, "1000k"},
                      OverflowCase{12.5, 100, false, "12.5"}, OverflowCase{12345.6, 9999, false, "12.3k"},
                      OverflowCase{-450, -1000, false, "-0.4k"}, OverflowCase{-1500, -2000, true, "-1k"}));

TEST(MakeStatUppercaseTest, RaisesOnlyTheFirstLetter) {
    EXPECT_EQ(makeStatUppercase("atk"), "Atk");
    EXPECT_EQ(makeStatUppercase("mdef"), "Mdef");
    EXPECT_EQ(makeStatUppercase("Spd"), "Spd");
    EXPECT_EQ(makeStatUppercase(""), "");
    // A leading character that is no letter stays as it is, and the next letter is not raised in
    // its place.
    EXPECT_EQ(makeStatUppercase("1st"), "1st");
}

TEST(LetterCheckTest, AcceptsAsciiLettersOnly) {
    // Bytes above 0x7F are negative where char is signed, and handing those straight to
    // std::isalpha is undefined. The last two texts hold such bytes and must be refused.
    const std::vector<std::pair<std::string, bool>> cases{
        {"", true},      {"Bob", true},   {"zZaA", true},        {"Bob1", false},
        {"Bo b", false}, {"Bob!", false}, {"Zo\xC3\xAB", false}, // an accented letter in UTF-8
        {"\xFF", false},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(letterCheck(text), expected) << text;
}

// ---- Numbers -----------------------------------------------------------------------------------

TEST(ClampTest, LowerThenUpperSoTheUpperBoundWins) {
    // The order of the two steps matters once the bounds are inverted: clamp(0, 5, 3) is first
    // raised to 5 and then cut to 3. std::clamp is no substitute, as it is undefined when the
    // lower bound exceeds the upper.
    EXPECT_EQ(clamp(5, 1, 3), 3);
    EXPECT_EQ(clamp(0, 1, 3), 1);
    EXPECT_EQ(clamp(2, 1, 3), 2);
    EXPECT_EQ(clamp(1, 1, 3), 1);
    EXPECT_EQ(clamp(3, 1, 3), 3);
    // Inverted bounds: whatever the value, the upper bound comes out.
    for (int value : {0, 4, 6})
        EXPECT_EQ(clamp(value, 5, 3), 3) << value;
    EXPECT_DOUBLE_EQ(clamp(2.5, 0, 1), 1.0); // bounds follow the value's type
}

// Halves go towards positive infinity, so -5.5 gives -5, where std::round would go away from zero
// to -6.
TEST(MathRoundTest, HalvesGoUp) {
    // The last value is the largest double below 0.5. Adding 0.5 to it rounds to exactly 1, so a
    // bare floor(x + 0.5) would return 1 here instead of 0.
    const std::vector<std::pair<double, double>> whole{
        {2.5, 3}, {-5.5, -5}, {-2.5, -2}, {2.4, 2}, {-2.6, -3}, {0, 0}, {7, 7}, {0.49999999999999994, 0}};
    for (const auto& [x, expected] : whole)
        EXPECT_DOUBLE_EQ(mathRound(x), expected) << x;

    EXPECT_DOUBLE_EQ(mathRound(1.234, 2), 1.23);
    EXPECT_DOUBLE_EQ(mathRound(1.25, 1), 1.3);
    // The value is scaled, rounded and scaled back: -1.25 becomes -12.5, then -12, then -1.2. A
    // negative digit count rounds to the left of the point, so 1234 at -2 goes through 12.34 and
    // 12 to 1200.
    EXPECT_DOUBLE_EQ(mathRound(-1.25, 1), -1.2);
    EXPECT_DOUBLE_EQ(mathRound(12.5, 0), 13);
    EXPECT_DOUBLE_EQ(mathRound(1234, -2), 1200);
}

TEST(GeometryTest, PointInPolygonIsEvenOdd) {
    // The outline closes itself from the last corner to the first. The points tested lie clear of
    // the edges, so the result for a point exactly on the border is not fixed here.
    const std::vector<Point2D> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    EXPECT_TRUE(pointInPolygon(square, {5, 5}));
    EXPECT_FALSE(pointInPolygon(square, {15, 5}));
    EXPECT_FALSE(pointInPolygon(square, {-1, 5}));
    EXPECT_FALSE(pointInPolygon(square, {5, 11}));
    // A concave shape: the notch is outside.
    const std::vector<Point2D> u{{0, 0}, {9, 0}, {9, 9}, {6, 9}, {6, 3}, {3, 3}, {3, 9}, {0, 9}};
    // Going right from (1, 5) crosses the edges at x = 3, 6 and 9, an odd count, so it is inside.
    // From (4.5, 6) only those at 6 and 9 are crossed, an even count, so it is outside.
    EXPECT_TRUE(pointInPolygon(u, {1, 5}));
    EXPECT_FALSE(pointInPolygon(u, {4.5, 6}));
    EXPECT_FALSE(pointInPolygon({}, {0, 0}));
}

TEST(GeometryTest, DoLinesIntersectGivesTheCrossing) {
    const auto cross = doLinesIntersect({0, 0}, {10, 10}, {0, 10}, {10, 0});
    ASSERT_TRUE(cross.has_value());
    EXPECT_DOUBLE_EQ(cross->x, 5);
    EXPECT_DOUBLE_EQ(cross->y, 5);

    // End points belong to the segments, so touching at a shared corner counts as crossing.
    const auto sharedEnd = doLinesIntersect({0, 0}, {4, 0}, {4, 0}, {4, 4});
    ASSERT_TRUE(sharedEnd.has_value());
    EXPECT_EQ(*sharedEnd, (Point2D{4, 0}));

    EXPECT_FALSE(doLinesIntersect({0, 0}, {4, 0}, {5, -1}, {5, 1}).has_value()); // would meet beyond b
    // In both remaining cases the directions are parallel, so no single crossing point exists. The
    // overlap from (2, 0) to (4, 0) is therefore reported as no crossing, although the segments
    // share points.
    EXPECT_FALSE(doLinesIntersect({0, 0}, {4, 0}, {0, 1}, {4, 1}).has_value());  // parallel
    EXPECT_FALSE(doLinesIntersect({0, 0}, {4, 0}, {2, 0}, {6, 0}).has_value());  // overlapping on one line
}

} // namespace
} // namespace game
