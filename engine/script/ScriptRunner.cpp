#include "engine/core/Utf8.h"
#include "engine/script/ScriptRunner.h"

#include "engine/net/Http.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/app/Gamepad.h"
#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/net/Http.h"
#include "engine/res/Files.h"
#include "engine/res/Paths.h"
#include "engine/res/Resources.h"
#include "engine/script/SceneDump.h"
#include "engine/script/Targets.h"
#include "engine/store/Prefs.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Text.h"

namespace engine {

// Splits a line much as a shell does. Quotes join blanks into a word and may sit inside one: a"b
// c"d is the single word ab cd. A backslash takes the next character literally, except in single
// quotes, where it is an ordinary character. An unclosed quote gives nullopt; a blank or comment
// line gives an empty list.
std::optional<std::vector<std::string>> SplitWords(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    char quote = 0;
    for (size_t i = 0; i < line.size(); i++) {
        char c = line[i];
        if (quote) {
            if (c == quote) {
                quote = 0;
            } else if (c == '\\' && quote == '"' && i + 1 < line.size()) {
                word += line[++i];
            } else {
                word += c;
            }
        } else if (c == '\'' || c == '"') {
            quote = c;
            // Set at the opening quote, before any character, so that "" counts as an empty word
            // instead of vanishing.
            inWord = true;
        } else if (c == '\\' && i + 1 < line.size()) {
            word += line[++i];
            inWord = true;
        } else if (c == '#' && !inWord) {
            // Only a # at the start of a word opens a comment: level#3 stays one word, and a
            // quoted # is kept too.
            break;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            if (inWord) words.push_back(std::move(word));
            // A moved-from string has no promised contents, so it is emptied before the next word.
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quote) return std::nullopt;
    if (inWord) words.push_back(std::move(word));
    return words;
}

namespace {

// True only when the whole string is a number. "1.5s" fails because parsing stops at the s, though
// out has been written by then. from_chars also refuses an empty string, leading blanks and a
// leading plus.
bool ParseFloat(const std::string& s, double& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Seconds from 0 to `max`: "nan", "inf" and anything larger than the command can wait are
// refused (they overflowed the deadline's clock, or asked for a frame of pointer events each).
bool ParseSeconds(const std::string& s, double max, double& out) {
    return ParseFloat(s, out) && out >= 0 && out <= max;
}

// The furthest one `clock` step may move the wall clock: a thousand years.
constexpr double kMaxClockStep = 1000 * 366 * 86400.0;

// The same rule for whole numbers; a value too large for long long is refused as well.
bool ParseIntStrict(const std::string& s, long long& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && ptr == end && !s.empty();
}

std::string PrefAsText(const PrefEntry& e) {
    if (auto* i = std::get_if<int>(&e.value)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&e.value)) {
        char buf[32];
        // %g keeps six significant digits, so 1234567 reads 1.23457e+06. ExpectKv makes up for
        // this by comparing as numbers when the texts differ.
        std::snprintf(buf, sizeof buf, "%g", *f);
        return buf;
    }
    return std::get<std::string>(e.value);
}

// "+25h", "-10m", "+30s", "+2d", "90" (seconds).
std::optional<double> ParseClockOffset(const std::string& s) {
    if (s.empty()) return std::nullopt;
    std::string body = s;
    double unit = 1;
    char last = body.back();
    if (last == 'h' || last == 'm' || last == 's' || last == 'd') {
        unit = last == 'h' ? 3600 : last == 'm' ? 60 : last == 'd' ? 86400 : 1;
        body.pop_back();
    }
    if (!body.empty() && body[0] == '+') body.erase(0, 1);
    double v;
    if (!ParseFloat(body, v) || !(std::fabs(v * unit) <= kMaxClockStep)) return std::nullopt;
    return v * unit;
}

}  // namespace

bool ScriptRunner::LoadFile(const std::string& path, std::string& error) {
    auto text = Files::ReadAll(path);
    if (!text) {
        error = "cannot read script " + path;
        return false;
    }
    return LoadText(*text, path, error);
}

bool ScriptRunner::LoadText(const std::string& text, const std::string& name, std::string& error) {
    name_ = name;
    lines_.clear();
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        number++;
        auto words = SplitWords(raw);
        if (!words) {
            error = name + ":" + std::to_string(number) + ": unclosed quote";
            return false;
        }
        if (words->empty()) continue;
        const Command* spec = FindCommand((*words)[0]);
        int args = static_cast<int>(words->size()) - 1;
        if (!spec) {
            error = name + ":" + std::to_string(number) + ": unknown command \"" + (*words)[0] + "\"";
            return false;
        }
        if (args < spec->minArgs || args > spec->maxArgs) {
            error = name + ":" + std::to_string(number) + ": " + spec->name + " takes " +
                    std::to_string(spec->minArgs) +
                    (spec->maxArgs != spec->minArgs ? " to " + std::to_string(spec->maxArgs) : std::string()) +
                    " argument(s), got " + std::to_string(args);
            return false;
        }
        lines_.push_back({number, std::move(*words)});
    }
    next_ = 0;
    finished_ = false;
    exitCode_ = 0;
    soundMark_ = Audio::History().size();
    if (!missListener_)
        missListener_ = Log::AddListener([misses = misses_](LogLevel level, const std::string& line) {
            if (!Log::IsWiringMiss(level, line)) return;
            std::lock_guard lock(misses->mutex);
            misses->lines.push_back(line);
        });
    return true;
}

ScriptRunner::~ScriptRunner() {
    if (missListener_) Log::RemoveListener(missListener_);
}

void ScriptRunner::FailOnMisses(const Line& line) {
    if (exitCode_ != 0) return;
    std::vector<std::string> unexpected;
    {
        std::lock_guard lock(misses_->mutex);
        for (const std::string& l : misses_->lines) {
            bool expected = false;
            for (const std::string& e : misses_->expected) expected = expected || l.find(e) != std::string::npos;
            if (!expected) unexpected.push_back(l);
        }
    }
    if (unexpected.empty()) return;
    std::string all;
    for (const std::string& l : unexpected) all += "\n  " + l;
    Fail(1, line, std::to_string(unexpected.size()) + " wiring miss(es) logged (expect-log names an expected one):" + all);
}

bool ScriptRunner::ExpectLog(const Line& line) {
    std::string text;
    for (size_t i = 1; i < line.words.size(); i++) text += (i > 1 ? " " : "") + line.words[i];
    std::lock_guard lock(misses_->mutex);
    misses_->expected.push_back(text);
    return true;
}

std::string ScriptRunner::Where(const Line& line) const { return name_ + ":" + std::to_string(line.number); }

// Ends the run but does not leave the calling command, which is why callers write the call
// followed by a comma and false: the false is what they return.
void ScriptRunner::Fail(int code, const Line& line, const std::string& message) {
    failure_ = Where(line) + ": " + message;
    Log::Error(failure_);
    exitCode_ = code;
    finished_ = true;
}

bool ScriptRunner::Tick() {
    if (finished_) return false;
    if (pending_ != Pending::None) {
        if (!Continue()) return true;
        pending_ = Pending::None;
    }
    while (next_ < lines_.size() && !finished_) {
        const Line& line = lines_[next_++];
        if (!Execute(line)) return !finished_;
        if (pending_ != Pending::None) return true;
    }
    if (next_ >= lines_.size() && !finished_) {
        finished_ = true;
        if (!lines_.empty()) FailOnMisses(lines_.back());
    }
    return !finished_;
}

// Only a wait in seconds has an end known in advance; for every other state, and for a wait
// already due, this is 0.
double ScriptRunner::SecondsUntilDue() const {
    if (finished_ || pending_ != Pending::Until) return 0;
    return std::max(0.0, untilTime_ - Time::realtimeSinceStartupAsDouble());
}

bool ScriptRunner::Continue() {
    switch (pending_) {
        case Pending::Frames:
            return --framesLeft_ <= 0;
        case Pending::Until:
            return Time::realtimeSinceStartupAsDouble() + 1e-9 >= untilTime_;
        case Pending::Pointer: {
            if (pointerIndex_ >= pointerSteps_.size()) return true;
            auto [phase, pos] = pointerSteps_[pointerIndex_++];
            Input::FeedPointer(0, static_cast<TouchPhase>(phase), pos);
            return false;
        }
        case Pending::Pad:
            if (!padButton_.empty()) {
                if (--framesLeft_ > 0) return false;
                hooks_.padButton(padButton_, false);
                padButton_.clear();
                framesLeft_ = 2;
                return false;
            }
            return --framesLeft_ <= 0;
        case Pending::Key:
            if (keyHeld_) {
                Input::FeedKey(static_cast<KeyCode>(key_), false);
                keyHeld_ = false;
                return false;
            }
            return true;
        case Pending::Type: {
            if (keyHeld_) {
                Input::FeedKey(static_cast<KeyCode>(key_), false);
                keyHeld_ = false;
                return false;
            }
            if (typeIndex_ >= typing_.size()) return true;
            // One character per frame, however many bytes it takes ("Ñ" is typed as one).
            size_t start = typeIndex_;
            Utf8::Decode(typing_, typeIndex_);
            std::string c = typing_.substr(start, typeIndex_ - start);
            key_ = c.size() == 1 ? static_cast<int>(KeyCodeFromName(c)) : 0;
            if (c == " ") key_ = static_cast<int>(KeyCode::Space);
            if (key_ != 0) {
                Input::FeedKey(static_cast<KeyCode>(key_), true);
                keyHeld_ = true;
            }
            Input::FeedText(c);
            return false;
        }
        case Pending::Scene: {
            Scene* active = SceneManager::GetActiveScene();
            if (active && active->name() == sceneName_) return true;
            return --framesLeft_ <= 0;
        }
        case Pending::Net: {
            // A few quiet frames in a row, so a request that starts another (a list, then its
            // files) counts as one piece of work.
            netQuietFrames_ = Http::ActiveCount() == 0 ? netQuietFrames_ + 1 : 0;
            if (netQuietFrames_ >= 5) return true;
            if (std::chrono::steady_clock::now() < netDeadline_) return false;
            Fail(1, *netLine_, "wait-net: requests still in flight when the time ran out");
            return true;
        }
        case Pending::File: {
            std::error_code ec;
            if (std::filesystem::exists(Paths::persistentDataPath() / waitedFile_, ec)) return true;
            if (std::chrono::steady_clock::now() < netDeadline_) return false;
            Fail(1, *netLine_, "wait-file: " + waitedFile_ + " did not appear in time");
            return true;
        }
        case Pending::None: return true;
    }
    return true;
}

// Every command: the loader checks arguments against it, Execute dispatches through it,
// --help prints it, and a test holds the README's list to it.
const ScriptRunner::Command ScriptRunner::kCommands[] = {
    {"wait", 1, 1, "wait SECONDS", "run frames for this much game time", &ScriptRunner::Wait},
    {"frames", 1, 1, "frames N", "run N frames", &ScriptRunner::Frames},
    {"wait-net", 0, 1, "wait-net [SECONDS]",
     "run frames until no web request is in flight, for at most SECONDS of real time (10); fails past it",
     &ScriptRunner::WaitNet},
    {"wait-file", 1, 2, "wait-file PATH [SECONDS]",
     "run frames until the file PATH (in the data folder) exists, for at most SECONDS of real time (10); fails past it",
     &ScriptRunner::WaitFile},
    {"tap", 1, 1, "tap TARGET", "press and release at the centre of TARGET", &ScriptRunner::Tap},
    {"tapxy", 2, 2, "tapxy X Y", "press and release at design units (1080x1920, from the top left)",
     &ScriptRunner::Point},
    {"drag", 4, 5, "drag X1 Y1 X2 Y2 [SEC]", "drag in design units (default 0.3 s)", &ScriptRunner::Point},
    {"key", 1, 1, "key NAME", "press a key (a-z, 0-9, Escape/back, Return, Backspace, Space...)",
     &ScriptRunner::Key},
    {"type", 1, 1, "type LETTERS", "type the letters one by one", &ScriptRunner::Type},
    {"scene", 1, 1, "scene NAME", "load a scene directly", &ScriptRunner::LoadScene},
    {"clock", 1, 1, "clock +25h | -10m | +30s | +2d | \"YYYY-MM-DD HH:MM:SS\"", "move or set the wall clock",
     &ScriptRunner::MoveClock},
    {"set-kv", 2, 3, "set-kv KEY VALUE [int|float|string]",
     "store a value (an integer when it reads as one, unless a type is given)", &ScriptRunner::SetKv},
    {"delete-kv", 1, 1, "delete-kv KEY", "remove a stored key", &ScriptRunner::DeleteKv},
    {"resize", 2, 2, "resize W H", "resize the window (headless: the screen) to W x H pixels",
     &ScriptRunner::Resize},
    {"shot", 1, 1, "shot FILE", "save a screenshot now", &ScriptRunner::Shot},
    {"window", 1, 1,
     "window fullscreen|windowed|toggle|f11|alt-enter|hide|show|minimize|restore|close|attach-pad|mark|unfocus|focus",
     "act on the real window (f11, alt-enter: those keys; close: its close button; attach-pad: a virtual game "
     "controller that pad then presses; unfocus, focus: as when another window comes to the front and goes); "
     "starts its counts again",
     &ScriptRunner::Window},
    {"expect-window", 2, 2, "expect-window fullscreen|hidden|size|music|wakeups|drawn VALUE",
     "fail unless the window is so (0|1; size WxH; music playing|paused|stopped); wakeups and drawn: at most VALUE "
     "since the last window command",
     &ScriptRunner::ExpectWindow},
    {"pad", 1, 1, "pad up|down|left|right|a|b|start", "press a gamepad button", &ScriptRunner::Pad},
    {"expect-focus", 1, 1, "expect-focus TARGET|none",
     "fail unless the keyboard and gamepad focus is on TARGET (or inside it); none: no focus shown",
     &ScriptRunner::ExpectFocus},
    {"dump", 1, 1, "dump FILE", "write the scene tree as JSON (names, active, texts, positions)", &ScriptRunner::Dump},
    {"expect-kv", 2, 2, "expect-kv KEY VALUE", "fail unless the stored value is VALUE", &ScriptRunner::ExpectKv},
    {"expect-text", 2, 2, "expect-text TARGET TEXT", "fail unless TARGET's text is TEXT (tags left out or not)",
     &ScriptRunner::ExpectText},
    {"expect-active", 2, 2, "expect-active TARGET 0|1",
     "fail unless TARGET is (in)active; 0 also passes when it is missing", &ScriptRunner::ExpectActive},
    {"expect-sound", 1, 1, "expect-sound NAME", "fail unless the sound NAME played since the last expect-sound",
     &ScriptRunner::ExpectSound},
    {"log", 1, 100, "log TEXT", "write a line to the log", &ScriptRunner::LogText},
    {"expect-log", 1, 100, "expect-log TEXT",
     "a wiring miss logged with TEXT in it is expected: it does not fail the run (any other does)",
     &ScriptRunner::ExpectLog},
    {"cpu-mark", 1, 1, "cpu-mark NAME", "log the process's CPU time, wall time and wake-ups so far (for benchmarks)",
     &ScriptRunner::CpuMark},
    {"quit", 0, 0, "quit", "end the run now", &ScriptRunner::Quit},
};

std::span<const ScriptRunner::Command> ScriptRunner::Commands() { return kCommands; }

const ScriptRunner::Command* ScriptRunner::FindCommand(std::string_view name) {
    for (const Command& c : kCommands)
        if (name == c.name) return &c;
    return nullptr;
}

std::string ScriptRunner::CommandsHelp() {
    // Usage in a column of 25; a longer one gets a line of its own.
    constexpr size_t kColumn = 25;
    std::string out;
    for (const Command& c : kCommands) {
        std::string usage = c.usage;
        out += "  " + usage;
        // "scene NAME" has 10 characters and gets 15 blanks. A usage of 25 or more would run into
        // its help text, so the help moves to a new line behind 27 blanks: the indent of 2 plus
        // the column.
        out += usage.size() < kColumn ? std::string(kColumn - usage.size(), ' ') : "\n" + std::string(kColumn + 2, ' ');
        out += std::string(c.help) + "\n";
    }
    return out;
}

// Looks up the command's first argument. It fails the script itself when nothing matches, so a
// caller that gets null only has to return false.
GameObject* ScriptRunner::NeedTarget(const Line& line, bool includeInactive) {
    const auto& w = line.words;
    GameObject* go = ResolveTarget(w[1], includeInactive);
    if (!go) Fail(1, line, w[0] + ": no " + (includeInactive ? "" : "active ") + "object \"" + w[1] + "\"");
    return go;
}

void ScriptRunner::StartPointer(std::vector<std::pair<int, Vector2>> steps) {
    pointerSteps_ = std::move(steps);
    pointerIndex_ = 0;
    pending_ = Pending::Pointer;
    Continue();  // the first event belongs to the coming frame
}

// The lookup can't fail here, because LoadText kept only lines with a known command. It also
// checked the argument count, so commands may index their required words without looking, and need
// to test the size only for optional ones.
bool ScriptRunner::Execute(const Line& line) { return (this->*FindCommand(line.words[0])->run)(line); }

bool ScriptRunner::Wait(const Line& line) {
    const auto& w = line.words;
    double s;
    if (!ParseSeconds(w[1], std::numeric_limits<double>::max(), s))
        return Fail(2, line, "wait wants seconds, got \"" + w[1] + "\""), false;
    untilTime_ = Time::realtimeSinceStartupAsDouble() + s;
    pending_ = Pending::Until;
    return true;
}

bool ScriptRunner::WaitNet(const Line& line) {
    const auto& w = line.words;
    double s = 10;
    if (w.size() > 1 && !ParseSeconds(w[1], 86400, s))
        return Fail(2, line, "wait-net wants seconds (at most a day), got \"" + w[1] + "\""), false;
    netDeadline_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<long long>(s * 1000));
    netQuietFrames_ = 0;
    netLine_ = &line;
    pending_ = Pending::Net;
    return true;
}

