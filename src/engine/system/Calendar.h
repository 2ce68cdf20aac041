#pragma once
#include <cstdint>
#include <string>

namespace engine {

// A broken-down date, in the game's own numbering.
struct DateRecord {
    int year = 1970;
    int month = 1; // 1..12
    int day = 1;   // 1..31
    int hour = 0;
    int min = 0;
    int sec = 0;
    int yday = 1; // day of the year, 1 = 1 January
    int wday = 5; // day of the week, 1 = Sunday .. 7 = Saturday
    bool isdst = false;
};

// Conversions between device seconds (Unix time) and dates.
class Calendar {
public:
    // UTC, whatever TZ says.
    static DateRecord utcDate(std::int64_t seconds);
    // Back to seconds like timegm: fields out of range carry over (month 13 is January of the
    // next year, day 0 the last day of the month before); yday, wday and isdst are ignored.
    static std::int64_t fromUtc(const DateRecord& date);

    // The local time zone (localtime_r).
    static DateRecord localDate(std::int64_t seconds);
    // Back to seconds with mktime; whether summer time applies is worked out by the library.
    static std::int64_t fromLocal(const DateRecord& date);

    // strftime of the record; "%c" is the date and time in the current locale.
    static std::string format(const DateRecord& date, const std::string& pattern = "%c");
};

} // namespace engine
