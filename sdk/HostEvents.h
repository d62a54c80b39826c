#pragma once
// The host SDK's own event reporter: a label with a JSON object of parameters, into the
// "host_events.jsonl" sink (values that are not strings are written as their JSON text).
#include <nlohmann/json.hpp>
#include <string_view>

#include "sdk/EventSink.h"

namespace sdk {

class HostEvents {
public:
    static void logEventInJsonType(std::string_view label, const nlohmann::json& params);
    static EventSink& Sink();
};

}  // namespace sdk
