#pragma once
// Reads the dates the game stored as text. Older builds and other locales wrote them in
// several orders, so a fixed list of formats is tried, long (with the time) first.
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
};

}  // namespace emblemix
