#pragma once
// A seedable generator with identical results on every compiler and standard library: xoshiro128**
// seeded through splitmix64, with our own unbiased range reduction (never std distributions, whose
// output differs between libraries). For per-object generators; `engine::Random` is the shared one.

#include <cstdint>

#include "engine/math/Vector.h"

namespace engine {

// The whole state of a generator, to save and restore a sequence. An all-zero state is invalid.
struct RandomState {
    uint32_t s0 = 0;
    uint32_t s1 = 0;
    uint32_t s2 = 0;
    uint32_t s3 = 0;

    friend constexpr bool operator==(const RandomState&, const RandomState&) = default;
};

class RandomGenerator {
public:
    // Seeded with 0 unless told otherwise, so an unseeded generator still repeats run to run.
    RandomGenerator();
    explicit RandomGenerator(int seed);

    void InitState(int seed);
    RandomState State() const { return m_state; }
    // An all-zero state would only ever produce zeros; it is refused and logged.
    void SetState(const RandomState& state);

    // Uniform in [minInclusive, maxExclusive); returns minInclusive when maxExclusive <= minInclusive.
    int Range(int minInclusive, int maxExclusive);
    // Uniform in [min, max], both ends reachable; the order of the bounds does not matter.
    float Range(float min, float max);
    // Uniform in [0, 1], both ends reachable (24-bit resolution).
    float Value();
    // Uniform in [0, 1), 53-bit resolution; for code that wants a half-open double.
    double NextDouble();
    // Uniform inside the unit ball (length <= 1).
    Vector3 InsideUnitSphere();
    // Uniform on the unit sphere (length 1).
    Vector3 OnUnitSphere();
    // Uniform inside the unit disc.
    Vector2 InsideUnitCircle();

    // The raw 32-bit output everything above is built on.
    uint32_t NextUInt32();

private:
    RandomState m_state;
};

}  // namespace engine
