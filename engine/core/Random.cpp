/*
 * Draws all random values from one generator held by the current runtime, so the same seed and the
 * same order of calls repeat the same results.
 */
#include "engine/core/Random.h"

#include <random>

#include "engine/core/Runtime.h"

namespace engine {
namespace {
// Each run draws from its own generator, seeded from the system unless --seed says.
struct RandomState : Service {
    std::mt19937 engine{std::random_device{}()};
};
std::mt19937& Engine() { return Runtime::Current().Service<RandomState>().engine; }
}  // namespace

void Random::InitState(uint32_t seed) { Engine().seed(seed); }
void Random::Randomize() { Engine().seed(std::random_device{}()); }

float Random::value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(Engine()); }

float Random::Range(float min, float max) {
    if (max < min) std::swap(min, max);
    return min + (max - min) * value();
}

int Random::Range(int min, int maxExclusive) {
    // An empty range returns without drawing, so it does not advance the sequence.
    if (maxExclusive <= min) return min;
    // The distribution includes its upper bound, hence the minus one.
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(Engine());
}

Vector2 Random::insideUnitCircle() {
    // Points in the corners of the square are thrown away and drawn again, which keeps the spread
    // even over the disc. The number of draws per call therefore varies.
    for (;;) {
        Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

}  // namespace engine
