/*
 * Writes each token as an event name, without parameters, to one shared sink.
 */
#include "sdk/Attribution.h"

namespace sdk {

void Attribution::TrackEvent(std::string_view token) {
    Sink().Write(token, {});
}

EventSink& Attribution::Sink() {
    static EventSink sink("attribution", "attribution.jsonl");
    return sink;
}

}  // namespace sdk