bool ScriptRunner::WaitFile(const Line& line) {
    const auto& w = line.words;
    double s = 10;
    if (w.size() > 2 && (!ParseFloat(w[2], s) || s < 0))
        return Fail(2, line, "wait-file wants seconds, got \"" + w[2] + "\""), false;
    if (!Resources::IsSafePath(w[1]))
        return Fail(2, line, "wait-file wants a path inside the data folder, got \"" + w[1] + "\""), false;
    waitedFile_ = w[1];
    netDeadline_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<long long>(s * 1000));
    netLine_ = &line;
    pending_ = Pending::File;
    return true;
}

bool ScriptRunner::Frames(const Line& line) {
    const auto& w = line.words;
    long long n;
    if (!ParseIntStrict(w[1], n) || n < 0 || n > INT32_MAX) return Fail(2, line, "frames wants a count"), false;
    if (n == 0) return true;
    framesLeft_ = static_cast<int>(n);
    pending_ = Pending::Frames;
    return true;
}

bool ScriptRunner::Tap(const Line& line) {
    const auto& w = line.words;
    GameObject* go = NeedTarget(line, false);
    if (!go) return false;
    Vector2 p;
    // The centre is taken once, so press and release land on the same spot even if the target
    // moves in between.
    if (!ScreenCentreOf(*go, p)) return Fail(1, line, "tap: \"" + w[1] + "\" is not on a canvas"), false;
    StartPointer({{static_cast<int>(TouchPhase::Began), p}, {static_cast<int>(TouchPhase::Ended), p}});
    return true;
}

