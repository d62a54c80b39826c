#include "sdk/Activity.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/ManualResetEvent.h"
#include "engine/ui/EventSystem.h"
#include "sdk/SimulatedAd.h"

using namespace engine;

namespace sdk {

namespace {
std::atomic<Activity*> gActivity{nullptr};
}  // namespace

Activity::Activity() : sim_(AdSimulation::FromSettings()) {
    // Taps must reach the placeholder's close button before this service swallows the
    // frame's input, so the pointer dispatch has to exist (and run) first.
    EventSystem::Get();
    network_ = std::make_unique<AdNetwork>(sim_, [this](AdFormat format, float seconds) {
        mainQueue_.Post([this, format, seconds] { Present(format, seconds); });
    });
    bannerHeight_ = SuggestHeightFor(Screen::width(), Screen::height());
    ui_ = std::make_unique<UiThread>();
    Activity* none = nullptr;
    if (!gActivity.compare_exchange_strong(none, this))
        Log::Warning("Activity: a second activity while one lives; the newer one is current");
    gActivity = this;
}

Activity::~Activity() {
    ui_->Stop();
    Activity* self = this;
    gActivity.compare_exchange_strong(self, nullptr);
}

Activity* Activity::currentActivity() {
    return gActivity.load();
}

Activity& Activity::Ensure() {
    return Runtime::Current().Service<Activity>();
}

bool Activity::runOnUiThread(std::function<void()> work) {
    posted_ = true;
    return Post(std::move(work));
}

bool Activity::Post(std::function<void()> work) {
    // The network sees the frames' time as it was when the work was posted, however soon
    // the UI thread gets to it.
    float time;
    {
        std::lock_guard lock(clockMutex_);
        time = framesTime_;
    }
    return ui_->RunOnUiThread([this, time, work = std::move(work)] {
        network_->AdvanceTo(time);
        if (work) work();
        float due = network_->nextDue();
        std::lock_guard lock(clockMutex_);
        networkDue_ = due;
    });
}

bool Activity::isUiThread() const {
    return ui_->IsCurrent();
}

bool Activity::RequireUiThread(const char* call) const {
    if (isUiThread()) return true;
    Log::Errorf("host SDK: ", call, " must be called on the UI thread (runOnUiThread)");
    return false;
}

ad::AdManager::Record Activity::record() const {
    std::lock_guard lock(recordMutex_);
    return record_;
}

// The phone's adaptive banner: 50 density-independent pixels high in portrait and 32 in
// landscape, a density pixel being the shorter window side over 360.
int Activity::SuggestHeightFor(int width, int height) {
    int shorter = std::max(1, std::min(width, height));
    double dp = width > height ? 32.0 : 50.0;
    return static_cast<int>(std::lround(dp * shorter / 360.0));
}

void Activity::SetBannerState(bool exists, bool loaded, bool visible, int position) {
    mainQueue_.Post([this, exists, loaded, visible, position] {
        banner_ = {exists, loaded, visible, position};
        RefreshBanner();
    });
}

void Activity::RefreshBanner() {
    bool show = banner_.exists && banner_.loaded && banner_.visible;
    SimulatedBanner* strip = strip_.Get();
    if (!banner_.exists) {
        if (strip) Destroy(strip->gameObject());
        strip_ = {};
        return;
    }
    if (show && !strip) {
        strip = SimulatedBanner::Create();
        strip_ = strip;
    }
    if (strip) {
        strip->gameObject()->SetActive(show);
        strip->Place(bannerHeight_, banner_.position);
    }
}

SimulatedAd* Activity::showingAd() const {
    return ad_.Get();
}

void Activity::Present(AdFormat format, float seconds) {
    AdNetwork* net = network_.get();
    ad_ = SimulatedAd::Create(format, seconds, [this, net, format](bool completed) {
        runOnUiThread([net, format, completed] { net->Closed(format, completed); });
    });
}

void Activity::EarlyUpdate() {
    bannerHeight_ = SuggestHeightFor(Screen::width(), Screen::height());
    // The network keeps step with the frames: in a frame where one of its timers falls due,
    // or after work was posted to it, the frame waits until the UI thread has caught up (and
    // answered what fell due) before it goes on. Headless runs go faster than real time, and
    // would otherwise see the network lag behind by a varying number of frames. A hung UI
    // thread costs at most the bound. Other frames leave the UI thread asleep.
    bool due;
    {
        std::lock_guard lock(clockMutex_);
        framesTime_ += Time::unscaledDeltaTime();
        due = framesTime_ >= networkDue_;
    }
    if (posted_.exchange(false) || due) {
        frameSyncs_++;
        auto advanced = std::make_shared<ManualResetEvent>(false);
        if (Post([advanced] { advanced->Set(); })) advanced->WaitFor(std::chrono::milliseconds(kFrameBoundMs));
    }
    mainQueue_.Drain();
    if (SimulatedAd* ad = ad_.Get()) {
        // The game sits under another activity: its keys and letters go to the ad.
        if (Input::GetKeyDown(KeyCode::Escape)) ad->OnBack();
        Input::EndFrame();
    }
}

}  // namespace sdk
