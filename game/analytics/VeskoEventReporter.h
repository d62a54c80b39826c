#pragma once
// Events for the host SDK's own reporter: a label with a dictionary of values.
#include <nlohmann/json.hpp>
#include <string_view>

namespace emblemix {

class VeskoEventReporter {
public:
    // `param` must be a JSON object; anything else is logged and sends an empty dictionary.
    static void LogEvent(std::string_view label, const nlohmann::json& param);
};

}  // namespace emblemix
