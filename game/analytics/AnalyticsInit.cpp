/*
 * Starts the analytics dependency check and brings its answer back to the main thread. Awake
 * launches the check, OnDependencyStatus stores the result in two atomics, and the pump polls them
 * in its Update, which logs the answer once and flushes the held events. The atomics belong to the
 * run, so a check still pending is cancelled or waited for before that state goes away or is
 * reset.
 */
#include "engine/core/RunState.h"
#include "game/analytics/AnalyticsInit.h"

#include "engine/app/Settings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Singleton.h"
#include "game/analytics/AnalyticsSettings.h"
#include "game/analytics/FlurryMsg.h"
#include "game/analytics/FlurryNetwork.h"

namespace emblemix {

using engine::Log;


namespace {
// -1 until the service answered, then the DependencyStatus; logged once by PollAnswer.
constexpr engine::RunValue<std::atomic<int>, int> answer{-1};
// A plain bool is enough here, because the service's thread doesn't touch it.
constexpr engine::RunValue<bool> answerLogged{false};
}  // namespace

AnalyticsInit* AnalyticsInit::Ensure() {
    if (instance && !instance->IsDestroyed()) return instance;
    auto* go = engine::GameObject::Create("AnalyticsInit");
    return go->AddComponent<AnalyticsInit>();
}

void AnalyticsInit::Awake() {
    if (!engine::ClaimSingleton(instance, this, engine::SingletonRule::Persistent)) return;
    CheckDependencies();
}

void AnalyticsInit::OnDestroy() {
    // The answer goes into this run's state: it must not come after the run has ended.
    if (instance == this) sdk::Analytics::CancelCheck();
    engine::ReleaseSingleton(instance, this);
}

void AnalyticsInit::CheckDependencies() {
    namespace s = analytics_settings;
    sdk::Analytics::Options options;
    // A negative delay in the settings counts as 0.
    options.answerDelayMs = std::max(0, engine::Settings::GetInt(s::kCheckDelayMs, 0));
    options.answer =
        sdk::DependencyStatusFromString(engine::Settings::Get(s::kDependencyStatus, "Available"));
    // The pump comes first, so something is already polling when the answer arrives.
    EnsureAnalyticsPump();
    sdk::Analytics::CheckAndFixDependenciesAsync(options, &AnalyticsInit::OnDependencyStatus);
}

void AnalyticsInit::OnDependencyStatus(sdk::DependencyStatus status) {
    // The answer is stored before the readiness flag. PollAnswer reads them in the opposite order,
    // so when it sees ready it also sees the status, and the answer is logged before any held
    // event goes out.
    answer->store(static_cast<int>(status), std::memory_order_release);
    if (status == sdk::DependencyStatus::Available) analyticsReady->store(true, std::memory_order_release);
}

bool AnalyticsInit::PollAnswer() {
    bool ready = analyticsReady->load(std::memory_order_acquire);
    int status = answer->load(std::memory_order_acquire);
    if (status >= 0 && !answerLogged) {
        answerLogged = true;
        auto s = static_cast<sdk::DependencyStatus>(status);
        if (s == sdk::DependencyStatus::Available)
            Log::Info("analytics ready");
        else
            Log::Errorf("Could not resolve all analytics dependencies: ", sdk::ToString(s));
    }
    return ready;
}

void AnalyticsInit::ResetForTests() {
    // Waiting first keeps a late answer from overwriting the values reset below.
    sdk::Analytics::WaitForCheck();
    analyticsReady->store(false);
    answer->store(-1);
    answerLogged = false;
}

void AnalyticsPump::Update() {
    // PollAnswer stands first in the condition so that the answer is logged even when no event is
    // waiting.
    if (AnalyticsInit::PollAnswer() && !FlurryMsg::waitingList->empty()) FlurryMsg::ReportWaitingList();
    FlurryNetwork::Poll();
}

void EnsureAnalyticsPump() {
    if (engine::Runtime::HasCurrent()) engine::Runtime::Current().Service<AnalyticsPump>();
}

}  // namespace emblemix
