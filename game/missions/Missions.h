#pragma once
// What the rest of the game asks of the daily missions. The missions are not built yet: this
// seam answers for them, and the mission controller replaces Missions.cpp.
#include <string_view>

namespace emblemix::missions {

// A mission trigger ("LevelPass", "Boost", "Excellent", ...): progress for the missions of
// that type. Logs "mission trigger " + type for now.
void TriggerMission(std::string_view type);
// Loads or draws the day's missions when the list is empty; true when the activity button
// should show. Never, for now.
bool Check();

}  // namespace emblemix::missions
