#include "game/analytics/FlurryNetwork.h"

#include <exception>
#include <memory>

#include "engine/app/Settings.h"
#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "engine/platform/Platform.h"
#include "game/analytics/AnalyticsInit.h"
#include "game/analytics/AnalyticsSettings.h"
#include "game/analytics/FlurryMsg.h"

namespace emblemix {

using engine::Log;

namespace {
std::shared_ptr<engine::HttpRequest> webCheck;
}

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
    if (webCheck) {
        Log::Info("NetworkUseable: a check is already running");
        return;
    }
    namespace s = analytics_settings;
    std::string url = engine::Settings::Get(s::kNetworkCheckUrl, "https://example.com/");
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
    return webCheck != nullptr;
}

void FlurryNetwork::Poll() {
    if (!webCheck) return;
    webCheck->Poll();
    if (!webCheck->isDone()) return;
    auto done = std::move(webCheck);
    webCheck.reset();
    bool on = done->error().empty();
    if (!on) Log::Infof("NetworkUseable: off, ", done->url(), ": ", done->error());  // being offline is normal
    FlurryMsg::Report("NetworkUseable", "state", on ? "on" : "off");
}

void FlurryNetwork::ResetForTests() {
    webCheck.reset();
}

}  // namespace emblemix
