/*
 * Holds the compiled-in default of each ad setting in one table, copies that table into the
 * settings store on registration, and falls back on it again when a key is read. The last two
 * functions turn the stored text into a list of device ids and a positive time-out.
 */
#include "game/ads/AdSettings.h"

#include <map>
#include <sstream>

#include "engine/app/Settings.h"
#include "sdk/AdSimulation.h"

using engine::Settings;

namespace emblemix {

namespace {

// Placeholders in each network's own form, until the networks assign the game its ids.
const std::map<std::string_view, std::string>& Defaults() {
    namespace s = ad_settings;
    static const std::map<std::string_view, std::string> d = {
        {s::kDomain, "emblemix.example"},
        {s::kTestDevices,
         "3F2A9C1E7B5D4086A1C3E5F7092B4D6E,9E8D7C6B5A49382716F5E4D3C2B1A090,"
         "6b1f0c1e-3d5a-4c7e-9f21-8a4b2c6d0e13,d04e2a9b-7c31-4f68-a5b0-19e3c7d52f86"},
        {s::kMediationType, "mediation"},
        {s::kPrimaryType, "primary"},
        {s::kMediationBannerId, "3f9a1c7e5b2d4086"},
        {s::kMediationInterId, "a17c3e5f092b4d6e"},
        {s::kMediationRewardedId, "5d4c3b2a19f8e7d6"},
        {s::kPrimaryBannerId, "ca-app-pub-0000000000000000/1000000001"},
        {s::kPrimaryInterId, "ca-app-pub-0000000000000000/1000000002"},
        {s::kPrimaryRewardedId, "ca-app-pub-0000000000000000/1000000003"},
        {s::kOpenAdTestId, "ca-app-pub-0000000000000000/9999999999"},
        {s::kQueryTimeoutMs, std::to_string(s::kDefaultQueryTimeoutMs)},
    };
    // Built on the first call, so no other static has to exist before it.
    return d;
}

}  // namespace

void RegisterAdSettings() {
    for (auto& [key, value] : Defaults()) Settings::SetDefault(key, value);
    sdk::RegisterAdSimulationSettings();
}

std::string AdSetting(std::string_view key) {
    auto it = Defaults().find(key);
    // A key outside the table falls back to empty text.
    return Settings::Get(key, it == Defaults().end() ? "" : it->second);
}

std::vector<std::string> AdTestDevices() {
    std::vector<std::string> ids;
    std::stringstream list(AdSetting(ad_settings::kTestDevices));
    // Cuts at commas and drops empty pieces: "a,,b" gives two ids. Spaces stay part of an id.
    for (std::string id; std::getline(list, id, ',');)
        if (!id.empty()) ids.push_back(id);
    return ids;
}

int AdQueryTimeoutMs() {
    int ms = Settings::GetInt(ad_settings::kQueryTimeoutMs, ad_settings::kDefaultQueryTimeoutMs);
    // Zero or a negative number gives 5000 ms instead, so the wait has a positive length.
    return ms > 0 ? ms : ad_settings::kDefaultQueryTimeoutMs;
}

}  // namespace emblemix
