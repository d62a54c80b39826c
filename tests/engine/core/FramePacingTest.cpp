// What a window may sleep through: after a frame, the runtime says how soon anything that
// moves or waits needs the next one.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/ParticleSystem.h"

using namespace engine;

namespace {

// Adds nothing to Behaviour; it is there because a coroutine is started on a component.
class Host : public Behaviour {};

Routine WaitSeconds(float s) { co_await WaitForSeconds(s); }
Routine WaitRealtime(float s) { co_await WaitForSecondsRealtime(s); }
Routine WaitFrame() {
    for (;;) co_await NextFrame();
}
Routine WaitForever() {
    for (;;) co_await WaitUntil([] { return false; });
}
// The outer routine has no timer of its own, so the time reported must come from the routine it
// awaits.
Routine Outer() { co_await WaitSeconds(3); }

struct PacingCase {
    const char* name;
    std::function<Routine()> routine;
    double wanted;  // seconds, after one 1/60 s frame
};

TEST(FramePacing, RoutinesAskForTheirNextStep) {
    // Infinity means nothing needs another frame; 0 means the next one is needed right away.
    const double inf = std::numeric_limits<double>::infinity();
    const PacingCase cases[] = {
        {"nothing runs", nullptr, inf},
        {"game-time wait", [] { return WaitSeconds(2); }, 2 - 1.0 / 60},
        {"real-time wait", [] { return WaitRealtime(1); }, 1},
        {"next frame", WaitFrame, 0},
        {"condition", WaitForever, 0},
        {"child's wait", Outer, 3 - 1.0 / 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new Runtime for each row keeps a routine from an earlier row from asking for frames in
        // this one.
        Runtime rt;
        auto* host = GameObject::Create("Host")->AddComponent<Host>();
        rt.Step(1.0f / 60);
        if (c.routine) host->StartCoroutine(c.routine());
        // This step takes 1/60 s off a game-time wait, so 2 s leaves about 1.983 s. A real-time
        // wait follows the real clock and is still close to its full second.
        rt.Step(1.0f / 60);
        // Infinity minus infinity is not a number, so the endless case needs its own check instead
        // of a tolerance.
        if (std::isinf(c.wanted))
            EXPECT_TRUE(std::isinf(rt.frameWantedWithin()));
        else
            EXPECT_NEAR(rt.frameWantedWithin(), c.wanted, 0.02);
    }
}

TEST(FramePacing, TweensWantFramesOnlyWhereTheyShow) {
    Runtime rt;
    GameObject* shown = GameObject::Create("Shown");
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    // Loops of -1 never end, so only the object being inactive can let the window sleep.
    DOScale(hidden->transform(), 2.0f, 1.0f)->SetLoops(-1);
    rt.Step(1.0f / 60);
    rt.Step(1.0f / 60);
    EXPECT_TRUE(std::isinf(rt.frameWantedWithin())) << "a hidden panel's loop keeps the window awake";

    DOScale(shown->transform(), 2.0f, 0.5f);
    rt.Step(1.0f / 60);
    EXPECT_EQ(rt.frameWantedWithin(), 0);

    hidden->SetActive(true);
    // Sixty steps make one second, twice the 0.5 s tween, so any frame still wanted comes from the
    // loop.
    for (int i = 0; i < 60; i++) rt.Step(1.0f / 60);  // the shown one is done
    EXPECT_EQ(rt.frameWantedWithin(), 0) << "the loop shows now";
}

TEST(FramePacing, BackgroundTweensWantFramesOnlyAtTheAmbientRate) {
    Runtime rt;
    GameObject* sparkle = GameObject::Create("Sparkle");
    GameObject* button = GameObject::Create("Button");
    DOScale(sparkle->transform(), 2.0f, 3.0f)->SetLoops(-1)->SetAmbient();
    rt.Step(1.0f / 60);
    // An ambient tween asks for a frame after one period of its rate, not at once.
    EXPECT_NEAR(rt.frameWantedWithin(), 1.0 / Time::kAmbientFrameRate, 1e-9);
    DOScale(button->transform(), 2.0f, 0.5f);
    rt.Step(1.0f / 60);
    EXPECT_EQ(rt.frameWantedWithin(), 0) << "a button's tween moves at the full rate";
}

TEST(FramePacing, FarBackgroundTweensAskForTheirOwnSlowerRate) {
    Runtime rt;
    GameObject* twinkle = GameObject::Create("Twinkle");
    GameObject* sparkle = GameObject::Create("Sparkle");
    DOScale(twinkle->transform(), 2.0f, 3.0f)->SetLoops(-1)->SetAmbient(Time::kFarAmbientFrameRate);
    rt.Step(1.0f / 60);
    EXPECT_NEAR(rt.frameWantedWithin(), 1.0 / Time::kFarAmbientFrameRate, 1e-9);
    // The foreground figure leaves this far background tween out, while frameWantedWithin above
    // counts it.
    EXPECT_TRUE(std::isinf(rt.foregroundFrameWantedWithin())) << "a window behind others would wake for it";
    // With no argument SetAmbient uses kAmbientFrameRate; of the two periods now wanted, the
    // shorter is reported.
    DOScale(sparkle->transform(), 2.0f, 3.0f)->SetLoops(-1)->SetAmbient();
    rt.Step(1.0f / 60);
    EXPECT_NEAR(rt.frameWantedWithin(), 1.0 / Time::kAmbientFrameRate, 1e-9) << "the sooner rate wins";
}

TEST(FramePacing, LiveParticlesWantFrames) {
    Runtime rt;
    auto* ps = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
    ps->burstCount = 5;
    ps->Play();
    rt.Step(1.0f / 60);
    EXPECT_EQ(rt.frameWantedWithin(), 0);
    // Passing true has to end the live particles as well, since one step later nothing may ask for
    // a frame.
    ps->Stop(true);
    rt.Step(1.0f / 60);
    EXPECT_TRUE(std::isinf(rt.frameWantedWithin()));
}

}  // namespace