bool ScriptRunner::Point(const Line& line) {
    const auto& w = line.words;
    const std::string& cmd = w[0];
    std::vector<double> v;
    size_t count = cmd == "tapxy" ? 2 : 4;
    for (size_t i = 1; i <= count; i++) {
        double d;
        if (!ParseFloat(w[i], d)) return Fail(2, line, cmd + " wants numbers, got \"" + w[i] + "\""), false;
        v.push_back(d);
    }
    if (cmd == "tapxy") {
        Vector2 p = DesignToScreen({static_cast<float>(v[0]), static_cast<float>(v[1])});
        StartPointer({{static_cast<int>(TouchPhase::Began), p}, {static_cast<int>(TouchPhase::Ended), p}});
        return true;
    }
    double seconds = 0.3;
    if (w.size() > 5 && !ParseSeconds(w[5], 60, seconds))
        return Fail(2, line, "drag wants seconds last (at most 60)"), false;
    Vector2 a = DesignToScreen({static_cast<float>(v[0]), static_cast<float>(v[1])});
    Vector2 b = DesignToScreen({static_cast<float>(v[2]), static_cast<float>(v[3])});
    int steps = std::max(2, static_cast<int>(std::lround(seconds * 60)));
    std::vector<std::pair<int, Vector2>> events{{static_cast<int>(TouchPhase::Began), a}};
    for (int i = 1; i <= steps; i++)
        events.push_back({static_cast<int>(TouchPhase::Moved), Vector2::Lerp(a, b, static_cast<float>(i) / steps)});
    events.push_back({static_cast<int>(TouchPhase::Ended), b});
    StartPointer(std::move(events));
    return true;
}

