#pragma once
// A steering agent on the flat road: it drives its object's transform towards a destination on the
// ground plane (straight line, no obstacles), accelerating up to its speed, turning its heading
// towards its motion at the angular speed, and braking so that it comes to rest inside the stopping
// distance (about halfway in, so "within the stopping distance" checks hold). Height stays as it is.
// Advanced once a frame in the Animation phase with scaled time: it freezes at time scale 0. A
// kinematic Rigidbody on the object follows the transform at the next fixed step.

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class NavAgent final : public Component {
public:
    static void Reflect(auto& t) {
        t.Field("m_speed", &NavAgent::m_speed)
            .Field("m_acceleration", &NavAgent::m_acceleration)
            .Field("m_angularSpeed", &NavAgent::m_angularSpeed)
            .Field("m_stoppingDistance", &NavAgent::m_stoppingDistance);
    }

    NavAgent() = default;
    // A copy has the authored settings only: no path, at rest.
    NavAgent(const NavAgent& other);

    float speed() const { return m_speed; }  // top speed, world units/s
    void SetSpeed(float speed) { m_speed = speed < 0.0f ? 0.0f : speed; }
    float acceleration() const { return m_acceleration; }  // units/s², also used to brake
    void SetAcceleration(float acceleration) { m_acceleration = acceleration < 0.0f ? 0.0f : acceleration; }
    float angularSpeed() const { return m_angularSpeed; }  // degrees/s
    void SetAngularSpeed(float degreesPerSecond) { m_angularSpeed = degreesPerSecond < 0.0f ? 0.0f : degreesPerSecond; }
    float stoppingDistance() const { return m_stoppingDistance; }  // units from the destination
    void SetStoppingDistance(float distance) { m_stoppingDistance = distance < 0.0f ? 0.0f : distance; }

    // Heads for `point`, taken at the agent's own height. Only an enabled agent on an active object
    // takes a destination; otherwise an error is logged and false returned.
    bool SetDestination(const glm::vec3& point);
    const glm::vec3& destination() const { return m_destination; }
    // Ground distance from the object to the destination now; 0 without a path.
    float remainingDistance() const;
    const glm::vec3& velocity() const { return m_velocity; }  // units/s on the ground plane
    bool hasPath() const { return m_hasPath; }
    // A stopped agent brakes to rest and keeps its destination.
    bool isStopped() const { return m_isStopped; }
    void SetIsStopped(bool stopped) { m_isStopped = stopped; }
    // Forgets the destination; the agent brakes to rest.
    void ResetPath() { m_hasPath = false; }

    // One step of `dt` seconds (the nav system calls it each frame with the scaled delta time).
    void Advance(float dt);

    void OnEnable() override;
    void OnDisable() override;

    float m_speed = 3.5f;
    float m_acceleration = 8.0f;
    float m_angularSpeed = 120.0f;
    float m_stoppingDistance = 0.0f;

private:
    glm::vec3 m_destination{0.0f};
    glm::vec3 m_velocity{0.0f};
    bool m_hasPath = false;
    bool m_isStopped = false;
};

}  // namespace engine
