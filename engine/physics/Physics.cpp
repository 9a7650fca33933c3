/*
 * Fronts the two physics systems: registration and installation cover both the ground-plane and
 * the 2-D one, while casts and transform syncing go to the ground-plane PhysicsWorld alone.
 * Install works on the world it is given, but the other calls look up the current world each time,
 * so that world needs to have been installed first.
 */
#include "engine/physics/Physics.h"

#include "engine/content/Reflect.h"
#include "engine/core/World.h"
#include "engine/log/Check.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void Physics::RegisterTypes() {
    // These strings are the names the component types are registered under, so they are separate
    // from the C++ class names.
    RegisterComponent<BoxCollider>("BoxCollider");
    RegisterComponent<SphereCollider>("SphereCollider");
    RegisterComponent<Rigidbody>("Rigidbody");
    Physics2D::RegisterTypes();
}

void Physics::Install(World& world) {
    PhysicsWorld::Install(world);
    Physics2D::Install(world);
}

std::optional<RaycastHit> Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                           LayerMask layerMask) {
    PhysicsWorld* physics = PhysicsWorld::Find(World::Current());
    // Without a PhysicsWorld the caller gets nullopt, the same value as for a cast that hits
    // nothing.
    ENGINE_FAIL_COND_V(physics == nullptr, std::nullopt);
    return physics->Raycast(origin, direction, maxDistance, layerMask);
}

std::optional<RaycastHit> Physics::BoxCast(const glm::vec3& center, const glm::vec3& halfExtents,
                                           const glm::vec3& direction, const glm::quat& orientation,
                                           float maxDistance, LayerMask layerMask) {
    PhysicsWorld* physics = PhysicsWorld::Find(World::Current());
    ENGINE_FAIL_COND_V(physics == nullptr, std::nullopt);
    return physics->BoxCast(center, halfExtents, direction, orientation, maxDistance, layerMask);
}

void Physics::SyncTransforms() {
    PhysicsWorld* physics = PhysicsWorld::Find(World::Current());
    ENGINE_FAIL_COND(physics == nullptr);
    physics->SyncTransforms();
}

}  // namespace engine
