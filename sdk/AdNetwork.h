#pragma once
// The simulated ad network behind the host SDK stand-in. It lives on the activity's UI
// thread and only there: loads answer after the load delay (fill and failure drawn from the
// settings' rates), a failed load is retried with a growing pause, a shown ad is loaded again
// once it closes. Its clock is the frames' real time, sent over by the activity each frame,
// so headless runs stay deterministic.
#include <array>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "sdk/AdSimulation.h"

namespace sdk {

enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };
inline constexpr int kAdFormatCount = 4;
std::string FormatName(AdFormat format);

class AdNetwork {
public:
    // What a format's SDK object hears from the network (on the UI thread).
    struct Callbacks {
        std::function<void()> loaded;
        std::function<void(const std::string& error)> failed;
        std::function<void()> shown;
        // `completed`: the ad ran to its end before it was closed.
        std::function<void(bool completed)> closed;
    };
    // Puts a shown ad on screen (the activity posts it to the main thread).
    using Presenter = std::function<void(AdFormat format, float seconds)>;

    AdNetwork(const AdSimulation& simulation, Presenter presenter);

    // Moves the clock on to `time` (never back) and runs what fell due meanwhile.
    void AdvanceTo(float time);
    float now() const { return now_; }
    // When the soonest timer falls due on the network's clock; infinity when none waits.
    float nextDue() const;
    // Runs `work` once `seconds` have passed on the network's clock.
    void After(float seconds, std::function<void()> work);

    // Starts loading unless the format is loaded or loading already; the callbacks replace
    // the format's earlier ones either way.
    void Load(AdFormat format, Callbacks callbacks);
    bool IsLoaded(AdFormat format) const;
    // Shows a loaded ad; false when none is loaded or another ad is on screen.
    bool Show(AdFormat format);
    // The placeholder on screen was closed.
    void Closed(AdFormat format, bool completed);
    bool showing() const { return showing_; }

    // How many loads the network has answered, per format (tests).
    int answeredLoads(AdFormat format) const { return slots_[Index(format)].answered; }

private:
    enum class State { Idle, Loading, Loaded, Showing };
    struct Slot {
        State state = State::Idle;
        Callbacks callbacks;
        int failures = 0;  // in a row, for the retry pause
        int answered = 0;
        int serial = 0;  // drops answers of loads that were superseded
    };
    static size_t Index(AdFormat f) { return static_cast<size_t>(f); }
    void StartLoad(AdFormat format);
    void Answer(AdFormat format, int serial);

    AdSimulation sim_;
    Presenter presenter_;
    std::mt19937 random_;
    float now_ = 0;
    std::array<Slot, kAdFormatCount> slots_{};
    bool showing_ = false;
    struct Timer {
        float due;
        long long order;
        std::function<void()> work;
    };
    std::vector<Timer> timers_;
    long long timerOrder_ = 0;
};

}  // namespace sdk
