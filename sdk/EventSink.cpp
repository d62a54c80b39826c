#include "sdk/EventSink.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/res/Paths.h"

namespace sdk {

EventSink::EventSink(std::string service, std::string fileName)
    : service_(std::move(service)), fileName_(std::move(fileName)) {}

std::string EventSink::Path() const {
    return (engine::Paths::persistentDataPath() / fileName_).string();
}

std::string EventSink::FormatLine(std::string_view name, const EventParams& params) {
    nlohmann::ordered_json params_json = nlohmann::ordered_json::object();
    for (const auto& [key, value] : params) params_json[key] = value;
    nlohmann::ordered_json line = {
        {"time", engine::Clock::Now().ToString("yyyy-MM-dd HH:mm:ss.fff")},
        {"unix", engine::Clock::UnixSeconds()},
        {"name", std::string(name)},
        {"params", std::move(params_json)},
    };
    // Invalid UTF-8 in a value must not throw out of a report: replace it.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool EventSink::Write(std::string_view name, const EventParams& params) {
    std::string text;
    for (const auto& [key, value] : params) text += " " + key + "=" + value;
    engine::Log::Infof("[", service_, "] ", name, text);

    std::string line = FormatLine(name, params) + "\n";
    std::lock_guard lock(mutex_);
    std::string path = Path();
    // Append mode and one write per line: a crash can at worst cut off the last line,
    // never mix two events or damage earlier ones.
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (!file) {
        engine::Log::Errorf("[", service_, "] cannot open ", path, ": ", std::strerror(errno));
        return false;
    }
    bool ok = std::fwrite(line.data(), 1, line.size(), file) == line.size();
    ok = std::fflush(file) == 0 && ok;
    int saved = errno;
    ok = std::fclose(file) == 0 && ok;
    if (!ok) engine::Log::Errorf("[", service_, "] cannot write ", path, ": ", std::strerror(saved));
    return ok;
}

}  // namespace sdk
