/*
 * Answers a dependency check with a preset status from a background thread, and writes analytics
 * events to one shared sink. At most one check runs at a time: a new one stops and joins its
 * predecessor, CancelCheck does the same without a successor, and WaitForCheck lets it finish. All
 * three hold the same mutex while joining, so the callback, which runs on the worker, must not
 * call them.
 */
#include "sdk/Analytics.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <thread>

#include "engine/core/Log.h"

namespace sdk {

namespace {

struct Checker {
    std::mutex mutex;  // guards `worker`
    std::jthread worker;
};

Checker& TheChecker() {
    static Checker checker;
    return checker;
}

}  // namespace

std::string_view ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailableOther:
            break;
    }
    return "UnavailableOther";
}

DependencyStatus DependencyStatusFromString(std::string_view text) {
    for (auto s : {DependencyStatus::Available, DependencyStatus::UnavailableDisabled,
                   DependencyStatus::UnavailableInvalid, DependencyStatus::UnavailableMissing})
        if (text == ToString(s)) return s;
    return DependencyStatus::UnavailableOther;
}

void Analytics::CheckAndFixDependenciesAsync(const Options& options, Callback callback) {
    Checker& checker = TheChecker();
    std::lock_guard lock(checker.mutex);
    // Assigning a new jthread stops and joins the old one first.
    checker.worker = std::jthread([options, callback = std::move(callback)](std::stop_token stop) {
        if (options.answerDelayMs > 0) {
            std::mutex m;
            std::condition_variable_any cv;
            std::unique_lock wait(m);
            // The predicate is constantly false, so a spurious wakeup does not end the wait; only
            // the timeout or a stop request does. The mutex is local because it guards no data.
            cv.wait_for(wait, stop, std::chrono::milliseconds(options.answerDelayMs), [] { return false; });
            if (stop.stop_requested()) return;
        }
        if (callback) callback(options.answer);
    });
}

void Analytics::CancelCheck() {
    Checker& checker = TheChecker();
    std::lock_guard lock(checker.mutex);
    // Without a check, or after an earlier join, there is nothing to stop, and joining would
    // throw.
    if (!checker.worker.joinable()) return;
    checker.worker.request_stop();
    // Once this returns, the callback has either finished or will not run.
    checker.worker.join();
}

void Analytics::WaitForCheck() {
    Checker& checker = TheChecker();
    std::lock_guard lock(checker.mutex);
    if (checker.worker.joinable()) checker.worker.join();
}

EventSink& Analytics::Sink() {
    static EventSink sink("analytics", "analytics.jsonl");
    return sink;
}

void Analytics::LogEvent(std::string_view name) {
    Sink().Write(name, {});
}

void Analytics::LogEvent(std::string_view name, std::string_view key, std::string_view value) {
    Sink().Write(name, {{std::string(key), std::string(value)}});
}

}  // namespace sdk
