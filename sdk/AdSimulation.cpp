/*
 * Converts between settings text and an AdSimulation value, in both directions. Reading and
 * registering each start from a default-constructed AdSimulation, so the default values live in
 * that struct alone. Numbers pass through one range check that warns and falls back, the mode is
 * parsed by name, and the boolean goes straight through Settings. Register the defaults before the
 * settings are read.
 */
#include "sdk/AdSimulation.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "engine/app/Settings.h"
#include "engine/core/Log.h"

using engine::Log;
using engine::Settings;

namespace sdk {

std::optional<AdsMode> AdsModeFromString(std::string_view text) {
    std::string t(text);
    // Matching ignores case, so "Always" is accepted, but spaces are not trimmed. The unsigned
    // char parameter matters: tolower is undefined for negative char values.
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
    if (t == "on") return AdsMode::On;
    if (t == "always") return AdsMode::Always;
    if (t == "never") return AdsMode::Never;
    if (t == "off") return AdsMode::Off;
    return std::nullopt;
}

std::string_view ToString(AdsMode mode) {
    switch (mode) {
        case AdsMode::On:
            return "on";
        case AdsMode::Always:
            return "always";
        case AdsMode::Never:
            return "never";
        case AdsMode::Off:
            return "off";
    }
    return "on";
}

namespace {

// A number from the settings within [lo, hi]; anything else keeps `fallback`, with a warning.
float Number(std::string_view key, float fallback, float lo, float hi) {
    if (!Settings::Has(key)) return fallback;
    std::string text = Settings::Get(key);
    char* end = nullptr;
    float v = std::strtof(text.c_str(), &end);
    // strtof stops at the first character it cannot use, so comparing `end` with the end of the
    // text rejects "2s" as well as "abc". NaN needs the isfinite test because it compares false
    // against both bounds.
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(v) || v < lo || v > hi) {
        Log::Warningf("setting ", key, " = \"", text, "\" is not a number from ", lo, " to ", hi, "; using ",
                      fallback);
        return fallback;
    }
    return v;
}

}  // namespace

AdSimulation AdSimulation::FromSettings() {
    namespace s = ad_settings;
    AdSimulation sim;
    if (Settings::Has(s::kMode)) {
        if (auto mode = AdsModeFromString(Settings::Get(s::kMode)))
            sim.mode = *mode;
        else
            Log::Warningf("setting ads = \"", Settings::Get(s::kMode),
                          "\" is not on, always, never or off; using on");
    }
    sim.adSeconds = Number(s::kAdSeconds, sim.adSeconds, 0, 600);
    sim.loadDelay = Number(s::kLoadDelay, sim.loadDelay, 0, 600);
    sim.fillRate = Number(s::kFillRate, sim.fillRate, 0, 1);
    sim.failureRate = Number(s::kFailureRate, sim.failureRate, 0, 1);
    // The upper bound of 1e9 fits in uint32_t, which keeps the cast from float defined. A fraction
    // is cut off: 7.9 gives seed 7.
    sim.seed = static_cast<uint32_t>(Number(s::kSeed, static_cast<float>(sim.seed), 0, 1e9f));
    sim.configUpdatePending = Settings::GetBool(s::kConfigUpdatePending, sim.configUpdatePending);
    sim.configUpdateDelay = Number(s::kConfigUpdateDelay, sim.configUpdateDelay, 0, 600);
    sim.mediationInitDelay = Number(s::kMediationInitDelay, sim.mediationInitDelay, 0, 600);
    return sim;
}

void RegisterAdSimulationSettings() {
    namespace s = ad_settings;
    AdSimulation d;
    auto num = [](float v) {
        std::string t = std::to_string(v);
        // "2.000000" -> "2": the settings file shows them as a player would write them.
        t.erase(t.find_last_not_of('0') + 1);
        // The trimming stops at the decimal point, so zeros of the whole part survive: "10.000000"
        // becomes "10." and then "10", while "0.300000" ends as "0.3" and skips this step.
        if (!t.empty() && t.back() == '.') t.pop_back();
        return t;
    };
    Settings::SetDefault(s::kMode, std::string(ToString(d.mode)));
    Settings::SetDefault(s::kAdSeconds, num(d.adSeconds));
    Settings::SetDefault(s::kLoadDelay, num(d.loadDelay));
    Settings::SetDefault(s::kFillRate, num(d.fillRate));
    Settings::SetDefault(s::kFailureRate, num(d.failureRate));
    Settings::SetDefault(s::kSeed, std::to_string(d.seed));
    Settings::SetDefault(s::kConfigUpdatePending, d.configUpdatePending ? "true" : "false");
    Settings::SetDefault(s::kConfigUpdateDelay, num(d.configUpdateDelay));
    Settings::SetDefault(s::kMediationInitDelay, num(d.mediationInitDelay));
}

}  // namespace sdk
