#pragma once
// The attribution service: each event is a token the service assigned, into the
// "attribution.jsonl" sink.
#include <string_view>

#include "sdk/EventSink.h"

namespace sdk {

class Attribution {
public:
    static void TrackEvent(std::string_view token);
    static EventSink& Sink();
};

}  // namespace sdk
