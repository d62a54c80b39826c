#include "engine/app/Application.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "engine/app/Settings.h"
#include "engine/app/WindowState.h"
#include "engine/app/Gamepad.h"
#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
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
#include "engine/ui/FocusNavigator.h"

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
    // The window as the player left it (saved when the run ends), and what it is now.
    WindowGeometry geometry;
    bool focused = true;
    bool hidden = false;  // unmapped or minimized: nothing is drawn, the music waits
    long wakeups = 0;     // loop turns, and frames drawn, since the script's last mark
    long framesDrawn = 0;
    std::vector<SDL_GameController*> pads;
    // A virtual game controller a script attached (`window attach-pad`), pressed by `pad`.
    SDL_Joystick* virtualPad = nullptr;
    int virtualPadIndex = -1;
    GamepadKeys padKeys;
    // Held until the run's store has closed.
    std::unique_ptr<FolderLock> folderLock;

    // The oldest service of the run, so it goes last: after the scenes and resources
    // that drew with the renderer, and after the store.
    ~AppState() override {
        for (SDL_GameController* pad : pads) SDL_GameControllerClose(pad);
        if (virtualPad) SDL_JoystickClose(virtualPad);
        if (virtualPadIndex >= 0) SDL_JoystickDetachVirtual(virtualPadIndex);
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

bool IsFullscreen(const AppState& app) {
    return app.window && (SDL_GetWindowFlags(app.window) & SDL_WINDOW_FULLSCREEN) != 0;
}


// The windowed size and place, kept while full screen too (so the next start leaves
// full screen to them).
void NoteWindowedGeometry(AppState& app) {
    if (!app.window || IsFullscreen(app)) return;
    Uint32 flags = SDL_GetWindowFlags(app.window);
    if (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_HIDDEN)) return;
    SDL_GetWindowSize(app.window, &app.geometry.width, &app.geometry.height);
    SDL_GetWindowPosition(app.window, &app.geometry.x, &app.geometry.y);
    app.geometry.hasPosition = true;
}

void SetFullscreen(AppState& app, bool on) {
    if (!app.window || IsFullscreen(app) == on) return;
    if (!on) NoteWindowedGeometry(app);
    if (SDL_SetWindowFullscreen(app.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warningf("window: cannot ", on ? "enter" : "leave", " full screen: ", SDL_GetError());
    // Back to the windowed size and place (a desktop without a window manager keeps the
    // full-screen ones otherwise).
    if (!on) {
        SDL_SetWindowSize(app.window, app.geometry.width, app.geometry.height);
        if (app.geometry.hasPosition) SDL_SetWindowPosition(app.window, app.geometry.x, app.geometry.y);
    }
    app.geometry.fullscreen = on;
    app.renderer->Invalidate();
}

void SetHidden(Runtime& rt, AppState& app, bool hidden) {
    if (app.hidden == hidden) return;
    app.hidden = hidden;
    Audio::SetMusicPaused(hidden);
    // A window out of sight may be the last the player sees of the game: what it stored is on disk.
    if (hidden) Prefs::Flush();
    if (hidden && app.focused) {
        app.focused = false;
        rt.OnApplicationFocus(false);
    }
    if (!hidden) app.renderer->Invalidate();
    Log::Infof("window: ", hidden ? "hidden; drawing stops and the music waits" : "shown again");
}

// The window's close button is the quit question's Yes: the game hears it lose focus
// (so it stores what it stores then), the music stops, the run ends.
void CloseRequested(Runtime& rt, AppState& app) {
    if (app.focused) {
        app.focused = false;
        rt.OnApplicationFocus(false);
    }
    Audio::StopMusic();
    app.quit = true;
}

void OpenGamepad(AppState& app, int index) {
    if (!SDL_IsGameController(index)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(index);
    if (!pad) {
        Log::Warningf("gamepad: cannot open device ", index, ": ", SDL_GetError());
        return;
    }
    app.pads.push_back(pad);
    const char* name = SDL_GameControllerName(pad);
    Log::Infof("gamepad: ", name ? name : "unnamed", " connected");
}

void CloseGamepad(AppState& app, SDL_JoystickID id) {
    for (auto it = app.pads.begin(); it != app.pads.end(); ++it) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) != id) continue;
        SDL_GameControllerClose(*it);
        app.pads.erase(it);
        Log::Info("gamepad: disconnected");
        return;
    }
}

