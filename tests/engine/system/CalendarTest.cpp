#include "engine/system/Calendar.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "support/TestFolder.h"

namespace engine {
namespace {

// POSIX rules rather than zone files, so the tests need no time zone data.
const char* const ZONES[] = {"UTC0", "EST5EDT,M3.2.0,M11.1.0", "NZST-12NZDT,M9.5.0,M4.1.0/3", "IST-5:30"};

// Sets TZ for one test and puts the old value back, telling the C library each time.
class ScopedZone {
public:
    explicit ScopedZone(const char* zone) : _tz("TZ", zone) { tzset(); }

private:
    // Declared first, so destroyed last: after TZ is put back.
    struct Reread {
        ~Reread() { tzset(); }
    } _reread;
    testsupport::ScopedEnv _tz;
};

struct UtcCase {
    std::int64_t seconds;
    DateRecord date;
};

// Checked against `date -u`; wday 1 is Sunday.
const UtcCase UTC_CASES[] = {
    {0, {1970, 1, 1, 0, 0, 0, 1, 5, false}},
    {-1, {1969, 12, 31, 23, 59, 59, 365, 4, false}},
    {951782400, {2000, 2, 29, 0, 0, 0, 60, 3, false}},
    {1704067199, {2023, 12, 31, 23, 59, 59, 365, 1, false}},
    {1735689599, {2024, 12, 31, 23, 59, 59, 366, 3, false}},
    {1720000000, {2024, 7, 3, 9, 46, 40, 185, 4, false}},
};

void expectSameDate(const DateRecord& actual, const DateRecord& expected) {
    EXPECT_EQ(actual.year, expected.year);
    EXPECT_EQ(actual.month, expected.month);
    EXPECT_EQ(actual.day, expected.day);
    EXPECT_EQ(actual.hour, expected.hour);
    EXPECT_EQ(actual.min, expected.min);
    EXPECT_EQ(actual.sec, expected.sec);
    EXPECT_EQ(actual.yday, expected.yday);
    EXPECT_EQ(actual.wday, expected.wday);
    EXPECT_EQ(actual.isdst, expected.isdst);
}

TEST(CalendarUtc, DatesAreTheSameInEveryTimeZone) {
    for (const char* zone : ZONES) {
        ScopedZone tz(zone);
        for (const UtcCase& c : UTC_CASES) {
            SCOPED_TRACE(std::string(zone) + " at " + std::to_string(c.seconds));
            expectSameDate(Calendar::utcDate(c.seconds), c.date);
            EXPECT_EQ(Calendar::fromUtc(c.date), c.seconds);
        }
    }
}

TEST(CalendarUtc, RoundTripAgreesWithTheCLibrary) {
    ScopedZone tz("EST5EDT,M3.2.0,M11.1.0");
    // Every few days across leap years, centuries and times before 1970.
    for (std::int64_t t = -2208988800; t < 4102444800; t += 86400 * 7 + 3673) {
        const DateRecord d = Calendar::utcDate(t);
        ASSERT_EQ(Calendar::fromUtc(d), t);
        const std::time_t ct = static_cast<std::time_t>(t);
        std::tm expected{};
        gmtime_r(&ct, &expected);
        ASSERT_EQ(d.year, expected.tm_year + 1900) << t;
        ASSERT_EQ(d.yday, expected.tm_yday + 1) << t;
        ASSERT_EQ(d.wday, expected.tm_wday + 1) << t;
        ASSERT_EQ(d.day, expected.tm_mday) << t;
    }
}

TEST(CalendarUtc, FieldsOutOfRangeCarryOver) {
    const auto utc = [](int y, int mo, int d, int h, int mi, int s) {
        return Calendar::fromUtc(DateRecord{y, mo, d, h, mi, s, 1, 1, false});
    };
    EXPECT_EQ(utc(2023, 13, 1, 0, 0, 0), utc(2024, 1, 1, 0, 0, 0));
    EXPECT_EQ(utc(2024, 0, 1, 0, 0, 0), utc(2023, 12, 1, 0, 0, 0));
    EXPECT_EQ(utc(2024, -11, 1, 0, 0, 0), utc(2023, 1, 1, 0, 0, 0));
    EXPECT_EQ(utc(2024, 3, 0, 0, 0, 0), utc(2024, 2, 29, 0, 0, 0));
    EXPECT_EQ(utc(2024, 2, 30, 0, 0, 0), utc(2024, 3, 1, 0, 0, 0));
    EXPECT_EQ(utc(2024, 1, 1, 25, 0, 0), utc(2024, 1, 2, 1, 0, 0));
    EXPECT_EQ(utc(2024, 1, 1, 0, 0, -1), utc(2023, 12, 31, 23, 59, 59));
    // The day of the year a calendar screen shows: 1 March is day 61 in a leap year, 60 otherwise.
    EXPECT_EQ(Calendar::utcDate(utc(2024, 3, 1, 12, 0, 0)).yday, 61);
    EXPECT_EQ(Calendar::utcDate(utc(2023, 3, 1, 12, 0, 0)).yday, 60);
}

TEST(CalendarLocal, FollowsTheTimeZoneAndSummerTime) {
    ScopedZone tz("EST5EDT,M3.2.0,M11.1.0");
    const DateRecord winter = Calendar::localDate(0);
    expectSameDate(winter, {1969, 12, 31, 19, 0, 0, 365, 4, false});
    const DateRecord summer = Calendar::localDate(1720000000);
    expectSameDate(summer, {2024, 7, 3, 5, 46, 40, 185, 4, true});
    EXPECT_EQ(Calendar::fromLocal(winter), 0);
    EXPECT_EQ(Calendar::fromLocal(summer), 1720000000);
}

TEST(CalendarLocal, RoundTripsInEveryZone) {
    for (const char* zone : ZONES) {
        ScopedZone tz(zone);
        for (const UtcCase& c : UTC_CASES) {
            SCOPED_TRACE(std::string(zone) + " at " + std::to_string(c.seconds));
            EXPECT_EQ(Calendar::fromLocal(Calendar::localDate(c.seconds)), c.seconds);
        }
    }
}

TEST(CalendarFormat, FormatsARecord) {
    const DateRecord epoch = Calendar::utcDate(0);
    EXPECT_EQ(Calendar::format(epoch), "Thu Jan  1 00:00:00 1970"); // the C locale's %c
    EXPECT_EQ(Calendar::format(Calendar::utcDate(1720000000), "%Y-%m-%d %H:%M:%S day %j"),
              "2024-07-03 09:46:40 day 185");
    EXPECT_EQ(Calendar::format(epoch, ""), "");
    const std::string longPattern(300, 'x');
    EXPECT_EQ(Calendar::format(epoch, longPattern + "%Y"), longPattern + "1970");
}

} // namespace
} // namespace engine
