#pragma once
// The window as the player left it: its windowed size and place and whether it was full
// screen, kept in the data folder between runs.
#include <filesystem>
#include <optional>

namespace engine {

struct WindowGeometry {
    static constexpr const char* kFileName = "window.json";
    static constexpr int kMinSide = 64;
    static constexpr int kMaxSide = 16384;

    int width = 540, height = 960;
    bool hasPosition = false;
    int x = 0, y = 0;
    bool fullscreen = false;

    // nullopt for a missing, damaged or implausible file (the caller keeps its defaults).
    static std::optional<WindowGeometry> Load(const std::filesystem::path& file);
    // Written whole or not at all.
    bool Save(const std::filesystem::path& file) const;
};

}  // namespace engine
