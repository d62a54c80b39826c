#include "game/daily/DailyChallenge.h"

#include <charconv>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "game/analytics/FlurryMsg.h"
#include "game/profile/MPrefs.h"

namespace emblemix {

int DailyChallenge::nowday = 0;
int DailyChallenge::day = 0;
int DailyChallenge::month = 0;
int DailyChallenge::year = 0;

namespace {

// "group_" + id / 450, the key every question event is filed under.
std::string GroupOf(std::string_view id) {
    int n = 0;
    std::from_chars(id.data(), id.data() + id.size(), n);
    return "group_" + std::to_string(n / 450);
}

}  // namespace

std::string DailyChallenge::HistoryKey(int y, int m, int d) {
    return "DailyChallenge_" + std::to_string(y) + "_" + std::to_string(m) + "_" + std::to_string(d);
}

int DailyChallenge::GetHistoryWithDate(int y, int m, int d) {
    std::string key = HistoryKey(y, m, d);
    return MPrefs::HasKey(key) ? MPrefs::GetInt(key) : -1;
}

int DailyChallenge::GetHistoryToday() {
    return GetHistoryWithDate(year, month, day);
}

bool DailyChallenge::SetHistoryWithDate(int point, int y, int m, int d) {
    if (point < 0 || point > 3) {
        engine::Log::Errorf("<dailychallenge> SAVE HISTORY ERROR : this point ", point, " of ", y, "_", m, "_", d,
                            " is not standard");
        return false;
    }
    MPrefs::SetInt(HistoryKey(y, m, d), point);
    return true;
}

bool DailyChallenge::SetHistoryToday(int point) {
    if (!SetHistoryWithDate(point, year, month, day)) return false;
    engine::Log::Infof("<dailychallenge> SAVE HISTORY :  ", point, " of ", year, "_", month, "_", day);
    return true;
}

void DailyChallenge::ReadToday() {
    engine::DateTime now = engine::Clock::Now();
    nowday = now.Day();
    if (day == 0 || day > nowday) day = nowday;
    month = now.Month();
    year = now.Year();
}

void DailyChallenge::Report_QuestionDone(std::string_view id) {
    FlurryMsg::Report("DailyChallenge_Done", GroupOf(id), id);
}

void DailyChallenge::Report_QuestionTimeUp(std::string_view id) {
    FlurryMsg::Report("DailyChallenge_Timeout", GroupOf(id), id);
}

void DailyChallenge::Report_QuestionQuit(std::string_view id) {
    FlurryMsg::Report("DailyChallenge_Quit", GroupOf(id), id);
}

void DailyChallenge::Report_StarCount(int count) {
    FlurryMsg::Report("DailyChallenge", "Star", std::to_string(count));
}

}  // namespace emblemix