bool ScriptRunner::Key(const Line& line) {
    const auto& w = line.words;
    KeyCode key = KeyCodeFromName(w[1]);
    if (key == KeyCode::None) return Fail(2, line, "key: unknown key \"" + w[1] + "\""), false;
    key_ = static_cast<int>(key);
    Input::FeedKey(key, true);
    // Only one-character names produce text as well: "key a" also types an a, while "key Return"
    // sends the key alone.
    if (w[1].size() == 1) Input::FeedText(w[1]);
    keyHeld_ = true;
    pending_ = Pending::Key;
    return true;
}

bool ScriptRunner::Type(const Line& line) {
    const auto& w = line.words;
    typing_ = w[1];
    typeIndex_ = 0;
    // Continue must begin with a press here, not with the release of an earlier key.
    keyHeld_ = false;
    pending_ = Pending::Type;
    Continue();
    return true;
}

bool ScriptRunner::LoadScene(const Line& line) {
    const auto& w = line.words;
    // Checked when the line runs, not at load, so the commands before it have already taken
    // effect.
    if (!SceneManager::IsRegistered(w[1])) return Fail(2, line, "scene: no scene \"" + w[1] + "\""), false;
    SceneManager::LoadScene(w[1]);
    sceneName_ = w[1];
    framesLeft_ = 600;
    pending_ = Pending::Scene;
    return true;
}

