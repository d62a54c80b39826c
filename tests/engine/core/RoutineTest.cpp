/*
 * Checks when coroutines run: at once up to their first wait, then on the frame that satisfies it.
 * The sample routines write to a Trace, which stamps every step with the frame number, so
 * comparing the list checks order and timing together. Hosts own the routines, and stopping,
 * deactivating or destroying a host ends them. Frames are simulated at 1/60 s, so a wait in
 * seconds maps to an exact frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

class Host : public Behaviour {};

// Entries read "step@frame". The frame count is 0 until the first Step, so a routine started
// before it marks "@0".
struct Trace {
    std::vector<std::string> steps;
    void Mark(const std::string& s) { steps.push_back(s + "@" + std::to_string(Time::frameCount())); }
};

Routine Steps(Trace* t) {
    t->Mark("first");
    co_await NextFrame();
    t->Mark("second");
    co_await NextFrame();
    t->Mark("third");
}

Routine Child(Trace* t) {
    t->Mark("child-first");
    co_await WaitForSeconds(0.05f);
    t->Mark("child-done");
}

Routine Parent(Trace* t) {
    t->Mark("parent-first");
    co_await Child(t);
    t->Mark("parent-after");
}

Routine GameTimeWait(Trace* t) {
    co_await WaitForSeconds(0.1f);
    t->Mark("game");
}

Routine RealTimeWait(Trace* t) {
    co_await WaitForSecondsRealtime(0.1f);
    t->Mark("real");
}

Routine Forever(Trace* t) {
    for (;;) {
        t->Mark("tick");
        co_await NextFrame();
    }
}

// Fails on its second step, when the runtime resumes it, rather than inside StartCoroutine.
Routine Throws(Trace* t) {
    t->Mark("before");
    co_await NextFrame();
    throw std::runtime_error("boom");
}

}  // namespace

TEST(Routine, FirstStepRunsAtOnceAndLaterStepsOnLaterFrames) {
    Runtime rt;
    auto* host = GameObject::Create("h")->AddComponent<Host>();
    Trace t;
    rt.Step(1 / 60.f);  // frame 1
    host->StartCoroutine(Steps(&t));
    EXPECT_EQ(t.steps, (std::vector<std::string>{"first@1"}));
    // Runs to frame 4, one more than the routine needs, to show that a finished routine adds
    // nothing.
    rt.StepFrames(3);
    EXPECT_EQ(t.steps, (std::vector<std::string>{"first@1", "second@2", "third@3"}));
}

TEST(Routine, NestedRoutineStartsAtOnceAndResumesItsParent) {
    Runtime rt;
    auto* host = GameObject::Create("h")->AddComponent<Host>();
    Trace t;
    host->StartCoroutine(Parent(&t));
    EXPECT_EQ(t.steps, (std::vector<std::string>{"parent-first@0", "child-first@0"}));
    rt.StepFrames(4);  // 0.0667 s
    EXPECT_EQ(t.steps.size(), 4u);
    // Three frames of 1/60 s make up the child's 0.05 s. The parent goes on in that same frame,
    // without waiting for another.
    EXPECT_EQ(t.steps[2], "child-done@3");
    EXPECT_EQ(t.steps[3], "parent-after@3");
}

TEST(Routine, GameTimeWaitsFollowTimeScaleRealTimeWaitsDoNot) {
    Runtime rt;
    auto* host = GameObject::Create("h")->AddComponent<Host>();
    Trace t;
    host->StartCoroutine(GameTimeWait(&t));
    host->StartCoroutine(RealTimeWait(&t));
    // At half speed a frame adds 1/60 s of real time but 1/120 s of game time. The 0.1 s waits
    // therefore end on frame 6 and frame 12.
    Time::SetTimeScale(0.5f);
    rt.StepFrames(7);  // 0.117 s real, 0.058 s game
    EXPECT_EQ(t.steps, (std::vector<std::string>{"real@6"}));
    rt.StepFrames(6);
    EXPECT_EQ(t.steps, (std::vector<std::string>{"real@6", "game@12"}));
}

TEST(Routine, StopOneStopAllAndEndWithTheOwner) {
    Runtime rt;
    auto* go = GameObject::Create("h");
    auto* host = go->AddComponent<Host>();
    Trace a, b, c;
    auto ra = host->StartCoroutine(Forever(&a));
    host->StartCoroutine(Forever(&b));
    rt.Step(1 / 60.f);
    host->StopCoroutine(ra);
    EXPECT_FALSE(host->IsRunning(ra));
    rt.Step(1 / 60.f);
    // The first routine ticked at its start and on one frame before it was stopped; the second had
    // one more frame, so it has three.
    EXPECT_EQ(a.steps.size(), 2u);
    EXPECT_EQ(b.steps.size(), 3u);
    host->StopAllCoroutines();
    rt.Step(1 / 60.f);
    EXPECT_EQ(b.steps.size(), 3u);

    host->StartCoroutine(Forever(&c));
    go->SetActive(false);  // deactivation ends routines
    rt.Step(1 / 60.f);
    EXPECT_EQ(c.steps.size(), 1u);
    // Reactivating the host does not revive the ended routine. The second tick below comes from
    // the new one started here.
    go->SetActive(true);
    host->StartCoroutine(Forever(&c));
    Destroy(go);
    // Destroy defers the object's removal, yet its routine does not tick again, not even in the
    // frame that removes it.
    rt.StepFrames(3);
    EXPECT_EQ(c.steps.size(), 2u);
}

TEST(Routine, WaitUntilEndOfFrameAndErrors) {
    Runtime rt;
    auto* host = GameObject::Create("h")->AddComponent<Host>();
    bool flag = false;
    Trace t;
    // The pointers are passed as parameters because those are copied into the coroutine's frame.
    // Captures would live in the lambda object, a temporary that is gone before the routine first
    // resumes.
    host->StartCoroutine([](Trace* tr, bool* f) -> Routine {
        co_await WaitUntil([f] { return *f; });
        tr->Mark("until");
        co_await WaitForEndOfFrame();
        tr->Mark("eof");
    }(&t, &flag));
    rt.StepFrames(3);
    EXPECT_TRUE(t.steps.empty());
    flag = true;
    rt.Step(1 / 60.f);
    // The condition is tested again each frame and first holds on frame 4. The end-of-frame wait
    // then finishes within that same frame.
    EXPECT_EQ(t.steps, (std::vector<std::string>{"until@4", "eof@4"}));

    LogCapture log;
    Log::SetQuiet(true);
    Trace e;
    host->StartCoroutine(Throws(&e));
    // The exception is caught and logged by the runtime and does not escape from StepFrames.
    rt.StepFrames(2);
    Log::SetQuiet(false);
    EXPECT_TRUE(log.Contains("routine failed: boom"));
}

TEST(Routine, InvokeRunsAfterTheDelayUnlessCancelled) {
    Runtime rt;
    auto* host = GameObject::Create("h")->AddComponent<Host>();
    int calls = 0;
    host->Invoke([&] { calls++; }, 0.1f);
    // Adding 10 rather than 1 lets the total tell which of the two calls ran.
    host->Invoke([&] { calls += 10; }, 0.5f);
    rt.StepFrames(10);
    EXPECT_EQ(calls, 1);
    host->CancelInvoke();
    // With the 10 frames before, this makes about 0.83 s, well past the 0.5 s delay, so only the
    // cancel can have kept the second call from running.
    rt.StepFrames(40);
    EXPECT_EQ(calls, 1);
}
