/*
 * Answers the ad calls of a run without ads. The constructor creates the listeners, initialize
 * finishes start-up inside the call itself, and every ...Co method hands its callback to one
 * shared routine, AnswerFalse, which reports false. No SDK object is involved, so nothing here
 * waits for a UI thread.
 */
#include "game/ads/DummyConfigUtilityClient.h"

#include "engine/core/Log.h"

namespace emblemix {

namespace {
// Takes the callback by value, so the coroutine keeps its own copy and the caller's function
// object may be gone when the body runs. An empty callback is skipped, because calling an empty
// std::function throws.
engine::Routine AnswerFalse(IConfigUtilityClient::BoolCallback callback) {
    if (callback) callback(false);
    co_return;
}
}  // namespace

DummyConfigUtilityClient::DummyConfigUtilityClient() {
    // Listeners nobody calls, so subscribers need not ask which client they have.
    bannerListener = std::make_shared<BannerAdListener>();
    interadListener = std::make_shared<InterstitialAdListener>();
    rewardListener = std::make_shared<RewardVideoAdListener>();
    nativeListener = std::make_shared<UniNativeAdListener>();
    openadListener = std::make_shared<InterstitialAdListener>();
}

void DummyConfigUtilityClient::initialize(engine::Behaviour* gameobject,
                                          std::function<void()> initializeCallback) {
    behaviourRef = gameobject;
    engine::Log::Info("ads are off: the null ad client answers");
    // Runs before initialize returns, so whatever the callback uses must be set up before the
    // call.
    if (initializeCallback) initializeCallback();
}

engine::Routine DummyConfigUtilityClient::IsBannerLoadedCo(BoolCallback callback) {
    return AnswerFalse(callback);
}
engine::Routine DummyConfigUtilityClient::IsInterstitialLoadedCo(int, BoolCallback callback) {
    return AnswerFalse(callback);
}
engine::Routine DummyConfigUtilityClient::ShowInterstitialCo(int, BoolCallback callback) {
    return AnswerFalse(callback);
}
engine::Routine DummyConfigUtilityClient::IsRewardLoadedCo(BoolCallback callback) {
    return AnswerFalse(callback);
}
engine::Routine DummyConfigUtilityClient::ShowRewardAdCo(BoolCallback callback) {
    return AnswerFalse(callback);
}
engine::Routine DummyConfigUtilityClient::IsOpenAdLoadedCo(int, BoolCallback callback) {
    return AnswerFalse(callback);
}
engine::Routine DummyConfigUtilityClient::ShowOpenAdCo(int, BoolCallback callback) {
    return AnswerFalse(callback);
}

}  // namespace emblemix
