#pragma once
// Where the outside services' events end up on a desktop: the log, and one JSON-lines
// file per service in the persistent data folder, so a player or developer can read what
// would have been sent. One line per event:
//   {"time":"2026-03-01 09:30:00.000","unix":1772357400,"name":"Daily","params":{"continue":"3"}}
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sdk {

using EventParams = std::vector<std::pair<std::string, std::string>>;

class EventSink {
public:
    // `service` prefixes the log lines; `fileName` is relative to the data folder.
    EventSink(std::string service, std::string fileName);

    // Logs the event and appends its line. Safe from any thread. False (logged) when the
    // line could not be written; the event still went to the log.
    bool Write(std::string_view name, const EventParams& params);

    // The file the next event goes to (the data folder can change between runs and tests).
    std::string Path() const;
    // One line exactly as Write appends it, without the newline.
    static std::string FormatLine(std::string_view name, const EventParams& params);

private:
    std::string service_;
    std::string fileName_;
    std::mutex mutex_;
};

}  // namespace sdk
