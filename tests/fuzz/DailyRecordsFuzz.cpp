// The daily records in the store: the sign-in's day, week position and total, the daily
// challenge's stars, the wheel's next free spin and the missions' day. The input is one
// stored value a line, in the order of kKeys (numbers for the int keys, as the store could
// hold them after any damage); then they are read the way the start screen reads them.
#include <charconv>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/store/Prefs.h"
#include "game/daily/DailyChallenge.h"
#include "game/daily/DailySignIn.h"
#include "game/missions/MissionControl.h"
#include "game/profile/DateTimeConvert.h"
#include "game/rewards/Lunpan.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace emblemix;

namespace {

struct Key {
    std::string name;
    bool isInt;
};

const std::vector<Key>& Keys() {
    static const std::vector<Key> keys = {
        {dailysignin::kSignDays, true},
        {dailysignin::kTotalSignDays, true},
        {dailysignin::kDate, false},
        {lunpan::kNextKey, false},
        {MissionControl::kDayKey, false},
        {DailyChallenge::HistoryKey(2026, 3, 1), true},
        {DailyChallenge::HistoryKey(2026, 3, 2), true},
        {DailyChallenge::HistoryKey(2026, 2, 28), true},
    };
    return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Run();
    std::string_view text = fuzz::Text(data, size);
    std::vector<std::string> dates;
    {
        engine::PrefsTransaction one;
        engine::Prefs::DeleteAll();
        size_t at = 0;
        for (const Key& key : Keys()) {
            if (at > text.size()) break;
            size_t end = std::min(text.find('\n', at), text.size());
            std::string_view value = text.substr(at, end - at);
            at = end + 1;
            if (value == "-") continue;  // absent
            if (key.isInt) {
                int n = 0;
                std::from_chars(value.data(), value.data() + value.size(), n);
                engine::Prefs::SetInt(key.name, n);
            } else {
                engine::Prefs::SetString(key.name, value);
                dates.emplace_back(value);
            }
        }
    }

    engine::DateTime now = engine::Clock::Now();
    dailysignin::Today today = dailysignin::Read();
    fuzz::Check(today.n >= 0 && today.n < 7, "the sign-in's day of the week is out of the week");
    (void)dailysignin::CurrentWeek().num[static_cast<size_t>(today.n)];

    for (int day : {1, 2}) {
        int stars = DailyChallenge::GetHistoryWithDate(2026, 3, day);
        fuzz::Check(stars >= -1 && stars <= 3, "a day's stars out of range");
    }
    int month = DailyChallenge::MonthStars(2026, 3);
    fuzz::Check(month >= 0 && month <= 3 * 31, "a month's stars out of range");

    for (const std::string& stored : dates) {
        engine::DateTime last = DateTimeConvert::ConvertToDateTime(stored);
        (void)DateTimeConvert::ConvertToShortDateTime(stored);
        (void)DateTimeConvert::IsNewGameDay(last, now);
        (void)MissionControl::IsNewGameDay(last, now);
        (void)choujiangbtn::Countdown(last.SecondsSince(now));
    }
    return 0;
}
