/*
 * Sends each log line to stderr and to the registered listeners, with one mutex guarding the
 * settings and the listener table. Write takes its copy of both under the lock and does the output
 * after releasing it. LogCapture is a listener that collects lines for as long as it lives.
 */
#include "engine/core/Log.h"

#include <regex>

#include <cstdio>
#include <map>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::map<int, Log::Listener> listeners;
    int nextId = 1;
    LogLevel printLevel = LogLevel::Info;
    bool quiet = false;
};

LogState& State() {
    // Built on first use, so logging already works while other static objects are being
    // constructed.
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "";
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
    }
    return "";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    auto& s = State();
    std::map<int, Listener> listeners;
    bool print;
    {
        std::lock_guard lock(s.mutex);
        // Copied so that listeners run without the lock; one that logs or adds or removes a
        // listener would otherwise block on the mutex its own thread holds.
        listeners = s.listeners;
        // Depends on LogLevel being declared from least to most severe.
        print = !s.quiet && level >= s.printLevel;
    }
    std::string line(message);
    if (print) std::fprintf(stderr, "%s%s\n", Prefix(level), line.c_str());
    for (auto& [id, listener] : listeners) listener(level, line);
}

int Log::AddListener(Listener listener) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.listeners[id] = std::move(listener);
    return id;
}

void Log::RemoveListener(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.listeners.erase(id);
}

bool Log::IsWiringMiss(LogLevel level, const std::string& line) {
    static const std::regex error(
        R"(^layout: | is missing in |^event handler failed|^routine failed|^building scene .* failed)"
        R"(| (Awake|OnEnable|Start|Update|FixedUpdate|LateUpdate|OnDisable|OnDestroy|OnApplicationFocus) failed)");
    static const std::regex warning(
        R"(^Localization Key Not Found|^Localization File Not Found|^Resources: nothing at .*\(tried \.svg)");
    // Level matters as well as text: "event handler failed: x" counts as an error but not as a
    // warning.
    if (level == LogLevel::Error) return std::regex_search(line, error);
    if (level == LogLevel::Warning) return std::regex_search(line, warning);
    return false;
}

void Log::SetPrintLevel(LogLevel level) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.printLevel = level;
}

void Log::SetQuiet(bool quiet) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.quiet = quiet;
}

LogCapture::LogCapture() {
    // The listener holds this object's address, so the destructor must unregister it.
    id_ = Log::AddListener([this](LogLevel, const std::string& line) {
        text_ += line;
        text_ += '\n';
    });
}

LogCapture::~LogCapture() { Log::RemoveListener(id_); }

}  // namespace engine
