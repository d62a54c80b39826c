/*
 * Every counter goes through two helpers: Read lifts a negative stored value to 0, and Add builds
 * on Read, so a sum starts from 0 at the lowest and stops at INT_MAX. The Record functions and the
 * getters share the same keys in the store; no copy is held in memory.
 */
#include "game/profile/PlayerStats.h"

#include <algorithm>
#include <climits>

#include "engine/store/Prefs.h"
#include "game/profile/MPrefs.h"

namespace emblemix::playerstats {

namespace {

int Read(std::string_view key) {
    return std::max(0, MPrefs::GetInt(key));
}

// Counters stop at the int range instead of wrapping.
void Add(std::string_view key, long long n) {
    if (n <= 0) return;
    MPrefs::SetInt(key, static_cast<int>(std::min<long long>(INT_MAX, Read(key) + n)));
}

}  // namespace

void RecordSolve(int seconds) {
    seconds = std::max(0, seconds);
    engine::PrefsTransaction write;
    Add(kSolves, 1);
    MPrefs::SetInt(kSolveSeconds, static_cast<int>(std::min<long long>(INT_MAX, static_cast<long long>(Read(kSolveSeconds)) + seconds)));
    // Tests the raw value, because Read would turn a negative best into 0, which no time could
    // beat.
    if (!MPrefs::HasKey(kBestSolve) || MPrefs::GetInt(kBestSolve) < 0 || seconds < MPrefs::GetInt(kBestSolve))
        MPrefs::SetInt(kBestSolve, seconds);
}

void RecordCoinChange(int from, int to) {
    const long long delta = static_cast<long long>(to) - from;
    if (delta > 0) Add(kCoinsEarned, delta);
    if (delta < 0) Add(kCoinsSpent, -delta);
}

void RecordMissionDone() {
    Add(kMissionsDone, 1);
}

int Solves() {
    return Read(kSolves);
}
int SolveSeconds() {
    return Read(kSolveSeconds);
}
int CoinsEarned() {
    return Read(kCoinsEarned);
}
int CoinsSpent() {
    return Read(kCoinsSpent);
}
int MissionsDone() {
    return Read(kMissionsDone);
}

std::optional<int> AverageSolve() {
    const int n = Solves();
    if (n <= 0) return std::nullopt;
    // Adding n / 2 rounds to the nearest second: 5 seconds over 2 solves give (5 + 1) / 2 = 3.
    return static_cast<int>((static_cast<long long>(SolveSeconds()) + n / 2) / n);
}

std::optional<int> BestSolve() {
    if (Solves() <= 0 || !MPrefs::HasKey(kBestSolve)) return std::nullopt;
    return Read(kBestSolve);
}

}  // namespace emblemix::playerstats
