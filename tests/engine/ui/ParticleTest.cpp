/*
 * Checks the life of UI particles: emission by burst and by rate, ageing, the cap, stopping, and
 * repeatable randomness. Make builds a system with a known burst, and each test then changes
 * fields before playing. Time moves either by Step, which runs whole frames of 1/60 s, or by
 * Simulate, which advances one system by a given time.
 */
#include <gtest/gtest.h>

#include "UiTestKit.h"
#include "engine/core/Random.h"
#include "engine/ui/ParticleSystem.h"

using namespace engine;
using engine::uitest::UiTest;

namespace {

class ParticleBurst : public UiTest {
protected:
    ParticleSystem* Make() {
        auto* ps = Box("fx", root, {0, 0}, {10, 10})->gameObject()->AddComponent<ParticleSystem>();
        ps->burstCount = 12;
        ps->startLifetime = {0.5f, 1.0f};
        ps->startSpeed = {100, 300};
        ps->gravity = {0, -500};
        return ps;
    }
};

TEST_F(ParticleBurst, PlayEmitsTheBurstAndClearRemovesThem) {
    auto* ps = Make();
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 12);
    Step();
    // One frame is far shorter than the shortest lifetime of 0.5 s, so none may have died yet.
    EXPECT_EQ(ps->particleCount(), 12);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleBurst, PlayOnAwakeStartsBeforeTheFirstFrame) {
    auto* ps = Make();
    // The flag is set after the component was added and still takes effect, because the system
    // starts during the first step.
    ps->playOnAwake = true;
    Step();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 12);
}

TEST_F(ParticleBurst, ParticlesDieAfterTheirLifetimeAndAOneShotStops) {
    auto* ps = Make();
    ps->Play();
    for (int i = 0; i < 66; i++) Step();  // 1.1 s: past the longest lifetime and the duration
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleBurst, RateAndCapLimitTheCount) {
    auto* ps = Make();
    ps->burstCount = 0;
    ps->rateOverTime = 60;
    ps->loop = true;
    // Lifetimes of 10 s outlast the whole test, so the count changes only through emission.
    ps->startLifetime = {10, 10};
    ps->Play();
    for (int i = 0; i < 30; i++) Step();
    // 30 frames are 0.5 s, which at 60 per second makes 30 particles; the tolerance allows for one
    // more or less from rounding.
    EXPECT_NEAR(ps->particleCount(), 30, 1);
    ps->maxParticles = 40;
    for (int i = 0; i < 60; i++) Step();
    EXPECT_EQ(ps->particleCount(), 40);
    // Stop keeps the live particles; only new ones stop coming.
    ps->Stop();
    // Raising the cap makes room for new particles, so a count that stays at 40 is due to Stop and
    // not to the limit.
    ps->maxParticles = 100;
    for (int i = 0; i < 10; i++) Step();
    EXPECT_EQ(ps->particleCount(), 40);
}

TEST_F(ParticleBurst, ColourAndSizeFollowLifeAndGravityPulls) {
    auto* ps = Make();
    ps->burstCount = 1;
    ps->startLifetime = {1, 1};
    ps->startSpeed = {0, 0};
    ps->startColor = Color(1, 0, 0, 1);
    ps->endColor = Color(0, 0, 1, 0);
    ps->startSize = {40, 40};
    ps->endSizeMultiplier = 0.5f;
    ps->Play();
    // Half of the 1 s lifetime: each colour channel is halfway, and the size factor is halfway
    // between 1 and 0.5, so 40 * 0.75 = 30. With no start speed, only gravity moves the particle.
    ps->Simulate(0.5f);
    const auto& p = ps->particles().at(0);
    EXPECT_NEAR(p.color.r, 0.5f, 1e-5f);
    EXPECT_NEAR(p.color.b, 0.5f, 1e-5f);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-5f);
    EXPECT_NEAR(p.size, 30, 1e-4f);
    EXPECT_LT(p.position.y, 0);
    EXPECT_EQ(p.position.x, 0);
}

TEST_F(ParticleBurst, SameSeedGivesTheSameParticles) {
    auto run = [&] {
        // Reseeding inside the lambda starts both runs from the same random state. The particles
        // are returned by value, so the first result is independent of its system.
        Random::InitState(1234);
        auto* ps = Make();
        ps->Play();
        ps->Simulate(0.2f);
        return ps->particles();
    };
    auto a = run(), b = run();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); i++) {
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_EQ(a[i].lifetime, b[i].lifetime);
    }
    // Guards against a generator that returns one constant value, which would pass the comparisons
    // above.
    EXPECT_NE(a[0].velocity, a[1].velocity);
}

}  // namespace
