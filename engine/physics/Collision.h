#pragma once
// What OnCollisionEnter receives: the other collider of a solid contact that began in the last fixed
// step, and where it touched. The pointers are valid during the callback only; keep Ref<T> if the
// other object is needed later.

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Fwd.h"

namespace engine {

class Rigidbody;

struct ContactPoint {
    glm::vec3 point{0.0f};   // world position; y is this object's height (contacts are found on the ground plane)
    glm::vec3 normal{0.0f};  // unit, on the ground plane, pointing from the other collider towards this one
};

class Collision {
public:
    Collider* collider() const { return m_collider; }  // the other collider
    GameObject* gameObject() const;                     // the other collider's object
    Transform* transform() const;
    Rigidbody* rigidbody() const { return m_rigidbody; }  // the other collider's body; null when static
    // Velocity of this object relative to the other when the contact began (this − other), world units/s.
    const glm::vec3& relativeVelocity() const { return m_relativeVelocity; }
    const std::vector<ContactPoint>& contacts() const { return m_contacts; }
    int contactCount() const { return static_cast<int>(m_contacts.size()); }

private:
    friend class PhysicsWorld;
    friend struct PhysicsWorldImpl;
    Collider* m_collider = nullptr;
    Rigidbody* m_rigidbody = nullptr;
    glm::vec3 m_relativeVelocity{0.0f};
    std::vector<ContactPoint> m_contacts;
};

}  // namespace engine
