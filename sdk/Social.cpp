/*
 * Forwards named app events to one sink shared by the process, with an atomic flag that remembers
 * whether Init has run.
 */
#include "sdk/Social.h"

#include <atomic>

#include "engine/core/Log.h"

namespace sdk {

namespace {
std::atomic<bool> initialized{false};
}

void Social::Init() {
    // exchange returns the old value, so repeated or concurrent calls log once.
    if (!initialized.exchange(true)) engine::Log::Info("[social] initialised");
}

bool Social::IsInitialized() {
    return initialized.load();
}

void Social::LogAppEvent(std::string_view name, const EventParams& params) {
    // An early event draws a warning but is still written.
    if (!initialized.load()) engine::Log::Warningf("[social] event ", name, " before Init");
    Sink().Write(name, params);
}

EventSink& Social::Sink() {
    static EventSink sink("social", "social.jsonl");
    return sink;
}

}  // namespace sdk
