#pragma once
// The phone's current activity, as the host SDK stand-in needs it: its "UI thread" (a
// worker thread, where every ad-object call must run), the simulated ad network that lives
// there, the configuration utility, and the placeholders the network puts on screen.
//
// One activity per engine runtime (a service), so every test starts from a fresh one. Each
// frame it keeps the frames' real time for the network, runs the main-thread work the SDK
// posted (placeholders, the banner strip) and, while an ad covers the game, keeps the
// frame's keys and letters from the game, as the phone does with an activity on top. The UI
// thread hears of the frames only when a network timer falls due or work was posted since
// the last frame; every item it runs first brings the network's clock up to the frames'.
#include <atomic>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>

#include "engine/core/GameObject.h"
#include "engine/core/Service.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/UiThread.h"
#include "sdk/AdNetwork.h"
#include "sdk/AdSimulation.h"
#include "sdk/HostSdk.h"

namespace sdk {

class SimulatedAd;
class SimulatedBanner;

class Activity : public engine::Service {
public:
    // How long a frame waits for the UI thread to catch up with the network's clock.
    static constexpr int kFrameBoundMs = 50;

    Activity();
    ~Activity() override;
    Activity(const Activity&) = delete;
    Activity& operator=(const Activity&) = delete;

    // The live activity, or null (any thread).
    static Activity* currentActivity();
    // The current runtime's activity, made on first use (main thread).
    static Activity& Ensure();

    bool runOnUiThread(std::function<void()> work);
    bool isUiThread() const;
    // False, with an error in the log, when not on the UI thread (SDK calls check it).
    bool RequireUiThread(const char* call) const;

    const AdSimulation& simulation() const { return sim_; }
    // UI thread only.
    AdNetwork& network() { return *network_; }
    ConfigUtility& configUtility() { return config_; }

    // --- the banner strip (any thread; the strip follows on the main thread) ---
    void SetBannerState(bool exists, bool loaded, bool visible, int position);
    int bannerHeightPx() const { return bannerHeight_.load(); }

    // --- what the ad manager's static calls remember (any thread) ---
    ad::AdManager::Record record() const;
    template <typename F>
    void UpdateRecord(F&& change) {
        std::lock_guard lock(recordMutex_);
        change(record_);
    }
    std::shared_ptr<ad::MediationInitializeListener> mediationListener;  // UI thread

    // --- main thread ---
    // The placeholder on screen, or null.
    SimulatedAd* showingAd() const;
    void EarlyUpdate() override;

    // Runs the main-thread work queued so far (tests that step no frames).
    void DrainMain() { mainQueue_.Drain(); }
    // How many frames have waited for the UI thread to catch up (tests).
    long frameSyncs() const { return frameSyncs_; }

private:
    void Present(AdFormat format, float seconds);
    void RefreshBanner();
    static int SuggestHeightFor(int width, int height);
    // Queues work on the UI thread, after the network's clock has caught up with the frames'
    // time of now, and before the next timer's due time is noted for the frames.
    bool Post(std::function<void()> work);

    // The frames' real time (main thread writes) and the network's next due time (the UI
    // thread writes after each item).
    std::mutex clockMutex_;
    float framesTime_ = 0;
    float networkDue_ = std::numeric_limits<float>::infinity();
    // Set when work was posted since the frame last waited for the UI thread.
    std::atomic<bool> posted_{false};
    long frameSyncs_ = 0;

    AdSimulation sim_;
    ConfigUtility config_;
    engine::MainThreadQueue mainQueue_;
    std::unique_ptr<AdNetwork> network_;
    mutable std::mutex recordMutex_;
    ad::AdManager::Record record_;
    std::atomic<int> bannerHeight_{0};

    // Main-thread state of the strip and the placeholder.
    struct Banner {
        bool exists = false, loaded = false, visible = false;
        int position = 2;
    } banner_;
    engine::WeakRef<SimulatedAd> ad_;
    engine::WeakRef<SimulatedBanner> strip_;

    // Last, so it stops (finishing its queue) before anything it uses goes.
    std::unique_ptr<engine::UiThread> ui_;
};

}  // namespace sdk
