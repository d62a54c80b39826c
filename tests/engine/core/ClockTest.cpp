/*
 * Checks date formatting, parsing and calendar arithmetic, then the clock that tests can override
 * and the seeded random numbers.
 */
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"

using namespace engine;

TEST(DateTime, FormatAndParseRoundTrip) {
    DateTime d(2026, 12, 22, 9, 5, 7);
    EXPECT_EQ(d.ToString(), "12/22/2026 09:05:07");
    EXPECT_EQ(d.ToString("yyyy-MM-dd HH:mm"), "2026-12-22 09:05");
    // Days count from Sunday as 0.
    EXPECT_EQ(d.DayOfWeek(), 2);  // a Tuesday
    auto parsed = DateTime::ParseExact("12/22/2026 09:05:07", "MM/dd/yyyy HH:mm:ss");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, d);
}

TEST(DateTime, ParseRejectsBadInput) {
    // Covers an empty text, a month and a day that do not exist, a missing time, a trailing
    // character and letters in place of digits.
    for (const char* text : {"", "13/01/2026 00:00:00", "02/30/2026 00:00:00", "12/22/2026", "12/22/2026 09:05:07x",
                             "ab/cd/efgh 00:00:00"})
        EXPECT_FALSE(DateTime::ParseExact(text, "MM/dd/yyyy HH:mm:ss")) << text;
    // 2028 is a leap year, so this February 29 is valid.
    EXPECT_TRUE(DateTime::ParseExact("02/29/2028 23:59:59", "MM/dd/yyyy HH:mm:ss"));
}

TEST(DateTime, ArithmeticAcrossMonthsAndYears) {
    DateTime d(2026, 12, 31, 23, 0, 0);
    EXPECT_EQ(d.AddHours(2).ToString(), "01/01/2027 01:00:00");
    // January 31 plus a month has no matching day, so it falls back to the last one in February.
    EXPECT_EQ(DateTime(2026, 1, 31).AddMonths(1).ToString("yyyy-MM-dd"), "2026-02-28");
    EXPECT_DOUBLE_EQ(DateTime(2026, 3, 2).HoursSince(DateTime(2026, 2, 28)), 48.0);
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
}

TEST(Clock, OverrideMovesWithRealTimeAndCanBeAdvanced) {
    Runtime rt;
    Clock::SetNow(DateTime(2026, 12, 22, 9, 0, 0));
    rt.StepFrames(60);
    // Sixty stepped frames add up to one second on the overridden clock.
    EXPECT_EQ(Clock::Now().ToString(), "12/22/2026 09:00:01");
    Clock::Advance(25 * 3600);
    EXPECT_EQ(Clock::Now().ToString(), "12/23/2026 10:00:01");
}

TEST(Random, SeedFixesTheDraws) {
    Runtime rt;
    Random::InitState(42);
    int a = Random::Range(0, 1000);
    float b = Random::value();
    // The same seed repeats the draws only when they are made in the same order, here the integer
    // and then the float.
    Random::InitState(42);
    EXPECT_EQ(Random::Range(0, 1000), a);
    EXPECT_EQ(Random::value(), b);
    // An empty range returns its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
}
