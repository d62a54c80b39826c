#pragma once
// The analytics readiness check. The service answers on one of its own threads; that
// thread only stores the answer in atomics. Everything else (logging the answer, sending
// the events held until then) happens on the main thread in AnalyticsPump.
#include "engine/core/RunState.h"
#include <atomic>

#include "engine/core/Component.h"
#include "engine/core/Service.h"
#include "sdk/Analytics.h"

namespace emblemix {

class AnalyticsInit : public engine::Behaviour {
public:
    static constexpr engine::RunSlot<AnalyticsInit> instance{};
    // Set once the service said its dependencies are available; never cleared in a run.
    static constexpr engine::RunValue<std::atomic<bool>> analyticsReady{};

    // Creates the persistent check object unless one exists (call once at start-up).
    static AnalyticsInit* Ensure();

    void Awake() override;
    void OnDestroy() override;

    // Asks the service to check its dependencies. Awake does this; callable without the
    // object too.
    static void CheckDependencies();
    // The service's answer; runs on the service's thread.
    static void OnDependencyStatus(sdk::DependencyStatus status);
    // Main thread: logs an answer that has arrived since the last call. True when ready.
    static bool PollAnswer();

    // Forgets readiness and any answer (tests start each case from scratch).
    static void ResetForTests();
};

// Per-frame work of the reporting front, kept out of any scene so it survives every
// scene change: sends held events once the service is ready and drives the network check.
// Created on demand (EnsureAnalyticsPump) whenever there is something to wait for.
class AnalyticsPump : public engine::Service {
public:
    void Update() override;
};

// Makes sure the current run has the pump; a no-op outside a run.
void EnsureAnalyticsPump();

}  // namespace emblemix
