/*
 * Holds requests for the physics step instead of touching Box2D: velocity writes, forces and moves
 * stay in members until PhysicsWorldImpl takes them. Forces pile up in call order, while a second
 * velocity or move before the step replaces the first. Enabling and disabling register the body
 * with the current world's bridge, and do nothing when there is none.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// m_slot keeps its default of -1, so the copy never shares the source's record in the physics
// world.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      m_isKinematic(other.m_isKinematic),
      m_mass(other.m_mass),
      m_drag(other.m_drag),
      m_angularDrag(other.m_angularDrag) {}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    m_velocity = glm::vec3(velocity.x, 0.0f, velocity.z);
    m_velocityWritten = true;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& angularVelocity) {
    m_angularVelocity = glm::vec3(0.0f, angularVelocity.y, 0.0f);
    m_angularVelocityWritten = true;
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    m_pendingForces.push_back({force, glm::vec3(0.0f), mode, false, false});
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& position, ForceMode mode) {
    m_pendingForces.push_back({force, position, mode, true, false});
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    m_pendingForces.push_back({torque, glm::vec3(0.0f), mode, false, true});
}

void Rigidbody::MovePosition(const glm::vec3& position) { m_movePosition = position; }

void Rigidbody::MoveRotation(const glm::quat& rotation) { m_moveRotation = rotation; }

void Rigidbody::OnEnable() {
    if (PhysicsWorld* physics = PhysicsWorld::Find(World::Current())) {
        physics->AddBody(*this);
    }
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld* physics = PhysicsWorld::Find(World::Current())) {
        physics->RemoveBody(*this);
    }
}

}  // namespace engine
