/*
 * Drives sequences through DOTween::Update in fixed steps and checks where nested tweens stand,
 * and which callbacks have fired, at chosen frames. Tests build a timeline first and then step it,
 * because a sequence refuses additions once it has started. Callbacks append "name@frame" to a
 * shared event list, so one comparison checks order, timing and missing or repeated calls
 * together. Most steps last 0.125 s, which float holds exactly, so eight of them make exactly one
 * second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenTestKit.h"
#include "engine/tween/DOTween.h"

using namespace engine;
using tweentest::Counter;

namespace {

// Records what happened at which frame: "name@frame".
class SequenceFixture : public tweentest::ManagerFixture {
protected:
    // Counts from 1 during the first update, because Step raises it before updating. A callback
    // fired between steps, for instance by Complete(), is recorded under the last frame stepped.
    int frame = 0;
    std::vector<std::string> events;
    // The name is copied into the callback, but the fixture is reached through this, so the
    // callback must not run after the fixture is gone.
    TweenCallback Mark(std::string name) {
        return [this, name] { events.push_back(name + "@" + std::to_string(frame)); };
    }
    void Step(int n, float dt = 0.125f) {
        for (int i = 0; i < n; i++) {
            frame++;
            DOTween::Update(dt, dt);
        }
    }
    // The getter and setter refer to the caller's float, which must stay alive for as long as the
    // tween is stepped. The linear ease makes the value proportional to time, so expected values
    // can be worked out in the head.
    TweenPtr Linear(float& v, float to, float duration) {
        return DOTween::To<float>([&v] { return v; }, [&v](float x) { v = x; }, to, duration)
            ->SetEase(Ease::Linear);
    }
};

// These empty classes only split the tests into named suites; all four use the same state and
// helpers.
class SequenceLayout : public SequenceFixture {};
class SequenceCallbacks : public SequenceFixture {};
class SequenceLoops : public SequenceFixture {};
class SequenceControl : public SequenceFixture {};

}  // namespace

TEST_F(SequenceLayout, AppendedTweensRunOneAfterAnotherFromWhereThePreviousEnded) {
    float x = 0;
    auto s = DOTween::Sequence();
    s->Append(Linear(x, 4, 1))->Append(Linear(x, 0, 0.5f));
    EXPECT_FLOAT_EQ(s->Duration(), 1.5f);
    // 0.5 s into a one-second move from 0 to 4 gives 2.
    Step(4);
    EXPECT_FLOAT_EQ(x, 2);
    Step(6);  // 1.25 s: half-way back, the second tween read 4 when it began
    EXPECT_FLOAT_EQ(x, 2);
    Step(2);
    EXPECT_EQ(x, 0);
    EXPECT_FALSE(s->IsActive());
}

TEST_F(SequenceLayout, JoinRunsWithTheLastAddedAndInsertAtItsTime) {
    float a = 0, b = 0, c = 0, d = 0;
    auto s = DOTween::Sequence();
    // Join starts b together with a, at 0. Insert takes an absolute time, so c runs from 0.25 to
    // 0.75 and is half done at 0.5 s. Neither outlasts a, so the interval appended next starts at
    // 1.
    s->Append(Linear(a, 1, 1))->Join(Linear(b, 1, 0.5f))->Insert(0.25f, Linear(c, 1, 0.5f));
    s->AppendInterval(0.5f)->Join(Linear(d, 1, 0.25f));  // joins the interval: starts at 1
    EXPECT_FLOAT_EQ(s->Duration(), 1.5f);
    Step(4);  // 0.5 s
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_EQ(b, 1);
    EXPECT_FLOAT_EQ(c, 0.5f);
    EXPECT_EQ(d, 0);
    Step(5);  // 1.125 s
    EXPECT_EQ(a, 1);
    EXPECT_EQ(c, 1);
    EXPECT_FLOAT_EQ(d, 0.5f);
}

TEST_F(SequenceLayout, PrependMovesEverythingLater) {
    float a = 0, b = 0;
    auto s = DOTween::Sequence();
    s->Append(Linear(a, 1, 0.5f));
    // Each prepend goes in front of what is already there, so the last one plays first: interval 0
    // to 0.25, b 0.25 to 0.5, a 0.5 to 1.
    s->Prepend(Linear(b, 1, 0.25f));
    s->PrependInterval(0.25f);
    EXPECT_FLOAT_EQ(s->Duration(), 1);
    Step(2);  // 0.25 s: only the prepended interval has passed
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    Step(1);
    EXPECT_FLOAT_EQ(b, 0.5f);
    Step(1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(a, 0);
    Step(2);
    EXPECT_FLOAT_EQ(a, 0.5f);
}

TEST_F(SequenceLayout, NestedDelaysAndLoopsTakeTheirTimeInTheSequence) {
    float a = 0, b = 0;
    auto s = DOTween::Sequence();
    // The first tween takes 0.25 of delay plus two loops of 0.25, so b starts at 0.75 and the
    // whole lasts 1.25.
    s->Append(Linear(a, 1, 0.25f)->SetLoops(2, LoopType::Yoyo)->SetDelay(0.25f))->Append(Linear(b, 1, 0.5f));
    EXPECT_FLOAT_EQ(s->Duration(), 1.25f);
    Step(3);  // 0.375: 0.125 into the first loop
    EXPECT_FLOAT_EQ(a, 0.5f);
    Step(3);  // 0.75: the yoyo is back
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    Step(2);
    EXPECT_FLOAT_EQ(b, 0.5f);
}

TEST_F(SequenceLayout, NestedSequences) {
    float x = 0, y = 0;
    auto inner = DOTween::Sequence();
    inner->Append(Linear(x, 1, 0.25f))->AppendInterval(0.25f)->Append(Linear(x, 2, 0.25f));
    auto outer = DOTween::Sequence();
    // The inner sequence lasts 0.75 and starts at 0.25. After seven steps the outer time is 0.875
    // and the inner time 0.625, half-way through the move of x from 1 to 2.
    outer->Append(Linear(y, 1, 0.25f))->Append(inner);
    EXPECT_FLOAT_EQ(outer->Duration(), 1);
    Step(4);
    EXPECT_EQ(y, 1);
    EXPECT_EQ(x, 1);
    Step(3);
    EXPECT_FLOAT_EQ(x, 1.5f);
    Step(1);
    EXPECT_EQ(x, 2);
    EXPECT_FALSE(outer->IsActive());
    EXPECT_FALSE(inner->IsActive());
}

TEST_F(SequenceCallbacks, FireInTimelineOrderAtTheirFrame) {
    float x = 0;
    auto s = DOTween::Sequence();
    s->AppendCallback(Mark("a"));
    s->Append(Linear(x, 1, 0.5f)->OnStart(Mark("tweenStart"))->OnComplete(Mark("tweenDone")));
    s->AppendCallback(Mark("b"));
    s->AppendInterval(0.25f);
    s->AppendCallback(Mark("c"));
    // Added last but placed by time, so it fires on frame 2. Entries at the same time fire in the
    // order they were added: "a" before "tweenStart", "tweenDone" before "b".
    s->InsertCallback(0.25f, Mark("d"));
    s->OnStart(Mark("start"))->OnComplete(Mark("done"));
    // The timeline ends at 0.75 s, on frame 6. The four further steps show that nothing fires
    // again.
    Step(10);
    EXPECT_EQ(events, (std::vector<std::string>{"start@1", "a@1", "tweenStart@1", "d@2", "tweenDone@4", "b@4",
                                                "c@6", "done@6"}));
}

TEST_F(SequenceCallbacks, OneHugeFrameStillFiresEverythingInOrder) {
    float x = 0;
    auto s = DOTween::Sequence();
    s->Append(Linear(x, 5, 1)->OnComplete(Mark("t1")));
    s->AppendCallback(Mark("mid"));
    s->Append(Linear(x, 9, 1)->OnStart(Mark("t2start")));
    s->OnComplete(Mark("done"));
    // One step of 10 s passes the whole two-second timeline. The entries still have to be visited
    // in order, with the first tween completed before the second starts.
    Step(1, 10);
    EXPECT_EQ(events, (std::vector<std::string>{"t1@1", "mid@1", "t2start@1", "done@1"}));
    EXPECT_EQ(x, 9);
}

TEST_F(SequenceCallbacks, CallbackThatKillsTheSequenceStopsTheRest) {
    auto s = DOTween::Sequence();
    s->AppendCallback(Mark("a"));
    // The kill comes from inside the sequence's own update, which has to stop walking the timeline
    // at once. "never" is due at the same time yet must not fire, while OnKill still runs on that
    // frame.
    s->AppendCallback([&] { s->Kill(); });
    s->AppendCallback(Mark("never"));
    s->OnComplete(Mark("done"))->OnKill(Mark("killed"));
    Step(3);
    EXPECT_EQ(events, (std::vector<std::string>{"a@1", "killed@1"}));
    s.reset();
}

TEST_F(SequenceCallbacks, CompleteRunsTheRemainingCallbacks) {
    float x = 0;
    auto s = DOTween::Sequence();
    s->Append(Linear(x, 1, 1))->AppendCallback(Mark("after"))->AppendInterval(1)->AppendCallback(Mark("end"));
    s->OnComplete(Mark("done"));
    Step(2);
    // Jumps from 0.25 s to the end without a new frame, so the skipped callbacks are all recorded
    // under frame 2, followed by OnComplete.
    s->Complete();
    EXPECT_EQ(x, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"after@2", "end@2", "done@2"}));
    Step(20);
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(SequenceLoops, RestartLoopsRewindAndFireTheCallbacksEachTime) {
    float x = 0;
    auto s = DOTween::Sequence();
    s->AppendCallback(Mark("begin"))->Append(Linear(x, 1, 0.25f))->AppendCallback(Mark("end"));
    s->SetLoops(2);
    // One loop is 0.25 s, or two steps. On step 2 x reaches 1 and is then rewound to 0 as the next
    // loop begins. After the last loop there is no rewind, so x stays at 1.
    Step(2);  // the first loop ends and the second begins on the same frame
    EXPECT_EQ(x, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"begin@1", "end@2", "begin@2"}));
    Step(1);
    EXPECT_FLOAT_EQ(x, 0.5f);
    Step(1);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(events.back(), "end@4");
}

TEST_F(SequenceLoops, YoyoEndsWhereItBegan) {
    float x = 0, y = 0;
    auto s = DOTween::Sequence();
    s->Append(Linear(x, 2, 0.5f))->Append(Linear(y, 4, 0.5f));
    s->SetLoops(2, LoopType::Yoyo);
    Step(8);
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 4);
    // 0.25 s back into the half-second y tween takes y from 4 to 2. x waits at its end value until
    // the playhead returns to its own part.
    Step(2);  // backwards through the second tween
    EXPECT_FLOAT_EQ(y, 2);
    EXPECT_EQ(x, 2);
    Step(6);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_FALSE(s->IsActive());
}

TEST_F(SequenceControl, KilledSequenceStopsItsTweensWhereTheyAre) {
    float x = 0;
    Counter nestedDone, done;
    auto inner = Linear(x, 1, 1)->OnComplete(nestedDone.Fn());
    auto s = DOTween::Sequence();
    s->Append(inner)->OnComplete(done.Fn());
    Step(4);
    // Kill leaves x at its half-way value and runs no OnComplete, neither the sequence's nor the
    // nested tween's.
    s->Kill();
    Step(10);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_EQ(nestedDone.n + done.n, 0);
    EXPECT_FALSE(inner->IsActive());
    EXPECT_FALSE(inner->IsPlaying());
}

TEST_F(SequenceControl, NestedTweensFollowTheSequence) {
    float x = 0;
    auto inner = Linear(x, 1, 1);
    auto s = DOTween::Sequence();
    s->Append(inner);
    EXPECT_EQ(DOTween::TotalActiveTweens(), 1);  // only the sequence is stepped by the manager
    Step(2);
    s->Pause();
    EXPECT_FALSE(inner->IsPlaying());
    // Steps taken while paused do not count: 2 before and 6 after make the full second.
    Step(4);
    EXPECT_FLOAT_EQ(x, 0.25f);
    s->Play();
    Step(6);
    EXPECT_EQ(x, 1);
}

TEST_F(SequenceControl, RestartRewindsEverything) {
    float x = 0, y = 0;
    auto s = DOTween::Sequence();
    s->Append(Linear(x, 1, 0.25f))->Append(Linear(y, 1, 0.25f))->AppendCallback(Mark("end"));
    // Without this the sequence would be killed on finishing, and Restart would have nothing left
    // to rewind.
    s->SetAutoKill(false);
    Step(4);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 1);
    // The rewind happens inside the call: both values are back at 0 before the next step.
    // Callbacks are armed again too, hence "end" on frame 8 as well.
    s->Restart();
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    Step(4);
    EXPECT_EQ(y, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"end@4", "end@8"}));
}

TEST_F(SequenceControl, ChangesAfterTheStartAreRefused) {
    float x = 0, y = 0;
    auto s = DOTween::Sequence();
    s->Append(Linear(x, 1, 0.5f));
    Step(1);
    Log::SetQuiet(true);
    LogCapture log;
    s->Append(Linear(y, 1, 0.5f));
    // Stepped once outside any sequence, so it counts as started by the time s2 is offered it.
    auto started = Linear(y, 2, 0.5f);
    Step(1);
    auto s2 = DOTween::Sequence();
    s2->Append(started);  // already running on its own
    s2->Append(s2);       // itself
    Log::SetQuiet(false);
    EXPECT_TRUE(log.Contains("after the sequence started is ignored"));
    EXPECT_TRUE(log.Contains("already started is ignored"));
    EXPECT_TRUE(log.Contains("inside itself"));
    EXPECT_FLOAT_EQ(s->Duration(), 0.5f);
    // A refused append leaves no gap either: the duration stays at zero.
    EXPECT_FLOAT_EQ(s2->Duration(), 0);
    Step(4);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 2);  // the refused tween went on by itself
}

TEST_F(SequenceControl, ATweenBelongsToOneSequence) {
    float x = 0;
    auto t = Linear(x, 1, 0.5f);
    auto s1 = DOTween::Sequence(), s2 = DOTween::Sequence();
    s1->Append(t);
    Log::SetQuiet(true);
    LogCapture log;
    // The tween stays with s1. Two owners would both move its playhead, each by its own time.
    s2->Append(t);
    Log::SetQuiet(false);
    EXPECT_TRUE(log.Contains("already in a sequence"));
    EXPECT_FLOAT_EQ(s2->Duration(), 0);
}

TEST_F(SequenceControl, EasedSequenceEasesItsWholeTimeline) {
    float x = 0;
    auto s = DOTween::Sequence();
    // The ease bends the sequence's playhead, not the nested tween: at half time InQuad gives
    // 0.25, and the linear tween inside is shown at that point.
    s->Append(Linear(x, 1, 1))->SetEase(Ease::InQuad);
    Step(4);
    EXPECT_FLOAT_EQ(x, 0.25f);
}
