// No missions yet: triggers are only logged.
#include "game/missions/Missions.h"

#include "engine/core/Log.h"

namespace emblemix::missions {

void TriggerMission(std::string_view type) {
    engine::Log::Infof("mission trigger ", type);
}

bool Check() {
    return false;
}

}  // namespace emblemix::missions
