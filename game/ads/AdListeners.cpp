/*
 * Carries SDK ad callbacks over to the main thread as game events. Each override wraps its event
 * in a closure and hands it to Post, which puts it on the queue the proxy took at construction;
 * handlers run when that queue is drained. The AdInfo argument is dropped on the way.
 */
#include "game/ads/AdListeners.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

using engine::Log;

namespace emblemix {

std::shared_ptr<engine::MainThreadQueue> AdCallbackQueue::Current() {
    auto& service = engine::Runtime::Current().Service<AdCallbackQueue>();
    return service.queue_;
}

// The queue is looked up here, on the main thread, so that later calls from the SDK's thread need
// not ask for the current runtime.
AdListenerProxy::AdListenerProxy(std::string javaInterface)
    : interface_(std::move(javaInterface)), queue_(AdCallbackQueue::Current()) {}

void AdListenerProxy::Post(std::function<void()> raise) {
    std::shared_ptr<AdListenerProxy> self;
    try {
        self = shared_from_this();
    } catch (const std::bad_weak_ptr&) {
        // Not owned by a shared_ptr (a test's proxy on the stack): it must outlive the queue.
    }
    // The captured self keeps the proxy alive, as raise holds only a raw this; it is empty for a
    // proxy with no shared owner.
    queue_->Post([self, raise = std::move(raise)] { raise(); });
}

void BannerAdListener::onSuccess(const sdk::AdInfo&) {
    Post([this] {
        Log::Info("banner ad loaded");
        OnSuccess.Invoke();
    });
}
void BannerAdListener::onFailure(const sdk::AdInfo&) {
    Post([this] {
        Log::Info("banner ad loaded failed");
        OnFailure.Invoke();
    });
}
void BannerAdListener::onClick(const sdk::AdInfo&) {
    Post([this] { OnClick.Invoke(); });
}

void UniNativeAdListener::onSuccess(const sdk::AdInfo&) {
    Post([this] { OnSuccess.Invoke(); });
}
void UniNativeAdListener::onFailure(const sdk::AdInfo&, const std::string& errorMessage) {
    // Copies the message, since the SDK's reference may be gone when the closure runs.
    Post([this, args = AdErrorEventArgs{errorMessage}] { OnFailure.Invoke(args); });
}
void UniNativeAdListener::onClick(const sdk::AdInfo&) {
    Post([this] { OnClick.Invoke(); });
}
void UniNativeAdListener::onShow(const sdk::AdInfo&) {
    Post([this] { OnShow.Invoke(); });
}
void UniNativeAdListener::onMediaDownloaded(const sdk::AdInfo&) {
    Post([this] { OnMediaDownloaded.Invoke(); });
}

void ConfigCenterUpdateListener::onConfigCenterUpdated() {
    Post([this] {
        Log::Info("config center update successful");
        OnConfigCenterUpdated.Invoke();
    });
}

void MediationInitializeListener::onMediationInitialized() {
    Post([this] {
        Log::Info("Mediation Initialized");
        OnMediationInitialized.Invoke();
    });
}

}  // namespace emblemix
