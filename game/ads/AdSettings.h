#pragma once
// Build settings of the ad bridge (ad unit ids, test devices, the maker's domain, the
// network names of the local configuration), with their defaults in one place. Call
// RegisterAdSettings() with the other defaults, before the settings file loads; it also
// registers the simulated network's settings.
#include <string>
#include <string_view>
#include <vector>

namespace emblemix {

namespace ad_settings {
inline constexpr std::string_view kDomain = "adDomain";
// Four ids, comma separated: two of 32 hexadecimal characters, two UUIDs.
inline constexpr std::string_view kTestDevices = "adTestDevices";
// The host SDK's names of the mediation network and of the primary ad network.
inline constexpr std::string_view kMediationType = "adMediationType";
inline constexpr std::string_view kPrimaryType = "adPrimaryType";
// Ad unit ids per format on each network.
inline constexpr std::string_view kMediationBannerId = "adMediationBannerId";
inline constexpr std::string_view kMediationInterId = "adMediationInterId";
inline constexpr std::string_view kMediationRewardedId = "adMediationRewardedId";
inline constexpr std::string_view kPrimaryBannerId = "adPrimaryBannerId";
inline constexpr std::string_view kPrimaryInterId = "adPrimaryInterId";
inline constexpr std::string_view kPrimaryRewardedId = "adPrimaryRewardedId";
// The primary network's published test id for app-open ads.
inline constexpr std::string_view kOpenAdTestId = "adOpenTestId";
// How long a synchronous query waits for the UI thread before it answers false.
inline constexpr std::string_view kQueryTimeoutMs = "adQueryTimeoutMs";
inline constexpr int kDefaultQueryTimeoutMs = 5000;
}  // namespace ad_settings

void RegisterAdSettings();

// The setting, or its compiled-in default when no settings were registered (tests).
std::string AdSetting(std::string_view key);
std::vector<std::string> AdTestDevices();
int AdQueryTimeoutMs();

}  // namespace emblemix
