/*
 * Steps the tween manager by hand and checks the animated value, the callback counts and the state
 * of the handle after a known number of frames. Most tests animate the fixture's own float through
 * TweenValue, while Frames(n) feeds equal game and real time to DOTween::Update, 0.125 s a frame
 * unless a step is given. Eight default frames therefore make one second, and since 0.125 is exact
 * in binary, many results can be compared exactly. Callbacks hold counters and locals by
 * reference, so these must outlive the last frame that can still call them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "TweenTestKit.h"
#include "engine/core/Log.h"
#include "engine/tween/DOTween.h"

using namespace engine;
using tweentest::Counter;

namespace {

// The empty subclasses only give each topic its own suite name, so a filter can run one group; the
// helpers and the fresh Runtime per test come from ManagerFixture.
class TweenBasics : public tweentest::ManagerFixture {};
class TweenControl : public tweentest::ManagerFixture {};
class TweenLoops : public tweentest::ManagerFixture {};
class TweenTimeline : public tweentest::ManagerFixture {};
class TweenCallbacks : public tweentest::ManagerFixture {};
class TweenTargets : public tweentest::ManagerFixture {};
class TweenVirtual : public tweentest::ManagerFixture {};

}  // namespace

// ---- values ----

TEST_F(TweenBasics, EasedValueAtEveryFrame) {
    // Linear from 2 to 10 covers 8 in one second: 2 + 8 * 0.25 = 4 after two frames, 2 + 8 * 0.75
    // = 8 after six.
    value = 2;
    TweenValue(10, 1)->SetEase(Ease::Linear);
    Frames(2);  // 0.25 s
    EXPECT_FLOAT_EQ(value, 4);
    Frames(4);
    EXPECT_FLOAT_EQ(value, 8);
    Frames(2);
    EXPECT_EQ(value, 10);

    value = 0;
    TweenValue(1, 1);  // the default ease is OutQuad
    // Half-way, OutQuad gives 1 - (1 - 0.5)^2 = 0.75, where a linear ease would give 0.5.
    Frames(4);
    EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(TweenBasics, EndsExactlyOnTheEndValueWhateverTheFrames) {
    // 0.3 s frames do not divide 1 s, and OutBack overshoots on the way.
    value = 0.1f;
    Counter done;
    auto t = TweenValue(0.7f, 1)->SetEase(Ease::OutBack)->OnComplete(done.Fn());
    Frames(2, 0.3f);
    EXPECT_NEAR(value, 0.1f + 0.6f * Evaluate(Ease::OutBack, 0.6f), 1e-5f);  // past the end mid-way
    EXPECT_GT(value, 0.7f);
    // The third frame reaches only 0.9 s, so nothing completes yet. The fourth overshoots to 1.2 s
    // and must land on the end value itself: the exact comparison below leaves no room for the
    // rounding of 0.1f + 0.6f.
    Frames(1, 0.3f);
    EXPECT_EQ(done.n, 0);
    Frames(1, 0.3f);
    EXPECT_EQ(value, 0.7f);
    EXPECT_EQ(done.n, 1);
    Frames(5, 0.3f);
    EXPECT_EQ(done.n, 1);
    EXPECT_EQ(value, 0.7f);
    EXPECT_TRUE(t->IsComplete());
    EXPECT_FALSE(t->IsPlaying());
    EXPECT_FALSE(t->IsActive());  // auto-killed, but the handle still answers
}

TEST_F(TweenBasics, EveryValueType) {
    int i = 0;
    Vector2 v2{0, 0};
    Vector3 v3{1, 1, 1};
    Color c = Color::black();
    DOTween::To([&] { return i; }, [&](int v) { i = v; }, 11, 1)->SetEase(Ease::Linear);
    DOTween::To([&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2{4, -8}, 1)->SetEase(Ease::Linear);
    DOTween::To([&] { return v3; }, [&](Vector3 v) { v3 = v; }, Vector3{3, 5, -1}, 1)->SetEase(Ease::Linear);
    DOTween::To([&] { return c; }, [&](Color v) { c = v; }, Color(1, 0.5f, 0, 0), 1)->SetEase(Ease::Linear);
    Frames(4);
    EXPECT_EQ(i, 6);  // 5.5 rounds away from zero
    EXPECT_EQ(v2, (Vector2{2, -4}));
    EXPECT_EQ(v3, (Vector3{2, 3, 0}));
    // Alpha starts at black's 1 and falls to 0, so it passes 0.5 while red and green climb from 0.
    EXPECT_EQ(c, (Color(0.5f, 0.25f, 0, 0.5f)));
    Frames(4);
    EXPECT_EQ(i, 11);
    EXPECT_EQ(v2, (Vector2{4, -8}));
    EXPECT_EQ(v3, (Vector3{3, 5, -1}));
    EXPECT_EQ(c, (Color(1, 0.5f, 0, 0)));
}

TEST_F(TweenBasics, TheGetterDecidesTheValueType) {
    // An int literal as the end of a float property must not make an int tween.
    float f = 0;
    DOTween::To([&] { return f; }, [&](float v) { f = v; }, 1, 1)->SetEase(Ease::Linear);
    Frames(3);
    // An int tween would have rounded this to 0.
    EXPECT_FLOAT_EQ(f, 0.375f);
}

TEST_F(TweenBasics, RelativeAddsToTheStartValue) {
    value = 3;
    // SetRelative turns the 2 from an end value into a distance, so the tween ends at 3 + 2 = 5.
    TweenValue(2, 1)->SetRelative();
    Frames(8);
    EXPECT_FLOAT_EQ(value, 5);
}

TEST_F(TweenBasics, FromJumpsToTheGivenValueAtOnceAndComesBack) {
    value = 4;
    // From swaps the ends: 10 becomes the start and the current 4 the goal. The setter already
    // runs inside this call, before any frame, and half-way the value is 10 - 6 * 0.5 = 7.
    TweenValue(10, 1)->SetEase(Ease::Linear)->From();
    EXPECT_FLOAT_EQ(value, 10);
    Frames(4);
    EXPECT_FLOAT_EQ(value, 7);
    Frames(4);
    EXPECT_EQ(value, 4);
}

TEST_F(TweenBasics, ZeroDurationLandsOnTheFirstFrame) {
    Counter done;
    // No fraction of a zero duration can be computed, so the end value and OnComplete must both
    // arrive with the first frame.
    TweenValue(9, 0)->OnComplete(done.Fn());
    Frames(1);
    EXPECT_EQ(value, 9);
    EXPECT_EQ(done.n, 1);
}

TEST_F(TweenBasics, MissingAccessorsGiveADeadHandleAndAnError) {
    // Quiet mode spans just the call that is expected to log, and LogCapture still sees the
    // message. It is switched back before the ASSERT, whose early return would otherwise leave it
    // on for later tests.
    Log::SetQuiet(true);
    LogCapture log;
    // The value type is spelled out because nullptr has no return type to deduce it from.
    auto t = DOTween::To<float>(
        nullptr, [](float) {}, 1, 1);
    Log::SetQuiet(false);
    EXPECT_TRUE(log.Contains("needs a getter and a setter"));
    ASSERT_TRUE(t);
    EXPECT_FALSE(t->IsActive());
    // Stepping on must not reach the null getter.
    Frames(10);
}

// ---- delays and the start value ----

TEST_F(TweenTimeline, DelayHoldsTheValueAndCountsAsPlaying) {
    Counter started;
    value = 1;
    auto t = TweenValue(5, 1)->SetEase(Ease::Linear)->SetDelay(0.5f)->OnStart(started.Fn());
    Frames(3);
    EXPECT_FLOAT_EQ(value, 1);
    EXPECT_EQ(started.n, 0);
    EXPECT_TRUE(t->IsPlaying());
    // Six frames make 0.75 s, which is 0.25 s past the delay: 1 + 4 * 0.25 = 2. Elapsed does not
    // count the delay.
    Frames(3);
    EXPECT_EQ(started.n, 1);
    EXPECT_FLOAT_EQ(value, 2);
    EXPECT_FLOAT_EQ(t->Elapsed(), 0.25f);
}

TEST_F(TweenTimeline, StartValueIsReadWhenTheDelayEnds) {
    value = 0;
    TweenValue(10, 1)->SetEase(Ease::Linear)->SetDelay(0.25f);
    Frames(1);
    value = 6;  // something else moved it while the tween waited
    // The delay ends exactly on this frame, so the getter is read now and finds 6. Half a second
    // later the value is 6 + (10 - 6) * 0.5 = 8; a start read at creation would have given 5.
    Frames(1);
    EXPECT_FLOAT_EQ(value, 6);
    Frames(4);
    EXPECT_FLOAT_EQ(value, 8);
}

TEST_F(TweenTimeline, LeftoverOfTheDelayFrameIsNotLost) {
    TweenValue(8, 1)->SetEase(Ease::Linear)->SetDelay(0.1f);
    Frames(1, 0.35f);  // 0.25 s of it past the delay
    // The carried 0.25 s gives 8 * 0.25 = 2, while dropping it would leave 0. The tolerance is
    // there because 0.35 - 0.1 is not exact in binary.
    EXPECT_NEAR(value, 2, 1e-5f);
}

TEST_F(TweenTimeline, GameTimeFreezesButRealTimeRuns) {
    float game = 0, real = 0;
    DOTween::To<float>([&] { return game; }, [&](float v) { game = v; }, 1, 1)->SetEase(Ease::Linear);
    DOTween::To<float>([&] { return real; }, [&](float v) { real = v; }, 1, 1)
        ->SetEase(Ease::Linear)
        ->SetUpdate(true);
    // Update takes game time first and real time second, and SetUpdate(true) ties a tween to the
    // second. Four frames give the real one 0.5 s and the other nothing; the two slow frames then
    // add 0.25 s and 0.125 s.
    for (int i = 0; i < 4; i++) DOTween::Update(0, 0.125f);  // the game is paused
    EXPECT_EQ(game, 0);
    EXPECT_FLOAT_EQ(real, 0.5f);
    for (int i = 0; i < 2; i++) DOTween::Update(0.0625f, 0.125f);  // slow motion
    EXPECT_FLOAT_EQ(game, 0.125f);
    EXPECT_FLOAT_EQ(real, 0.75f);
}

// ---- control ----

TEST_F(TweenControl, KilledMidWayKeepsItsValueAndNeverCompletes) {
    Counter done, killed;
    auto t = TweenValue(10, 1)->SetEase(Ease::Linear)->OnComplete(done.Fn())->OnKill(killed.Fn());
    Frames(4);
    t->Kill();
    EXPECT_FLOAT_EQ(value, 5);
    Frames(10);
    EXPECT_FLOAT_EQ(value, 5);
    EXPECT_EQ(done.n, 0);
    EXPECT_EQ(killed.n, 1);
    EXPECT_FALSE(t->IsActive());
    EXPECT_FALSE(t->IsPlaying());
    EXPECT_FALSE(t->IsComplete());
    // A dead handle stays usable but inert: a second Kill must not repeat OnKill, and neither Play
    // nor Restart may revive the tween.
    t->Kill();
    t->Play();
    t->Restart();
    Frames(2);
    EXPECT_FLOAT_EQ(value, 5);
    EXPECT_EQ(killed.n, 1);
}

TEST_F(TweenControl, KillWithCompleteJumpsToTheEnd) {
    Counter done, killed;
    auto t = TweenValue(10, 1)->OnComplete(done.Fn())->OnKill(killed.Fn());
    Frames(1);
    // The true argument finishes the tween before killing it, so OnComplete fires as well as
    // OnKill, each once.
    t->Kill(true);
    EXPECT_EQ(value, 10);
    EXPECT_EQ(done.n, 1);
    EXPECT_EQ(killed.n, 1);
}

TEST_F(TweenControl, CompleteBeforeTheFirstFrame) {
    // Even a tween still in its delay reads its start and lands on the end.
    Counter started, done;
    value = 1;
    auto t = TweenValue(3, 1)->SetDelay(2)->OnStart(started.Fn())->OnComplete(done.Fn());
    // Complete skips the 2 s delay but not OnStart, which still fires once. The 30 frames
    // afterwards cover 3.75 s, more than delay and duration together, so a tween left running
    // would have completed a second time.
    t->Complete();
    EXPECT_EQ(value, 3);
    EXPECT_EQ(started.n, 1);
    EXPECT_EQ(done.n, 1);
    EXPECT_FALSE(t->IsActive());
    Frames(30);
    EXPECT_EQ(done.n, 1);
}

TEST_F(TweenControl, PauseAndPlay) {
    auto t = TweenValue(1, 1)->SetEase(Ease::Linear);
    Frames(2);
    t->Pause();
    EXPECT_FALSE(t->IsPlaying());
    EXPECT_TRUE(t->IsActive());
    // The 0.5 s spent paused is not made up later: 0.25 s before and 0.25 s after give 0.5.
    Frames(4);
    EXPECT_FLOAT_EQ(value, 0.25f);
    t->Play();
    Frames(2);
    EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenControl, RestartReplaysFromTheStart) {
    Counter done;
    value = 2;
    auto t = TweenValue(4, 1)->SetEase(Ease::Linear)->SetAutoKill(false)->OnComplete(done.Fn());
    Frames(8);
    EXPECT_EQ(value, 4);
    EXPECT_TRUE(t->IsComplete());
    EXPECT_TRUE(t->IsActive());  // kept alive by SetAutoKill(false)
    // Restart needs a tween that is still active, hence SetAutoKill(false) above. It writes the
    // start value at once instead of waiting for the next frame.
    t->Restart();
    EXPECT_FLOAT_EQ(value, 2);  // the start read the first time
    EXPECT_TRUE(t->IsPlaying());
    Frames(4);
    EXPECT_FLOAT_EQ(value, 3);
    Frames(4);
    EXPECT_EQ(value, 4);
    EXPECT_EQ(done.n, 2);
}

TEST_F(TweenControl, GotoShowsThatMomentAndStaysPaused) {
    Counter done;
    auto t = TweenValue(10, 2)->SetEase(Ease::Linear)->OnComplete(done.Fn());
    // Ten units over 2 s make 5 a second, so 0.5 s shows 2.5.
    t->Goto(0.5f);
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_FALSE(t->IsPlaying());
    Frames(4);
    EXPECT_FLOAT_EQ(value, 2.5f);
    // With true the tween plays on from the new position: 1.5 s plus two frames is 1.75 s, or
    // 8.75.
    t->Goto(1.5f, true);
    Frames(2);
    EXPECT_FLOAT_EQ(value, 8.75f);
    // A position past the 2 s end is clamped to it and counts as a real completion, callback
    // included.
    t->Goto(5);
    EXPECT_EQ(value, 10);
    EXPECT_EQ(done.n, 1);
}

// ---- loops ----

TEST_F(TweenLoops, RestartRunsTheCountAndCompletesOnce) {
    Counter steps, done;
    auto t = TweenValue(4, 1)
                 ->SetEase(Ease::Linear)
                 ->SetLoops(3)
                 ->OnStepComplete(steps.Fn())
                 ->OnComplete(done.Fn());
    Frames(12);  // 1.5 s: half-way through the second loop
    EXPECT_FLOAT_EQ(value, 2);
    EXPECT_EQ(steps.n, 1);
    EXPECT_EQ(t->CompletedLoops(), 1);
    // Duration covers all three loops, not a single pass.
    EXPECT_FLOAT_EQ(t->Duration(), 3);
    // The last loop reports its step too, so three steps go with one completion. The value stays
    // on the end instead of wrapping back to 0.
    Frames(12);
    EXPECT_EQ(value, 4);
    EXPECT_EQ(steps.n, 3);
    EXPECT_EQ(done.n, 1);
}

TEST_F(TweenLoops, YoyoGoesBackAndEndsAtTheStart) {
    value = 1;
    // Each leg counts as a loop, so 2 means once there and once back. At 1.25 s the value is 3 - 2
    // * 0.25 = 2.5, and the tween completes on its start value.
    TweenValue(3, 1)->SetEase(Ease::Linear)->SetLoops(2, LoopType::Yoyo);
    Frames(8);
    EXPECT_EQ(value, 3);
    Frames(2);
    EXPECT_FLOAT_EQ(value, 2.5f);
    Frames(6);
    EXPECT_EQ(value, 1);
}

TEST_F(TweenLoops, YoyoMirrorsTheEase) {
    // Going back, the value at 1.25 s equals the one at 0.75 s.
    std::vector<float> seen;
    TweenValue(1, 1)->SetEase(Ease::InCubic)->SetLoops(2, LoopType::Yoyo)->OnUpdate([&] {
        seen.push_back(value);
    });
    Frames(16);
    ASSERT_EQ(seen.size(), 16u);
    // Entry i is the value after i + 1 frames, so index 5 is 0.75 s and index 9 is 1.25 s. Both
    // are 0.75^3, about 0.42; easing the way back afresh would give 1 - 0.25^3, about 0.98.
    EXPECT_FLOAT_EQ(seen[5], Evaluate(Ease::InCubic, 0.75f));
    EXPECT_FLOAT_EQ(seen[9], seen[5]);
}

TEST_F(TweenLoops, IncrementalKeepsGoing) {
    value = 1;
    TweenValue(3, 1)->SetEase(Ease::Linear)->SetLoops(3, LoopType::Incremental);
    Frames(12);
    EXPECT_FLOAT_EQ(value, 4);  // half-way through loop 2: from 3 to 5
    // Each loop starts where the previous one ended, so three loops of +2 finish at 1 + 3 * 2 = 7.
    Frames(12);
    EXPECT_EQ(value, 7);
}

TEST_F(TweenLoops, InfiniteLoopsNeverComplete) {
    Counter done;
    auto t = TweenValue(1, 0.5f)->SetEase(Ease::Linear)->SetLoops(-1)->OnComplete(done.Fn());
    Frames(81);  // 10.125 s
    // 10.125 s is twenty whole loops of 0.5 s plus 0.125 s, a quarter of the next one.
    EXPECT_FLOAT_EQ(value, 0.25f);
    t->Complete();  // meaningless for an endless tween
    EXPECT_TRUE(t->IsPlaying());
    EXPECT_EQ(done.n, 0);
    EXPECT_TRUE(std::isinf(t->Duration()));
}

TEST_F(TweenLoops, DelayRunsOnceBeforeTheFirstLoop) {
    value = 0;
    TweenValue(1, 0.5f)->SetEase(Ease::Linear)->SetLoops(2)->SetDelay(0.5f);
    Frames(6);  // 0.5 delay + 0.25
    EXPECT_FLOAT_EQ(value, 0.5f);
    Frames(2);  // the second loop starts at once
    // Exactly on the boundary the value is the start of the next loop, not the end of the last.
    // Only the final loop rests on its end value.
    EXPECT_FLOAT_EQ(value, 0);
    Frames(2);
    EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenLoops, ABigFrameStepsThroughEveryLoop) {
    Counter steps, done;
    TweenValue(1, 0.1f)->SetLoops(5)->OnStepComplete(steps.Fn())->OnComplete(done.Fn());
    // One 3 s frame swallows all five loops, 0.5 s in total. Each loop crossed must still report
    // its step, and the surplus time is dropped.
    Frames(1, 3);
    EXPECT_EQ(steps.n, 5);
    EXPECT_EQ(done.n, 1);
    EXPECT_EQ(value, 1);
}

// ---- callbacks during the step ----

TEST_F(TweenCallbacks, OrderOfTheLifeCallbacks) {
    std::vector<std::string> calls;
    TweenValue(1, 0.25f)
        ->OnStart([&] { calls.push_back("start"); })
        ->OnUpdate([&] { calls.push_back("update"); })
        ->OnComplete([&] { calls.push_back("complete"); })
        ->OnKill([&] { calls.push_back("kill"); });
    // Two frames use up the 0.25 s and the third must add nothing. The finishing frame still
    // reports its update before complete and kill.
    Frames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "update", "update", "complete", "kill"}));
}

TEST_F(TweenCallbacks, TweensCreatedDuringTheStepStartNextFrame) {
    float second = 0;
    TweenValue(1, 0.125f)->OnComplete([&] {
        DOTween::To<float>([&] { return second; }, [&](float v) { second = v; }, 1, 1)->SetEase(Ease::Linear);
    });
    Frames(1);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(second, 0);  // made during this frame: not stepped yet
    // Had the new tween been stepped in the frame that made it, it would be one frame ahead here,
    // at 0.25.
    Frames(1);
    EXPECT_FLOAT_EQ(second, 0.125f);
}

TEST_F(TweenCallbacks, KillingOtherTweensFromACallbackIsSafe) {
    float other = 0;
    auto victim = DOTween::To<float>([&] { return other; }, [&](float v) { other = v; }, 1, 1);
    Counter victimDone;
    victim->OnComplete(victimDone.Fn());
    // These calls arrive while Update is still working through its tweens, so the manager has to
    // withstand removals in the middle of a step.
    TweenValue(1, 0.125f)->OnComplete([&] {
        victim->Kill();
        DOTween::KillAll();
        DOTween::Clear();
    });
    Frames(5);
    EXPECT_EQ(value, 1);
    EXPECT_FALSE(victim->IsActive());
    EXPECT_EQ(victimDone.n, 0);
    EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
}

TEST_F(TweenCallbacks, KillingItselfFromOnUpdateStopsAtOnce) {
    Counter done, killed;
    TweenPtr self;
    // The callback reads self by reference, which works because the first update comes with the
    // first frame, after the assignment. Frames two and three must not run the callback again or
    // repeat OnKill.
    self = TweenValue(1, 1)->OnComplete(done.Fn())->OnKill(killed.Fn())->OnUpdate([&] { self->Kill(); });
    Frames(3);
    EXPECT_EQ(done.n, 0);
    EXPECT_EQ(killed.n, 1);
    self.reset();
}

TEST_F(TweenCallbacks, RestartFromOnCompleteKeepsItAlive) {
    int rounds = 0;
    TweenPtr t;
    t = TweenValue(1, 0.25f)->OnComplete([&] {
        // A restart made inside OnComplete must win over the auto-kill that follows completion.
        // The third round does not restart, so there the auto-kill goes through.
        if (++rounds < 3) t->Restart();
    });
    Frames(20);
    EXPECT_EQ(rounds, 3);
    EXPECT_FALSE(t->IsActive());
    t.reset();
}

TEST_F(TweenCallbacks, ThrowingCallbacksAreLoggedAndContained) {
    float other = 0;
    DOTween::To<float>([&] { return other; }, [&](float v) { other = v; }, 1, 0.25f);
    Counter killed;
    // The throw comes on the first frame, while the other tween needs the second to reach 1, so
    // the manager has to keep running after the failure. The failed callback does not stop its own
    // tween from being killed with OnKill.
    auto t = TweenValue(1, 0.125f)->OnComplete([] { throw std::runtime_error("boom"); })->OnKill(killed.Fn());
    Log::SetQuiet(true);
    LogCapture log;
    EXPECT_NO_THROW(Frames(2));
    Log::SetQuiet(false);
    EXPECT_TRUE(log.Contains("OnComplete callback failed: boom"));
    EXPECT_EQ(other, 1);  // the others went on
    EXPECT_EQ(killed.n, 1);
    EXPECT_FALSE(t->IsActive());
}

TEST_F(TweenCallbacks, ThrowingSetterKillsOnlyThatTween) {
    // Unlike a failed callback, a failed setter ends the tween early. The good tween finishes on
    // the second frame, so no active tween may be left after three.
    DOTween::To<float>([] { return 0.0f; }, [](float) { throw std::runtime_error("bad setter"); }, 1, 1);
    TweenValue(1, 0.25f);
    Log::SetQuiet(true);
    LogCapture log;
    EXPECT_NO_THROW(Frames(3));
    Log::SetQuiet(false);
    EXPECT_TRUE(log.Contains("bad setter"));
    EXPECT_EQ(value, 1);
    EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
}

TEST_F(TweenCallbacks, ClearDropsEverythingWithoutCallbacks) {
    Counter done, killed;
    auto t = TweenValue(1, 1)->OnComplete(done.Fn())->OnKill(killed.Fn());
    Frames(1);
    // Unlike Kill, Clear skips OnKill as well, which is why the counters are checked as a sum.
    DOTween::Clear();
    Frames(10);
    EXPECT_FALSE(t->IsActive());
    EXPECT_EQ(done.n + killed.n, 0);
}

TEST_F(TweenCallbacks, DeadTweensLetGoOfWhatTheyCaptured) {
    auto owner = std::make_shared<int>(7);
    std::weak_ptr<int> watch = owner;
    // After the reset below, the closure holds the only strong reference, so watch expires just
    // when the tween destroys its callbacks, even though t is still held.
    auto t = TweenValue(1, 0.25f)->OnComplete([owner] { (void)*owner; });
    owner.reset();
    Frames(3);
    EXPECT_TRUE(watch.expired());  // the handle lives on, its closures do not
    EXPECT_FALSE(t->IsActive());
}

// ---- targets ----

TEST_F(TweenTargets, ExpiredLifeTokenKillsSilently) {
    auto life = std::make_shared<int>(0);
    Counter updates, done, killed;
    auto t = TweenValue(1, 1)
                 ->SetTarget(std::weak_ptr<void>(life))
                 ->OnUpdate(updates.Fn())
                 ->OnComplete(done.Fn())
                 ->OnKill(killed.Fn());
    Frames(2);
    EXPECT_EQ(updates.n, 2);
    float before = value;
    // The tween only watches the token through a weak pointer. Once the token is gone, the next
    // frames must neither write the value nor call anything, OnKill included.
    life.reset();
    Frames(10);
    EXPECT_EQ(updates.n, 2);
    EXPECT_EQ(done.n + killed.n, 0);
    EXPECT_EQ(value, before);
    EXPECT_FALSE(t->IsActive());
}

TEST_F(TweenTargets, KillByTargetTouchesOnlyThatTarget) {
    auto a = std::make_shared<int>(0), b = std::make_shared<int>(0);
    float other = 0;
    auto ta1 = TweenValue(1, 1)->SetTarget(std::weak_ptr<void>(a));
    auto ta2 = DOVirtual::Float(0, 1, 1, [](float) {})->SetTarget(std::weak_ptr<void>(a));
    auto tb = DOTween::To<float>([&] { return other; }, [&](float v) { other = v; }, 1, 1)
                  ->SetTarget(std::weak_ptr<void>(b));
    Frames(1);
    // Kill returns how many tweens it ended, so the repeat below gives 0. Both tokens hold the
    // same number, so a match depends on which shared object it is, not on its content.
    EXPECT_EQ(DOTween::Kill(std::weak_ptr<void>(a)), 2);
    EXPECT_FALSE(ta1->IsActive());
    EXPECT_FALSE(ta2->IsActive());
    EXPECT_TRUE(tb->IsPlaying());
    EXPECT_EQ(DOTween::Kill(std::weak_ptr<void>(a)), 0);
}

// ---- virtual helpers ----

TEST_F(TweenVirtual, DelayedCallFiresOnceAfterTheDelay) {
    Counter fired;
    auto t = DOVirtual::DelayedCall(0.5f, fired.Fn());
    Frames(3);
    EXPECT_EQ(fired.n, 0);
    // The fourth frame reaches exactly 0.5 s, and the call fires on it rather than one frame
    // later.
    Frames(1);
    EXPECT_EQ(fired.n, 1);
    Frames(10);
    EXPECT_EQ(fired.n, 1);
    EXPECT_FALSE(t->IsActive());
}

TEST_F(TweenVirtual, DelayedCallInRealTimeIgnoresThePause) {
    Counter game, real;
    DOVirtual::DelayedCall(0.25f, game.Fn());
    DOVirtual::DelayedCall(0.25f, real.Fn(), true);
    // Only real time advances, 0.5 s in all, so the call made with true fires and the other keeps
    // waiting.
    for (int i = 0; i < 4; i++) DOTween::Update(0, 0.125f);
    EXPECT_EQ(game.n, 0);
    EXPECT_EQ(real.n, 1);
}

TEST_F(TweenVirtual, DelayedCallKilledBeforeItFires) {
    Counter fired;
    auto t = DOVirtual::DelayedCall(0.5f, fired.Fn());
    Frames(2);
    t->Kill();
    // Ten more frames go well past the 0.5 s at which the call was due.
    Frames(10);
    EXPECT_EQ(fired.n, 0);
}

TEST_F(TweenVirtual, FloatReportsEveryFrame) {
    std::vector<float> seen;
    DOVirtual::Float(10, 20, 0.5f, [&](float v) { seen.push_back(v); })->SetEase(Ease::Linear);
    Frames(6);
    // Each frame adds 10 * 0.25 = 2.5. The start value 10 is not reported, and frames five and six
    // add nothing after the end.
    EXPECT_EQ(seen, (std::vector<float>{12.5f, 15, 17.5f, 20}));
}
