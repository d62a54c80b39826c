/*
 * Hands each report to the installed sink, or to FlurryMsg::Report when none is set. Send and
 * SetSink share one stored std::function, and an empty one tests false, which selects the second
 * route.
 */
#include "engine/core/RunState.h"
#include "game/experiments/ExperimentReport.h"

#include "game/analytics/FlurryMsg.h"

namespace emblemix {

namespace {
ExperimentReport::Sink& CurrentSink() {
    static constexpr engine::RunValue<ExperimentReport::Sink> sink{};
    return sink.value();
}
}  // namespace

void ExperimentReport::Send(std::string_view eventName, std::string_view key, std::string_view value) {
    if (auto& sink = CurrentSink()) {
        sink(std::string(eventName), std::string(key), std::string(value));
        return;
    }
    FlurryMsg::Report(eventName, key, value);
}

void ExperimentReport::SetSink(Sink sink) {
    CurrentSink() = std::move(sink);
}

}  // namespace emblemix
