#include "engine/app/Application.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>

#include "engine/app/Settings.h"
#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/net/Http.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"
#include "engine/res/Files.h"
#include "engine/res/Font.h"
#include "engine/res/Paths.h"
#include "engine/res/Resources.h"
#include "engine/script/ScriptRunner.h"
#include "engine/store/FolderLock.h"
#include "engine/store/Prefs.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {

// The running executable's state, held by its run (tests without an app see none).
struct AppState : Service {
    AppOptions options;
    std::string version;
    bool quit = false;
    int exitCode = 0;
    SDL_Window* window = nullptr;
    std::unique_ptr<Renderer> renderer;
    // Held until the run's store has closed.
    std::unique_ptr<FolderLock> folderLock;

    // The oldest service of the run, so it goes last: after the scenes and resources
    // that drew with the renderer, and after the store.
    ~AppState() override {
        renderer.reset();
        if (window) SDL_DestroyWindow(window);
    }
};
AppState* App() { return Runtime::HasCurrent() ? Runtime::Current().FindService<AppState>() : nullptr; }

KeyCode MapKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        default: return KeyCode::None;
    }
}

std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "emblemix";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "emblemix";
    return std::filesystem::current_path() / "emblemix-data";
}

Renderer* EnsureRenderer() {
    AppState* app = App();
    if (!app) return nullptr;
    if (!app->renderer && !app->window) app->renderer = Renderer::CreateOffscreen(Screen::width(), Screen::height());
    // Headless, the picture follows the screen size a script set.
    Renderer* r = app->renderer.get();
    if (r && r->isOffscreen() && (r->width() != Screen::width() || r->height() != Screen::height()))
        r->Resize(Screen::width(), Screen::height());
    return r;
}

// Window events to engine input. Pointer positions go to screen pixels, y up.
void PumpEvents(Runtime& rt, AppState& app) {
    SDL_Event e;
    int winW = 1, winH = 1, drawW = 1, drawH = 1;
    if (app.window) {
        SDL_GetWindowSize(app.window, &winW, &winH);
        SDL_GetRendererOutputSize(app.renderer->sdl(), &drawW, &drawH);
    }
    auto toScreen = [&](int x, int y) {
        float sx = static_cast<float>(drawW) / std::max(1, winW), sy = static_cast<float>(drawH) / std::max(1, winH);
        return Vector2{x * sx, drawH - y * sy};
    };
    // The drawable size can change without a resize event (the window moved to a display
    // of another scale); every layout follows it through the screen size.
    if (app.window && (drawW != Screen::width() || drawH != Screen::height())) Screen::SetSize(drawW, drawH);
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: app.quit = true; break;
            case SDL_WINDOWEVENT:
                // Whatever the window did, the next frame is drawn in full.
                app.renderer->Invalidate();
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    SDL_GetRendererOutputSize(app.renderer->sdl(), &drawW, &drawH);
                    Screen::SetSize(drawW, drawH);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    rt.OnApplicationFocus(true);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    rt.OnApplicationFocus(false);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT)
                    Input::FeedPointer(0, TouchPhase::Began, toScreen(e.button.x, e.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT)
                    Input::FeedPointer(0, TouchPhase::Ended, toScreen(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.state & SDL_BUTTON_LMASK)
                    Input::FeedPointer(0, TouchPhase::Moved, toScreen(e.motion.x, e.motion.y));
                break;
            case SDL_KEYDOWN:
                if (!e.key.repeat) Input::FeedKey(MapKey(e.key.keysym.sym), true);
                break;
            case SDL_KEYUP: Input::FeedKey(MapKey(e.key.keysym.sym), false); break;
            case SDL_TEXTINPUT: Input::FeedText(e.text.text); break;
            default: break;
        }
    }
}

void PrintPrefs() { std::cout << Prefs::ToJson().dump(2) << std::endl; }

}  // namespace

bool Application::isHeadless() {
    AppState* app = App();
    return app && app->options.headless;
}
bool Application::isTestMode() {
    AppState* app = App();
    return app && app->options.testMode;
}
const AppOptions& Application::options() {
    static const AppOptions none;  // never changed: what a run without the app reads
    AppState* app = App();
    return app ? app->options : none;
}
const std::string& Application::version() {
    static const std::string none;
    AppState* app = App();
    return app ? app->version : none;
}

