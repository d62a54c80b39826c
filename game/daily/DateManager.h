#pragma once
// Calendar arithmetic for the daily challenge's month grid.
#include <optional>
#include <string>

namespace emblemix {

class DateManager {
public:
    static int GetDaysInMonth(int year, int month);
    // 0 (Sunday) to 6 (Saturday).
    static int GetDayOfWeek(int year, int month, int day);
    // "JANUARY" to "DECEMBER" (also the localization keys of the month titles); any other
    // month logs "Month is wrong" and gives none.
    static std::optional<std::string> GetNameOfMonth(int month);
};

// The month grid: 6 rows of 7 cells, Sunday first.
struct CalendarGrid {
    static constexpr float kTallHeight = 734;   // six rows
    static constexpr float kShortHeight = 623;  // four or five rows
    int firstWeekday = 0;
    int days = 0;

    static CalendarGrid Of(int year, int month);
    // Rows that hold a day.
    int Rows() const { return (firstWeekday + days + 6) / 7; }
    // The background's height: tall only when the month needs a sixth row.
    float BackgroundHeight() const { return firstWeekday + days > 35 ? kTallHeight : kShortHeight; }
    // The day shown by cell k (0 to 41), or 0 for a collapsed cell.
    int DayOfCell(int k) const { return k < firstWeekday || k >= firstWeekday + days ? 0 : k - firstWeekday + 1; }
};

}  // namespace emblemix
