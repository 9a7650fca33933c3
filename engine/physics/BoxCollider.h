#pragma once
// A box around the object's centre point. Physics uses its x-z footprint (size.x by size.z, scaled
// by the object); size.y is kept for casts and content but the box is an infinite prism in height.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    static void Reflect(auto& t) { t.template Base<Collider>().Field("m_size", &BoxCollider::m_size); }

    const glm::vec3& size() const { return m_size; }  // full extents, local units
    void SetSize(const glm::vec3& size) { m_size = size; }
    Kind kind() const override { return Kind::Box; }
    glm::vec3 localSize() const override { return m_size; }

    glm::vec3 m_size{1.0f};
};

}  // namespace engine