void Application::Quit(int exitCode) {
    AppState* app = App();
    if (!app) return;
    app->quit = true;
    app->exitCode = exitCode;
}

bool Application::TakeScreenshot(const std::string& path) {
    Renderer* r = EnsureRenderer();
    if (!r) return false;
    r->DrawFrame(Color::black());
    bool ok = r->SaveScreenshot(path);
    if (ok) Log::Infof("screenshot saved: ", path);
    return ok;
}

std::string Application::ExecutableDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path().string() : exe.parent_path().string();
}

namespace {

// Everything of one run of the executable, from the folders to the last frame.
int RunApp(AppOptions options, const AppHooks& hooks) {
    Runtime rt;
    AppState& app = rt.Service<AppState>();
    app.options = std::move(options);
    app.version = hooks.version;
    const AppOptions& o = app.options;

    // Folders and settings first: everything after reads them.
    std::filesystem::path resources = o.resources.empty()
                                          ? std::filesystem::path(Application::ExecutableDir()) / "resources"
                                          : std::filesystem::path(o.resources);
    Paths::SetResourcesRoot(resources);
    if (!o.streamingAssets.empty()) Paths::SetStreamingAssetsPath(o.streamingAssets);
    std::filesystem::path dataDir = o.dataDir.empty() ? DefaultDataDir() : std::filesystem::path(o.dataDir);
    Paths::SetPersistentDataPath(dataDir);
    if (hooks.setDefaults) hooks.setDefaults();
    Settings::LoadFile((resources / "settings.json").string());
    if (!o.settingsFile.empty() && !Settings::LoadFile(o.settingsFile)) {
        std::fprintf(stderr, "emblemix: cannot read settings file %s\n", o.settingsFile.c_str());
        return 2;
    }
    for (auto& [key, value] : o.settings) Settings::Set(key, value);
    if (o.showVersion) {
        std::cout << (app.version.empty() ? Settings::Get("version", "0") : app.version) << std::endl;
        return 0;
    }

    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    // One game per data folder: a second one would overwrite the first one's progress.
    std::string lockError;
    bool busy = false;
    app.folderLock = FolderLock::Acquire(dataDir, lockError, &busy);
    if (!app.folderLock) {
        if (busy)
            std::fprintf(stderr, "emblemix: %s; close it first, or give this one its own --data-dir\n",
                         lockError.c_str());
        else
            std::fprintf(stderr, "emblemix: %s\n", lockError.c_str());
        return 1;
    }
    // Nothing else writes here now, so half-written files of a killed run can go.
    Files::RemoveTemporaries(dataDir);
    if (!Prefs::Open((dataDir / "prefs.db").string())) {
        std::fprintf(stderr, "emblemix: cannot open the player store in %s\n", dataDir.string().c_str());
        return 1;
    }

    if (o.seed) Random::InitState(*o.seed);
    if (!o.country.empty()) Platform::SetNetworkCountry(o.country);
    if (!o.lang.empty()) Platform::SetDeviceLanguageOverride(o.lang);
    // The "network" setting stands in for the phone's connectivity: "off" plays a device
    // without a connection, "on" one with; anything else asks the machine.
    if (std::string net = Settings::Get("network"); net == "off" || net == "on")
        Platform::SetNetworkReachableOverride(net == "on");

    Uint32 sdlFlags = SDL_INIT_EVENTS | SDL_INIT_TIMER;
    if (!o.headless) sdlFlags |= SDL_INIT_VIDEO;
    if (SDL_Init(sdlFlags) != 0) {
        std::fprintf(stderr, "emblemix: SDL could not start: %s\n", SDL_GetError());
        return 1;
    }
    TTF_Init();

    if (!o.headless) {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        app.window = SDL_CreateWindow("Emblemix", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!app.window) {
            std::fprintf(stderr, "emblemix: no window (%s); run with --headless where there is no display\n",
                         SDL_GetError());
            return 1;
        }
        auto mode = o.renderer == "gpu"        ? Renderer::WindowMode::Gpu
                    : o.renderer == "software" ? Renderer::WindowMode::Software
                                               : Renderer::WindowMode::Auto;
        app.renderer = Renderer::CreateForWindow(app.window, true, mode);
        if (!app.renderer) {
            std::fprintf(stderr, "emblemix: the window cannot draw (%s)\n", SDL_GetError());
            return 1;
        }
        SDL_StartTextInput();
    }
    Audio::Init(o.headless);

    int status = 0;
    if (!o.now.empty()) Clock::SetNow(*DateTime::ParseExact(o.now, "yyyy-MM-dd HH:mm:ss"));
    if (app.renderer) {
        Screen::SetSize(app.renderer->width(), app.renderer->height());
    } else {
        Screen::SetSize(o.width, o.height);
    }
    EventSystem::Get();
    // Text sizes come from the real font metrics, headless too.
    TextLayout::InstallMeasurer();
    Time::SetTargetFrameRate(60);
    if (hooks.registerScenes) hooks.registerScenes();

    std::unique_ptr<ScriptRunner> script;
    if (!o.script.empty()) {
        script = std::make_unique<ScriptRunner>();
        std::string error;
        if (!script->LoadFile(o.script, error)) {
            std::fprintf(stderr, "emblemix: %s\n", error.c_str());
            status = 2;
            app.quit = true;
        }
        ScriptRunner::Hooks scriptHooks;
        scriptHooks.screenshot = [](const std::string& path) { return Application::TakeScreenshot(path); };
        scriptHooks.resize = [&app](int width, int height) {
            if (app.window) {
                // The window's size-changed event then sets the screen size.
                SDL_SetWindowSize(app.window, width, height);
                return;
            }
            Screen::SetSize(width, height);
        };
        script->SetHooks(std::move(scriptHooks));
    }
    bool drew = false;
    if (app.window) {
        rt.SetRenderHook([&app, &drew] { drew = app.renderer->DrawFrameIfChanged(Color::black()); });
    }
    if (!app.quit && hooks.start) hooks.start();

    int framesLeft = o.frames ? *o.frames : (o.headless && !script ? 300 : -1);
    auto last = std::chrono::steady_clock::now();
    double idleWait = 0;  // how long the loop last slept for want of anything to do
    while (!app.quit) {
        if (app.window) PumpEvents(rt, app);
        if (script && !script->Tick()) {
            status = script->exitCode();
            break;
        }
        if (app.quit) break;
        Http::Update();
        Audio::Update();
        float dt = 1.0f / 60.0f;
        if (!o.headless) {
            auto now = std::chrono::steady_clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
            // A long stall (a dragged window) must not jump the game; a planned sleep may.
            dt = std::clamp(dt, 0.0f, std::max(0.1f, static_cast<float>(idleWait) + 0.05f));
        }
        drew = false;
        rt.Step(dt);
        if (framesLeft > 0 && --framesLeft == 0) break;
        if (!o.headless) {
            // Keep to the target rate while anything moves; otherwise sleep until input
            // or the soonest timer, looking in now and then for game code that counts
            // time by itself.
            constexpr double kIdlePoll = 0.25;
            int fps = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60;
            double budget = 1.0 / fps;
            double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - last).count();
            if (script) rt.RequestFrameWithin(script->SecondsUntilDue());
            bool busy = drew || Http::ActiveCount() > 0;
            double wanted = busy ? 0.0 : std::min(rt.frameWantedWithin(), kIdlePoll);
            double wait = std::max(budget, wanted) - spent;
            idleWait = wanted > budget ? wanted : 0;
            if (wait > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(wait * 1000)));
        }
    }
    if (status == 0 && app.exitCode != 0) status = app.exitCode;
    if (!o.screenshot.empty() && !Application::TakeScreenshot(o.screenshot)) {
        std::fprintf(stderr, "emblemix: could not save the screenshot %s\n", o.screenshot.c_str());
        if (status == 0) status = 1;
    }
    if (o.printPrefs) PrintPrefs();
    rt.SetRenderHook(nullptr);
    script.reset();
    return status;
}

}  // namespace

int Application::Main(int argc, char** argv, const AppHooks& hooks) {
    std::vector<std::string> args(argv + 1, argv + argc);
    AppOptions options;
    if (auto error = ParseCommandLine(args, options)) {
        std::fprintf(stderr, "emblemix: %s\n", error->c_str());
        return 2;
    }
    if (options.showHelp) {
        std::cout << CommandLineHelp("emblemix");
        return 0;
    }
    // The run ends (store, audio, fonts, window) before the libraries are shut down.
    int status = RunApp(std::move(options), hooks);
    // Fonts kept past the run (in statics) go before the library that made them.
    Font::CloseAll();
    TTF_Quit();
    SDL_Quit();
    return status;
}

}  // namespace engine
