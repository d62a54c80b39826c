/*
 * Fills the statistics panel. Whenever it is shown, Refresh reads level records, solve times,
 * daily history and coin totals afresh and writes them to the text fields that are set. Duration
 * and DailyStreaks work only from what they are passed and do not touch the panel.
 */
#include "game/menus/StatsPanel.h"

#include <algorithm>

#include "engine/core/Singleton.h"
#include "engine/ui/Text.h"
#include "game/boot/LevelRecords.h"
#include "game/daily/DailyChallenge.h"
#include "game/profile/GameDataStore.h"
#include "game/profile/PlayerStats.h"
#include "game/panels/PanelManager.h"

using namespace engine;

namespace emblemix {

void StatsPanel::Awake() {
    ClaimSingleton(single, this, SingletonRule::NewestWins);
    PanelManager::Register(PanelKind::Stats, this);
    gameObject()->SetActive(false);
}

void StatsPanel::OnDestroy() {
    PanelManager::Unregister(PanelKind::Stats, this);
    ReleaseSingleton(single, this);
}

void StatsPanel::OnEnable() {
    Refresh();
}

void StatsPanel::Close() {
    // Over the pause panel the generic close grows it back; alone it closes with its mask.
    if (Expected(PanelManager::single)) PanelManager::single->CloseStatsPanel(0.3f);
}

// No value gives a dash and a negative one 0:00. 125 seconds read 2:05, and 3725 read 1:02:05.
std::string StatsPanel::Duration(std::optional<int> seconds) {
    if (!seconds) return "\u2014";
    const int s = std::max(0, *seconds);
    auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    if (s >= 3600) return std::to_string(s / 3600) + ":" + two(s / 60 % 60) + ":" + two(s % 60);
    return std::to_string(s / 60) + ":" + two(s % 60);
}

// Walks back from today. If today is open, the three days before it were played, the fourth was
// missed and the four before that were played, `current` is 3 and `best` is 4.
StatsPanel::Streaks StatsPanel::DailyStreaks(const DateTime& today, int days,
                                             const std::function<bool(const DateTime&)>& played) {
    Streaks out;
    int run = 0;
    bool open = true;  // still counting the run that reaches today
    for (int back = 0; back < days; back++) {
        if (played(today.AddDays(-back))) {
            run++;
            out.best = std::max(out.best, run);
            if (open) out.current = run;
            continue;
        }
        run = 0;
        // Today not played yet keeps yesterday's run alive; any other gap ends it.
        if (back > 0) open = false;
    }
    return out;
}

void StatsPanel::Refresh() {
    // Shows the levels before the current one: current level 12 reads 11, and the result is held
    // at 0 or more.
    for (auto& [lang, text] : levels)
        if (text) text->SetText(std::to_string(std::max(0, LevelRecords::CurrentLevel(lang) - 1)));
    if (averageTime) averageTime->SetText(Duration(playerstats::AverageSolve()));
    if (bestTime) bestTime->SetText(Duration(playerstats::BestSolve()));

    // One clock reading serves both the streaks and the month's stars, so they agree even around
    // midnight.
    const DateTime today = Clock::Now();
    // Back to the install day, and at least as far as the calendar lets a player replay.
    const int days = std::clamp(GameDataStore::InstallDays() + 1, kStreakDaysCalendar, kStreakDaysMost);
    Streaks s = DailyStreaks(today, days, [](const DateTime& d) {
        // A history value of 0 still counts as a played day; only a negative one makes a gap.
        return DailyChallenge::GetHistoryWithDate(d.Year(), d.Month(), d.Day()) >= 0;
    });
    if (streak) streak->SetText(std::to_string(s.current));
    if (bestStreak) bestStreak->SetText(std::to_string(s.best));
    if (monthStars) monthStars->SetText(std::to_string(DailyChallenge::MonthStars(today.Year(), today.Month())));
    if (missions) missions->SetText(std::to_string(playerstats::MissionsDone()));
    if (coinsEarned) coinsEarned->SetText(std::to_string(playerstats::CoinsEarned()));
    if (coinsSpent) coinsSpent->SetText(std::to_string(playerstats::CoinsSpent()));
}

}  // namespace emblemix
