#pragma once
// Dates and times in UTC, counted in ticks of 100 ns from 0001-01-01 00:00 in the proleptic Gregorian
// calendar, the range ending at 9999-12-31 23:59:59.9999999.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

/// A moment in UTC with a resolution of 100 ns.
class DateTime {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerDay = 86'400 * TicksPerSecond;
    static constexpr int64_t MaxTicks = 3'652'059 * TicksPerDay - 1;
    /// Ticks of 1970-01-01 00:00.
    static constexpr int64_t UnixEpochTicks = 719'162 * TicksPerDay;

    constexpr DateTime() = default;
    /// Throws std::out_of_range for a date or time that does not exist.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);
    /// Throws std::out_of_range outside 0..MaxTicks.
    static DateTime FromTicks(int64_t ticks);
    static DateTime FromUnixSeconds(double seconds);
    /// The game clock's UTC time (it advances at the clock's speed).
    static DateTime UtcNow();

    int64_t Ticks() const { return ticks_; }
    double UnixSeconds() const;
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    /// 0 is Sunday.
    int DayOfWeek() const;
    /// 1..366.
    int DayOfYear() const;
    /// Midnight of the same day.
    DateTime Date() const;

    /// These throw std::out_of_range when the result leaves the range; steps round to whole ticks.
    DateTime AddTicks(int64_t ticks) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddDays(double days) const;
    double SecondsSince(DateTime earlier) const;

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    auto operator<=>(const DateTime&) const = default;

    /// "2026-12-28T23:36:21Z", with ".fffffff" (trailing zeros dropped) when there is a fraction.
    std::string ToIso8601() const;
    /// "yyyy-MM-dd", optionally "T" or " " and "HH:mm", ":ss", ".f...", then "Z" or an offset "+HH:mm",
    /// "+HHmm" or "+HH", which is taken off to give UTC; no zone means UTC.
    static std::optional<DateTime> ParseIso8601(std::string_view text);
    /// "Mon, 28 Dec 2026 23:36:21 GMT", as HTTP's Date header carries it.
    std::string ToRfc1123() const;
    /// Exactly the form above; the day's name must match the date.
    static std::optional<DateTime> ParseRfc1123(std::string_view text);

private:
    explicit constexpr DateTime(int64_t ticks) : ticks_(ticks) {}
    int64_t ticks_ = 0;
};

}  // namespace vantrel
