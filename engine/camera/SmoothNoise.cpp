#include "engine/camera/SmoothNoise.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Integer mixing (a 64-bit finaliser): neighbouring cells and channels get unrelated gradients.
uint64_t Mix(uint64_t x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    x ^= x >> 33;
    return x;
}

// Gradient of one lattice point, in [-1, 1].
double Gradient(uint32_t seed, uint32_t channel, int64_t cell) {
    const uint64_t key = Mix((static_cast<uint64_t>(seed) << 32) ^ channel) ^ static_cast<uint64_t>(cell);
    return static_cast<double>(Mix(key) >> 11) / static_cast<double>(1ULL << 53) * 2.0 - 1.0;
}

} // namespace

float SmoothNoise::Sample(uint32_t seed, uint32_t channel, double x) {
    if (!std::isfinite(x)) {
        return 0.0f;
    }
    const double floorX = std::floor(x);
    const auto cell = static_cast<int64_t>(floorX);
    const double f = x - floorX;
    const double a = Gradient(seed, channel, cell) * f;
    const double b = Gradient(seed, channel, cell + 1) * (f - 1.0);
    // Quintic fade: the wobble's speed and acceleration stay continuous across cells.
    const double fade = f * f * f * (f * (f * 6.0 - 15.0) + 10.0);
    // 1-D gradient noise peaks at 0.5; doubled to fill [-1, 1].
    const double value = 2.0 * (a + (b - a) * fade);
    return static_cast<float>(std::clamp(value, -1.0, 1.0));
}

} // namespace engine
