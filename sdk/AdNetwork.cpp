/*
 * Simulates loading and showing ads with one small state machine per format and a clock that moves
 * only when AdvanceTo is called. Load takes an idle slot to Loading and queues a timer, whose
 * Answer either fills the slot or returns it to Idle with a retry queued. Show takes a full-screen
 * ad from Loaded to Showing; Closed returns it to Idle and starts the next load. There is no
 * locking, so calls must all come from one thread.
 */
#include "sdk/AdNetwork.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

using engine::Log;

namespace sdk {

std::string FormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "inter";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::AppOpen:
            return "open";
    }
    return "?";
}

AdNetwork::AdNetwork(const AdSimulation& simulation, Presenter presenter)
    : sim_(simulation), presenter_(std::move(presenter)), random_(simulation.seed) {}

void AdNetwork::AdvanceTo(float time) {
    if (!(time > now_)) return;
    now_ = time;
    // Due timers in the order they fell due; work may add timers, which wait for a later pass.
    for (;;) {
        auto due = std::min_element(timers_.begin(), timers_.end(), [](const Timer& a, const Timer& b) {
            // Timers due at the same moment run in the order they were added.
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        if (due == timers_.end() || due->due > now_) break;
        // The work is moved out and its timer erased before it runs, because it may call After,
        // and growing the vector would invalidate the iterator.
        auto work = std::move(due->work);
        timers_.erase(due);
        work();
    }
}

float AdNetwork::nextDue() const {
    float due = std::numeric_limits<float>::infinity();
    for (const Timer& t : timers_) due = std::min(due, t.due);
    return due;
}

void AdNetwork::After(float seconds, std::function<void()> work) {
    // Counts from now_, which AdvanceTo has already set to its target. If a jump to 5 runs a timer
    // that was due at 2, a 2 second pause queued by it ends at 7, not 4.
    timers_.push_back({now_ + std::max(0.0f, seconds), timerOrder_++, std::move(work)});
}

void AdNetwork::Load(AdFormat format, Callbacks callbacks) {
    Slot& slot = slots_[Index(format)];
    slot.callbacks = std::move(callbacks);
    if (slot.state == State::Loaded) {
        // Already there: tell the new listener at once, as the SDK does.
        if (slot.callbacks.loaded) slot.callbacks.loaded();
        return;
    }
    if (slot.state == State::Idle) StartLoad(format);
}

void AdNetwork::StartLoad(AdFormat format) {
    Slot& slot = slots_[Index(format)];
    slot.state = State::Loading;
    int serial = ++slot.serial;
    After(sim_.loadDelay, [this, format, serial] { Answer(format, serial); });
}

void AdNetwork::Answer(AdFormat format, int serial) {
    Slot& slot = slots_[Index(format)];
    if (slot.serial != serial || slot.state != State::Loading) return;
    slot.answered++;
    std::string error;
    if (sim_.mode == AdsMode::Never || sim_.mode == AdsMode::Off) {
        error = "no fill";
    } else if (sim_.mode == AdsMode::On) {
        std::uniform_real_distribution<float> chance(0.0f, 1.0f);
        // Both numbers are drawn for each answer in this mode, even when the first already decides
        // it, so the random sequence does not depend on the rates.
        float failure = chance(random_), fill = chance(random_);
        if (failure < sim_.failureRate)
            error = "network error";
        else if (!(fill < sim_.fillRate))
            error = "no fill";
    }
    if (error.empty()) {
        // Set before the callback, so that a listener calling Show from it finds the ad loaded.
        slot.state = State::Loaded;
        slot.failures = 0;
        if (slot.callbacks.loaded) slot.callbacks.loaded();
        return;
    }
    slot.state = State::Idle;
    slot.failures++;
    if (slot.callbacks.failed) slot.callbacks.failed(error);
    // Mediation SDKs keep trying, pausing longer after each failure (up to a minute).
    float pause = std::min(60.0f, std::max(1.0f, sim_.loadDelay) *
                                      std::pow(2.0f, static_cast<float>(std::min(slot.failures, 6) - 1)));
    // With a load delay of 2 the pauses are 2, 4, 8, 16 and 32 seconds, then 60. A Load call may
    // have started a new attempt in the meantime, so the retry acts only on a slot that is still
    // idle.
    After(pause, [this, format] {
        if (slots_[Index(format)].state == State::Idle) StartLoad(format);
    });
}

bool AdNetwork::IsLoaded(AdFormat format) const {
    return slots_[Index(format)].state == State::Loaded;
}

bool AdNetwork::Show(AdFormat format) {
    Slot& slot = slots_[Index(format)];
    if (slot.state != State::Loaded || (showing_ && format != AdFormat::Banner)) return false;
    if (format == AdFormat::Banner) return true;  // the banner view shows itself
    slot.state = State::Showing;
    showing_ = true;
    if (presenter_) presenter_(format, sim_.adSeconds);
    if (slot.callbacks.shown) slot.callbacks.shown();
    return true;
}

void AdNetwork::Closed(AdFormat format, bool completed) {
    Slot& slot = slots_[Index(format)];
    if (slot.state != State::Showing) {
        Log::Warningf("ad network: ", FormatName(format), " closed while not showing");
        return;
    }
    // Cleared before the callback runs, so the listener can already show an ad of another format.
    showing_ = false;
    slot.state = State::Idle;
    if (slot.callbacks.closed) slot.callbacks.closed(completed);
    // The next one starts loading as soon as this one is gone.
    if (slot.state == State::Idle) StartLoad(format);
}

}  // namespace sdk
