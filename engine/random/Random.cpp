/*
 * Forwards every static call to one generator held inside Shared, so draws from all callers
 * advance a single sequence.
 */
#include "engine/random/Random.h"

namespace engine {

RandomGenerator& Random::Shared() {
    // Constructed on the first call, so code that runs during static initialisation can already
    // draw from it.
    static RandomGenerator s_generator;
    return s_generator;
}

void Random::InitState(int seed) {
    Shared().InitState(seed);
}

RandomState Random::State() {
    return Shared().State();
}

void Random::SetState(const RandomState& state) {
    Shared().SetState(state);
}

int Random::Range(int minInclusive, int maxExclusive) {
    return Shared().Range(minInclusive, maxExclusive);
}

float Random::Range(float min, float max) {
    return Shared().Range(min, max);
}

float Random::Value() {
    return Shared().Value();
}

Vector3 Random::InsideUnitSphere() {
    return Shared().InsideUnitSphere();
}

Vector3 Random::OnUnitSphere() {
    return Shared().OnUnitSphere();
}

Vector2 Random::InsideUnitCircle() {
    return Shared().InsideUnitCircle();
}

}  // namespace engine
