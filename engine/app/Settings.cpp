/*
 * Keeps settings as text in two maps that belong to the current Runtime, and parses that text
 * again on each typed read. File entries and Set write to the same map, where the last write wins,
 * so the file must be loaded before the flags are applied. Defaults sit apart and can be set at
 * any time without hiding a set value.
 */
#include "engine/app/Settings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {
struct SettingsState : Service {
    std::map<std::string, std::string, std::less<>> defaults, values;
};
SettingsState& S() { return Runtime::Current().Service<SettingsState>(); }
}  // namespace

void Settings::SetDefault(std::string_view key, std::string value) { S().defaults[std::string(key)] = std::move(value); }
void Settings::Set(std::string_view key, std::string value) { S().values[std::string(key)] = std::move(value); }

bool Settings::LoadFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) return false;
    std::stringstream buffer;
    buffer << in.rdbuf();
    return LoadText(buffer.str(), path);
}

bool Settings::LoadText(std::string_view text, std::string_view path) {
    // With exceptions off, bad JSON comes back as a discarded value, tested below.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Errorf("settings file ", path, " is not a JSON object; ignored");
        return false;
    }
    for (auto& [key, value] : doc.items()) {
        // Numbers keep their JSON spelling: 30 is stored as "30", but 1.5 as "1.5", which GetInt
        // answers with its fallback.
        if (value.is_string())
            Set(key, value.get<std::string>());
        else if (value.is_boolean())
            Set(key, value.get<bool>() ? "1" : "0");
        else if (value.is_number())
            Set(key, value.dump());
        else
            Log::Warningf("setting ", key, " in ", path, " is not a plain value; ignored");
    }
    return true;
}

std::optional<std::string> Settings::Find(std::string_view key) {
    auto& s = S();
    if (auto it = s.values.find(key); it != s.values.end()) return it->second;
    if (auto it = s.defaults.find(key); it != s.defaults.end()) return it->second;
    return std::nullopt;
}

std::string Settings::Get(std::string_view key, std::string_view fallback) {
    auto v = Find(key);
    return v ? *v : std::string(fallback);
}

int Settings::GetInt(std::string_view key, int fallback) {
    auto v = Find(key);
    if (!v) return fallback;
    try {
        size_t used = 0;
        int n = std::stoi(*v, &used);
        // The whole text must be the number: "12px" uses 2 of 4 characters and gives the fallback,
        // as do overflow and empty text, which throw.
        return used == v->size() ? n : fallback;
    } catch (...) {
        return fallback;
    }
}

bool Settings::GetBool(std::string_view key, bool fallback) {
    auto v = Find(key);
    if (!v) return fallback;
    // The fallback serves only a missing key; other text, even "True", reads as false.
    return *v == "1" || *v == "true" || *v == "yes" || *v == "on";
}

bool Settings::Has(std::string_view key) { return Find(key).has_value(); }

}  // namespace engine
