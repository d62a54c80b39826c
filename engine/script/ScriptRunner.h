#pragma once
// Runs an automation script against the live game, one command per line, between
// frames. Commands that take time (wait, frames, tap, key, type, drag, scene) let frames
// pass; the rest act at once. The commands are one table (Commands()); --help and the
// README list them from it.
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Splits a line as a shell would: blanks separate words, quotes group them, a backslash
// escapes the next character, # outside quotes starts a comment. nullopt on an open quote.
std::optional<std::vector<std::string>> SplitWords(const std::string& line);

class GameObject;

class ScriptRunner {
public:
    ScriptRunner() = default;
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;
    struct Line {
        int number;
        std::vector<std::string> words;
    };
    struct Command {
        const char* name;
        int minArgs;
        int maxArgs;
        const char* usage;  // as --help and the README show it
        const char* help;
        bool (ScriptRunner::*run)(const Line& line);  // false when it must wait for frames
    };
    static std::span<const Command> Commands();
    static const Command* FindCommand(std::string_view name);
    // The command lines of --help, one per command (or two when the usage is long).
    static std::string CommandsHelp();

    struct Hooks {
        // Draws the current frame and saves it as a PNG.
        std::function<bool(const std::string& path)> screenshot;
        // Resizes the window (headless: the screen) to width x height pixels.
        std::function<void(int width, int height)> resize;
        // Acts on the window (fullscreen, windowed, toggle, hide, show, minimize, restore,
        // close, mark) and starts its counts again; an error text, or empty.
        std::function<std::string(const std::string& action)> window;
        // The window's state: fullscreen, hidden (0|1), size (WxH), music (playing, paused,
        // stopped), and since the last
        // window command the loop's wake-ups and the frames drawn; nullopt headless.
        std::function<std::optional<std::string>(const std::string& key)> windowState;
        // Presses (down) or lets go of a button of the pad a script attached to the window;
        // false when there is none (the button then goes in as its key).
        std::function<bool(const std::string& button, bool down)> padButton;
    };

    // Reads and checks the whole script up front, so a typo fails before the run starts.
    bool LoadFile(const std::string& path, std::string& error);
    bool LoadText(const std::string& text, const std::string& name, std::string& error);
    void SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }

    // Called once before every frame: feeds input and runs commands until one needs
    // frames to pass. Returns false once the script has ended.
    bool Tick();
    bool finished() const { return finished_; }
    // 0 when every command passed, 1 on a failed expectation, 2 on a script error.
    int exitCode() const { return exitCode_; }
    // Real seconds until the script has something to do: the rest of a `wait`, else 0.
    double SecondsUntilDue() const;
    const std::string& failure() const { return failure_; }

private:
    static const Command kCommands[];

    // Runs one command; false when it must wait for frames.
    bool Execute(const Line& line);
    GameObject* NeedTarget(const Line& line, bool includeInactive);
    void StartPointer(std::vector<std::pair<int, Vector2>> steps);
    bool Wait(const Line& line);
    bool Frames(const Line& line);
    bool WaitNet(const Line& line);
    bool WaitFile(const Line& line);
    bool Tap(const Line& line);
    bool Point(const Line& line);  // tapxy and drag
    bool Key(const Line& line);
    bool Type(const Line& line);
    bool LoadScene(const Line& line);
    bool MoveClock(const Line& line);
    bool SetKv(const Line& line);
    bool DeleteKv(const Line& line);
    bool Shot(const Line& line);
    bool Dump(const Line& line);
    bool ExpectKv(const Line& line);
    bool ExpectText(const Line& line);
    bool ExpectActive(const Line& line);
    bool ExpectSound(const Line& line);
    bool LogText(const Line& line);
    bool CpuMark(const Line& line);
    bool Quit(const Line& line);
    bool Resize(const Line& line);
    bool Window(const Line& line);
    bool ExpectWindow(const Line& line);
    bool Pad(const Line& line);
    bool ExpectFocus(const Line& line);
    // Continues a command that is waiting; true when it is complete.
    bool Continue();
    void Fail(int code, const Line& line, const std::string& message);
    std::string Where(const Line& line) const;

    std::string name_;
    std::vector<Line> lines_;
    size_t next_ = 0;
    Hooks hooks_;
    bool finished_ = false;
    int exitCode_ = 0;
    std::string failure_;
    size_t soundMark_ = 0;
    // Wiring misses logged while the script runs (Log::IsWiringMiss): the run fails on any
    // that no expect-log names.
    struct Misses {
        std::mutex mutex;
        std::vector<std::string> lines;
        std::vector<std::string> expected;
    };
    std::shared_ptr<Misses> misses_ = std::make_shared<Misses>();
    int missListener_ = 0;
    void FailOnMisses(const Line& line);
    bool ExpectLog(const Line& line);

    // The command in progress.
    enum class Pending { None, Frames, Until, Pointer, Key, Type, Scene, Net, File, Pad } pending_ = Pending::None;
    int framesLeft_ = 0;
    double untilTime_ = 0;
    // wait-net and wait-file: the wall-clock deadline, and the quiet frames seen so far or the
    // file waited for.
    std::string waitedFile_;
    std::chrono::steady_clock::time_point netDeadline_;
    int netQuietFrames_ = 0;
    const Line* netLine_ = nullptr;
    std::vector<std::pair<int, Vector2>> pointerSteps_;  // (phase, screen position), one per frame
    size_t pointerIndex_ = 0;
    int key_ = 0;
    std::string typing_;
    size_t typeIndex_ = 0;
    bool keyHeld_ = false;
    std::string sceneName_;
    std::string padButton_;  // held on the attached pad until the next frame
};

}  // namespace engine
