/*
 * Passes fetches and queries on to the activity's UI thread. Both queries share Ask and differ
 * only in the function they give it.
 */
#include "game/ads/OpenAdsWrapper.h"

#include "engine/core/Log.h"
#include "game/ads/AdSettings.h"
#include "sdk/Activity.h"
#include "sdk/HostSdk.h"

namespace emblemix {

OpenAdsWrapper::OpenAdsWrapper() : listener(std::make_shared<InterstitialAdListener>()) {
    ad_ = std::make_shared<sdk::ad::AppOpenAd>(sdk::Activity::Ensure(), AdSetting(ad_settings::kOpenAdTestId),
                                               listener);
}

void OpenAdsWrapper::fetchAd() {
    // The lambda holds its own shared pointer, so the ad stays alive even if the wrapper is
    // destroyed before the UI thread runs it.
    auto ad = ad_;
    sdk::Activity::Ensure().runOnUiThread([ad] { ad->fetchAd(); });
}

namespace {
// Posts `call` to the UI thread; its answer comes back through the ad callback queue.
void Ask(std::shared_ptr<sdk::ad::AppOpenAd> ad, bool (*call)(sdk::ad::AppOpenAd&),
         std::function<void(bool)> callback) {
    // Taken here, on the calling thread, and carried along, since the lambda below runs on the UI
    // thread.
    auto queue = AdCallbackQueue::Current();
    sdk::Activity::Ensure().runOnUiThread([ad, call, queue, callback = std::move(callback)] {
        bool answer = call(*ad);
        queue->Post([callback, answer] {
            if (callback) callback(answer);
        });
    });
}
}  // namespace

void OpenAdsWrapper::showAdIfAvailable(std::function<void(bool)> callback) {
    Ask(
        ad_, [](sdk::ad::AppOpenAd& a) { return a.showAdIfAvailable(); }, std::move(callback));
}

void OpenAdsWrapper::isAdAvailable(std::function<void(bool)> callback) {
    Ask(
        ad_, [](sdk::ad::AppOpenAd& a) { return a.isAdAvailable(); }, std::move(callback));
}

}  // namespace emblemix
