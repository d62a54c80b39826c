#include "game/analytics/AnalyticsSettings.h"

#include "engine/app/Settings.h"

namespace emblemix {

namespace analytics_settings {
std::string AttributionTokenKey(int milestone) {
    return "attributionToken_" + std::to_string(milestone);
}
}  // namespace analytics_settings

void RegisterAnalyticsSettings() {
    using engine::Settings;
    namespace s = analytics_settings;
    // The desktop has no dependencies to fix: the answer comes at once, on its thread.
    Settings::SetDefault(s::kCheckDelayMs, "0");
    Settings::SetDefault(s::kDependencyStatus, "Available");
    // Nothing leaves the machine unless a setting names where to.
    Settings::SetDefault(s::kNetworkCheckUrl, "");
    Settings::SetDefault(s::kNetworkCheckTimeout, "30");
    Settings::SetDefault(s::kNetworkCheckMaxBytes, "1048576");
    // Placeholders until the attribution service assigns the real ones.
    constexpr std::array<std::string_view, 13> tokens = {"k3v9qa", "p2m7xd", "t8c4wn", "b6r1ze", "h5y0uf",
                                                         "n9d3gl", "q1w8es", "v4j6tk", "c7x2mb", "f0s5ro",
                                                         "z3h9ap", "m8k1yv", "w2e6qi"};
    for (size_t i = 0; i < s::kAttributionMilestones.size(); i++)
        Settings::SetDefault(s::AttributionTokenKey(s::kAttributionMilestones[i]), std::string(tokens[i]));
}

}  // namespace emblemix
