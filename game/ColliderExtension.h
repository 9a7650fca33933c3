#pragma once
// Random points for placing scene content inside a volume, drawn from the shared engine::Random.
// The sphere-collider form arrives with the physics module's colliders.

#include "engine/math/Vector.h"

struct ColliderExtension {
    // An axis-aligned box given by its corners (world units).
    struct Bounds {
        engine::Vector3 min{0.0f};
        engine::Vector3 max{0.0f};
    };

    // x, y and z each uniform between the box's minimum and maximum on that axis (both reachable).
    static engine::Vector3 RandomPointInBounds(const Bounds& bounds);
};
