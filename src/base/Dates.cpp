#include "base/Dates.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "base/Clock.h"
#include "base/Text.h"

namespace vantrel {

namespace {
constexpr int64_t kTicksPerMinute = 60 * DateTime::TicksPerSecond;
constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
constexpr int64_t kUnixEpochDay = 719'162;
constexpr const char* kDayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Days since 0001-01-01 of a civil date, and back; eras of 400 years repeat exactly.
int64_t DayNumber(int64_t y, int m, int d) {
    y -= m <= 2;
    int64_t era = (y >= 0 ? y : y - 399) / 400;
    int64_t yearOfEra = y - era * 400;
    int64_t dayOfYear = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468 + kUnixEpochDay;
}

struct Civil {
    int year, month, day;
};

Civil FromDayNumber(int64_t days) {
    int64_t z = days - kUnixEpochDay + 719468;
    int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    int64_t dayOfEra = z - era * 146097;
    int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    int64_t mp = (5 * dayOfYear + 2) / 153;
    int day = int(dayOfYear - (153 * mp + 2) / 5 + 1);
    int month = int(mp < 10 ? mp + 3 : mp - 9);
    return {int(yearOfEra + era * 400 + (month <= 2)), month, day};
}

bool ValidFields(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DateTime::DaysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 &&
           minute < 60 && second >= 0 && second < 60 && millisecond >= 0 && millisecond < 1000;
}

int64_t FieldTicks(int year, int month, int day, int hour, int minute, int second) {
    return DayNumber(year, month, day) * DateTime::TicksPerDay + hour * kTicksPerHour +
           minute * kTicksPerMinute + second * DateTime::TicksPerSecond;
}

// A small cursor for the fixed-width date forms.
struct Reader {
    std::string_view text;
    std::size_t at = 0;

    bool Done() const { return at == text.size(); }
    bool Peek(char c) const { return at < text.size() && text[at] == c; }
    bool Take(char c) {
        if (!Peek(c)) return false;
        ++at;
        return true;
    }
    bool Digits(int count, int& value) {
        value = 0;
        for (int i = 0; i < count; ++i, ++at) {
            if (at >= text.size() || text[at] < '0' || text[at] > '9') return false;
            value = value * 10 + (text[at] - '0');
        }
        return true;
    }
    // One of `names` (any case); gives its index.
    template <std::size_t N>
    bool Name(const char* const (&names)[N], int& index) {
        if (at + 3 > text.size()) return false;
        std::string word = ToLower(text.substr(at, 3));
        for (std::size_t i = 0; i < N; ++i) {
            if (word == ToLower(names[i])) {
                index = int(i);
                at += 3;
                return true;
            }
        }
        return false;
    }
};
}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    if (!ValidFields(year, month, day, hour, minute, second, millisecond)) {
        throw std::out_of_range("no such date or time");
    }
    ticks_ = FieldTicks(year, month, day, hour, minute, second) + millisecond * TicksPerMillisecond;
}

DateTime DateTime::FromTicks(int64_t ticks) {
    if (ticks < 0 || ticks > MaxTicks) throw std::out_of_range("ticks outside the calendar's range");
    return DateTime(ticks);
}

DateTime DateTime::FromUnixSeconds(double seconds) {
    return FromTicks(UnixEpochTicks).AddSeconds(seconds);
}

DateTime DateTime::UtcNow() {
    return FromUnixSeconds(Clock::UnixSeconds());
}

double DateTime::UnixSeconds() const {
    return double(ticks_ - UnixEpochTicks) / TicksPerSecond;
}

int DateTime::Year() const {
    return FromDayNumber(ticks_ / TicksPerDay).year;
}
int DateTime::Month() const {
    return FromDayNumber(ticks_ / TicksPerDay).month;
}
int DateTime::Day() const {
    return FromDayNumber(ticks_ / TicksPerDay).day;
}
int DateTime::Hour() const {
    return int(ticks_ / kTicksPerHour % 24);
}
int DateTime::Minute() const {
    return int(ticks_ / kTicksPerMinute % 60);
}
int DateTime::Second() const {
    return int(ticks_ / TicksPerSecond % 60);
}
int DateTime::Millisecond() const {
    return int(ticks_ / TicksPerMillisecond % 1000);
}
int DateTime::DayOfWeek() const {
    return int((ticks_ / TicksPerDay + 1) % 7);
}  // 0001-01-01 was a Monday

int DateTime::DayOfYear() const {
    int64_t day = ticks_ / TicksPerDay;
    return int(day - DayNumber(FromDayNumber(day).year, 1, 1)) + 1;
}

DateTime DateTime::Date() const {
    return DateTime(ticks_ - ticks_ % TicksPerDay);
}

