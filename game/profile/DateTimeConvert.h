#pragma once
// Reads the dates the game stored as text. Older builds and other locales wrote them in
// several orders, so a fixed list of formats is tried, long (with the time) first.
#include <string>
#include <string_view>

#include "engine/core/Clock.h"

namespace emblemix {

class DateTimeConvert {
public:
    // The first matching long format, else the first matching short one (date only),
    // else MinValue().
    static engine::DateTime ConvertToDateTime(std::string_view text);
    // The short formats only; MinValue() when none matches.
    static engine::DateTime ConvertToShortDateTime(std::string_view text);
    // Year 1, January 1, 00:00:00: what an unreadable date reads as.
    static engine::DateTime MinValue();
    // The game-day rule the daily features share: a new game day has begun at `now` for a
    // day that began at `last` when the hours between them plus last's hour of day reach 24
    // (from 23:40 the next day begins at 00:40).
    static bool IsNewGameDay(const engine::DateTime& last, const engine::DateTime& now);

    // A stored time of a daily feature as its wait reads it at `now`. A clock set back would
    // leave a stored time far ahead and the feature locked until the clock caught up; instead,
    // a `stored` more than `ahead` seconds after now counts as if it had been stored when the
    // clock was first seen behind it (that moment is kept under `stored key` + "_ClockBack",
    // and dropped once the clock has caught up). So no wait outlasts its own period, and
    // moving the clock back and forth again pays nothing twice: back at the stored time, the
    // stored time itself rules again.
    static engine::DateTime StoredForWait(std::string_view key, const engine::DateTime& stored,
                                          const engine::DateTime& now, double aheadSeconds = 0);
    // The key under which StoredForWait keeps the moment the clock went behind `key`.
    static std::string ClockBackKey(std::string_view key);
};

}  // namespace emblemix
