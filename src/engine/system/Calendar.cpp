/*
 * Converts between Unix seconds and date records, using the chrono calendar for UTC and the C
 * library for local time. fromTm() and toTm() translate between std::tm and the record, which has
 * full years and counts months, weekdays and days of the year from 1. The local conversions and
 * format() go through them, while the UTC pair does without std::tm.
 */
#include "engine/system/Calendar.h"

#include <chrono>
#include <ctime>
#include <vector>

namespace engine {

namespace {

using namespace std::chrono;

DateRecord fromTm(const std::tm& t) {
    DateRecord d;
    d.year = t.tm_year + 1900;
    d.month = t.tm_mon + 1;
    d.day = t.tm_mday;
    d.hour = t.tm_hour;
    d.min = t.tm_min;
    d.sec = t.tm_sec;
    d.yday = t.tm_yday + 1;
    d.wday = t.tm_wday + 1;
    // A negative tm_isdst means unknown and counts as no summer time.
    d.isdst = t.tm_isdst > 0;
    return d;
}

std::tm toTm(const DateRecord& d) {
    std::tm t{};
    t.tm_year = d.year - 1900;
    t.tm_mon = d.month - 1;
    t.tm_mday = d.day;
    t.tm_hour = d.hour;
    t.tm_min = d.min;
    t.tm_sec = d.sec;
    t.tm_yday = d.yday - 1;
    t.tm_wday = d.wday - 1;
    t.tm_isdst = d.isdst ? 1 : 0;
    return t;
}

// Floor division, so months before January carry into the year before.
int floorDiv(int a, int b) {
    // C++ division rounds towards zero, so one is taken off for a remainder with unlike signs: -1
    // / 12 is 0 and becomes -1.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

} // namespace

DateRecord Calendar::utcDate(std::int64_t seconds) {
    const sys_seconds instant{std::chrono::seconds(seconds)};
    // Rounding down keeps the clock part from going negative before 1970: second -1 is 31 December
    // 1969, 23:59:59.
    const sys_days dayStart = floor<days>(instant);
    const year_month_day ymd{dayStart};
    const hh_mm_ss<std::chrono::seconds> clock{instant - dayStart};
    DateRecord d;
    d.year = static_cast<int>(ymd.year());
    d.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    d.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    d.hour = static_cast<int>(clock.hours().count());
    d.min = static_cast<int>(clock.minutes().count());
    d.sec = static_cast<int>(clock.seconds().count());
    d.yday = static_cast<int>((dayStart - sys_days{ymd.year() / January / 1}).count()) + 1;
    d.wday = static_cast<int>(weekday{dayStart}.c_encoding()) + 1;
    d.isdst = false;
    return d;
}

std::int64_t Calendar::fromUtc(const DateRecord& date) {
    const int monthIndex = date.month - 1;
    // Month 0 has index -1 and carry -1, which gives month 12 of the year before.
    const int carry = floorDiv(monthIndex, 12);
    const year y{date.year + carry};
    const month m{static_cast<unsigned>(monthIndex - carry * 12 + 1)};
    const sys_days firstOfMonth{y / m / 1};
    // Day and clock fields are added as durations, so day 0 simply steps back one day from the
    // first.
    const sys_seconds instant = firstOfMonth + days{date.day - 1} + hours{date.hour} + minutes{date.min} +
                                std::chrono::seconds{date.sec};
    return instant.time_since_epoch().count();
}

DateRecord Calendar::localDate(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    return fromTm(local);
}

std::int64_t Calendar::fromLocal(const DateRecord& date) {
    std::tm t = toTm(date);
    t.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&t));
}

std::string Calendar::format(const DateRecord& date, const std::string& pattern) {
    if (pattern.empty()) return {};
    const std::tm t = toTm(date);
    std::vector<char> buffer(128);
    // strftime returns 0 both for "too small" and for an empty result; give up past a sane size.
    while (buffer.size() <= 65536) {
        const std::size_t n = std::strftime(buffer.data(), buffer.size(), pattern.c_str(), &t);
        if (n > 0) return std::string(buffer.data(), n);
        // The sizes tried are 128, 512, 2048, 8192 and 32768; the next one ends the loop.
        buffer.resize(buffer.size() * 4);
    }
    return {};
}

} // namespace engine
