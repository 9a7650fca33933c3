#pragma once
// Base of the physics shapes on an object. A collider belongs to the Rigidbody on its object or
// nearest ancestor; without one it is static and follows its transform (an animated bodiless trigger
// still raises trigger enters). Shapes live on the ground plane: height (world y) plays no part.
// Field changes (size, centre, trigger flag, also from animation) reach the physics at the next step.

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class Rigidbody;

class Collider : public Component {
public:
    enum class Kind { Box, Sphere };

    static void Reflect(auto& t) { t.Field("m_center", &Collider::m_center).Field("m_isTrigger", &Collider::m_isTrigger); }

    bool isTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool trigger) { m_isTrigger = trigger; }
    const glm::vec3& center() const { return m_center; }  // local to the object, scaled by it
    void SetCenter(const glm::vec3& center) { m_center = center; }
    // The body this collider moves with; null when it is static.
    Rigidbody* attachedRigidbody() const;

    virtual Kind kind() const = 0;
    // Full local size of the shape: the box's size, or the sphere's diameter on each axis.
    virtual glm::vec3 localSize() const = 0;

    void OnEnable() override;
    void OnDisable() override;

    glm::vec3 m_center{0.0f};
    bool m_isTrigger = false;

protected:
    Collider() = default;
    Collider(const Collider& other) : Component(other), m_center(other.m_center), m_isTrigger(other.m_isTrigger) {}

private:
    friend class PhysicsWorld;
    friend struct PhysicsWorldImpl;
    int32_t m_slot = -1;  // the physics world's record of this collider while enabled
};

}  // namespace engine
