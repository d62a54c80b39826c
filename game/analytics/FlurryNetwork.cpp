#include "game/analytics/FlurryNetwork.h"

#include <exception>
#include <memory>

#include "engine/app/Settings.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Service.h"
#include "engine/net/Http.h"
#include "engine/platform/Platform.h"
#include "game/analytics/AnalyticsInit.h"
#include "game/analytics/AnalyticsSettings.h"
#include "game/analytics/FlurryMsg.h"

namespace emblemix {

using engine::Log;

namespace {

// The web check of this run. Kept by the run, so a new run (each test) starts without one and
// the end of a run drops the request; dropping it never waits for a name lookup.
struct WebCheck : engine::Service {
    std::shared_ptr<engine::HttpRequest> request;
};

WebCheck* ThisRun() {
    return engine::Runtime::HasCurrent() ? &engine::Runtime::Current().Service<WebCheck>() : nullptr;
}

}  // namespace

void FlurryNetwork::RunChecks() {
    NetworkConnect();
    CheckNetworkUseable();
}

bool FlurryNetwork::NetworkConnect() {
    bool on = false;
    try {
        on = engine::Platform::IsNetworkReachable();
    } catch (const std::exception& e) {
        Log::Errorf("NetworkConnect: ", e.what());
    }
    FlurryMsg::Report("NetworkConnect", "state", on ? "on" : "off");
    return on;
}

void FlurryNetwork::CheckNetworkUseable() {
    WebCheck* run = ThisRun();
    if (!run) {
        Log::Warning("NetworkUseable: no run to poll the check in");
        return;
    }
    std::shared_ptr<engine::HttpRequest>& webCheck = run->request;
    if (webCheck) {
        Log::Info("NetworkUseable: a check is already running");
        return;
    }
    namespace s = analytics_settings;
    // The check's own address, else a server the player's settings already name; with
    // none, nothing is asked anywhere and the game counts as online.
    std::string url = engine::Settings::Get(s::kNetworkCheckUrl);
    for (std::string_view key : s::kCheckServerKeys)
        if (url.empty()) url = engine::Settings::Get(key);
    if (url.empty()) {
        Log::Info("NetworkUseable: no server is set, so none is asked; counted as online");
        FlurryMsg::Report("NetworkUseable", "state", "on");
        return;
    }
    int timeout = engine::Settings::GetInt(s::kNetworkCheckTimeout, 30);
    int maxBytes = engine::Settings::GetInt(s::kNetworkCheckMaxBytes, 1 << 20);
    try {
        webCheck = engine::HttpRequest::Get(url, timeout > 0 ? timeout : 30, maxBytes > 0 ? maxBytes : 1 << 20);
    } catch (const std::exception& e) {
        Log::Errorf("NetworkUseable: ", e.what());
        webCheck.reset();
    }
    if (!webCheck) {
        FlurryMsg::Report("NetworkUseable", "state", "off");
        return;
    }
    EnsureAnalyticsPump();
    Poll();  // a refused address can be known at once
}

bool FlurryNetwork::IsCheckingWeb() {
    WebCheck* run = ThisRun();
    return run && run->request != nullptr;
}

void FlurryNetwork::Poll() {
    WebCheck* run = ThisRun();
    if (!run || !run->request) return;
    std::shared_ptr<engine::HttpRequest>& webCheck = run->request;
    webCheck->Poll();
    if (!webCheck->isDone()) return;
    auto done = std::move(webCheck);
    webCheck.reset();
    bool on = done->error().empty();
    if (!on) Log::Infof("NetworkUseable: off, ", done->url(), ": ", done->error());  // being offline is normal
    FlurryMsg::Report("NetworkUseable", "state", on ? "on" : "off");
}

void FlurryNetwork::ResetForTests() {
    if (WebCheck* run = ThisRun()) run->request.reset();
}

}  // namespace emblemix
