/*
 * Forwards the rest of the game's mission requests to the controller or to the scene's panel, so
 * callers need to know neither type.
 */
#include "game/missions/Missions.h"

#include "engine/core/Log.h"
#include "game/missions/MissionControl.h"
#include "game/missions/MissionPanel.h"

namespace emblemix::missions {

void TriggerMission(std::string_view type) {
    engine::Log::Infof("mission trigger ", type);
    // A trigger uses only a controller that is already there; with none, it is just logged.
    if (MissionControl::single && !MissionControl::single->IsDestroyed())
        MissionControl::single->TriggerMission(type);
}

bool Check() {
    MissionControl* mc = MissionControl::Ensure();
    // The controller's Check may leave the list empty, so the result is read from the list
    // afterwards.
    if (MissionControl::mission_list->empty()) mc->Check();
    return !MissionControl::mission_list->empty();
}

bool OpenPanel() {
    return MissionPanel::OpenPanel();
}

void EarnAdBoxReward() {
    if (MissionPanel::single)
        MissionPanel::single->EarnAdBoxReward();
    else
        engine::Log::Error("EarnAdBoxReward: no mission panel in this scene");
}

}  // namespace emblemix::missions