bool ScriptRunner::MoveClock(const Line& line) {
    const auto& w = line.words;
    // The offset is tried first. A full date can't pass for one, because parsing stops at its
    // first dash and the leftover characters make it fail.
    if (auto offset = ParseClockOffset(w[1])) {
        Clock::Advance(*offset);
        return true;
    }
    auto when = DateTime::ParseExact(w[1], "yyyy-MM-dd HH:mm:ss");
    if (!when) return Fail(2, line, "clock wants +25h, -10m, +30s, +2d or \"YYYY-MM-DD HH:MM:SS\""), false;
    Clock::SetNow(*when);
    return true;
}

bool ScriptRunner::SetKv(const Line& line) {
    const auto& w = line.words;
    std::string type = w.size() > 3 ? w[3] : "";
    long long n;
    double f;
    // Without a type, 42 is stored as an int, but 4.5 and 3000000000 become strings: one isn't
    // whole, the other is beyond 32 bits. A float is stored only when asked for.
    if (type.empty()) type = ParseIntStrict(w[2], n) && n >= INT32_MIN && n <= INT32_MAX ? "int" : "string";
    bool ok = false;
    if (type == "int") {
        if (!ParseIntStrict(w[2], n) || n < INT32_MIN || n > INT32_MAX)
            return Fail(2, line, "set-kv: \"" + w[2] + "\" is not an int"), false;
        ok = Prefs::SetInt(w[1], static_cast<int>(n));
    } else if (type == "float") {
        if (!ParseFloat(w[2], f)) return Fail(2, line, "set-kv: \"" + w[2] + "\" is not a float"), false;
        ok = Prefs::SetFloat(w[1], static_cast<float>(f));
    } else if (type == "string") {
        ok = Prefs::SetString(w[1], w[2]);
    } else {
        return Fail(2, line, "set-kv: the type must be int, float or string"), false;
    }
    if (!ok) return Fail(1, line, "set-kv: the store refused the write"), false;
    return true;
}

