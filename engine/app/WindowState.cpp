/*
 * Stores the window's geometry as a small JSON object and checks it on the way back in. A bad
 * width or height rejects the whole file, while a bad position or full-screen flag only leaves
 * that part at its default.
 */
#include "engine/app/WindowState.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/res/Files.h"

namespace engine {

std::optional<WindowGeometry> WindowGeometry::Load(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return std::nullopt;
    auto text = Files::ReadAll(file, 64 * 1024);
    // An unreadable file and bad JSON both leave a non-object here, so side() rejects them alike.
    nlohmann::json j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    auto side = [&](const char* key) -> std::optional<int> {
        if (!j.is_object() || !j.contains(key) || !j[key].is_number_integer()) return std::nullopt;
        auto v = j[key].get<long long>();
        if (v < kMinSide || v > kMaxSide) return std::nullopt;
        return static_cast<int>(v);
    };
    auto w = side("width"), h = side("height");
    if (!w || !h) {
        Log::Warningf("window: ", file.string(), " is damaged or out of range; the window opens at its default size");
        return std::nullopt;
    }
    WindowGeometry g;
    g.width = *w;
    g.height = *h;
    if (j.contains("x") && j.contains("y") && j["x"].is_number_integer() && j["y"].is_number_integer()) {
        long long x = j["x"].get<long long>(), y = j["y"].get<long long>();
        // Negative places are accepted, as a monitor left of the main one has them. Both
        // coordinates must fit: x 100 with y 20000 leaves hasPosition false.
        if (x > -kMaxSide && x < kMaxSide && y > -kMaxSide && y < kMaxSide) {
            g.hasPosition = true;
            g.x = static_cast<int>(x);
            g.y = static_cast<int>(y);
        }
    }
    g.fullscreen = j.contains("fullscreen") && j["fullscreen"].is_boolean() && j["fullscreen"].get<bool>();
    return g;
}

bool WindowGeometry::Save(const std::filesystem::path& file) const {
    nlohmann::json j = {{"width", width}, {"height", height}, {"fullscreen", fullscreen}};
    // Leaving the keys out lets Load tell an unknown place from 0, 0.
    if (hasPosition) {
        j["x"] = x;
        j["y"] = y;
    }
    return Files::WriteAtomic(file, j.dump(2) + "\n");
}

}  // namespace engine
