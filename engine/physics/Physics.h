#pragma once
// The physics module's entry points: registration, installation into a world, and the casts, which
// act on the current world (World::Current()). Box2D runs on the ground plane: world x → Box2D x,
// world z → Box2D y; height (world y) is ignored. Casts see trigger colliders and skip colliders
// that they already overlap where they start.

#include <limits>
#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Fwd.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Physics {
public:
    static constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();

    // BoxCollider, SphereCollider and Rigidbody in the component registry.
    static void RegisterTypes();
    // The world's PhysicsWorld and its FixedStep system (sync, step, write-back, contacts).
    static void Install(World& world);

    // Nearest collider along the ray within maxDistance (along `direction`, which need not be unit).
    static std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                             float maxDistance = INFINITE_DISTANCE,
                                             LayerMask layerMask = LayerMask::All());
    // Nearest collider met by a box of `halfExtents` (only x and z matter) turned by `orientation`
    // (only its yaw matters), swept from `center` along `direction` for at most maxDistance.
    static std::optional<RaycastHit> BoxCast(const glm::vec3& center, const glm::vec3& halfExtents,
                                             const glm::vec3& direction,
                                             const glm::quat& orientation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                             float maxDistance = INFINITE_DISTANCE,
                                             LayerMask layerMask = LayerMask::All());
    // Pushes the current transforms into the simulation now (see PhysicsWorld::SyncTransforms).
    static void SyncTransforms();
};

}  // namespace engine
