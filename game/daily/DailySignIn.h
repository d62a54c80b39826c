#pragma once
// The game day of the daily sign-in, and the week of rewards it pays. A game day has passed
// when the hours since the last sign-in plus that sign-in's hour of day reach 24, so a
// sign-in at 23:30 allows the next one from 00:30.
#include <array>

#include "engine/core/Clock.h"

namespace emblemix::dailysignin {

inline constexpr const char* kSignDays = "Sign Days";
inline constexpr const char* kTotalSignDays = "Total_signdays";
inline constexpr const char* kDate = "Date";
inline constexpr const char* kDateFormat = "MM/dd/yyyy HH:mm:ss";

// Whether a new game day has begun at `now` for a sign-in made at `last`.
bool NewGameDay(const engine::DateTime& last, const engine::DateTime& now);

// What the store says about today's sign-in (nothing is written).
struct Today {
    bool dayPass = false;  // a sign-in is due
    int n = 0;             // today's position in the week, 0 to 6
    int total = 1;         // sign-ins including today's
};
// "Sign Days" is created with 0 when missing (the one write), as the panel has always done.
Today Read();

// Whether a new game day has begun (the sign-in panel then opens instead of the next level).
bool isDayPass();

// The week's rewards and the video multiplier, by the "DailyRewardTest" group (the table of
// the control group while that experiment is switched off).
struct Week {
    std::array<int, 7> num;
    int adPower;
};
Week CurrentWeek();

}  // namespace emblemix::dailysignin
