/*
 * Enters a collider in the current world's PhysicsWorld while it is enabled and looks up the body
 * it moves with.
 */
#include "engine/physics/Collider.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Rigidbody* Collider::attachedRigidbody() const {
    Rigidbody* body = gameObject().GetComponentInParent<Rigidbody>();
    // A disabled or inactive body counts as none, and the search does not go on to bodies further
    // up.
    return body != nullptr && body->isActiveAndEnabled() ? body : nullptr;
}

void Collider::OnEnable() {
    if (PhysicsWorld* physics = PhysicsWorld::Find(World::Current())) {
        physics->AddCollider(*this);
    }
}

void Collider::OnDisable() {
    if (PhysicsWorld* physics = PhysicsWorld::Find(World::Current())) {
        physics->RemoveCollider(*this);
    }
}

}  // namespace engine