bool ScriptRunner::DeleteKv(const Line& line) {
    const auto& w = line.words;
    Prefs::DeleteKey(w[1]);
    return true;
}

bool ScriptRunner::Shot(const Line& line) {
    const auto& w = line.words;
    // A missing hook counts as a failed shot, so the script can't pass without its picture.
    if (!hooks_.screenshot || !hooks_.screenshot(w[1])) return Fail(1, line, "shot: could not save " + w[1]), false;
    return true;
}

bool ScriptRunner::Dump(const Line& line) {
    const auto& w = line.words;
    if (!Files::WriteAtomic(w[1], DumpScenes().dump(2) + "\n")) return Fail(1, line, "dump: could not write " + w[1]), false;
    return true;
}

bool ScriptRunner::ExpectKv(const Line& line) {
    const auto& w = line.words;
    // Stands in for an absent key and takes part in the comparison, so expecting "(missing)"
    // checks that a key is not there.
    std::string actual = "(missing)";
    for (auto& e : Prefs::AllEntries())
        if (e.key == w[1]) actual = PrefAsText(e);
    bool same = actual == w[2];
    double a, b;
    // Numbers may differ by one part in ten thousand of the expected value, and by at least
    // 0.0001: expecting 2000 allows 0.2 either way, expecting 0.5 allows 0.0001.
    if (!same && actual != "(missing)" && ParseFloat(actual, a) && ParseFloat(w[2], b))
        same = std::fabs(a - b) <= 1e-4 * std::max(1.0, std::fabs(b));
    if (!same) return Fail(1, line, "expect-kv " + w[1] + ": expected \"" + w[2] + "\", got \"" + actual + "\""), false;
    return true;
}

