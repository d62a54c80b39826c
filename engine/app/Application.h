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
    // Ends the run after the current frame.
    static void Quit(int exitCode = 0);
    // Draws the current state and saves it as a PNG (headless too).
    static bool TakeScreenshot(const std::string& path);
    // The folder the executable lives in (resources sit next to it).
    static std::string ExecutableDir();
};

}  // namespace engine
