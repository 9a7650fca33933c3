#pragma once
// Seeded one-dimensional gradient noise: a smooth, repeatable wobble in [-1, 1] that crosses 0 at
// every whole x. The same (seed, channel, x) always gives the same value on every machine.

#include <cstdint>

namespace engine {

class SmoothNoise {
public:
    // Noise of one channel at position x (in lattice cells; one cell is one wobble).
    static float Sample(uint32_t seed, uint32_t channel, double x);
};

} // namespace engine