bool ScriptRunner::ExpectText(const Line& line) {
    const auto& w = line.words;
    GameObject* go = NeedTarget(line, false);
    if (!go) return false;
    Text* text = go->GetComponent<Text>();
    // The object's own text comes first; otherwise one below it will do, so a button can be named
    // instead of its label.
    if (!text) text = go->GetComponentInChildren<Text>();
    if (!text) return Fail(1, line, "expect-text: \"" + w[1] + "\" shows no text"), false;
    if (text->text() != w[2] && text->PlainText() != w[2])
        return Fail(1, line, "expect-text " + w[1] + ": expected \"" + w[2] + "\", got \"" + text->text() + "\""),
               false;
    return true;
}

bool ScriptRunner::ExpectActive(const Line& line) {
    const auto& w = line.words;
    if (w[2] != "0" && w[2] != "1") return Fail(2, line, "expect-active wants 0 or 1"), false;
    bool want = w[2] == "1";
    // Inactive objects are searched too, so a hidden target is reported as 0 and not as missing.
    GameObject* go = ResolveTarget(w[1], true);
    // A missing object counts as inactive, and so does one whose parent is switched off.
    bool actual = go && go->activeInHierarchy();
    if (!go && want) return Fail(1, line, "expect-active " + w[1] + ": expected 1, but there is no such object"), false;
    if (actual != want)
        return Fail(1, line, "expect-active " + w[1] + ": expected " + w[2] + ", got " + (actual ? "1" : "0")), false;
    return true;
}

bool ScriptRunner::ExpectSound(const Line& line) {
    const auto& w = line.words;
    auto history = Audio::History();
    // Lets a script give either the full name or the part after the last slash: ui/click matches
    // as click too.
    auto base = [](const std::string& s) {
        auto slash = s.rfind('/');
        return slash == std::string::npos ? s : s.substr(slash + 1);
    };
    // The mark is capped in case the history is now shorter than when it was set.
    for (size_t i = std::min(soundMark_, history.size()); i < history.size(); i++) {
        if (history[i] == w[1] || base(history[i]) == w[1]) {
            // A match uses up everything before it as well. After sounds a and b, "expect-sound b"
            // moves the mark past both, and a following "expect-sound a" fails; checks have to
            // come in playing order.
            soundMark_ = i + 1;
            return true;
        }
    }
    std::string played;
    for (size_t i = std::min(soundMark_, history.size()); i < history.size(); i++) played += " " + history[i];
    return Fail(1, line, "expect-sound " + w[1] + ": not played (played since the last check:" +
                             (played.empty() ? " nothing" : played) + ")"),
           false;
}

bool ScriptRunner::LogText(const Line& line) {
    const auto& w = line.words;
    std::string text;
    // Words are joined by single blanks, so wider gaps survive only inside quotes.
    for (size_t i = 1; i < w.size(); i++) text += (i > 1 ? " " : "") + w[i];
    Log::Infof("script: ", text);
    return true;
}

bool ScriptRunner::CpuMark(const Line& line) {
    timespec cpu{}, wall{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    clock_gettime(CLOCK_MONOTONIC, &wall);
    // Wake-ups: the times any thread of the process gave the processor up to wait.
    long long wakeups = 0;
    std::error_code ec;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec)) {
        std::ifstream status(task.path() / "status");
        for (std::string row; std::getline(status, row);)
            if (row.rfind("voluntary_ctxt_switches:", 0) == 0) wakeups += std::atoll(row.c_str() + 24);
    }
    Log::Infof("cpu-mark ", line.words[1], " wall=", wall.tv_sec + wall.tv_nsec / 1e9, " cpu=",
               cpu.tv_sec + cpu.tv_nsec / 1e9, " wakeups=", wakeups);
    return true;
}

