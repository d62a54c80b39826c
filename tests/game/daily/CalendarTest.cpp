// The month grid of the daily challenge and the dates it reads.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/daily/DateManager.h"
#include "game/profile/DateTimeConvert.h"

using namespace emblemix;

namespace {

TEST(Calendar, RowsAndBackgroundHeightFollowTheMonthsShape) {
    struct Case {
        int year, month;
        int firstWeekday, days, rows;
        float height;
    } cases[] = {
        {2026, 5, 5, 31, 6, CalendarGrid::kTallHeight},  // 31 days from a Friday
        {2026, 2, 0, 28, 4, CalendarGrid::kShortHeight},  // 28 days from a Sunday
        {2024, 2, 4, 29, 5, CalendarGrid::kShortHeight},  // a leap February from a Thursday
        {2026, 8, 6, 31, 6, CalendarGrid::kTallHeight},  // 31 days from a Saturday
        {2026, 3, 0, 31, 5, CalendarGrid::kShortHeight},
    };
    for (const Case& c : cases) {
        CalendarGrid g = CalendarGrid::Of(c.year, c.month);
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month));
        EXPECT_EQ(g.firstWeekday, c.firstWeekday);
        EXPECT_EQ(g.days, c.days);
        EXPECT_EQ(g.Rows(), c.rows);
        EXPECT_EQ(g.BackgroundHeight(), c.height);
        // The cells before the 1st and after the last day are collapsed.
        for (int k = 0; k < 42; k++) {
            int expected = (k >= c.firstWeekday && k < c.firstWeekday + c.days) ? k - c.firstWeekday + 1 : 0;
            EXPECT_EQ(g.DayOfCell(k), expected) << "cell " << k;
        }
    }
}

TEST(Calendar, MonthNamesAndTheWrongMonth) {
    EXPECT_EQ(DateManager::GetNameOfMonth(1), "JANUARY");
    EXPECT_EQ(DateManager::GetNameOfMonth(12), "DECEMBER");
    engine::LogCapture log;
    EXPECT_EQ(DateManager::GetNameOfMonth(13), std::nullopt);
    EXPECT_EQ(DateManager::GetNameOfMonth(0), std::nullopt);
    EXPECT_TRUE(log.Contains("Month is wrong")) << log.Text();
}

TEST(Calendar, StoredDatesReadByTheFirstFormatThatMatches) {
    struct Case {
        const char* text;
        engine::DateTime expected;
    } cases[] = {
        {"03/07/2024 14:05:00", {2024, 3, 7, 14, 5, 0}},  // "MM/dd/yyyy HH:mm:ss" comes first
        {"2024-03-07", {2024, 3, 7}},                     // no full format; the short "yyyy-MM-dd"
        {"2024/3/07 08:00:00", {2024, 3, 7, 8, 0, 0}},
        {"25.12.2026 23:30:00", {2026, 12, 25, 23, 30, 0}},
        {"not a date", DateTimeConvert::MinValue()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateTimeConvert::ConvertToDateTime(c.text), c.expected) << c.text;
    EXPECT_EQ(DateTimeConvert::MinValue(), engine::DateTime(1, 1, 1));
}

}  // namespace
