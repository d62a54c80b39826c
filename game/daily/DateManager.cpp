/*
 * Answers calendar questions through engine::DateTime and reduces a month to the two numbers its
 * grid is computed from.
 */
#include "game/daily/DateManager.h"

#include <array>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace emblemix {

int DateManager::GetDaysInMonth(int year, int month) {
    return engine::DateTime::DaysInMonth(year, month);
}

int DateManager::GetDayOfWeek(int year, int month, int day) {
    return engine::DateTime(year, month, day).DayOfWeek();
}

std::optional<std::string> DateManager::GetNameOfMonth(int month) {
    static constexpr std::array<const char*, 12> kNames = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",
                                                           "MAY",     "JUNE",     "JULY",      "AUGUST",
                                                           "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
    if (month < 1 || month > 12) {
        engine::Log::Error("Month is wrong");
        return std::nullopt;
    }
    // Months count from 1 and the array from 0, so December reads index 11.
    return kNames[month - 1];
}

// A 30-day month starting on Saturday gives {6, 30}; 36 cells exceed five rows, so it needs the
// tall grid.
CalendarGrid CalendarGrid::Of(int year, int month) {
    return {DateManager::GetDayOfWeek(year, month, 1), DateManager::GetDaysInMonth(year, month)};
}

}  // namespace emblemix
