#pragma once
// The coin box earned every few first-time solves is owed from the moment the solve counts,
// not from the moment its chest is tapped: the debt lives in the profile, so quitting while
// the chest waits (or while it opens) cannot lose it. Whoever pays clears the debt in the
// same frame, so it is paid exactly once.
#include <string_view>

namespace engine {
class Transform;
}

namespace emblemix::boxreward {

// Profile integer: coins of boxes earned but not paid yet.
inline constexpr std::string_view kOwedKey = "BoxRewardOwed";

int Owed();
// Adds a box of `coins` to the debt.
void Owe(int coins);
// Pays the whole debt (with the coin panel's burst when the scene has one) and clears it.
// Returns the coins paid; 0 when nothing was owed.
int PayOwed();
// Pays the whole debt without any animation (a screen that shows the coins its own way) and
// clears it. Returns the coins paid.
int TakeOwed();
// The same with the coins flying along a curve from `from` (the welcome gift's box).
int PayOwedFrom(engine::Transform* from);

}  // namespace emblemix::boxreward
