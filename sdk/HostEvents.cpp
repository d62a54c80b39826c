/*
 * Flattens a JSON object into string pairs for the sink: strings lose their quotes, nested values
 * stay JSON text, and anything but an object yields no parameters.
 */
#include "sdk/HostEvents.h"

namespace sdk {

void HostEvents::logEventInJsonType(std::string_view label, const nlohmann::json& params) {
    EventParams flat;
    if (params.is_object()) {
        for (auto it = params.begin(); it != params.end(); ++it)
            flat.emplace_back(it.key(), it->is_string() ? it->get<std::string>() : it->dump());
    }
    Sink().Write(label, flat);
}

EventSink& HostEvents::Sink() {
    static EventSink sink("host", "host_events.jsonl");
    return sink;
}

}  // namespace sdk
