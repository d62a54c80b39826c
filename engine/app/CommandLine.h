#pragma once
// The executable's flags. The same binary runs a real window or headless; the
// automation flags drive it from scripts.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct AppOptions {
    bool headless = false;
    bool testMode = false;
    bool printPrefs = false;
    bool showHelp = false;
    bool showVersion = false;
    std::string dataDir;
    std::string now;  // "YYYY-MM-DD HH:MM:SS"
    std::optional<uint32_t> seed;
    std::string country;
    std::string lang;
    std::string script;
    std::string screenshot;
    std::string frameTimes;  // --frame-times FILE: each frame's update and draw time, as CSV
    std::optional<int> frames;
    int width = 540, height = 960;
    bool sizeGiven = false;  // --size was on the command line (a window then ignores its saved size)
    std::string renderer = "auto";  // the window's: auto, gpu or software
    std::string resources;
    std::string streamingAssets;
    std::string settingsFile;
    std::vector<std::pair<std::string, std::string>> settings;  // --set KEY=VALUE
};

// Parses argv; returns an error text for bad flags (nothing else is reported).
std::optional<std::string> ParseCommandLine(const std::vector<std::string>& args, AppOptions& out);
std::string CommandLineHelp(const std::string& program);

}  // namespace engine
