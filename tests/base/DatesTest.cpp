/*
 * Checks DateTime, a count of 100 ns ticks from the start of year 1, against fixed values for its
 * calendar fields, Unix seconds, arithmetic and two text formats. Constructors and arithmetic
 * throw out_of_range when a result leaves years 1 to 9999, whereas the parsers return an empty
 * optional for bad text.
 */
#include "base/Dates.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vantrel {
namespace {

TEST(DateTimeTest, TicksAndFields) {
    struct Case {
        int year, month, day, hour, minute, second;
        int64_t ticks;
        int dayOfWeek, dayOfYear;
    };
    // Unix time starts 719162 days after 0001-01-01, and at 864000000000 ticks a day that is
    // 621355968000000000. Weekdays count Monday as 1. Day 60 is 29 February in 2000 but 1 March in
    // 1900, which is no leap year although it divides by four.
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0, 1, 1},
        {1970, 1, 1, 0, 0, 0, 621355968000000000, 4, 1},
        {2000, 2, 29, 12, 0, 0, 630874224000000000, 2, 60},
        {2026, 12, 28, 23, 36, 21, 639340977810000000, 1, 362},
        {1900, 3, 1, 0, 0, 0, 599317056000000000, 4, 60},
        {9999, 12, 31, 23, 59, 59, 3155378975990000000, 5, 365},
    };
    for (const Case& c : cases) {
        // Names the year in each failure message, since the checks below are shared by all cases.
        SCOPED_TRACE(c.year);
        DateTime d(c.year, c.month, c.day, c.hour, c.minute, c.second);
        EXPECT_EQ(c.ticks, d.Ticks());
        EXPECT_EQ(c.year, d.Year());
        EXPECT_EQ(c.month, d.Month());
        EXPECT_EQ(c.day, d.Day());
        EXPECT_EQ(c.hour, d.Hour());
        EXPECT_EQ(c.minute, d.Minute());
        EXPECT_EQ(c.second, d.Second());
        EXPECT_EQ(c.dayOfWeek, d.DayOfWeek());
        EXPECT_EQ(c.dayOfYear, d.DayOfYear());
    }
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 13, 1), std::out_of_range);
    EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
    EXPECT_NO_THROW(DateTime(2024, 2, 29));
}

TEST(DateTimeTest, UnixSecondsAndArithmetic) {
    EXPECT_EQ(DateTime(1970, 1, 1), DateTime::FromUnixSeconds(0));
    EXPECT_EQ(DateTime(2026, 12, 28, 23, 36, 21), DateTime::FromUnixSeconds(1798500981));
    EXPECT_DOUBLE_EQ(1798500981.0, DateTime(2026, 12, 28, 23, 36, 21).UnixSeconds());
    // Negative seconds count back from 1970 and must borrow through minute, hour, day and year.
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59), DateTime::FromUnixSeconds(-1));
    DateTime d(2024, 2, 28, 23, 0, 0);
    EXPECT_EQ(DateTime(2024, 2, 29, 23, 0, 0), d.AddDays(1));
    // 5400 seconds are an hour and a half, so 23:00 becomes 00:30 on the 29th, a day that exists
    // because 2024 is a leap year.
    EXPECT_EQ(DateTime(2024, 2, 29, 0, 30, 0), d.AddSeconds(5400));
    EXPECT_EQ(DateTime(2024, 2, 28), d.Date());
    EXPECT_DOUBLE_EQ(5400.0, d.AddSeconds(5400).SecondsSince(d));
    EXPECT_LT(d, d.AddTicks(1));
    EXPECT_EQ(250, d.AddSeconds(0.25).Millisecond());
    // Stepping past either end of the calendar throws instead of wrapping around.
    EXPECT_THROW(DateTime(9999, 12, 31).AddDays(1), std::out_of_range);
    EXPECT_THROW(DateTime().AddSeconds(-1), std::out_of_range);
    EXPECT_GT(DateTime::UtcNow().Year(), 2000);
}

