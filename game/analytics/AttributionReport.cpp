/*
 * Turns a win count into a tracked event when the count is a milestone with a well-formed token;
 * any other count passes without an event.
 */
#include "game/analytics/AttributionReport.h"

#include <algorithm>

#include "engine/app/Settings.h"
#include "engine/core/Log.h"
#include "game/analytics/AnalyticsSettings.h"
#include "sdk/Attribution.h"

namespace emblemix {

namespace {
bool IsToken(const std::string& t) {
    return t.size() == 6 && std::all_of(t.begin(), t.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
           });
}
}  // namespace

std::optional<std::string> AttributionReport::TokenFor(int count) {
    const auto& milestones = analytics_settings::kAttributionMilestones;
    // Only an exact match counts: 7 reads the setting attributionToken_7, while 8 gives no token
    // and no log line.
    if (std::find(milestones.begin(), milestones.end(), count) == milestones.end()) return std::nullopt;
    std::string key = analytics_settings::AttributionTokenKey(count);
    std::string token = engine::Settings::Get(key);
    // A malformed token is logged, and its event is not sent.
    if (!IsToken(token)) {
        engine::Log::Errorf("attribution: setting ", key, " is not a token: \"", token, "\"");
        return std::nullopt;
    }
    return token;
}

void AttributionReport::ReportWinCount(int count) {
    if (auto token = TokenFor(count)) sdk::Attribution::TrackEvent(*token);
}

}  // namespace emblemix
