#pragma once
// The game's shared generator (one per program, main thread only). Seed it with InitState to make a
// run repeatable; State/SetState bracket draws that must not disturb the shared sequence.
// Until seeded it behaves as InitState(0).

#include "engine/random/RandomGenerator.h"

namespace engine {

struct Random {
    static void InitState(int seed);
    static RandomState State();
    static void SetState(const RandomState& state);

    // Uniform in [minInclusive, maxExclusive); minInclusive when maxExclusive <= minInclusive.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform in [min, max], both ends reachable.
    static float Range(float min, float max);
    // Uniform in [0, 1].
    static float Value();
    static Vector3 InsideUnitSphere();
    static Vector3 OnUnitSphere();
    static Vector2 InsideUnitCircle();

    // The shared generator itself, for code that takes a RandomGenerator&.
    static RandomGenerator& Shared();
};

}  // namespace engine
