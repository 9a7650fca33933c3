#pragma once
// An authored amount that each particle picks at random between two bounds. Content writes one number
// for a fixed value or [min, max] for a range.

#include "engine/random/RandomGenerator.h"

namespace engine {

struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;

    // Uniform in [min, max]; always one draw from `random`, so the stream does not depend on the values.
    float Pick(RandomGenerator& random) const { return random.Range(min, max); }
};

} // namespace engine
