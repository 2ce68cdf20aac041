/*
 * Pins down how JSON values are written as text and read back: number spelling, field order, holes
 * in lists, bad UTF-8, and what a failed parse reports. Many cases compare the exact text from
 * dumpJson, so a change in spacing or number form fails them. A parse result is tested as a bool,
 * then either its value is dereferenced or its error position and message are read. The cases
 * share no state and can run in any order.
 */
#include "engine/system/Json.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>

namespace engine {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// A value and its exact expected spelling; text also labels the failure message.
struct NumberCase {
    Json value;
    const char* text;
};

// A double with no fraction is written as an integer when it fits in 64 bits, so -0.0 loses its
// sign and -2^63 comes out digit for digit. The unsigned maximum lies above the signed range and
// must not wrap to a negative number.
TEST(JsonNumbers, WholeNumbersAreWrittenWhole) {
    const NumberCase cases[] = {
        {Json(5), "5"},
        {Json(5.0), "5"},
        {Json(-3.0), "-3"},
        {Json(-0.0), "0"},
        {Json(0.0), "0"},
        {Json(1e15), "1000000000000000"},
        {Json(-9223372036854775808.0), "-9223372036854775808"},
        {Json(1e20), "1e+20"}, // beyond 64 bits it stays a double
        {Json(std::numeric_limits<std::int64_t>::max()), "9223372036854775807"},
        {Json(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dumpJson(c.value), c.text) << c.text;
}

TEST(JsonNumbers, WholeNumbersInsideRecordsAndListsToo) {
    // The item list stays an array because its elements are not all pairs starting with a string;
    // the double braces around "count" make a one-field object, two levels below the record.
    const Json record = {{"gold", 120.0}, {"items", {1.0, 2.5, {{"count", 3.0}}}}};
    EXPECT_EQ(dumpJson(record), R"({"gold":120,"items":[1,2.5,{"count":3}]})");
    EXPECT_TRUE(wholeNumbersAsIntegers(record)["gold"].is_number_integer());
    EXPECT_TRUE(record["gold"].is_number_float()) << "the value given is left alone";
}

TEST(JsonNumbers, OtherNumbersRoundTripAsTextAndValue) {
    // The list includes 0.30000000000000004, which needs 17 digits to differ from 0.3, and the
    // largest finite double, which is whole but far beyond 64 bits and so stays a double. The
    // comparison is exact, since a tolerance would hide lost digits.
    for (double d : {0.07, 0.1, 1.5, -2.25, 1e-7, 123456.789, 0.30000000000000004, 1.7976931348623157e308}) {
        const std::string text = dumpJson(Json(d));
        const auto parsed = parseJson(text);
        // Fatal on failure, because the next lines dereference the optional value.
        ASSERT_TRUE(parsed) << text;
        EXPECT_EQ(parsed.value->get<double>(), d) << text;
        EXPECT_EQ(dumpJson(*parsed.value), text);
    }
    EXPECT_EQ(dumpJson(Json(0.07)), "0.07");
    EXPECT_EQ(dumpJson(Json(1.5)), "1.5");
}

TEST(JsonRecords, FieldsKeepTheOrderTheyWereWritten) {
    Json record;
    // Keys are deliberately out of alphabetical order; an object type that sorts its keys would
    // write alpha, mid, zeta.
    record["zeta"] = 1;
    record["alpha"] = 2;
    record["mid"] = 3;
    EXPECT_EQ(dumpJson(record), R"({"zeta":1,"alpha":2,"mid":3})");
    EXPECT_EQ(dumpJson(parseJson(R"({"b":1,"a":2})").value.value()), R"({"b":1,"a":2})");
}

TEST(JsonRecords, AbsentIsNotFalse) {
    const Json record = parseJson(R"({"tutorialDone": false})").value.value();
    EXPECT_TRUE(record.contains("tutorialDone"));
    EXPECT_FALSE(record["tutorialDone"].get<bool>());
    EXPECT_FALSE(record.contains("musicOff"));
    EXPECT_TRUE(record.value("musicOff", true)) << "an absent key takes the default, a false one does not";
    EXPECT_FALSE(record.value("tutorialDone", true));
}

TEST(JsonLists, HolesAreWrittenAsNullAndReadBackAsHoles) {
    Json list = Json::array();
    list[0] = "sword";
    // Writing past the end of a non-const array grows it with nulls, so the size goes from 1 to 4.
    list[3] = "shield"; // 1 and 2 are holes
    EXPECT_EQ(dumpJson(list), R"(["sword",null,null,"shield"])");
    const Json back = parseJson(dumpJson(list)).value.value();
    ASSERT_EQ(back.size(), 4u);
    EXPECT_TRUE(back[1].is_null());
    EXPECT_TRUE(back[2].is_null());
    EXPECT_EQ(back[3], "shield");
}

TEST(JsonLists, MixedListsRoundTrip) {
    const std::string text = R"([1,"two",3.5,true,null,{"k":[]},[false]])";
    const auto parsed = parseJson(text);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(dumpJson(*parsed.value), text);
    EXPECT_TRUE((*parsed.value)[0].is_number_integer());
    EXPECT_TRUE((*parsed.value)[4].is_null());
}

TEST(JsonDump, IndentWritesOneFieldALine) {
    const Json record = {{"a", 1.0}, {"b", {true}}};
    EXPECT_EQ(dumpJson(record, 2), "{\n  \"a\": 1,\n  \"b\": [\n    true\n  ]\n}");
}

TEST(JsonDump, BadUtf8IsReplacedNotThrown) {
    std::string dumped;
    // The byte FF never occurs in valid UTF-8. It becomes U+FFFD, the three bytes EF BF BD, and
    // the rest of the string is kept.
    EXPECT_NO_THROW(dumped = dumpJson(Json(std::string("name \xff"))));
    EXPECT_EQ(dumped, "\"name \xEF\xBF\xBD\"");
}

struct ErrorCase {
    const char* text;
    // Zero-based offset of the offending character, or the text length when input runs out: "[1,
    // 2" gives 5, and the second comma of "[1,,2]" gives 3.
    std::size_t position;
    const char* says;
};

TEST(JsonParse, ErrorsGiveThePositionAndAMessage) {
    const ErrorCase cases[] = {
        {R"({"a": })", 6, "unexpected '}'"},
        {"[1, 2", 5, "unexpected end of input"},
        {"", 0, "unexpected end of input"},
        {R"({"a" 1})", 5, "expected ':'"},
        {"[1,,2]", 3, "unexpected ','"},
        {"tru", 3, "invalid literal"},
        {R"({"a":1} x)", 8, "expected end of input"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = parseJson(c.text);
        EXPECT_FALSE(parsed);
        EXPECT_FALSE(parsed.value.has_value());
        EXPECT_EQ(parsed.error.position, c.position);
        EXPECT_THAT(parsed.error.message, HasSubstr(c.says));
        // The library's own exception prefix must be stripped before the message is handed out.
        EXPECT_THAT(parsed.error.message, Not(StartsWith("[json.exception")));
    }
}

TEST(JsonParse, GoodTextHasNoError) {
    const auto parsed = parseJson(" {\"a\": [1, 2]} \n");
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ((*parsed.value)["a"][1], 2);
    EXPECT_EQ(parsed.error.message, "");
}

} // namespace
} // namespace engine

namespace engine {
namespace {

// The innermost pair counts as a level: depth 2 gives "[[]]", so a depth equal to the limit is the
// deepest text that must read.
std::string nestedArrays(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']');
}

// A text nested past the limit is refused as it is read (a copy of it would overflow the stack);
// any depth up to the limit reads, in arrays and objects alike.
TEST(JsonParse, NestingIsLimited) {
    EXPECT_TRUE(parseJson(nestedArrays(MAX_JSON_DEPTH)));
    for (int depth : {MAX_JSON_DEPTH + 1, 70000}) {
        const auto parsed = parseJson(nestedArrays(depth));
        EXPECT_FALSE(parsed) << depth;
        EXPECT_NE(parsed.error.message.find("nested deeper than 512"), std::string::npos) << depth;
    }
    std::string objects;
    for (int i = 0; i < MAX_JSON_DEPTH + 1; ++i)
        objects += "{\"a\":";
    // The braces are balanced and the number adds no level, so depth is the one reason left for a
    // refusal.
    objects += "1" + std::string(MAX_JSON_DEPTH + 1, '}');
    EXPECT_FALSE(parseJson(objects));
}

} // namespace
} // namespace engine
