#include "game/base/RecordFields.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/system/Json.h"

// A save or content row may be old, damaged or edited by hand: every value a file can hold must read
// as a value in range or as absent, and never reach a conversion it overflows (the sanitizer build
// checks float-to-integer casts, so an unclamped conversion fails there).

namespace game {
namespace {

using engine::Json;

constexpr int INT_LOW = std::numeric_limits<int>::min();
constexpr int INT_HIGH = std::numeric_limits<int>::max();
constexpr std::int64_t I64_LOW = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t I64_HIGH = std::numeric_limits<std::int64_t>::max();
constexpr std::uint64_t U64_HIGH = std::numeric_limits<std::uint64_t>::max();
constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
constexpr double INFINITE = std::numeric_limits<double>::infinity();

Json parsed(const std::string& text) {
    const engine::JsonParseResult result = engine::parseJson(text);
    EXPECT_TRUE(result.ok()) << text << ": " << result.error.message;
    return result.ok() ? *result.value : Json();
}

// A record {"v": value} as a save holds it, the value written as JSON text.
Json recordOf(const std::string& valueText) {
    return parsed(R"({"v": )" + valueText + "}");
}

// ---- whole numbers from doubles ---------------------------------------------------------------

struct IntCase {
    double value;
    int low, high;
    int expected;
};

TEST(WholeIn, RoundsHalvesUpAndClampsIntoTheRangeAsked) {
    const std::vector<IntCase> cases = {
        // Halves go up, negative ones too (towards zero), and nothing just below a half does.
        {2.5, INT_LOW, INT_HIGH, 3},
        {1.5, INT_LOW, INT_HIGH, 2},
        {-0.5, INT_LOW, INT_HIGH, 0},
        {-1.5, INT_LOW, INT_HIGH, -1},
        {-2.5, INT_LOW, INT_HIGH, -2},
        {-2.5000001, INT_LOW, INT_HIGH, -3},
        {0.49999999999999994, INT_LOW, INT_HIGH, 0},
        {-0.0, INT_LOW, INT_HIGH, 0},
        // Far out of range, in both directions: the bound, not whatever the cast would make.
        {1e300, INT_LOW, INT_HIGH, INT_HIGH},
        {-1e300, INT_LOW, INT_HIGH, INT_LOW},
        {-5e12, INT_LOW, INT_HIGH, INT_LOW},
        {2e19, INT_LOW, INT_HIGH, INT_HIGH},
        // The int edges: a half past the top rounds over it, a half below the bottom rounds onto it.
        {2147483647.0, INT_LOW, INT_HIGH, INT_HIGH},
        {2147483647.5, INT_LOW, INT_HIGH, INT_HIGH},
        {2147483648.0, INT_LOW, INT_HIGH, INT_HIGH},
        {-2147483648.5, INT_LOW, INT_HIGH, INT_LOW},
        {-2147483649.0, INT_LOW, INT_HIGH, INT_LOW},
        // A narrow range clamps after rounding.
        {-5e12, 0, 100, 0},
        {1e300, 0, 100, 100},
        {99.5, 0, 100, 100},
        {100.5, 0, 100, 100},
        {-0.5, 0, 100, 0},
        {-0.51, 0, 100, 0},
        {42.4, 0, 100, 42},
        // Not finite: NaN reads as the low bound, the infinities as their side.
        {NOT_A_NUMBER, -7, 7, -7},
        {INFINITE, -7, 7, 7},
        {-INFINITE, -7, 7, -7},
    };
    for (const IntCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "wholeIn(" << c.value << ", " << c.low << ", " << c.high << ")");
        EXPECT_EQ(wholeIn<int>(c.value, c.low, c.high), c.expected);
    }
}

TEST(WholeIn, HoldsTheSixtyFourBitEdges) {
    // 2^63 is the first double past the int64 range; the double below it is 2^63 - 1024.
    const double twoTo63 = 9223372036854775808.0;
    EXPECT_EQ(wholeIn<std::int64_t>(twoTo63, I64_LOW, I64_HIGH), I64_HIGH);
    EXPECT_EQ(wholeIn<std::int64_t>(9223372036854774784.0, I64_LOW, I64_HIGH), 9223372036854774784);
    EXPECT_EQ(wholeIn<std::int64_t>(-twoTo63, I64_LOW, I64_HIGH), I64_LOW);
    EXPECT_EQ(wholeIn<std::int64_t>(2e19, I64_LOW, I64_HIGH), I64_HIGH);
    EXPECT_EQ(wholeIn<std::int64_t>(-2e19, I64_LOW, I64_HIGH), I64_LOW);
    EXPECT_EQ(wholeIn<std::int64_t>(-5e12, I64_LOW, I64_HIGH), -5000000000000);
    EXPECT_EQ(wholeIn<std::int64_t>(1e300, I64_LOW, I64_HIGH), I64_HIGH);
    EXPECT_EQ(wholeIn<std::int64_t>(-2.5, I64_LOW, I64_HIGH), -2);

    EXPECT_EQ(wholeIn<std::uint64_t>(-1.0, 0, U64_HIGH), 0u);
    EXPECT_EQ(wholeIn<std::uint64_t>(-0.5, 0, U64_HIGH), 0u);
    EXPECT_EQ(wholeIn<std::uint64_t>(18446744073709551616.0, 0, U64_HIGH), U64_HIGH);
    EXPECT_EQ(wholeIn<std::uint64_t>(2e19, 0, U64_HIGH), U64_HIGH);
    EXPECT_EQ(wholeIn<std::uint8_t>(300.0, 0, 255), 255);
    EXPECT_EQ(wholeIn<std::uint8_t>(-300.0, 0, 255), 0);
}

TEST(WholeIn, ClampsExactlyAtBoundsThatAreNoDouble) {
    // 2^53 + 1 has no double: the clamp must compare as whole numbers, not as the nearest doubles.
    const std::int64_t high = 9007199254740993;
    EXPECT_EQ(wholeIn<std::int64_t>(9007199254740992.0, 0, high), 9007199254740992);
    EXPECT_EQ(wholeIn<std::int64_t>(9007199254740994.0, 0, high), high);
    EXPECT_EQ(wholeIn<std::int64_t>(9007199254740994.0, high, I64_HIGH), 9007199254740994);
    EXPECT_EQ(wholeIn<std::int64_t>(9007199254740992.0, high, I64_HIGH), high);
}

TEST(WholeValue, ReadsNonFiniteAsZeroAndHoldsTheIntRange) {
    EXPECT_EQ(wholeValue(NOT_A_NUMBER), 0);
    EXPECT_EQ(wholeValue(INFINITE), 0);
    EXPECT_EQ(wholeValue(-INFINITE), 0);
    EXPECT_EQ(wholeValue(1e300), INT_HIGH);
    EXPECT_EQ(wholeValue(-5e12), INT_LOW);
    EXPECT_EQ(wholeValue(-2.5), -2);
    EXPECT_EQ(wholeValue(2.5), 3);
}

// ---- fields of records -------------------------------------------------------------------------

// What each reader makes of the field "v" of one record.
struct FieldCase {
    std::string valueText; // the field as JSON text
    std::optional<double> number;
    std::optional<int> whole;        // wholeAt<int> over the int range
    std::optional<std::int64_t> big; // wholeAt<int64_t> over the int64 range
    std::optional<int> percent;      // wholeAt<int> within [0, 100]
};

TEST(RecordFields, ReadEveryValueAFileCanHold) {
    const std::vector<FieldCase> cases = {
        {"12", 12.0, 12, 12, 12},
        {"2.5", 2.5, 3, 3, 3},
        {"-2.5", -2.5, -2, -2, 0},
        {"-0.5", -0.5, 0, 0, 0},
        {"1e300", 1e300, INT_HIGH, I64_HIGH, 100},
        {"-1e300", -1e300, INT_LOW, I64_LOW, 0},
        {"-5e12", -5e12, INT_LOW, -5000000000000, 0},
        {"2e19", 2e19, INT_HIGH, I64_HIGH, 100},
        {"-2e19", -2e19, INT_LOW, I64_LOW, 0},
        // The int64 edges as whole numbers are taken exactly, not through a double.
        {"9223372036854775807", 9223372036854775807.0, INT_HIGH, I64_HIGH, 100},
        {"9223372036854775806", 9223372036854775806.0, INT_HIGH, I64_HIGH - 1, 100},
        {"-9223372036854775808", -9223372036854775808.0, INT_LOW, I64_LOW, 0},
        {"-9223372036854775807", -9223372036854775807.0, INT_LOW, I64_LOW + 1, 0},
        {"9007199254740993", 9007199254740992.0, INT_HIGH, 9007199254740993, 100},
        {"18446744073709551615", 18446744073709551615.0, INT_HIGH, I64_HIGH, 100},
        {"18446744073709551616", 18446744073709551616.0, INT_HIGH, I64_HIGH, 100},
        {"2147483648", 2147483648.0, INT_HIGH, 2147483648, 100},
        {"-2147483649", -2147483649.0, INT_LOW, -2147483649, 0},
        // Wrong types read as absent, however number-like they look.
        {R"("12")", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {R"("")", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"[12]", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"[]", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {R"({"v": 12})", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"null", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"true", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"false", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE("\"v\": " + c.valueText);
        const Json record = recordOf(c.valueText);
        EXPECT_EQ(numberAt(record, "v"), c.number);
        EXPECT_EQ(wholeOf<int>(record["v"], INT_LOW, INT_HIGH), c.whole);
        EXPECT_EQ(wholeAt<int>(record, "v", INT_LOW, INT_HIGH), c.whole);
        EXPECT_EQ(wholeAt<std::int64_t>(record, "v", I64_LOW, I64_HIGH), c.big);
        EXPECT_EQ(wholeAt<int>(record, "v", 0, 100), c.percent);
        EXPECT_EQ(wholeAt(record, "v", -77), c.whole.value_or(-77));
    }
}

TEST(RecordFields, ReadNonFiniteNumbersAsAbsent) {
    // Text JSON cannot spell them (1e400 does not parse), but a record built in memory can hold
    // them, and writing one out makes it null.
    for (const double value : {NOT_A_NUMBER, INFINITE, -INFINITE}) {
        SCOPED_TRACE(testing::Message() << value);
        const Json record = {{"v", value}};
        EXPECT_EQ(numberOf(record["v"]), std::nullopt);
        EXPECT_EQ(numberAt(record, "v"), std::nullopt);
        EXPECT_EQ(wholeAt<int>(record, "v", INT_LOW, INT_HIGH), std::nullopt);
        EXPECT_EQ(wholeAt<std::int64_t>(record, "v", I64_LOW, I64_HIGH), std::nullopt);
        EXPECT_EQ(wholeAt(record, "v", -77), -77);

        const Json written = parsed(engine::dumpJson(record));
        EXPECT_TRUE(written["v"].is_null());
        EXPECT_EQ(wholeAt(written, "v", -77), -77);
    }
    EXPECT_FALSE(engine::parseJson(R"({"v": 1e400})").ok());
}

TEST(RecordFields, ReadMissingKeysAndRecordsThatAreNoObjectAsAbsent) {
    const Json records[] = {parsed(R"({"other": 5})"), parsed("{}"),   parsed("[5]"), parsed("5"),
                            parsed(R"("v")"),          parsed("null"), parsed("true")};
    for (const Json& record : records) {
        SCOPED_TRACE(engine::dumpJson(record));
        EXPECT_EQ(numberAt(record, "v"), std::nullopt);
        EXPECT_EQ(wholeAt<int>(record, "v", INT_LOW, INT_HIGH), std::nullopt);
        EXPECT_EQ(wholeAt<std::int64_t>(record, "v", I64_LOW, I64_HIGH), std::nullopt);
        EXPECT_EQ(wholeAt(record, "v", -77), -77);
        EXPECT_EQ(textAt(record, "v"), "");
        EXPECT_EQ(flagAt(record, "v"), std::nullopt);
    }
}

TEST(RecordFields, TextAndFlagReadOnlyTheirOwnType) {
    const Json record = parsed(R"({"name": "Ada", "empty": "", "number": 5, "list": ["Ada"],
                                   "on": true, "off": false, "one": 1, "yes": "true", "none": null})");
    EXPECT_EQ(textAt(record, "name"), "Ada");
    EXPECT_EQ(textAt(record, "empty"), "");
    EXPECT_EQ(textAt(record, "number"), "");
    EXPECT_EQ(textAt(record, "list"), "");
    EXPECT_EQ(textAt(record, "on"), "");
    EXPECT_EQ(textAt(record, "none"), "");

    EXPECT_EQ(flagAt(record, "on"), true);
    EXPECT_EQ(flagAt(record, "off"), false);
    EXPECT_EQ(flagAt(record, "one"), std::nullopt);
    EXPECT_EQ(flagAt(record, "yes"), std::nullopt);
    EXPECT_EQ(flagAt(record, "none"), std::nullopt);
    EXPECT_EQ(flagAt(record, "name"), std::nullopt);
}

} // namespace
} // namespace game
