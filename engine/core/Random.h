#pragma once
// Seedable random numbers (--seed fixes every draw of a run).
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Random {
public:
    static void InitState(uint32_t seed);
    // Seeds from the system's entropy; the default when no seed was given.
    static void Randomize();
    static float value();                            // [0, 1]
    static float Range(float min, float max);        // [min, max]
    static int Range(int min, int maxExclusive);     // [min, maxExclusive), min when empty
    static Vector2 insideUnitCircle();
};

}  // namespace engine
