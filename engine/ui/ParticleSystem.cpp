/*
 * Keeps a vector of live particles that emission appends to and simulation ages, moves and
 * removes. Update feeds the frame's delta to Simulate, which also runs the emission cycle while
 * playing, then requests another frame as long as anything is playing or alive. Draw only reads
 * the particles, fading them by the canvas groups above.
 */
#include "engine/ui/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/DrawContext.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

float ParticleSystem::MinMax::Sample() const {
    // Equal bounds draw no random number, so turning a constant into a range shifts the later
    // values of a seeded run.
    return min == max ? min : Random::Range(min, max);
}

void ParticleSystem::Start() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    // Calling this while playing neither restarts the cycle nor repeats the burst.
    if (playing_) return;
    playing_ = true;
    cycleTime_ = 0;
    emitAccumulator_ = 0;
    Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) Clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; i++) {
        Particle p;
        // The spread is centred on the direction: 90 with a spread of 60 gives angles from 60 to
        // 120 degrees.
        float angle = (directionDegrees + Random::Range(-0.5f, 0.5f) * spreadDegrees) * Mathf::Deg2Rad;
        float speed = startSpeed.Sample();
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        if (shapeRadius > 0) p.position = Random::insideUnitCircle() * shapeRadius;
        p.size = p.startSize = startSize.Sample();
        p.color = startColor;
        p.rotation = startRotation.Sample();
        p.angularVelocity = angularVelocity.Sample();
        // The floor keeps Simulate's age / lifetime from dividing by zero.
        p.lifetime = std::max(1e-3f, startLifetime.Sample());
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
        float t = Mathf::Clamp01(p.age / p.lifetime);
        p.color = Color::LerpUnclamped(startColor, endColor, t);
        p.size = p.startSize * Mathf::LerpUnclamped(1, endSizeMultiplier, t);
    }
    // Dead particles go before new ones are emitted, which frees room under maxParticles; the new
    // ones first move in the next step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!playing_) return;
    cycleTime_ += dt;
    if (rateOverTime > 0) {
        // Carries the fraction between steps: at 30 per second and 0.05 s steps, 1.5 emits one and
        // keeps 0.5, then 2.0 emits two.
        emitAccumulator_ += rateOverTime * dt;
        int n = static_cast<int>(emitAccumulator_);
        emitAccumulator_ -= n;
        Emit(n);
    }
    if (cycleTime_ >= duration) {
        if (loop) {
            // Keeps the overshoot so cycles don't drift: 1.1 s into a 1 s cycle continues at 0.1.
            // A step spanning several cycles still gives one burst.
            cycleTime_ = std::fmod(cycleTime_, std::max(duration, 1e-3f));
            Emit(burstCount);
        } else {
            playing_ = false;
        }
    }
}

void ParticleSystem::Update() {
    Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
    if (playing_ || !particles_.empty()) Runtime::Current().RequestFrameWithin(0);
}

void ParticleSystem::Draw(DrawContext& context, const Affine2D& m) const {
    if (particles_.empty()) return;
    float groupAlpha = CanvasGroup::AlphaAt(transform());
    if (groupAlpha <= 0) return;
    float biggest = 0;
    for (const auto& p : particles_) biggest = std::max(biggest, p.size);
    if (!context.BeginSquares(sprite, biggest, m)) return;
    for (const auto& p : particles_) {
        if (p.size <= 0) continue;
        Color c = p.color;
        c.a *= groupAlpha;
        context.AddSquare(p.position, p.size, p.rotation, c);
    }
    context.EndSquares();
}

}  // namespace engine
