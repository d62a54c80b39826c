#pragma once
// Build settings of the reporting services, with their defaults in one place. Call
// RegisterAnalyticsSettings() with the other defaults, before the settings file loads.
#include <array>
#include <string>
#include <string_view>

namespace emblemix {

namespace analytics_settings {
// Milliseconds the analytics service takes to answer its dependency check.
inline constexpr std::string_view kCheckDelayMs = "analyticsCheckDelayMs";
// Its answer: "Available", or "UnavailableMissing" etc. to try the failure path.
inline constexpr std::string_view kDependencyStatus = "analyticsDependencyStatus";
// The page the web reachability check fetches, and its time limit in seconds. Empty by
// default: the check then asks the servers the player's settings name (the content
// server, then the promotion server: kCheckServerKeys), and with none set it asks
// nothing and counts the game as online.
inline constexpr std::string_view kNetworkCheckUrl = "networkCheckUrl";
inline constexpr std::array<std::string_view, 2> kCheckServerKeys = {"levelPullUrl", "promoUrl"};
inline constexpr std::string_view kNetworkCheckTimeout = "networkCheckTimeout";
// The most bytes that page may have; a larger answer fails the check.
inline constexpr std::string_view kNetworkCheckMaxBytes = "networkCheckMaxBytes";
// Level-count milestones of the attribution service; each has a setting
// "attributionToken_" + milestone holding the token the service assigned to it.
inline constexpr std::array<int, 13> kAttributionMilestones = {1,  2,  4,  7,   10,  15, 20,
                                                               30, 50, 80, 120, 250, 500};
std::string AttributionTokenKey(int milestone);
}  // namespace analytics_settings

void RegisterAnalyticsSettings();

}  // namespace emblemix