GamepadButton PadButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::Right;
        case SDL_CONTROLLER_BUTTON_A: return GamepadButton::A;
        case SDL_CONTROLLER_BUTTON_B: return GamepadButton::B;
        case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
        default: return GamepadButton::None;
    }
}

void FeedKeys(const std::vector<std::pair<KeyCode, bool>>& keys) {
    for (auto [key, down] : keys) Input::FeedKey(key, down);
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
            case SDL_QUIT: CloseRequested(rt, app); break;
            case SDL_WINDOWEVENT:
                // Whatever the window did, the next frame is drawn in full.
                app.renderer->Invalidate();
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    SDL_GetRendererOutputSize(app.renderer->sdl(), &drawW, &drawH);
                    Screen::SetSize(drawW, drawH);
                    NoteWindowedGeometry(app);
                } else if (e.window.event == SDL_WINDOWEVENT_MOVED) {
                    NoteWindowedGeometry(app);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    if (!app.focused) rt.OnApplicationFocus(true);
                    app.focused = true;
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    if (app.focused) rt.OnApplicationFocus(false);
                    app.focused = false;
                } else if (e.window.event == SDL_WINDOWEVENT_HIDDEN || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    SetHidden(rt, app, true);
                } else if (e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED ||
                           e.window.event == SDL_WINDOWEVENT_EXPOSED) {
                    if (!(SDL_GetWindowFlags(app.window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)))
                        SetHidden(rt, app, false);
                }
                break;
            case SDL_CONTROLLERDEVICEADDED: OpenGamepad(app, e.cdevice.which); break;
            case SDL_CONTROLLERDEVICEREMOVED: CloseGamepad(app, e.cdevice.which); break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                FeedKeys(app.padKeys.Button(PadButton(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN));
                break;
            case SDL_CONTROLLERAXISMOTION:
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                    FeedKeys(app.padKeys.Stick(e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX, e.caxis.value / 32767.0f));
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
                // F11 and Alt+Enter belong to the window, not the game.
                if (e.key.keysym.sym == SDLK_F11 ||
                    ((e.key.keysym.mod & KMOD_ALT) &&
                     (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER))) {
                    if (!e.key.repeat) SetFullscreen(app, !IsFullscreen(app));
                    break;
                }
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

bool Application::isFullscreen() {
    AppState* app = App();
    return app && IsFullscreen(*app);
}

void Application::SetFullscreen(bool on) {
    if (AppState* app = App()) engine::SetFullscreen(*app, on);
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

    // Folders and settings first: everything after reads them. The resources sit beside
    // the binary in a build, at the installed place relative to it otherwise (so a link
    // to the binary, a staged install and a moved prefix all find theirs).
    std::filesystem::path exeDir = Application::ExecutableDir();
    std::vector<std::filesystem::path> candidates;
    if (!o.resources.empty()) {
        candidates.push_back(o.resources);
    } else {
        candidates.push_back(exeDir / "resources");
        if (!hooks.installedResources.empty())
            candidates.push_back((exeDir / hooks.installedResources).lexically_normal());
    }
    std::filesystem::path resources = candidates.front();
    for (const auto& c : candidates) {
        std::error_code isDirError;
        if (std::filesystem::is_directory(c, isDirError)) {
            resources = c;
            break;
        }
    }
    Paths::SetResourcesRoot(resources);
    if (!o.streamingAssets.empty()) Paths::SetStreamingAssetsPath(o.streamingAssets);
    // A relative XDG_DATA_HOME is ignored, as the XDG rules say (Paths' default does that).
    if (!o.dataDir.empty()) Paths::SetPersistentDataPath(o.dataDir);
    std::filesystem::path dataDir = Paths::persistentDataPath();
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
    if (hooks.checkResources) {
        if (std::string missing = hooks.checkResources(); !missing.empty()) {
            std::string looked;
            for (const auto& c : candidates) looked += (looked.empty() ? "" : ", ") + c.string();
            std::fprintf(stderr,
                         "emblemix: the game's resources are not there (%s; looked in %s); reinstall the game, "
                         "or give their folder with --resources DIR\n",
                         missing.c_str(), looked.c_str());
            return 1;
        }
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
    // Commits go to the store's writer thread, so no frame waits for the disk.
    if (!Prefs::Open((dataDir / "prefs.db").string(), PrefsCommits::Background)) {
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
    // The program that opens web and mail addresses ("xdg-open" unless set).
    if (std::string opener = Settings::Get("urlOpener"); !opener.empty()) Platform::SetOpenURLProgram(opener);

    Uint32 sdlFlags = SDL_INIT_EVENTS | SDL_INIT_TIMER;
    if (!o.headless) sdlFlags |= SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER;
    if (SDL_Init(sdlFlags) != 0) {
        std::fprintf(stderr, "emblemix: SDL could not start: %s\n", SDL_GetError());
        return 1;
    }
    TTF_Init();

    if (!o.headless) {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        // The window opens as the player left it, unless --size says otherwise; a saved
        // place that is on no display now is left to the desktop.
        app.geometry.width = o.width;
        app.geometry.height = o.height;
        if (!o.sizeGiven) {
            if (auto saved = WindowGeometry::Load(dataDir / WindowGeometry::kFileName)) app.geometry = *saved;
        }
        int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
        if (app.geometry.hasPosition && !o.sizeGiven) {
            for (int d = 0; d < SDL_GetNumVideoDisplays(); d++) {
                SDL_Rect bounds;
                if (SDL_GetDisplayBounds(d, &bounds) == 0 && app.geometry.x >= bounds.x &&
                    app.geometry.y >= bounds.y && app.geometry.x < bounds.x + bounds.w &&
                    app.geometry.y < bounds.y + bounds.h) {
                    x = app.geometry.x;
                    y = app.geometry.y;
                    break;
                }
            }
        }
        app.window = SDL_CreateWindow("Emblemix", x, y, app.geometry.width, app.geometry.height,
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
        if (SDL_Surface* icon = IMG_Load((resources / "Icons" / "emblemix.png").string().c_str())) {
            SDL_SetWindowIcon(app.window, icon);
            SDL_FreeSurface(icon);
        } else {
            Log::Warningf("window: no icon (", IMG_GetError(), ")");
        }
        if (app.geometry.fullscreen && !o.sizeGiven) {
            app.geometry.fullscreen = false;
            SetFullscreen(app, true);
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
        scriptHooks.window = [&rt, &app](const std::string& action) -> std::string {
            if (action == "pad-up" || action == "pad-down" || action == "pad-left" || action == "pad-right" ||
                action == "pad-a" || action == "pad-b" || action == "pad-start") {
                GamepadButton b = GamepadButtonFromName(action.substr(4));
                FeedKeys(app.padKeys.Button(b, true));
                return "";
            }
            if (!app.window) return "there is no window (headless)";
            app.wakeups = 0;
            app.framesDrawn = 0;
            if (action == "fullscreen") SetFullscreen(app, true);
            else if (action == "windowed") SetFullscreen(app, false);
            else if (action == "toggle") SetFullscreen(app, !IsFullscreen(app));
            else if (action == "f11" || action == "alt-enter") {
                // As the keyboard sends them, through the window's own key handling.
                for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
                    SDL_Event key{};
                    key.type = type;
                    key.key.windowID = SDL_GetWindowID(app.window);
                    key.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
                    key.key.keysym.sym = action == "f11" ? SDLK_F11 : SDLK_RETURN;
                    key.key.keysym.scancode = action == "f11" ? SDL_SCANCODE_F11 : SDL_SCANCODE_RETURN;
                    key.key.keysym.mod = action == "f11" ? KMOD_NONE : KMOD_LALT;
                    SDL_PushEvent(&key);
                }
            } else if (action == "attach-pad") {
                if (app.virtualPad) return "a pad is attached already";
                app.virtualPadIndex = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                                SDL_CONTROLLER_BUTTON_MAX, 0);
                if (app.virtualPadIndex >= 0) app.virtualPad = SDL_JoystickOpen(app.virtualPadIndex);
                if (!app.virtualPad) return std::string("cannot attach a virtual pad: ") + SDL_GetError();
            } else if (action == "hide") {
                SDL_HideWindow(app.window);
                SetHidden(rt, app, true);  // from this frame on, not from the event's
            } else if (action == "show") SDL_ShowWindow(app.window);
            else if (action == "minimize") SDL_MinimizeWindow(app.window);
            else if (action == "restore") SDL_RestoreWindow(app.window);
            else if (action == "close") {
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
            } else if (action == "unfocus" || action == "focus") {
                // As the desktop reports another window coming to the front, or going.
                SDL_Event focus{};
                focus.type = SDL_WINDOWEVENT;
                focus.window.windowID = SDL_GetWindowID(app.window);
                focus.window.event = action == "focus" ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
                SDL_PushEvent(&focus);
            } else if (action == "mark") {
            } else {
                return "unknown window action \"" + action + "\"";
            }
            return "";
        };
        scriptHooks.padButton = [&app](const std::string& name, bool down) {
            if (!app.virtualPad) return false;
            static const std::pair<const char*, SDL_GameControllerButton> kButtons[] = {
                {"up", SDL_CONTROLLER_BUTTON_DPAD_UP},       {"down", SDL_CONTROLLER_BUTTON_DPAD_DOWN},
                {"left", SDL_CONTROLLER_BUTTON_DPAD_LEFT},   {"right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
                {"a", SDL_CONTROLLER_BUTTON_A},              {"b", SDL_CONTROLLER_BUTTON_B},
                {"start", SDL_CONTROLLER_BUTTON_START},
            };
            for (auto [n, b] : kButtons)
                if (name == n) return SDL_JoystickSetVirtualButton(app.virtualPad, b, down ? 1 : 0) == 0;
            return false;
        };
        scriptHooks.windowState = [&app](const std::string& key) -> std::optional<std::string> {
            if (!app.window) return std::nullopt;
            if (key == "fullscreen") return IsFullscreen(app) ? "1" : "0";
            if (key == "hidden") return app.hidden ? "1" : "0";
            if (key == "size") {
                int w = 0, h = 0;
                SDL_GetWindowSize(app.window, &w, &h);
                return std::to_string(w) + "x" + std::to_string(h);
            }
            if (key == "music")
                return Audio::isMusicPaused() ? "paused" : Audio::IsMusicPlaying() ? "playing" : "stopped";
            if (key == "wakeups") return std::to_string(app.wakeups);
            if (key == "drawn") return std::to_string(app.framesDrawn);
            return std::nullopt;
        };
        script->SetHooks(std::move(scriptHooks));
    }
    bool drew = false;
    // --frame-times: how long each frame took to update and to draw.
    struct FrameTime {
        int frame;
        std::string scene;
        double updateMs, drawMs;
        bool drew, built;
    };
    std::vector<FrameTime> frameTimes;
    // Whether the frame built a scene (the same one again counts too).
    bool built = false;
    auto builtId = SceneManager::sceneLoaded().Add([&built](Scene*) { built = true; });
    double drawMs = 0;
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
    if (app.window) {
        // A hidden window draws nothing; showing it again draws it whole.
        rt.SetRenderHook([&rt, &app, &drew, &drawMs, &ms] {
            auto t0 = Clock::now();
            drew = !app.hidden && app.renderer->DrawFrameIfChanged(Color::black());
            drawMs = ms(t0, Clock::now());
            if (drew) app.framesDrawn++;
            // Sprites still being rasterized are drawn in the frame they are ready in.
            if (!app.hidden && app.renderer->rastersPending()) rt.RequestFrameWithin(1.0 / 60);
        });
    }
    if (!app.quit && hooks.start) hooks.start();

    int framesLeft = o.frames ? *o.frames : (o.headless && !script ? 300 : -1);
    auto last = std::chrono::steady_clock::now();
    double idleWait = 0;  // how long the loop last slept for want of anything to do
    while (!app.quit) {
        app.wakeups++;
        if (app.window) PumpEvents(rt, app);
        if (script && !script->Tick()) {
            status = script->exitCode();
            break;
        }
        if (app.quit) break;
        // F11 from a script (the window's own F11 and Alt+Enter never reach the game).
        if (Input::GetKeyDown(KeyCode::F11)) {
            SetFullscreen(app, !IsFullscreen(app));
            Input::UseKeyDown(KeyCode::F11);
        }
        // Arrows, Tab and Enter (and a gamepad's) move and press the focus over the buttons.
        FocusNavigator::BeforeFrame();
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
        drawMs = 0;
        auto stepStart = Clock::now();
        rt.Step(dt);
        if (!o.frameTimes.empty()) {
            Scene* scene = SceneManager::GetActiveScene();
            double total = ms(stepStart, Clock::now());
            frameTimes.push_back({Time::frameCount(), scene ? scene->name() : "", total - drawMs, drawMs, drew, built});
            built = false;
        }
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
            // A frame that drew asks for the next at once, as things are moving; one whose
            // only change was background motion does not: what moves in the background asks
            // for its own next step (at the ambient rate or when its picture next changes).
            bool ambient = drew && app.renderer && app.renderer->lastChangeWasAmbient();
            bool busy = (drew && !ambient) || Http::ActiveCount() > 0;
            // A window that is not in front leaves background motion to the look-in.
            double asked = app.focused ? rt.frameWantedWithin() : rt.foregroundFrameWantedWithin();
            double wanted = busy ? 0.0 : std::min(asked, kIdlePoll);
            double wait = std::max(budget, wanted) - spent;
            // Hidden, nothing is drawn and the game only keeps time: the loop turns at the
            // look-in's rate whatever animates, and an event (the window shown again) wakes
            // it at once.
            if (app.hidden) {
                wanted = std::max(wanted, kIdlePoll);
                wait = std::max(wait, kIdlePoll - spent);
            }
            idleWait = wanted > budget ? wanted : 0;
            if (wait > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(wait * 1000)));
        }
    }
    if (status == 0 && app.exitCode != 0) status = app.exitCode;
    if (!Prefs::Flush()) Log::Error("Prefs: some of the run's writes did not reach the store");
    if (app.window) {
        NoteWindowedGeometry(app);
        if (!app.geometry.Save(dataDir / WindowGeometry::kFileName))
            Log::Warning("window: could not store its size and place");
    }
    if (!o.screenshot.empty() && !Application::TakeScreenshot(o.screenshot)) {
        std::fprintf(stderr, "emblemix: could not save the screenshot %s\n", o.screenshot.c_str());
        if (status == 0) status = 1;
    }
    if (o.printPrefs) PrintPrefs();
    if (!o.frameTimes.empty()) {
        std::ofstream out(o.frameTimes);
        out << "frame,scene,update_ms,draw_ms,drew,built\n";
        char row[64];
        for (const auto& f : frameTimes) {
            std::snprintf(row, sizeof row, ",%.4f,%.4f,%d,%d\n", f.updateMs, f.drawMs, f.drew ? 1 : 0, f.built ? 1 : 0);
            out << f.frame << ',' << f.scene << row;
        }
        if (!out) std::fprintf(stderr, "emblemix: could not write the frame times to %s\n", o.frameTimes.c_str());
    }
    SceneManager::sceneLoaded().Remove(builtId);
    rt.SetRenderHook(nullptr);
    script.reset();
    return status;
}

}  // namespace

int Application::Main(int argc, char** argv, const AppHooks& hooks) {
    // The threads (rasterizing, sound, the ad SDK's) share two heaps: glibc's default of a
    // heap per thread keeps megabytes of freed pixels in each.
    mallopt(M_ARENA_MAX, 2);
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
