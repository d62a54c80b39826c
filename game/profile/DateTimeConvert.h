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
};

}  // namespace emblemix