bool ScriptRunner::Quit(const Line& line) {
    finished_ = true;
    FailOnMisses(line);
    return false;
}

bool ScriptRunner::Window(const Line& line) {
    const auto& w = line.words;
    static const char* const kActions[] = {"fullscreen", "windowed", "toggle", "f11",   "alt-enter", "hide",
                                           "show",       "minimize", "restore", "close", "attach-pad", "mark",
                                           "unfocus",    "focus"};
    if (std::find(std::begin(kActions), std::end(kActions), w[1]) == std::end(kActions))
        return Fail(2, line, "window: unknown action \"" + w[1] + "\""), false;
    if (!hooks_.window) return Fail(1, line, "window: there is no window in this run"), false;
    if (std::string error = hooks_.window(w[1]); !error.empty()) return Fail(1, line, "window: " + error), false;
    return true;
}

bool ScriptRunner::ExpectWindow(const Line& line) {
    const auto& w = line.words;
    const std::string& key = w[1];
    if (key != "fullscreen" && key != "hidden" && key != "size" && key != "music" && key != "wakeups" &&
        key != "drawn")
        return Fail(2, line, "expect-window: unknown state \"" + key + "\""), false;
    std::optional<std::string> actual = hooks_.windowState ? hooks_.windowState(key) : std::nullopt;
    if (!actual) return Fail(1, line, "expect-window: there is no window in this run"), false;
    bool ok = *actual == w[2];
    if (key == "wakeups" || key == "drawn") {
        long long most = 0, got = 0;
        if (!ParseIntStrict(w[2], most)) return Fail(2, line, "expect-window " + key + " wants a number"), false;
        ParseIntStrict(*actual, got);
        ok = got <= most;
        if (!ok)
            return Fail(1, line, "expect-window " + key + ": at most " + w[2] + " expected, got " + *actual), false;
        return true;
    }
    if (!ok) return Fail(1, line, "expect-window " + key + ": expected \"" + w[2] + "\", got \"" + *actual + "\""), false;
    return true;
}

bool ScriptRunner::Pad(const Line& line) {
    const auto& w = line.words;
    GamepadButton button = GamepadButtonFromName(w[1]);
    auto keys = GamepadKeys().Button(button, true);
    if (keys.empty()) return Fail(2, line, "pad: unknown button \"" + w[1] + "\""), false;
    // An attached pad goes through the device's events, as a real one would.
    if (hooks_.padButton && hooks_.padButton(w[1], true)) {
        padButton_ = w[1];
        framesLeft_ = 2;  // pressed for a frame, let go, then its release is seen
        pending_ = Pending::Pad;
        return true;
    }
    key_ = static_cast<int>(keys.front().first);
    Input::FeedKey(keys.front().first, true);
    keyHeld_ = true;
    pending_ = Pending::Key;
    return true;
}

bool ScriptRunner::ExpectFocus(const Line& line) {
    const auto& w = line.words;
    GameObject* focused = FocusNavigator::focused();
    if (w[1] == "none") {
        if (focused) return Fail(1, line, "expect-focus: expected none, the focus is on \"" + focused->name() + "\""), false;
        return true;
    }
    GameObject* go = NeedTarget(line, false);
    if (!go) return false;
    for (GameObject* f = focused; f; f = f->parentObject())
        if (f == go) return true;
    return Fail(1, line, "expect-focus: expected \"" + w[1] + "\", the focus is " +
                             (focused ? "on \"" + focused->name() + "\"" : std::string("not shown"))),
           false;
}

bool ScriptRunner::Resize(const Line& line) {
    const auto& w = line.words;
    long long width = 0, height = 0;
    if (!ParseIntStrict(w[1], width) || !ParseIntStrict(w[2], height) || width < 1 || height < 1 ||
        width > 16384 || height > 16384)
        return Fail(2, line, "resize wants a width and a height in pixels, 1 to 16384"), false;
    // Without a hook there is no window to change, so the size is set on Screen directly; with
    // one, the whole change is left to the hook.
    if (!hooks_.resize) {
        Screen::SetSize(static_cast<int>(width), static_cast<int>(height));
    } else {
        hooks_.resize(static_cast<int>(width), static_cast<int>(height));
    }
    return true;
}

}  // namespace engine
