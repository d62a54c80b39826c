/*
 * Maps a promotion state number to an event name and reports it through FlurryMsg; an unknown
 * number becomes an empty name, which Dispatch refuses.
 */
#include "game/analytics/FlurryReport.h"

#include "engine/core/Log.h"
#include "game/analytics/FlurryMsg.h"

namespace emblemix {

void FlurryReport::PushStateReport(int type, std::string_view packageName) {
    static constexpr const char* kNames[] = {"PushShow", "PushClick", "PushInstalled"};
    const char* name = type >= 0 && type < 3 ? kNames[type] : "";
    engine::Log::Infof("PushStateReport ", type, " ", name, " ", packageName);
    FlurryMsg::Report(name, "pkg", packageName);
}

}  // namespace emblemix
