#pragma once
// The executable's frame loop: a real window, or headless at full speed on the fixed
// clock. The game hands in its scenes and first steps through AppHooks.
#include <functional>
#include <string>

#include "engine/app/CommandLine.h"

namespace engine {

class Renderer;

struct AppHooks {
    std::string version;                   // printed by --version
    // Where an installed game keeps its resources, relative to the executable's folder
    // ("../share/emblemix"); tried after the build tree's "resources" beside it.
    std::string installedResources;
    // After the folders are set: an error text when the resources cannot make a game
    // (the run then ends with status 1), else empty.
    std::function<std::string()> checkResources;
    std::function<void()> setDefaults;     // Settings defaults, before the settings file
    std::function<void()> registerScenes;  // SceneManager::Register calls
    std::function<void()> start;           // loads the first scene
};

class Application {
public:
    // Parses the flags, runs the game until it quits, returns the process's exit status.
    static int Main(int argc, char** argv, const AppHooks& hooks);

    static bool isHeadless();
    static bool isTestMode();
    static const AppOptions& options();
    static const std::string& version();
    // The window's full-screen state (false headless).
    static bool isFullscreen();
    static void SetFullscreen(bool on);
    // Ends the run after the current frame.
    static void Quit(int exitCode = 0);
    // Draws the current state and saves it as a PNG (headless too).
    static bool TakeScreenshot(const std::string& path);
    // The folder the executable lives in (resources sit next to it).
    static std::string ExecutableDir();
};

}  // namespace engine
