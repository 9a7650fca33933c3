#pragma once
// Base of the flat trigger shapes of 2-D scenes: areas in the world x-y plane (z plays no part) that
// raise OnTriggerEnter2D when they start to overlap another 2-D shape. Independent of the ground-plane
// physics: no bodies, no solid contacts, no casts; Physics2D's pass finds the overlaps each fixed step.

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class Collider2D : public Component {
public:
    enum class Kind { Box, Circle };

    static void Reflect(auto& t) {
        t.Field("m_offset", &Collider2D::m_offset).Field("m_isTrigger", &Collider2D::m_isTrigger);
    }

    bool isTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool trigger) { m_isTrigger = trigger; }

    virtual Kind kind() const = 0;

    // The shape in world units at the transform's current pose: centre, half extents (a circle's
    // radius in x), and the turn about world z in radians.
    struct WorldShape {
        Kind kind = Kind::Box;
        glm::vec2 center{0.0f};
        glm::vec2 halfExtents{0.0f};
        float angle = 0.0f;
    };
    WorldShape worldShape() const;
    // Whether two shapes overlap now (touching edges count).
    static bool Overlap(const WorldShape& a, const WorldShape& b);

    void OnEnable() override;
    void OnDisable() override;

    glm::vec2 m_offset{0.0f}; // local to the object, scaled by it
    bool m_isTrigger = false;

protected:
    Collider2D() = default;
    Collider2D(const Collider2D& other) : Component(other), m_offset(other.m_offset), m_isTrigger(other.m_isTrigger) {}
    // Local half extents before the object's scale.
    virtual glm::vec2 localHalfExtents() const = 0;
};

class BoxCollider2D final : public Collider2D {
public:
    static void Reflect(auto& t) { t.template Base<Collider2D>().Field("m_size", &BoxCollider2D::m_size); }
    Kind kind() const override { return Kind::Box; }
    glm::vec2 m_size{1.0f};

protected:
    glm::vec2 localHalfExtents() const override { return m_size * 0.5f; }
};

class CircleCollider2D final : public Collider2D {
public:
    static void Reflect(auto& t) { t.template Base<Collider2D>().Field("m_radius", &CircleCollider2D::m_radius); }
    Kind kind() const override { return Kind::Circle; }
    float m_radius = 0.5f;

protected:
    glm::vec2 localHalfExtents() const override { return glm::vec2(m_radius); }
};

// Implemented by components that want to hear 2-D trigger enters on their object.
class ITriggerHandler2D {
public:
    virtual ~ITriggerHandler2D() = default;
    virtual void OnTriggerEnter2D(Collider2D& other) = 0;
};

} // namespace engine