DateTime DateTime::AddTicks(int64_t ticks) const {
    if ((ticks > 0 && ticks > MaxTicks - ticks_) || (ticks < 0 && ticks < -ticks_)) {
        throw std::out_of_range("date outside the calendar's range");
    }
    return DateTime(ticks_ + ticks);
}

DateTime DateTime::AddSeconds(double seconds) const {
    double ticks = std::round(seconds * TicksPerSecond);
    if (!(std::fabs(ticks) <= double(MaxTicks))) throw std::out_of_range("date outside the calendar's range");
    return AddTicks(int64_t(ticks));
}

DateTime DateTime::AddDays(double days) const {
    return AddSeconds(days * 86'400.0);
}

double DateTime::SecondsSince(DateTime earlier) const {
    return double(ticks_ - earlier.ticks_) / TicksPerSecond;
}

bool DateTime::IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

std::string DateTime::ToIso8601() const {
    Civil c = FromDayNumber(ticks_ / TicksPerDay);
    char buffer[48];
    int n = std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", c.year, c.month, c.day,
                          Hour(), Minute(), Second());
    std::string out(buffer, n);
    if (int fraction = int(ticks_ % TicksPerSecond); fraction != 0) {
        std::snprintf(buffer, sizeof buffer, ".%07d", fraction);
        std::string digits = buffer;
        while (digits.back() == '0') digits.pop_back();
        out += digits;
    }
    return out + "Z";
}

std::optional<DateTime> DateTime::ParseIso8601(std::string_view text) {
    Reader r{text};
    int year, month, day, hour = 0, minute = 0, second = 0;
    if (!r.Digits(4, year) || !r.Take('-') || !r.Digits(2, month) || !r.Take('-') || !r.Digits(2, day)) {
        return std::nullopt;
    }
    int64_t fraction = 0;
    if (r.Take('T') || r.Take(' ')) {
        if (!r.Digits(2, hour) || !r.Take(':') || !r.Digits(2, minute)) return std::nullopt;
        if (r.Take(':')) {
            if (!r.Digits(2, second)) return std::nullopt;
            if (r.Take('.') || r.Take(',')) {
                int digits = 0, digit;
                for (; r.Digits(1, digit); ++digits) {
                    if (digits < 7) fraction = fraction * 10 + digit;  // finer than a tick is dropped
                }
                if (digits == 0) return std::nullopt;
                for (; digits < 7; ++digits) fraction *= 10;
            }
        }
    }
    int64_t offset = 0;
    if (!r.Take('Z') && !r.Take('z') && (r.Peek('+') || r.Peek('-'))) {
        int sign = r.Take('-') ? -1 : 1;
        r.Take('+');
        int offsetHours, offsetMinutes = 0;
        if (!r.Digits(2, offsetHours)) return std::nullopt;
        if (!r.Done()) {
            r.Take(':');
            if (!r.Digits(2, offsetMinutes)) return std::nullopt;
        }
        if (offsetHours > 14 || offsetMinutes > 59) return std::nullopt;
        offset = sign * (offsetHours * kTicksPerHour + offsetMinutes * kTicksPerMinute);
    }
    if (!r.Done() || !ValidFields(year, month, day, hour, minute, second, 0)) return std::nullopt;
    int64_t ticks = FieldTicks(year, month, day, hour, minute, second) + fraction - offset;
    if (ticks < 0 || ticks > MaxTicks) return std::nullopt;
    return DateTime(ticks);
}

std::string DateTime::ToRfc1123() const {
    Civil c = FromDayNumber(ticks_ / TicksPerDay);
    char buffer[40];
    int n =
        std::snprintf(buffer, sizeof buffer, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDayNames[DayOfWeek()],
                      c.day, kMonthNames[c.month - 1], c.year, Hour(), Minute(), Second());
    return std::string(buffer, n);
}

std::optional<DateTime> DateTime::ParseRfc1123(std::string_view text) {
    std::string trimmed = Trim(text);
    Reader r{trimmed};
    int weekday, day, month, year, hour, minute, second;
    if (!r.Name(kDayNames, weekday) || !r.Take(',') || !r.Take(' ') || !r.Digits(2, day) || !r.Take(' ') ||
        !r.Name(kMonthNames, month) || !r.Take(' ') || !r.Digits(4, year) || !r.Take(' ') ||
        !r.Digits(2, hour) || !r.Take(':') || !r.Digits(2, minute) || !r.Take(':') || !r.Digits(2, second) ||
        !r.Take(' ') || !r.Take('G') || !r.Take('M') || !r.Take('T') || !r.Done()) {
        return std::nullopt;
    }
    if (!ValidFields(year, month + 1, day, hour, minute, second, 0)) return std::nullopt;
    DateTime result(FieldTicks(year, month + 1, day, hour, minute, second));
    if (result.DayOfWeek() != weekday) return std::nullopt;
    return result;
}

}  // namespace vantrel
