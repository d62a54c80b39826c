#pragma once
// The app-open ad: fetched at start, never shown by any flow of the game.
#include <functional>
#include <memory>

#include "game/ads/AdListeners.h"

namespace sdk::ad {
class AppOpenAd;
}

namespace emblemix {

class OpenAdsWrapper {
public:
    OpenAdsWrapper();
    std::shared_ptr<InterstitialAdListener> listener;

    void fetchAd();
    // Both answer through the callback on a later frame (the caller's routine owner runs
    // nothing: the answer comes through the ad callback queue).
    void showAdIfAvailable(std::function<void(bool)> callback);
    void isAdAvailable(std::function<void(bool)> callback);

private:
    std::shared_ptr<sdk::ad::AppOpenAd> ad_;
};

}  // namespace emblemix
