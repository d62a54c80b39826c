/*
 * Stores a civil date and time as one count of milliseconds since 1970-01-01, converts it to and
 * from calendar fields and text, and supplies the current time. The getters split the count with
 * FloorDiv into whole days and a rest within the day, and CivilFromDays turns the days into a
 * date. Clock follows the system's local time until SetNow or Advance puts a base tick and a base
 * realtime into the current Runtime's ClockState; Now then adds the realtime elapsed since, until
 * UseSystemTime drops the override.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

constexpr int64_t kMsPerDay = 86400000;

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years run from March here, so January and February belong to the year before and a leap day
    // comes last. For 1970-01-01, y is 1969, era 4, yoe 369, doy 306 and doe 135080, and 4 *
    // 146097 + 135080 - 719468 is 0.
    y -= m <= 2;
    // Integer division truncates toward zero, so negative years are shifted by 399 first to keep
    // yoe within 0 to 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// Inverse of DaysFromCivil through the same March-based year: day 0 gives doe 135080, yoe 369, doy
// 306 and mp 10, which is January 1 of 1969 + 1.
void CivilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(y + (month <= 2));
}

// Rounds toward negative infinity. Tick -1 thus falls on day -1 with 86399999 ms left,
// 23:59:59.999, where plain division would give day 0 and a negative time.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

struct ClockState : Service {
    bool overridden = false;
    int64_t baseTicks = 0;
    double baseRealtime = 0;
};
ClockState& State() { return Runtime::Current().Service<ClockState>(); }

DateTime SystemLocalNow() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // std::tm stops at seconds, so the milliseconds come from the time point itself.
    int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    return DateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                    local.tm_sec, ms);
}

}  // namespace

// Fields are not range checked: hour 24 becomes midnight of the next day.
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    ticks_ = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * kMsPerDay +
             ((hour * 60LL + minute) * 60LL + second) * 1000LL + millisecond;
}

DateTime DateTime::FromTicks(int64_t ms) {
    DateTime d;
    d.ticks_ = ms;
    return d;
}

int DateTime::Year() const {
    int y, m, d;
    CivilFromDays(FloorDiv(ticks_, kMsPerDay), y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    CivilFromDays(FloorDiv(ticks_, kMsPerDay), y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    CivilFromDays(FloorDiv(ticks_, kMsPerDay), y, m, d);
    return d;
}
int DateTime::Hour() const { return static_cast<int>((ticks_ - FloorDiv(ticks_, kMsPerDay) * kMsPerDay) / 3600000); }
int DateTime::Minute() const {
    return static_cast<int>((ticks_ - FloorDiv(ticks_, kMsPerDay) * kMsPerDay) / 60000 % 60);
}
int DateTime::Second() const {
    return static_cast<int>((ticks_ - FloorDiv(ticks_, kMsPerDay) * kMsPerDay) / 1000 % 60);
}
int DateTime::Millisecond() const { return static_cast<int>(ticks_ - FloorDiv(ticks_, 1000) * 1000); }
int DateTime::DayOfWeek() const {
    int64_t days = FloorDiv(ticks_, kMsPerDay);
    // The remainder can be negative before 1970, hence the added 7: day -1 gives (-1 + 7 + 4) % 7
    // = 3, a Wednesday.
    return static_cast<int>(((days % 7) + 7 + 4) % 7);  // 1970-01-01 was a Thursday
}
int DateTime::DayOfYear() const {
    int64_t days = FloorDiv(ticks_, kMsPerDay);
    return static_cast<int>(days - DaysFromCivil(Year(), 1, 1)) + 1;
}
DateTime DateTime::Date() const { return FromTicks(FloorDiv(ticks_, kMsPerDay) * kMsPerDay); }

bool DateTime::IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// An invalid month yields 0, which also keeps the index inside the table.
int DateTime::DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// Keeps the time of day and clamps the day to the target month: January 31, 2024 plus one month is
// February 29. Minus one month, total is 24287, which splits into year 2023 and month 12.
DateTime DateTime::AddMonths(int months) const {
    int y = Year(), m = Month(), d = Day();
    int total = y * 12 + (m - 1) + months;
    int ny = FloorDiv(total, 12), nm = total - ny * 12 + 1;
    int nd = std::min(d, DaysInMonth(ny, nm));
    int64_t timeOfDay = ticks_ - FloorDiv(ticks_, kMsPerDay) * kMsPerDay;
    return FromTicks(DateTime(ny, nm, nd).ticks_ + timeOfDay);
}

// Reads the format as runs of one repeated character. The run's length picks the width, and
// characters that are no token are copied unchanged.
std::string DateTime::ToString(std::string_view f) const {
    std::string out;
    int y = Year(), mo = Month(), d = Day(), h = Hour(), mi = Minute(), s = Second();
    auto num = [&out](int v, int width) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%0*d", width, v);
        out += buf;
    };
    size_t i = 0;
    while (i < f.size()) {
        char c = f[i];
        size_t n = 1;
        while (i + n < f.size() && f[i + n] == c) n++;
        switch (c) {
            case 'y': num(n >= 4 ? y : y % 100, n >= 4 ? 4 : 2); break;
            case 'M': num(mo, n >= 2 ? 2 : 1); break;
            case 'd': num(d, n >= 2 ? 2 : 1); break;
            case 'H': num(h, n >= 2 ? 2 : 1); break;
            case 'h': num(h % 12 == 0 ? 12 : h % 12, n >= 2 ? 2 : 1); break;
            case 'm': num(mi, n >= 2 ? 2 : 1); break;
            case 's': num(s, n >= 2 ? 2 : 1); break;
            // Cuts instead of rounding: 678 ms prints as 678, 67 or 6 for three, two or one f.
            case 'f': num(Millisecond() / (n >= 3 ? 1 : n == 2 ? 10 : 100), static_cast<int>(std::min<size_t>(n, 3))); break;
            case 't': out += h < 12 ? (n >= 2 ? "AM" : "A") : (n >= 2 ? "PM" : "P"); break;
            default: out.append(n, c); break;
        }
        i += n;
    }
    return out;
}

// Walks the format with i and the text with p. Parts the format leaves out keep their defaults,
// midnight on January 1 of year 1.
std::optional<DateTime> DateTime::ParseExact(std::string_view text, std::string_view f) {
    int y = 1, mo = 1, d = 1, h = 0, mi = 0, s = 0, ms = 0;
    int pm = -1;
    bool twelveHour = false;
    size_t i = 0, p = 0;
    // Takes digits greedily up to maxDigits and fails below minDigits, so M accepts 7 or 12 but MM
    // needs two digits. A sign never matches, so h, mi and s need no lower bound in the final
    // check.
    auto readNum = [&](size_t minDigits, size_t maxDigits, int& value) {
        size_t start = p;
        value = 0;
        while (p < text.size() && p - start < maxDigits && text[p] >= '0' && text[p] <= '9') {
            value = value * 10 + (text[p] - '0');
            p++;
        }
        return p - start >= minDigits;
    };
    while (i < f.size()) {
        char c = f[i];
        size_t n = 1;
        while (i + n < f.size() && f[i + n] == c) n++;
        bool ok = true;
        switch (c) {
            case 'y': ok = readNum(n >= 4 ? 4 : 2, n >= 4 ? 4 : 2, y); if (n < 4) y += 2000; break;
            case 'M': ok = readNum(n, 2, mo); break;
            case 'd': ok = readNum(n, 2, d); break;
            case 'H': ok = readNum(n, 2, h); break;
            case 'h': ok = readNum(n, 2, h); twelveHour = true; break;
            case 'm': ok = readNum(n, 2, mi); break;
            case 's': ok = readNum(n, 2, s); break;
            case 'f': { int v; ok = readNum(n, n, v); ms = n == 1 ? v * 100 : n == 2 ? v * 10 : v; break; }
            case 't':
                if (p + 2 <= text.size() && (text.substr(p, 2) == "AM" || text.substr(p, 2) == "PM")) {
                    pm = text[p] == 'P';
                    p += 2;
                } else {
                    ok = false;
                }
                break;
            default:
                for (size_t k = 0; k < n; k++) {
                    if (p >= text.size() || text[p] != c) return std::nullopt;
                    p++;
                }
                break;
        }
        if (!ok) return std::nullopt;
        i += n;
    }
    if (p != text.size()) return std::nullopt;
    // Waits until the loop is done so that tt may stand before or after the hour. 12 AM becomes 0,
    // 12 PM stays 12 and 1 PM becomes 13; without tt the hour stays as read.
    if (twelveHour) {
        if (h < 1 || h > 12) return std::nullopt;
        if (pm == 1 && h < 12) h += 12;
        if (pm == 0 && h == 12) h = 0;
    }
    // Rejects dates such as February 30, which the constructor would roll over into March.
    if (mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 || s > 59) return std::nullopt;
    return DateTime(y, mo, d, h, mi, s, ms);
}

DateTime Clock::Now() {
    auto& g = State();
    if (!g.overridden) return SystemLocalNow();
    double elapsed = Time::realtimeSinceStartupAsDouble() - g.baseRealtime;
    // With an override, 2.5 s of realtime after SetNow gives baseTicks + 2500.
    return DateTime::FromTicks(g.baseTicks + std::llround(elapsed * 1000.0));
}

void Clock::SetNow(const DateTime& now) {
    auto& g = State();
    g.overridden = true;
    g.baseTicks = now.Ticks();
    g.baseRealtime = Time::realtimeSinceStartupAsDouble();
}

void Clock::Advance(double seconds) {
    // baseTicks is ignored without an override, so the system time is pinned first. The clock then
    // stays overridden until UseSystemTime.
    if (!State().overridden) SetNow(SystemLocalNow());
    State().baseTicks += static_cast<int64_t>(seconds * 1000.0);
}

void Clock::UseSystemTime() {
    auto& g = State();
    g.overridden = false;
    g.baseTicks = 0;
    g.baseRealtime = 0;
}
bool Clock::IsOverridden() { return State().overridden; }

int64_t Clock::UnixSeconds() {
    using namespace std::chrono;
    // Reads the system clock directly, because Now() is local time and would be off by the zone's
    // offset.
    if (!State().overridden) return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    // The override is local time; treat it as UTC for timestamps, which is what tests expect.
    return FloorDiv(Now().Ticks(), 1000);
}

}  // namespace engine
