#pragma once
// A body that physics moves (dynamic) or that follows its transform (kinematic). Motion is planar:
// velocity lives on the ground plane (y is always 0) and rotation is about world y only.
// Forces, impulses, velocity writes and MovePosition wait for the next fixed step and are applied
// after that step's kinematic switch, so "make dynamic, then push" works in either order within a
// frame. velocity() and angularVelocity() read the state after the last step (or the last write).

#include <optional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/content/EnumNames.h"
#include "engine/core/Component.h"

namespace engine {

enum class ForceMode : int32_t {
    Force = 0,           // newtons over the next step: mass-dependent, continuous
    Impulse = 1,         // instant change of momentum: mass-dependent
    VelocityChange = 2,  // instant change of velocity: ignores mass
    Acceleration = 5,    // over the next step, ignoring mass
};

class Rigidbody final : public Component {
public:
    static void Reflect(auto& t) {
        t.Field("m_isKinematic", &Rigidbody::m_isKinematic)
            .Field("m_mass", &Rigidbody::m_mass)
            .Field("m_drag", &Rigidbody::m_drag)
            .Field("m_angularDrag", &Rigidbody::m_angularDrag);
    }

    Rigidbody() = default;
    // A copy has the authored settings only; motion and queued forces start afresh.
    Rigidbody(const Rigidbody& other);

    bool isKinematic() const { return m_isKinematic; }
    void SetIsKinematic(bool kinematic) { m_isKinematic = kinematic; }
    float mass() const { return m_mass; }  // kilograms; at least 1e-4
    void SetMass(float mass) { m_mass = mass < 1e-4f ? 1e-4f : mass; }
    float drag() const { return m_drag; }  // linear damping, 1/s; 0 slides for ever
    void SetDrag(float drag) { m_drag = drag < 0.0f ? 0.0f : drag; }
    float angularDrag() const { return m_angularDrag; }  // angular damping, 1/s
    void SetAngularDrag(float drag) { m_angularDrag = drag < 0.0f ? 0.0f : drag; }

    // World units per second on the ground plane; kinematic bodies read zero.
    const glm::vec3& velocity() const { return m_velocity; }
    void SetVelocity(const glm::vec3& velocity);
    // Radians per second about world axes; only y turns (positive turns +z towards +x).
    const glm::vec3& angularVelocity() const { return m_angularVelocity; }
    void SetAngularVelocity(const glm::vec3& angularVelocity);
    // True when the body has come to rest and the simulation stopped moving it.
    bool IsSleeping() const { return m_sleeping; }

    // Forces act on dynamic bodies only; a kinematic body ignores them.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    // At a world point, which also turns the body about y.
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& position, ForceMode mode = ForceMode::Force);
    // About world y (other axes are ignored).
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    // Places the body (and its transform) at a world position / rotation in the next fixed step.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

    void OnEnable() override;
    void OnDisable() override;

    bool m_isKinematic = false;
    float m_mass = 1.0f;
    float m_drag = 0.0f;
    float m_angularDrag = 0.05f;

private:
    friend class PhysicsWorld;
    friend struct PhysicsWorldImpl;
    struct PendingForce {
        glm::vec3 force{0.0f};
        glm::vec3 position{0.0f};
        ForceMode mode = ForceMode::Force;
        bool atPosition = false;
        bool torque = false;
    };

    std::vector<PendingForce> m_pendingForces;
    glm::vec3 m_velocity{0.0f};
    glm::vec3 m_angularVelocity{0.0f};
    bool m_velocityWritten = false;
    bool m_angularVelocityWritten = false;
    std::optional<glm::vec3> m_movePosition;
    std::optional<glm::quat> m_moveRotation;
    bool m_sleeping = false;
    int32_t m_slot = -1;  // the physics world's record of this body while enabled
};

template <>
struct EnumNames<ForceMode> {
    static std::vector<std::pair<const char*, ForceMode>> Get() {
        return {{"Force", ForceMode::Force},
                {"Impulse", ForceMode::Impulse},
                {"VelocityChange", ForceMode::VelocityChange},
                {"Acceleration", ForceMode::Acceleration}};
    }
};

}  // namespace engine
