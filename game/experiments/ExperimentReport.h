#pragma once
// The one door experiment reports leave through. It forwards to the event reporter, so
// every experiment event goes the same way as the rest of the game's analytics; tests
// put a capturing sink in front of it.
#include <functional>
#include <string>
#include <string_view>

namespace emblemix {

class ExperimentReport {
public:
    // One event with one parameter, as the analytics catalogue expects.
    static void Send(std::string_view eventName, std::string_view key, std::string_view value);

    using Sink =
        std::function<void(const std::string& eventName, const std::string& key, const std::string& value)>;
    // Replaces the event reporter (tests); an empty sink restores it.
    static void SetSink(Sink sink);
};

}  // namespace emblemix
