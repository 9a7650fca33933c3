/*
 * Picks a random point in a box with one separate draw per axis, in x, y, z order.
 */
#include "game/ColliderExtension.h"

#include "engine/random/Random.h"

engine::Vector3 ColliderExtension::RandomPointInBounds(const Bounds& bounds) {
    const float x = engine::Random::Range(bounds.min.x, bounds.max.x);
    const float y = engine::Random::Range(bounds.min.y, bounds.max.y);
    const float z = engine::Random::Range(bounds.min.z, bounds.max.z);
    return {x, y, z};
}
