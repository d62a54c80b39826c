/*
 * Runs the transform shortcuts (move, scale, rotate, path, punch, shake) on real game objects,
 * with frames going through Runtime::Step as in a running game. Each test gets a new world holding
 * one object, starts tweens on it, steps some frames and reads the transform back. Values in
 * mid-flight are mostly compared with a tolerance, while end values are mostly compared exactly,
 * because a tween should land on its target and not just near it. The last group covers what
 * happens to tweens when their object, the time scale or the runtime itself goes away or changes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "TweenTestKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/tween/Shortcuts.h"

using namespace engine;
using tweentest::Counter;

namespace {

// A fresh world per test; frames go through the runtime, which steps the tweens.
class ShortcutFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The runtime has to exist before the first object is created, since the object lives in
        // its world.
        rt = std::make_unique<Runtime>();
        tr = GameObject::Create("thing")->transform();
    }
    void TearDown() override { rt.reset(); }
    void Frames(int n, float dt = 0.125f) {
        for (int i = 0; i < n; i++) rt->Step(dt);
    }

    std::unique_ptr<Runtime> rt;
    // Not owned here. It dangles once the object is destroyed or the runtime is reset, so tests
    // that do either must not use it afterwards.
    Transform* tr = nullptr;
};

class TweenShortcuts : public ShortcutFixture {};
class TweenRotate : public ShortcutFixture {};
class TweenPath : public ShortcutFixture {};
class TweenPunchShake : public ShortcutFixture {};
class TweenLifetime : public ShortcutFixture {};

// Compares each axis separately, so a failure names the one that is off.
void ExpectNear(Vector3 actual, Vector3 expected, float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

}  // namespace

// ---- move, scale ----

TEST_F(TweenShortcuts, MoveIsInWorldSpaceLocalMoveInTheParents) {
    auto* parent = GameObject::Create("parent")->transform();
    parent->SetLocalPosition({10, 0, 0});
    tr->SetParent(parent, false);
    auto* other = GameObject::Create("other", parent)->transform();
    // The parent stands at x = 10, so the world move runs from 10 to 20. Half-way that is 15 in
    // the world and 5 locally, while the local move of the other object is at 10.
    DOMove(tr, {20, 4, 0}, 1)->SetEase(Ease::Linear);
    DOLocalMove(other, {20, 4, 0}, 1)->SetEase(Ease::Linear);
    Frames(4);
    ExpectNear(tr->localPosition(), {5, 2, 0});
    ExpectNear(other->localPosition(), {10, 2, 0});
    Frames(4);
    EXPECT_EQ(tr->position(), (Vector3{20, 4, 0}));
    EXPECT_EQ(other->localPosition(), (Vector3{20, 4, 0}));
}

TEST_F(TweenShortcuts, SingleAxisTweensLeaveTheOtherAxesToOthers) {
    DOLocalMoveX(tr, 8, 1)->SetEase(Ease::Linear);
    DOLocalMoveY(tr, -4, 0.5f)->SetEase(Ease::Linear);
    Frames(4);
    ExpectNear(tr->localPosition(), {4, -4, 0});
    // The y tween ended at 0.5 s, so only the x tween is left. It must write x alone; writing back
    // a whole stored vector would undo the 100 and the 3.
    tr->SetLocalPosition({tr->localPosition().x, 100, 3});  // someone else moves y and z
    Frames(4);
    EXPECT_EQ(tr->localPosition(), (Vector3{8, 100, 3}));
}

TEST_F(TweenShortcuts, ScaleForms) {
    auto* a = GameObject::Create("a")->transform();
    auto* b = GameObject::Create("b")->transform();
    DOScale(tr, 2, 0.5f);
    DOScale(a, Vector3{3, 0.5f, 1}, 0.5f);
    DOScaleY(b, 0, 0.5f);
    Frames(4);
    EXPECT_EQ(tr->localScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(a->localScale(), (Vector3{3, 0.5f, 1}));
    EXPECT_EQ(b->localScale(), (Vector3{1, 0, 1}));
}

TEST_F(TweenShortcuts, NullObjectIsRefusedWithAnError) {
    Log::SetQuiet(true);
    LogCapture log;
    auto t = DOMove(nullptr, {1, 1, 0}, 1);
    Log::SetQuiet(false);
    EXPECT_TRUE(log.Contains("DOMove: no object to tween"));
    // An ASSERT, because the lines below dereference the handle. A refused shortcut returns a dead
    // tween instead of null, so callers can go on chaining settings without a check.
    ASSERT_TRUE(t);
    EXPECT_FALSE(t->IsActive());
    t->SetEase(Ease::OutBack)->OnComplete([] {});
    Frames(2);
}

TEST_F(TweenShortcuts, StartIsReadAfterTheDelay) {
    DOLocalMoveX(tr, 10, 1)->SetDelay(0.25f)->SetEase(Ease::Linear);
    Frames(1);
    // Moves the object during the delay. The tween must start from 6, so half-way to 10 it is at
    // 8; a start read at creation would give 5.
    tr->SetLocalPosition({6, 0, 0});
    Frames(5);  // 0.5 s into the tween, from 6
    EXPECT_FLOAT_EQ(tr->localPosition().x, 8);
}

// ---- rotation ----

TEST_F(TweenRotate, ShortestWayUnlessToldOtherwise) {
    struct Case {
        float from, to;
        RotateMode mode;
        float halfWay;
    };
    // Fast takes the turn of at most 180 degrees: 350 to 10 is +20, so half-way is 360, and 0 to
    // 270 is -90, so half-way is -45. FastBeyond360 uses the plain difference, -340 for 350 to 10,
    // with 180 in the middle. Angles are read back unwrapped, which is why 360 and -180 can be
    // expected.
    const Case cases[] = {
        {350, 10, RotateMode::Fast, 360},          {10, 350, RotateMode::Fast, 0},
        {0, 270, RotateMode::Fast, -45},           {-170, 170, RotateMode::Fast, -180},
        {350, 10, RotateMode::FastBeyond360, 180}, {0, 720, RotateMode::FastBeyond360, 360},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        // Each case lasts exactly the eight frames stepped below, so no earlier tween is still
        // turning the object when the next case begins.
        tr->SetLocalEulerAngles({0, 0, c.from});
        DOLocalRotate(tr, {0, 0, c.to}, 1, c.mode)->SetEase(Ease::Linear);
        Frames(4);
        EXPECT_NEAR(tr->localEulerAngles().z, c.halfWay, 1e-3f);
        Frames(4);
        EXPECT_EQ(tr->localEulerAngles().z, c.to);  // lands on the angle asked for
    }
}

TEST_F(TweenRotate, RelativeTurnsByTheWholeAmount) {
    tr->SetLocalEulerAngles({0, 0, 30});
    // A relative turn is not shortened: 450 is added to 30, giving 480 at the end and 255
    // half-way, not the 90 degrees that would look the same.
    DOLocalRotate(tr, {0, 0, 450}, 1)->SetRelative()->SetEase(Ease::Linear);
    Frames(4);
    EXPECT_NEAR(tr->localEulerAngles().z, 255, 1e-3f);
    Frames(4);
    EXPECT_NEAR(tr->localEulerAngles().z, 480, 1e-3f);
}

TEST_F(TweenRotate, WorldRotationUnderARotatedParent) {
    auto* parent = GameObject::Create("parent")->transform();
    parent->SetLocalEulerAngles({0, 0, 90});
    tr->SetParent(parent, false);
    // Under a parent turned by 90, a world angle of 120 is a local angle of 30.
    DORotate(tr, {0, 0, 120}, 0.5f);
    Frames(4);
    EXPECT_NEAR(tr->localEulerAngles().z, 30, 1e-3f);
}

TEST_F(TweenRotate, FromStartsAtTheGivenAngle) {
    tr->SetLocalEulerAngles({0, 0, 10});
    // From swaps the ends: the object jumps to 350 within the call, before any frame, and then
    // turns to the angle it had, 10.
    DOLocalRotate(tr, {0, 0, 350}, 1)->SetEase(Ease::Linear)->From();
    EXPECT_EQ(tr->localEulerAngles().z, 350);
    Frames(4);
    EXPECT_NEAR(tr->localEulerAngles().z, 360, 1e-3f);  // the short way back to 10
    Frames(4);
    EXPECT_EQ(tr->localEulerAngles().z, 10);
}

// ---- paths ----

TEST_F(TweenPath, PassesEveryWaypointAtConstantSpeed) {
    tr->SetPosition({0, 0, 0});
    // 3 + 4 + 3 units long: one unit every half second over 5 s.
    DOPath(tr, {{3, 0, 0}, {3, 4, 0}, {0, 4, 0}}, 5);
    // Entry i is the position after (i + 1) half seconds, so seen[2] is 3 units along, at the
    // first corner, and seen[4] is 5 units along, half-way up the second side.
    std::vector<Vector3> seen;
    for (int i = 0; i < 10; i++) {
        Frames(1, 0.5f);
        seen.push_back(tr->position());
    }
    ExpectNear(seen[2], {3, 0, 0});
    ExpectNear(seen[4], {3, 2, 0});
    ExpectNear(seen[6], {3, 4, 0});
    // No ease is set, yet equal frames must cover equal distances. The straight-line distance can
    // be used because the corners lie at 3 and 7 units, exactly on a frame, so no step cuts across
    // one.
    for (size_t i = 1; i < seen.size(); i++) EXPECT_NEAR(Vector3::Distance(seen[i - 1], seen[i]), 1, 1e-4f);
    EXPECT_EQ(seen.back(), (Vector3{0, 4, 0}));
}

TEST_F(TweenPath, LocalPathFromTheCurrentPlace) {
    auto* parent = GameObject::Create("parent")->transform();
    parent->SetLocalPosition({100, 100, 0});
    tr->SetParent(parent, false);
    tr->SetLocalPosition({1, 1, 0});
    // The path is 2 + 4 = 6 units long from the current place. Half of it is 2 up and 1 to the
    // right, giving (2, 3). The parent's offset plays no part.
    DOLocalPath(tr, {{1, 3, 0}, {5, 3, 0}}, 1)->SetEase(Ease::Linear);
    Frames(4);
    ExpectNear(tr->localPosition(), {2, 3, 0});
    Frames(4);
    EXPECT_EQ(tr->localPosition(), (Vector3{5, 3, 0}));
}

TEST_F(TweenPath, DegeneratePaths) {
    tr->SetLocalPosition({2, 2, 0});
    // Neither an empty path nor one whose points all equal the start has any length to divide by.
    // The object has to stay put, and a NaN would fail the comparison.
    DOLocalPath(tr, {}, 0.5f);
    Frames(4);
    EXPECT_EQ(tr->localPosition(), (Vector3{2, 2, 0}));
    DOLocalPath(tr, {{2, 2, 0}, {2, 2, 0}}, 0.5f);
    Frames(4);
    EXPECT_EQ(tr->localPosition(), (Vector3{2, 2, 0}));
}

// ---- punch and shake ----

TEST_F(TweenPunchShake, PunchSwingsBothWaysAndEndsAtTheStart) {
    tr->SetLocalScale({1, 1, 1});
    Counter done;
    DOPunchScale(tr, {0.2f, 0.2f, 0}, 0.5f)->OnComplete(done.Fn());
    float lo = 1, hi = 1;
    // 40 frames of 1/60 s are about 0.67 s, enough to pass the end of the half-second punch and
    // see it settle.
    for (int i = 0; i < 40; i++) {
        Frames(1, 1 / 60.0f);
        lo = std::min(lo, tr->localScale().x);
        hi = std::max(hi, tr->localScale().x);
        EXPECT_EQ(tr->localScale().z, 1);
    }
    EXPECT_GT(hi, 1.15f);
    EXPECT_LE(hi, 1.2f + 1e-5f);
    // Going below 1 proves the swing to the other side. The upper limit above is the start plus
    // the punch, 1.2, with a little room for rounding.
    EXPECT_LT(lo, 0.9f);
    EXPECT_EQ(done.n, 1);
    EXPECT_EQ(tr->localScale(), (Vector3{1, 1, 1}));
}

TEST_F(TweenPunchShake, PunchWithoutElasticityNeverCrossesTheStart) {
    tr->SetLocalPosition({5, 5, 0});
    // The last argument, 0, is the elasticity: the object swings out and back to 5 but never to
    // the far side.
    DOPunchPosition(tr, {0, 30, 0}, 1, 8, 0);
    float lo = 5;
    for (int i = 0; i < 70; i++) {
        Frames(1, 1 / 60.0f);
        lo = std::min(lo, tr->localPosition().y);
    }
    EXPECT_GE(lo, 5 - 1e-4f);
    EXPECT_EQ(tr->localPosition(), (Vector3{5, 5, 0}));
}

TEST_F(TweenPunchShake, PunchRotationEndsAtTheStart) {
    tr->SetLocalEulerAngles({0, 0, 45});
    DOPunchRotation(tr, {0, 0, 20}, 0.4f);
    // 0.1 s into the 0.4 s punch the turn has to be clearly visible; the next 30 frames carry it
    // past its end.
    Frames(6, 1 / 60.0f);
    EXPECT_GT(tr->localEulerAngles().z, 50);
    Frames(30, 1 / 60.0f);
    EXPECT_EQ(tr->localEulerAngles(), (Vector3{0, 0, 45}));
}

TEST_F(TweenPunchShake, ShakeStaysWithinStrengthAndEndsAtTheStart) {
    tr->SetLocalPosition({10, 20, 0});
    // The strength is given per axis, so z, with 0, must not move at all.
    DOShakePosition(tr, 0.5f, Vector3{3, 2, 0});
    float maxDx = 0, maxDy = 0;
    for (int i = 0; i < 40; i++) {
        Frames(1, 1 / 60.0f);
        maxDx = std::max(maxDx, std::fabs(tr->localPosition().x - 10));
        maxDy = std::max(maxDy, std::fabs(tr->localPosition().y - 20));
        EXPECT_EQ(tr->localPosition().z, 0);
    }
    // Guards against a shake that does nothing, which would pass every limit below.
    EXPECT_GT(maxDx + maxDy, 0.5f);
    EXPECT_LE(maxDx, 3 + 1e-4f);
    EXPECT_LE(maxDy, 2 + 1e-4f);
    EXPECT_EQ(tr->localPosition(), (Vector3{10, 20, 0}));
}

TEST_F(TweenPunchShake, TheSeedFixesTheShake) {
    auto record = [&](uint32_t seed) {
        // Seeding right before the shake makes its random numbers depend on the seed alone. The 35
        // frames outlast the half-second shake, so one recording does not run into the next.
        Random::InitState(seed);
        tr->SetLocalEulerAngles({0, 0, 0});
        DOShakeRotation(tr, 0.5f, Vector3{0, 0, 15});
        std::vector<float> zs;
        for (int i = 0; i < 35; i++) {
            Frames(1, 1 / 60.0f);
            zs.push_back(tr->localEulerAngles().z);
            EXPECT_EQ(tr->localEulerAngles().x, 0);
        }
        EXPECT_EQ(tr->localEulerAngles(), (Vector3{0, 0, 0}));
        return zs;
    };
    auto first = record(7);
    // Compared without tolerance: the same seed and the same frame times must repeat every angle
    // exactly.
    EXPECT_EQ(record(7), first);
    EXPECT_NE(record(8), first);
}

TEST_F(TweenPunchShake, ShakeScaleEndsAtTheStart) {
    tr->SetLocalScale({2, 2, 1});
    DOShakeScale(tr, 0.3f, 0.5f);
    // 0.25 s, still inside the 0.3 s shake; the ten frames after the check take it past the end.
    Frames(2);
    EXPECT_NE(tr->localScale(), (Vector3{2, 2, 1}));
    Frames(10);
    EXPECT_EQ(tr->localScale(), (Vector3{2, 2, 1}));
}

// ---- lifetime, kill, time ----

TEST_F(TweenLifetime, DestroyedTargetEndsTheTweenWithoutCallbacks) {
    Counter updates, done, killed;
    auto t = DOLocalMoveX(tr, 10, 1)->OnUpdate(updates.Fn())->OnComplete(done.Fn())->OnKill(killed.Fn());
    Frames(2);
    Destroy(tr->gameObject());
    Frames(1);  // the object goes at the end of this frame
    // Read only after the frame in which the object goes, since an update during that frame is
    // allowed.
    int seen = updates.n;
    Frames(20);
    EXPECT_EQ(updates.n, seen);
    // A lost target is neither a completion nor a kill, so OnKill stays silent too, unlike after a
    // call to Kill. The handle itself stays usable and reports the tween as inactive.
    EXPECT_EQ(done.n + killed.n, 0);
    EXPECT_FALSE(t->IsActive());
    EXPECT_FALSE(t->IsPlaying());
}

TEST_F(TweenLifetime, DestroyedTargetInsideASequenceLeavesTheRestRunning) {
    auto* other = GameObject::Create("other")->transform();
    Counter done;
    auto s = DOTween::Sequence();
    // The surviving move is the longer one, so the sequence has to keep running past the lost one
    // to its end at 1 s and complete once.
    s->Append(DOLocalMoveX(tr, 10, 0.5f))->Join(DOLocalMoveX(other, 10, 1))->OnComplete(done.Fn());
    Frames(2);
    Destroy(tr->gameObject());
    Frames(10);
    EXPECT_EQ(other->localPosition().x, 10);
    EXPECT_EQ(done.n, 1);
}

TEST_F(TweenLifetime, DOKillStopsOnlyThatObjectsTweens) {
    auto* other = GameObject::Create("other")->transform();
    DOScale(tr, 3, 1);
    DOLocalMoveX(tr, 3, 1);
    auto keep = DOLocalMoveX(other, 3, 1);
    Frames(1);
    EXPECT_TRUE(DOTween::IsTweening(tr));
    // Returns how many tweens were stopped. The second call further down finds none left and
    // returns 0.
    EXPECT_EQ(DOKill(tr), 2);
    EXPECT_FALSE(DOTween::IsTweening(tr));
    Vector3 scale = tr->localScale();
    Frames(4);
    EXPECT_EQ(tr->localScale(), scale);
    EXPECT_TRUE(keep->IsPlaying());
    EXPECT_EQ(DOKill(tr, true), 0);
}

TEST_F(TweenLifetime, DOKillWithCompleteLandsOnTheEnd) {
    Counter done;
    DOLocalMove(tr, {4, 4, 0}, 1)->OnComplete(done.Fn());
    Frames(1);
    // With true the tween jumps to its end and OnComplete runs before the call returns; no further
    // frame is needed.
    DOKill(tr, true);
    EXPECT_EQ(tr->localPosition(), (Vector3{4, 4, 0}));
    EXPECT_EQ(done.n, 1);
}

TEST_F(TweenLifetime, TimeScaleZeroFreezesGameTimeTweensOnly) {
    auto* ui = GameObject::Create("ui")->transform();
    DOLocalMoveX(tr, 1, 1)->SetEase(Ease::Linear);
    // SetUpdate(true) makes this tween ignore the time scale. The four frozen frames take it from
    // 0.25 to 0.75, while the other stays at 0.25.
    DOLocalMoveX(ui, 1, 1)->SetEase(Ease::Linear)->SetUpdate(true);
    Frames(2);
    Time::SetTimeScale(0);
    Frames(4);
    EXPECT_FLOAT_EQ(tr->localPosition().x, 0.25f);
    EXPECT_FLOAT_EQ(ui->localPosition().x, 0.75f);
    // The time scale is global. Once it is back at 1, the frozen tween goes on from where it
    // stopped, without catching up.
    Time::SetTimeScale(1);
    Frames(2);
    EXPECT_FLOAT_EQ(tr->localPosition().x, 0.5f);
    EXPECT_EQ(ui->localPosition().x, 1);
}

TEST_F(TweenLifetime, TheRuntimeStepsTweensAndTakesThemAlongWhenItGoes) {
    auto t = DOScale(tr, 2, 10);
    Frames(1);
    EXPECT_GT(tr->localScale().x, 1);
    EXPECT_TRUE(t->IsPlaying());
    // The active tweens are counted by static functions, so they could outlive the runtime unless
    // its end clears them. The handle stays valid here, but tr does not.
    rt.reset();
    EXPECT_FALSE(t->IsActive());
    Runtime next;
    EXPECT_EQ(DOTween::TotalActiveTweens(), 0) << "a new run starts without them";
}

TEST_F(TweenLifetime, ARunningTweenHandleCanBeKeptAndAsked) {
    // The pattern game objects use: keep the tween, ask it before starting another.
    TweenPtr largen;
    auto grow = [&] {
        // The handle is empty before the first call, hence the null check first. After a tween
        // ends the handle is still set, and IsPlaying then returns false.
        if (largen && largen->IsPlaying()) return false;
        // The target is worked out from the present scale, so starting in mid-flight would aim at
        // an uneven size. Waiting gives 1 to 2, then 2 to 3.
        largen = DOScale(tr, tr->localScale().x + 1, 0.25f);
        return true;
    };
    EXPECT_TRUE(grow());
    Frames(1);
    EXPECT_FALSE(grow());
    Frames(2);
    EXPECT_TRUE(grow());
    Frames(3);
    EXPECT_EQ(tr->localScale().x, 3);
}
