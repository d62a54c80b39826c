#pragma once
// Wall time. The daily features read the local date and time only through Clock, so
// tests and --now can set it and scripts can move it forward.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A local civil date and time, to the millisecond, without a time zone.
class DateTime {
public:
    DateTime() = default;
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);
    static DateTime FromTicks(int64_t millisSinceEpoch);

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    int DayOfWeek() const;  // 0 = Sunday
    int DayOfYear() const;  // 1-based
    DateTime Date() const;  // midnight of the same day
    static int DaysInMonth(int year, int month);
    static bool IsLeapYear(int year);

    DateTime AddMilliseconds(int64_t ms) const { return FromTicks(ticks_ + ms); }
    DateTime AddSeconds(double s) const { return AddMilliseconds(static_cast<int64_t>(s * 1000.0)); }
    DateTime AddMinutes(double m) const { return AddSeconds(m * 60); }
    DateTime AddHours(double h) const { return AddSeconds(h * 3600); }
    DateTime AddDays(double d) const { return AddSeconds(d * 86400); }
    DateTime AddMonths(int months) const;

    // Milliseconds since 1970-01-01 00:00:00 of the same civil calendar.
    int64_t Ticks() const { return ticks_; }
    // Seconds from `other` to this (positive when this is later).
    double SecondsSince(const DateTime& other) const { return (ticks_ - other.ticks_) / 1000.0; }
    double HoursSince(const DateTime& other) const { return SecondsSince(other) / 3600.0; }
    double DaysSince(const DateTime& other) const { return SecondsSince(other) / 86400.0; }

    // Custom formats with the tokens yyyy, yy, MM, M, dd, d, HH, H, hh, h, mm, m, ss, s, fff, tt.
    std::string ToString(std::string_view format = "MM/dd/yyyy HH:mm:ss") const;
    // Parses text in exactly the given format; nullopt when it does not match or is no real date.
    static std::optional<DateTime> ParseExact(std::string_view text, std::string_view format);

    auto operator<=>(const DateTime&) const = default;

private:
    int64_t ticks_ = 0;
};

class Clock {
public:
    // The local wall time: the system's, or the one set by SetNow, moving with real time.
    static DateTime Now();
    // From now on Now() starts at `now` and advances with Time::realtimeSinceStartup().
    static void SetNow(const DateTime& now);
    // Moves Now() forward (or back, when negative) without touching anything else.
    static void Advance(double seconds);
    // Back to the system's wall time.
    static void UseSystemTime();
    static bool IsOverridden();
    // Seconds since 1970-01-01 UTC, for timestamps in reports (follows the override too).
    static int64_t UnixSeconds();
};

}  // namespace engine
