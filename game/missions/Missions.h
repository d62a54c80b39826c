#pragma once
// What the rest of the game asks of the daily missions (game/missions/MissionControl.h holds
// the controller itself).
#include <string_view>

namespace emblemix::missions {

// A mission trigger ("LevelPass", "Boost", "Excellent", "WatchAds"): progress for the
// missions of that type. Ignored while no missions are loaded (early levels, tutorial).
void TriggerMission(std::string_view type);
// Loads or draws the day's missions when the list is empty; true when missions are loaded
// (the activity button then shows).
bool Check();
// Opens the mission panel of this scene; false when the scene has none.
bool OpenPanel();
// The rewarded video of a bonus box (reason 7) was watched / closed.
void EarnAdBoxReward();

}  // namespace emblemix::missions