TEST(DateTimeTest, Iso8601) {
    EXPECT_EQ("2026-12-28T23:36:21Z", DateTime(2026, 12, 28, 23, 36, 21).ToIso8601());
    // One tick needs all seven decimals. Trailing zeros are dropped, so 500 ms prints as .5, and a
    // whole second has no fraction at all.
    EXPECT_EQ("0001-01-01T00:00:00.0000001Z", DateTime::FromTicks(1).ToIso8601());
    EXPECT_EQ("2026-12-28T23:36:21.5Z", DateTime(2026, 12, 28, 23, 36, 21, 500).ToIso8601());

    struct Case {
        const char* text;
        std::optional<int64_t> ticks;
    };
    const int64_t base = DateTime(2026, 12, 28, 23, 36, 21).Ticks();
    // Text without a zone counts as UTC, and an offset is subtracted: 01:36:21+02:00 is 23:36:21
    // the day before. Digits beyond the seventh are cut, not rounded, so .123456789 gives 1234567
    // ticks. Missing seconds count as zero, hence 21 seconds less than base. An empty optional
    // marks text that must be refused.
    const Case cases[] = {
        {"2026-12-28T23:36:21Z", base},
        {"2026-12-28T23:36:21", base},
        {"2026-12-28 23:36:21", base},
        {"2026-12-28T23:36:21.25Z", base + 2500000},
        {"2026-12-28T23:36:21.123456789Z", base + 1234567},
        {"2026-12-29T01:36:21+02:00", base},
        {"2026-12-28T20:36:21-0300", base},
        {"2026-12-29T00:36:21+01", base},
        {"2026-12-28", DateTime(2026, 12, 28).Ticks()},
        {"2026-12-28T23:36Z", base - 21 * DateTime::TicksPerSecond},
        {"2026-02-30", {}},
        {"2026-12-28T24:00:00Z", {}},
        {"2026-12-28T23:36:21.Z", {}},
        {"2026-12-28T23:36:21Zjunk", {}},
        {"26-12-28", {}},
        {"", {}},
        {"0001-01-01T00:00:00+01:00", {}},  // before the calendar starts
    };
    for (const Case& c : cases) {
        std::optional<DateTime> parsed = DateTime::ParseIso8601(c.text);
        EXPECT_EQ(c.ticks.has_value(), parsed.has_value()) << c.text;
        // Compares only when both hold a value; a mismatch has already been reported above, and
        // reading an empty optional is undefined.
        if (c.ticks && parsed) {
            EXPECT_EQ(*c.ticks, parsed->Ticks()) << c.text;
        }
    }
}

TEST(DateTimeTest, Rfc1123) {
    DateTime d(2026, 12, 28, 23, 36, 21);
    EXPECT_EQ("Mon, 28 Dec 2026 23:36:21 GMT", d.ToRfc1123());
    EXPECT_EQ(d, DateTime::ParseRfc1123("Mon, 28 Dec 2026 23:36:21 GMT"));
    // Letter case and surrounding white space do not matter.
    EXPECT_EQ(d, DateTime::ParseRfc1123(" mon, 28 DEC 2026 23:36:21 GMT\r\n"));
    EXPECT_EQ(DateTime(2024, 2, 29, 8, 0, 5), DateTime::ParseRfc1123("Thu, 29 Feb 2024 08:00:05 GMT"));
    // The weekday must agree with the date, the zone must be GMT, and the seconds are required.
    const char* bad[] = {
        "Tue, 28 Dec 2026 23:36:21 GMT",  // wrong day name
        "Mon, 28 Dec 2026 23:36:21 UTC",  "Mon, 8 Dec 2026 23:36:21 GMT", "Mon, 28 Dek 2026 23:36:21 GMT",
        "Thu, 29 Feb 2023 08:00:05 GMT",  "Mon, 28 Dec 2026 23:36 GMT",   "",
        "Monday, 28-Dec-26 23:36:21 GMT",
    };
    for (const char* text : bad) EXPECT_EQ(std::nullopt, DateTime::ParseRfc1123(text)) << text;
}

}  // namespace
}  // namespace vantrel
