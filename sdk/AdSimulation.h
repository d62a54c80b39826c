#pragma once
// How the simulated ad network behaves: the desktop has no ad network, so every answer the
// phone's networks would give (fills, failures, delays, how long an ad runs) is a setting.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sdk {

// "on": fills and failures by the rates below; "always": every load fills; "never": no load
// ever fills; "off": the game builds no ad client at all.
enum class AdsMode { On, Always, Never, Off };

std::optional<AdsMode> AdsModeFromString(std::string_view text);
std::string_view ToString(AdsMode mode);

namespace ad_settings {
inline constexpr std::string_view kMode = "ads";
inline constexpr std::string_view kAdSeconds = "adSeconds";
inline constexpr std::string_view kLoadDelay = "adLoadDelay";
inline constexpr std::string_view kFillRate = "adFillRate";
inline constexpr std::string_view kFailureRate = "adFailureRate";
inline constexpr std::string_view kSeed = "adSeed";
inline constexpr std::string_view kConfigUpdatePending = "adConfigUpdatePending";
inline constexpr std::string_view kConfigUpdateDelay = "adConfigUpdateDelay";
inline constexpr std::string_view kMediationInitDelay = "adMediationInitDelay";
}  // namespace ad_settings

struct AdSimulation {
    AdsMode mode = AdsMode::On;
    // Seconds an ad runs before it can be closed with its reward.
    float adSeconds = 5.0f;
    // Seconds from a load request to its answer.
    float loadDelay = 2.0f;
    // Chances (0..1) that an answered load fills, and that a load fails outright.
    float fillRate = 1.0f;
    float failureRate = 0.0f;
    uint32_t seed = 1;
    // Whether the configuration centre has an update on its way, and how long it takes.
    bool configUpdatePending = false;
    float configUpdateDelay = 1.0f;
    // Seconds the mediation layer takes to report that it is ready.
    float mediationInitDelay = 0.3f;

    // Reads the settings; bad values are reported and keep their default.
    static AdSimulation FromSettings();
};

// Puts the defaults above into the settings (before the settings file loads).
void RegisterAdSimulationSettings();

}  // namespace sdk
