#pragma once
// The engine log. Every diagnostic line of engine and game goes through here, so
// tests can capture it and test mode can show it on screen.
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Listener = std::function<void(LogLevel, const std::string&)>;

    static void Write(LogLevel level, std::string_view message);
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }

    // Streams every argument into one line: Log::Info("level ", n, " done").
    template <typename... Args>
    static void Infof(const Args&... args) { Info(Concat(args...)); }
    template <typename... Args>
    static void Warningf(const Args&... args) { Warning(Concat(args...)); }
    template <typename... Args>
    static void Errorf(const Args&... args) { Error(Concat(args...)); }

    template <typename... Args>
    static std::string Concat(const Args&... args) {
        std::ostringstream out;
        (out << ... << args);
        return out.str();
    }

    // Listeners see every line; the returned id removes one again.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
    // Lines below this level are not printed to stderr (listeners still see them).
    static void SetPrintLevel(LogLevel level);
    // Silences stderr completely (tests that expect errors).
    static void SetQuiet(bool quiet);

    // A line that says a piece of wiring was not found or broke: a layout path or row, an
    // object the design expects, an exception caught in a behaviour, routine, handler or
    // scene builder, a localization key or file, a sprite. Game tests and automation scripts
    // fail on such a line unless they expect it.
    static bool IsWiringMiss(LogLevel level, const std::string& line);
};

// Captures log lines for the lifetime of the object (for tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::string& Text() const { return text_; }
    bool Contains(std::string_view needle) const { return text_.find(needle) != std::string::npos; }
    void Clear() { text_.clear(); }

private:
    int id_;
    std::string text_;
};

}  // namespace engine
