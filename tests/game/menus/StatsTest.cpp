// The player's record: the counters the game keeps for the statistics panel, the figures the
// panel derives (solve times, daily streaks) and the credits page's text.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/store/Prefs.h"
#include "game/menus/CreditsPanel.h"
#include "game/menus/StatsPanel.h"
#include "game/profile/GameCommon.h"
#include "game/profile/MPrefs.h"
#include "game/profile/PlayerStats.h"
#include "game/rewards/CoinPanel.h"
#include "tests/game/panels/PanelsTestKit.h"

namespace {

using namespace emblemix;
using engine::Prefs;

class StatsWorld : public panelstest::PanelsWorld {};

// Every change of the balance counts as earned or spent, in the balance's own write; a player
// from before starts both counts at 0, whatever the balance.
TEST_F(StatsWorld, CoinChangesCountAsEarnedOrSpentInTheBalancesWrite) {
    MPrefs::SetInt("Total Coin", 35);  // a balance from before the counts
    EXPECT_EQ(playerstats::CoinsEarned(), 0);
    EXPECT_EQ(playerstats::CoinsSpent(), 0);

    const auto commits = Prefs::Commits();
    GameCommon::AddCoin(20);
    EXPECT_EQ(Prefs::Commits(), commits + 1) << "the balance and the count in one write";
    EXPECT_TRUE(CoinPanel::Pay(15));
    EXPECT_FALSE(CoinPanel::Pay(1000)) << "refused: nothing spent";
    EXPECT_EQ(GameCommon::totalCoin(), 40);
    EXPECT_EQ(playerstats::CoinsEarned(), 20);
    EXPECT_EQ(playerstats::CoinsSpent(), 15);

    // A balance clamped at 0 or at the int range counts only what really changed.
    engine::Log::SetQuiet(true);
    GameCommon::AddCoin(-100);
    EXPECT_EQ(playerstats::CoinsSpent(), 55);
    GameCommon::SetCoin(INT_MAX - 1);
    GameCommon::AddCoin(10);
    EXPECT_EQ(playerstats::CoinsEarned(), INT_MAX) << "the count stops at the int range";
    engine::Log::SetQuiet(false);

    // Inside a caller's write the count joins it: nothing reaches the file before its end.
    MPrefs::SetInt(playerstats::kCoinsEarned, 0);
    const auto before = Prefs::Commits();
    {
        engine::PrefsTransaction write;
        GameCommon::SetCoin(10);
        GameCommon::AddCoin(5);
        EXPECT_EQ(Prefs::Commits(), before);
    }
    EXPECT_EQ(Prefs::Commits(), before + 1);
    EXPECT_EQ(playerstats::CoinsEarned(), 5);
}

TEST_F(StatsWorld, SolveTimesKeepTheMeanAndTheFastest) {
    EXPECT_EQ(playerstats::AverageSolve(), std::nullopt);
    EXPECT_EQ(playerstats::BestSolve(), std::nullopt);
    for (int s : {10, 4, 8}) playerstats::RecordSolve(s);
    EXPECT_EQ(playerstats::Solves(), 3);
    EXPECT_EQ(playerstats::AverageSolve(), 7);  // 22 / 3, rounded
    EXPECT_EQ(playerstats::BestSolve(), 4);
    playerstats::RecordSolve(0);
    EXPECT_EQ(playerstats::BestSolve(), 0) << "a solve of under a second is the fastest";
    // Damaged counters read as 0, and the next solve starts them again.
    MPrefs::SetInt(playerstats::kSolves, -3);
    MPrefs::SetInt(playerstats::kSolveSeconds, -50);
    MPrefs::SetInt(playerstats::kBestSolve, -1);
    EXPECT_EQ(playerstats::AverageSolve(), std::nullopt);
    playerstats::RecordSolve(6);
    EXPECT_EQ(playerstats::AverageSolve(), 6);
    EXPECT_EQ(playerstats::BestSolve(), 6);
}

TEST(StatsPanelFigures, DurationsReadAsMinutesAndSeconds) {
    const struct {
        std::optional<int> seconds;
        const char* text;
    } cases[] = {
        {std::nullopt, "\u2014"}, {0, "0:00"}, {42, "0:42"}, {725, "12:05"}, {3729, "1:02:09"}, {-5, "0:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(StatsPanel::Duration(c.seconds), c.text) << c.text;
}

// Days are given as how many days before today they were played.
TEST(StatsPanelFigures, DailyStreaksCountDaysInARow) {
    const engine::DateTime today(2026, 3, 10, 10, 0, 0);
    const struct {
        std::set<int> played;
        int days;
        int current, best;
        const char* what;
    } cases[] = {
        {{}, 400, 0, 0, "nothing played"},
        {{0}, 400, 1, 1, "today only"},
        {{1, 2}, 400, 2, 2, "today still to play keeps yesterday's run"},
        {{2, 3}, 400, 0, 2, "a day missed ends the run"},
        {{0, 1, 2, 4, 5, 6, 7}, 400, 3, 4, "the best run lies before the current one"},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 5, 5, 5, "only the days looked at count"},
        {{9, 10, 11}, 400, 0, 3, "across the end of a month"},
    };
    for (const auto& c : cases) {
        auto s = StatsPanel::DailyStreaks(today, c.days, [&](const engine::DateTime& d) {
            return c.played.count(static_cast<int>(std::lround(today.DaysSince(d)))) > 0;
        });
        EXPECT_EQ(s.current, c.current) << c.what;
        EXPECT_EQ(s.best, c.best) << c.what;
    }
}

TEST(CreditsText, HeadingsKeepTheirLinesAndEntriesJoinUntilASentenceOrAnAddressEnds) {
    const std::string file =
        "Fonts\n"
        "  DejaVu fonts, free licence:\n"
        "  https://example.org/License.html\n"
        "  Comfortaa, Copyright (c) 2008 Someone,\n"
        "  SIL Open Font License 1.1.\n"
        "\r\n"
        "\n"
        "Music\n"
        "  Composed for this game.\n";
    EXPECT_EQ(CreditsPanel::Reflowed(file),
              "Fonts\n"
              "DejaVu fonts, free licence: https://example.org/License.html\n"
              "Comfortaa, Copyright (c) 2008 Someone, SIL Open Font License 1.1.\n"
              "\n"
              "Music\n"
              "Composed for this game.\n");
}

// The shipped credits name every licence of the content, the fonts and the sounds.
TEST_F(StatsWorld, TheCreditsPageShowsEveryShippedLicence) {
    const std::string text = CreditsPanel::Text();
    for (const char* needle : {"CC-BY 4.0", "CC BY-SA 4.0", "CC BY 3.0", "ISC", "MIT", "ODC-BY", "Unicode License",
                               "SIL Open Font License", "Apache License 2.0", "DejaVu", "TimGM6mb",
                               "GNU General Public License"})
        EXPECT_NE(text.find(needle), std::string::npos) << needle;
}

}  // namespace
