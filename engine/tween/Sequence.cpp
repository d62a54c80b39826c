/*
 * Lays out tweens, gaps and callbacks on a timeline and plays it. While it is being built, the
 * adding methods record items and keep two positions: duration_, where the next append goes, and
 * lastInsert_, where the next Join goes. Startup then sorts the items by time. From there
 * ApplyLoop turns a loop position into timeline time, and Render walks the items between the last
 * shown time and the new one, driving nested tweens and firing the callbacks it crosses.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

Sequence::Sequence() : Tween(0) {}

// A killed sequence refuses silently, a started one with a warning. Late items would miss the sort
// in Startup.
bool Sequence::CanChange(const char* what) const {
    if (!active_) return false;
    if (startupDone_) {
        Log::Warningf("sequence: ", what, " after the sequence started is ignored");
        return false;
    }
    return true;
}

// All refusals come before the first write to the tween, so a refused one is left unchanged.
bool Sequence::Adopt(const TweenPtr& tween, const char* what) {
    if (!CanChange(what)) return false;
    if (!tween) {
        Log::Warningf("sequence: ", what, " of a null tween is ignored");
        return false;
    }
    if (!tween->IsActive()) {
        Log::Warningf("sequence: ", what, " of a killed tween is ignored");
        return false;
    }
    if (tween->IsNested()) {
        Log::Warningf("sequence: ", what, " of a tween that is already in a sequence is ignored");
        return false;
    }
    if (tween->startupDone_) {
        Log::Warningf("sequence: ", what, " of a tween that already started is ignored");
        return false;
    }
    // A match means the tween is this sequence or one of its ancestors, and adopting it would
    // close a loop.
    for (const Tween* t = this; t; t = t->parent_.lock().get()) {
        if (t == tween.get()) {
            Log::Warningf("sequence: ", what, " would put a sequence inside itself; ignored");
            return false;
        }
    }
    if (tween->loops_ < 0) {
        Log::Warning("sequence: a nested tween cannot loop forever; it plays once");
        tween->loops_ = 1;
    }
    // A weak link, because items_ already owns the child and a strong one back would keep both
    // alive.
    tween->parent_ = weak_from_this();
    return true;
}

// An item inside the timeline does not lengthen it: with duration 1, a 0.2 s tween at 0.5 leaves 1
// but moves lastInsert_ to 0.5.
void Sequence::Place(double at, const TweenPtr& tween) {
    items_.push_back(Item{at, tween, nullptr, -1});
    duration_ = std::max(duration_, static_cast<float>(at + tween->Span()));
    lastInsert_ = at;
}

// Leaves lastInsert_ alone; the callers reset it to 0.
void Sequence::Shift(double by) {
    for (auto& item : items_) item.at += by;
    duration_ += static_cast<float>(by);
}

SequencePtr Sequence::Append(const TweenPtr& tween) {
    if (Adopt(tween, "Append")) Place(duration_, tween);
    return SelfAs<Sequence>();
}

SequencePtr Sequence::Join(const TweenPtr& tween) {
    if (Adopt(tween, "Join")) Place(lastInsert_, tween);
    return SelfAs<Sequence>();
}

SequencePtr Sequence::Insert(float atTime, const TweenPtr& tween) {
    if (Adopt(tween, "Insert")) Place(std::max(0.0f, atTime), tween);
    return SelfAs<Sequence>();
}

SequencePtr Sequence::Prepend(const TweenPtr& tween) {
    if (Adopt(tween, "Prepend")) {
        // Shifts before inserting, so the new tween itself stays at 0.
        Shift(tween->Span());
        items_.insert(items_.begin(), Item{0, tween, nullptr, -1});
        lastInsert_ = 0;
    }
    return SelfAs<Sequence>();
}

SequencePtr Sequence::AppendInterval(float seconds) {
    if (CanChange("AppendInterval")) {
        // A gap has no item, only length. With duration 1, a gap of 0.5 makes it 1.5, and a
        // following Join starts at 1.
        lastInsert_ = duration_;
        duration_ += std::max(0.0f, seconds);
    }
    return SelfAs<Sequence>();
}

SequencePtr Sequence::PrependInterval(float seconds) {
    if (CanChange("PrependInterval")) {
        Shift(std::max(0.0f, seconds));
        lastInsert_ = 0;
    }
    return SelfAs<Sequence>();
}

SequencePtr Sequence::AppendCallback(TweenCallback cb) {
    if (CanChange("AppendCallback")) {
        items_.push_back(Item{duration_, nullptr, std::move(cb), -1});
        lastInsert_ = duration_;
    }
    return SelfAs<Sequence>();
}

SequencePtr Sequence::InsertCallback(float atTime, TweenCallback cb) {
    if (CanChange("InsertCallback")) {
        double at = std::max(0.0f, atTime);
        items_.push_back(Item{at, nullptr, std::move(cb), -1});
        // A callback beyond the end stretches the timeline so that playback reaches it.
        duration_ = std::max(duration_, static_cast<float>(at));
        lastInsert_ = at;
    }
    return SelfAs<Sequence>();
}

SequencePtr Sequence::PrependCallback(TweenCallback cb) {
    if (CanChange("PrependCallback")) {
        items_.insert(items_.begin(), Item{0, nullptr, std::move(cb), -1});
        lastInsert_ = 0;
    }
    return SelfAs<Sequence>();
}

void Sequence::Startup() {
    // Equal start times keep the order they were added in.
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.at < b.at; });
}

void Sequence::ApplyLoop(int loop, double pos, bool callbacks) {
    double s = 0;
    if (duration_ > 0) {
        s = pos;
        // On odd Yoyo loops time runs backwards: with duration 2, position 0.5 becomes 1.5.
        if (loopType_ == LoopType::Yoyo && loop % 2 == 1) s = duration_ - s;
        if (EffectiveEase() != Ease::Linear) s = duration_ * EaseValue(static_cast<float>(s / duration_));
    }
    Render(s, callbacks);
}

void Sequence::Render(double s, bool callbacks) {
    const double prev = lastPos_;
    const int generation = generation_;
    // Stored before the walk, so a rewind made by a callback is not overwritten afterwards.
    lastPos_ = s;
    // A callback may kill or restart this sequence; stop walking the items then.
    auto interrupted = [&] { return !active_ || generation != generation_; };

    auto show = [&](Item& item) {
        double local = std::clamp(s - item.at, 0.0, item.tween->Span());
        // Skips tweens that have finished or not moved since they were last shown.
        if (local == item.last) return;
        item.last = local;
        item.tween->RenderNested(local, callbacks);
    };

    if (s >= prev) {
        for (size_t i = 0; i < items_.size(); i++) {
            Item& item = items_[i];
            if (!item.tween) {
                // Open at the old time and closed at the new one, so steps 0.5 to 1 to 1.5 fire a
                // callback at 1 once. The initial -1 lets one at 0 fire.
                if (callbacks && prev < item.at && item.at <= s) Fire(item.callback, "sequence");
            } else if (item.last >= 0 || s >= item.at) {
                show(item);
            }
            if (interrupted()) return;
        }
    } else {
        // Last to first, so where tweens drive the same value the earliest has the final say.
        for (size_t i = items_.size(); i-- > 0;) {
            Item& item = items_[i];
            if (!item.tween) {
                if (callbacks && s <= item.at && item.at < prev) Fire(item.callback, "sequence");
            } else if (item.last >= 0) {
                show(item);
            }
            if (interrupted()) return;
        }
    }
}

void Sequence::OnLoopRestart() {
    if (!startupDone_) return;
    // Rewind the nested tweens (last first), then let the loop's callbacks fire again.
    if (lastPos_ > 0) Render(0, false);
    // Back before 0, so callbacks at time 0 fire again.
    lastPos_ = -1;
    generation_++;
}

void Sequence::KillChildren(bool callbacks) {
    for (auto& item : items_)
        if (item.tween) item.tween->KillInternal(callbacks);
}

// Clearing the items also frees whatever their callbacks captured, which may include handles to
// this sequence.
void Sequence::ReleaseResources() {
    ReleaseCallbacks();
    for (auto& item : items_)
        if (item.tween) item.tween->ReleaseResources();
    items_.clear();
}

}  // namespace engine
