#pragma once
// A sphere around the object's centre point; on the ground plane a circle of the same radius, scaled
// by the larger of the object's x and z scale.

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    static void Reflect(auto& t) { t.template Base<Collider>().Field("m_radius", &SphereCollider::m_radius); }

    float radius() const { return m_radius; }  // local units
    void SetRadius(float radius) { m_radius = radius; }
    Kind kind() const override { return Kind::Sphere; }
    glm::vec3 localSize() const override { return glm::vec3(2.0f * m_radius); }

    float m_radius = 0.5f;
};

}  // namespace engine
