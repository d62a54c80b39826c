/*
 * Turns stored date text into times and decides how the daily waits read them. Text goes through
 * the long formats, then the short ones, and ends as MinValue() when nothing fits. StoredForWait
 * builds on this to read back the moment it keeps in MPrefs while the clock is behind a stored
 * time.
 */
#include "game/profile/DateTimeConvert.h"

#include <array>

#include "game/profile/MPrefs.h"

namespace emblemix {
namespace {

// The order decides ambiguous dates: 03/04/2024 with a time matches the month-first format and
// reads as March 4, before the day-first one is tried.
constexpr std::array<std::string_view, 10> kLongFormats{
    "MM/dd/yyyy HH:mm:ss", "yyyy/M/dd HH:mm:ss",  "yyyy/MM/dd HH:mm:ss", "dd/MM/yyyy HH:mm:ss",
    "yyyy-MM-dd HH:mm:ss", "dd-MM-yyyy HH:mm:ss", "MM-dd-yyyy HH:mm:ss", "yyyy.MM.dd HH:mm:ss",
    "dd.MM.yyyy HH:mm:ss", "MM.dd.yyyy HH:mm:ss"};
constexpr std::array<std::string_view, 9> kShortFormats{"MM/dd/yyyy", "yyyy/MM/dd", "dd/MM/yyyy",
                                                        "yyyy-MM-dd", "dd-MM-yyyy", "MM-dd-yyyy",
                                                        "yyyy.MM.dd", "dd.MM.yyyy", "MM.dd.yyyy"};

constexpr const char* kFormat = "MM/dd/yyyy HH:mm:ss";

}  // namespace

engine::DateTime DateTimeConvert::MinValue() {
    return engine::DateTime(1, 1, 1);
}

engine::DateTime DateTimeConvert::ConvertToDateTime(std::string_view text) {
    for (auto format : kLongFormats)
        if (auto t = engine::DateTime::ParseExact(text, format)) return *t;
    return ConvertToShortDateTime(text);
}

engine::DateTime DateTimeConvert::ConvertToShortDateTime(std::string_view text) {
    for (auto format : kShortFormats)
        if (auto t = engine::DateTime::ParseExact(text, format)) return *t;
    return MinValue();
}

bool DateTimeConvert::IsNewGameDay(const engine::DateTime& last, const engine::DateTime& now) {
    // Only the hour of `last` counts, not its minutes: from 08:30 it takes 24 - 8 = 16 hours, so
    // the new day begins at 00:30. A `now` before `last` is never a new day.
    return now.HoursSince(last) + last.Hour() >= 24;
}

std::string DateTimeConvert::ClockBackKey(std::string_view key) {
    return std::string(key) + "_ClockBack";
}

engine::DateTime DateTimeConvert::StoredForWait(std::string_view key, const engine::DateTime& stored,
                                                const engine::DateTime& now, double aheadSeconds) {
    const std::string back = ClockBackKey(key);
    if (stored.SecondsSince(now) <= aheadSeconds) {
        if (MPrefs::HasKey(back)) MPrefs::DeleteKey(back);
        return stored;
    }
    engine::DateTime seen = now;
    if (MPrefs::HasKey(back)) {
        engine::DateTime kept = ConvertToDateTime(MPrefs::GetString(back));
        // A moment after now is no moment the clock was seen at: take now instead.
        if (kept > MinValue() && kept <= now) seen = kept;
    }
    if (!MPrefs::HasKey(back) || seen == now) MPrefs::SetString(back, seen.ToString(kFormat));
    // With `aheadSeconds` 0, a stored 10:00 first read at 08:00 gives 08:00; read again at 09:00
    // it still gives 08:00, so an hour of the wait has passed.
    return seen.AddSeconds(aheadSeconds);
}

}  // namespace emblemix
