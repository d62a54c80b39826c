#pragma once
// The general analytics service. Like the phone SDK it must first check its platform
// dependencies; the answer comes later, on one of its own threads. Events go to the
// "analytics.jsonl" sink.
#include <functional>
#include <string>
#include <string_view>

#include "sdk/EventSink.h"

namespace sdk {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailableOther
};

std::string_view ToString(DependencyStatus status);
// "Available", "UnavailableMissing", ...; anything else reads as UnavailableOther.
DependencyStatus DependencyStatusFromString(std::string_view text);

class Analytics {
public:
    struct Options {
        int answerDelayMs = 0;  // how long the dependency check takes
        DependencyStatus answer = DependencyStatus::Available;
    };
    using Callback = std::function<void(DependencyStatus)>;

    // Starts the dependency check; `callback` runs once, on a worker thread, after the
    // delay. A second call cancels a check still waiting (its callback never runs).
    static void CheckAndFixDependenciesAsync(const Options& options, Callback callback);
    // Waits until the check in flight (if any) has answered. For tests and shutdown.
    static void WaitForCheck();
    // Ends the check in flight: one still waiting never answers, one answering is waited
    // for. For the end of a run, whose state the answer is stored in.
    static void CancelCheck();

    static void LogEvent(std::string_view name);
    static void LogEvent(std::string_view name, std::string_view key, std::string_view value);

    static EventSink& Sink();
};

}  // namespace sdk
