#pragma once
// Simple 2D particles for UI effects (sparkles, confetti): emitted from the object's origin,
// simulated in its local space, drawn as turned squares of its sprite in the canvas.
// Uses engine::Random, so a seeded run draws the same particles.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Drawable.h"

namespace engine {

class Sprite;

class ParticleSystem : public Drawable {
public:
    struct Particle {
        Vector2 position;  // local space of the particle system's object
        Vector2 velocity;  // units per second
        float size = 0;    // edge length in local units
        float startSize = 0;
        Color color;
        float rotation = 0;  // degrees
        float angularVelocity = 0;
        float age = 0;
        float lifetime = 1;
    };
    struct MinMax {
        float min = 0, max = 0;
        float Sample() const;
    };

    // Emission.
    float duration = 1;  // seconds of one cycle
    bool loop = false;
    bool playOnAwake = false;  // starts playing before its first frame
    float rateOverTime = 0;    // particles per second while playing
    int burstCount = 0;        // emitted at once when a cycle starts
    int maxParticles = 500;
    // Particles.
    MinMax startLifetime{1, 1};
    MinMax startSpeed{100, 100};
    MinMax startSize{20, 20};
    MinMax startRotation{0, 0};
    MinMax angularVelocity{0, 0};
    Color startColor = Color::white();
    Color endColor = Color::white();  // colour at the end of life (lerped from startColor)
    float endSizeMultiplier = 1;      // size at the end of life, times the start size
    float directionDegrees = 90;      // 0 = right, 90 = up
    float spreadDegrees = 360;        // random spread around the direction
    float shapeRadius = 0;            // particles start anywhere inside this circle
    Vector2 gravity{0, 0};            // units per second squared
    bool useUnscaledTime = false;
    std::shared_ptr<Sprite> sprite;  // null draws squares of the particle colour

    void Play();
    // Stops emitting; live particles finish their lives unless `clear`.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    // Emits `count` particles now (playing or not).
    void Emit(int count);
    // Advances the simulation (Update calls it with the frame's delta).
    void Simulate(float dt);

    bool isPlaying() const { return playing_; }
    // Playing, or particles still alive.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    void Start() override;
    void Update() override;
    void Draw(DrawContext& context, const Affine2D& m) const override;

private:
    std::vector<Particle> particles_;
    bool playing_ = false;
    float cycleTime_ = 0;
    float emitAccumulator_ = 0;
};

}  // namespace engine
