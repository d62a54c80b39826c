/*
 * Keeps one persistent holder of the app-open ad wrapper per run, starts its fetch and notes
 * success in finished.
 */
#include "game/ads/OpenAdManager.h"

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"

using namespace engine;

namespace emblemix {


void OpenAdManager::Awake() {
    if (!ClaimSingleton(single, this, SingletonRule::Persistent)) return;
    wrapper = std::make_unique<OpenAdsWrapper>();
}

void OpenAdManager::Start() {
    // A duplicate that lost the claim in Awake has no wrapper and must not fetch.
    if (!wrapper) return;
    Log::Info("OpenAdManager start: fetching an app-open ad");
    wrapper->fetchAd();
    wrapper->listener->OnSuccess.Add([this] { finished = true; });
}

void OpenAdManager::OnDestroy() {
    ReleaseSingleton(single, this);
}

}  // namespace emblemix
