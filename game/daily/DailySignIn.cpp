/*
 * Works out today's place in the sign-in week from the stored position, count and date, and picks
 * the reward week by experiment group. Read() advances only its own copy, so a sign-in that is due
 * stays due however often it is asked.
 */
#include "game/daily/DailySignIn.h"

#include <algorithm>
#include <climits>

#include "engine/core/Clock.h"
#include "game/experiments/ExperimentCatalogue.h"
#include "game/profile/DateTimeConvert.h"
#include "game/profile/MPrefs.h"

namespace emblemix::dailysignin {

bool NewGameDay(const engine::DateTime& last, const engine::DateTime& now) {
    return DateTimeConvert::IsNewGameDay(last, now);
}

Today Read() {
    Today t;
    if (!MPrefs::HasKey(kSignDays)) MPrefs::SetInt(kSignDays, 0);
    // A damaged position reads as a day of the week, a damaged count within 0 and the int
    // range; the largest count stays the largest.
    t.n = std::clamp(MPrefs::GetInt(kSignDays), 0, 6);
    // Without a stored count the position stands in for it: position 3 gives 4, and a new game day
    // then makes that position 4 and count 5.
    t.total = MPrefs::HasKey(kTotalSignDays) ? std::max(0, MPrefs::GetInt(kTotalSignDays)) : t.n + 1;
    if (!MPrefs::HasKey(kDate)) {
        t.n = 0;
        t.dayPass = true;
        return t;
    }
    engine::DateTime now = engine::Clock::Now();
    engine::DateTime last =
        DateTimeConvert::StoredForWait(kDate, DateTimeConvert::ConvertToDateTime(MPrefs::GetString(kDate)), now);
    if (!NewGameDay(last, now)) return t;
    // The week wraps: after position 6 comes (6 + 1) % 7 = 0, while the total goes on counting.
    t.n = (t.n + 1) % 7;
    if (t.total < INT_MAX) t.total += 1;
    t.dayPass = true;
    return t;
}

bool isDayPass() {
    return Read().dayPass;
}

Week CurrentWeek() {
    if (DailyRewardTest::HasTest()) {
        std::string group = DailyRewardTest::GetType();
        if (group == DailyRewardTest::E1) return {{20, 20, 40, 20, 20, 40, 80}, 3};
        if (group == DailyRewardTest::E2) return {{15, 15, 30, 15, 15, 30, 60}, 4};
        if (group == DailyRewardTest::E3) return {{10, 10, 20, 10, 10, 20, 40}, 5};
    }
    return {{25, 25, 50, 25, 25, 50, 100}, 2};
}

}  // namespace emblemix::dailysignin
