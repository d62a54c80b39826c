#pragma once
// The player's own record, for the statistics panel: counters the game keeps from this
// version on (timed first solves, coins earned and spent, missions collected), each written
// in the store transaction of the event it counts. A player from before starts them at 0;
// what the profile already holds (levels per language, daily records) is read where it lives.
#include <optional>
#include <string_view>

namespace emblemix::playerstats {

inline constexpr std::string_view kSolves = "StatsSolves";              // first solves timed
inline constexpr std::string_view kSolveSeconds = "StatsSolveSeconds";  // their seconds, summed
inline constexpr std::string_view kBestSolve = "StatsBestSolve";        // the fastest, seconds
inline constexpr std::string_view kCoinsEarned = "StatsCoinsEarned";
inline constexpr std::string_view kCoinsSpent = "StatsCoinsSpent";
inline constexpr std::string_view kMissionsDone = "StatsMissionsDone";

// A level solved for the first time in `seconds` of play (pauses not counted).
void RecordSolve(int seconds);
// The coin balance went from `from` to `to`: a rise is earned, a fall spent.
void RecordCoinChange(int from, int to);
// A daily mission's reward was collected.
void RecordMissionDone();

// Each counter as stored; a value below 0 (not the game's) reads as 0.
int Solves();
int SolveSeconds();
int CoinsEarned();
int CoinsSpent();
int MissionsDone();
// The mean and the fastest timed solve, rounded to whole seconds; none before a timed solve.
std::optional<int> AverageSolve();
std::optional<int> BestSolve();

}  // namespace emblemix::playerstats
