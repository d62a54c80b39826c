/*
 * Copies the members of a JSON object into a fresh one and hands it to the host SDK, which thus
 * gets a dictionary whatever was passed; null means no parameters and is not logged.
 */
#include "game/analytics/VeskoEventReporter.h"

#include "engine/core/Log.h"
#include "sdk/HostEvents.h"

namespace emblemix {

void VeskoEventReporter::LogEvent(std::string_view label, const nlohmann::json& param) {
    nlohmann::json map = nlohmann::json::object();
    if (param.is_object())
        for (auto it = param.begin(); it != param.end(); ++it) map[it.key()] = *it;
    else if (!param.is_null())
        engine::Log::Warningf("VeskoEventReporter: parameters of ", label, " are not a dictionary");
    sdk::HostEvents::logEventInJsonType(label, map);
}

}  // namespace emblemix
