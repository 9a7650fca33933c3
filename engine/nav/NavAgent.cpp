#include "engine/nav/NavAgent.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/log/Check.h"
#include "engine/nav/Nav.h"

namespace engine {

namespace {

constexpr float PI = 3.14159265358979f;
// Below this speed the agent does not turn: a heading from a near-zero velocity is noise.
constexpr float MIN_TURN_SPEED = 1e-3f;

float WrapPi(float radians) {
    radians = std::fmod(radians + PI, 2.0f * PI);
    if (radians <= 0.0f) {
        radians += 2.0f * PI;
    }
    return radians - PI;
}

float YawOf(const glm::quat& q) {
    const glm::vec3 f = q * glm::vec3(0.0f, 0.0f, 1.0f);
    if (f.x * f.x + f.z * f.z > 1e-10f) {
        return std::atan2(f.x, f.z);
    }
    const glm::vec3 r = q * glm::vec3(1.0f, 0.0f, 0.0f);
    return std::atan2(-r.z, r.x);
}

// The fastest speed from which braking at `accel`, one frame of `dt` at a time (speed first, then
// the move), still stops within `room`: the frames cover v·dt + (v − a·dt)·dt + … = v²/2a + v·dt/2,
// and below one frame's worth of braking the single remaining frame covers v·dt.
float BrakingSpeed(float room, float accel, float dt) {
    const float half = 0.5f * accel * dt;
    return std::min(room / dt, std::sqrt(half * half + 2.0f * accel * room) - half);
}

}  // namespace

NavAgent::NavAgent(const NavAgent& other)
    : Component(other),
      m_speed(other.m_speed),
      m_acceleration(other.m_acceleration),
      m_angularSpeed(other.m_angularSpeed),
      m_stoppingDistance(other.m_stoppingDistance) {}

bool NavAgent::SetDestination(const glm::vec3& point) {
    ENGINE_FAIL_COND_V(!isActiveAndEnabled(), false);
    m_destination = glm::vec3(point.x, transform().position().y, point.z);
    m_hasPath = true;
    return true;
}

float NavAgent::remainingDistance() const {
    if (!m_hasPath) {
        return 0.0f;
    }
    const glm::vec3 p = transform().position();
    return glm::length(glm::vec2(m_destination.x - p.x, m_destination.z - p.z));
}

void NavAgent::Advance(float dt) {
    if (!(dt > 0.0f)) {
        return;
    }
    Transform& t = transform();
    const glm::vec3 position = t.position();
    const glm::vec2 here(position.x, position.z);
    glm::vec2 velocity(m_velocity.x, m_velocity.z);
    const float accel = std::max(m_acceleration, 0.0f);

    glm::vec2 toTarget(0.0f);
    float distance = 0.0f;
    glm::vec2 desired(0.0f);
    if (m_hasPath && !m_isStopped) {
        toTarget = glm::vec2(m_destination.x, m_destination.z) - here;
        distance = glm::length(toTarget);
        // Brake towards a point halfway into the stopping zone, so that the agent comes to rest
        // strictly inside it. An agent at rest inside the zone stays put.
        const float room = distance - 0.5f * m_stoppingDistance;
        const bool moving = velocity.x != 0.0f || velocity.y != 0.0f;
        if (room > 0.0f && (distance > m_stoppingDistance || moving)) {
            desired = toTarget / distance * std::min(std::max(m_speed, 0.0f), BrakingSpeed(room, accel, dt));
        }
    }

    glm::vec2 change = desired - velocity;
    const float changeLength = glm::length(change);
    const float maxChange = accel * dt;
    if (changeLength > maxChange) {
        change *= maxChange / changeLength;
    }
    velocity += change;

    glm::vec2 step = velocity * dt;
    const float stepLength = glm::length(step);
    if (m_hasPath && !m_isStopped && stepLength > 0.0f && stepLength >= distance) {
        // Never run past the destination: land on it; the speed left dies out at the acceleration.
        step = toTarget;
    }
    if (step.x != 0.0f || step.y != 0.0f) {
        t.SetPosition(glm::vec3(position.x + step.x, position.y, position.z + step.y));
    }

    const float speedNow = glm::length(velocity);
    if (speedNow > MIN_TURN_SPEED) {
        const glm::quat rotation = t.rotation();
        const float wanted = std::atan2(velocity.x, velocity.y);
        const float maxTurn = std::max(m_angularSpeed, 0.0f) * (PI / 180.0f) * dt;
        const float turn = std::clamp(WrapPi(wanted - YawOf(rotation)), -maxTurn, maxTurn);
        if (turn != 0.0f) {
            t.SetRotation(glm::normalize(glm::angleAxis(turn, glm::vec3(0.0f, 1.0f, 0.0f)) * rotation));
        }
    }
    m_velocity = glm::vec3(velocity.x, 0.0f, velocity.y);
}

void NavAgent::OnEnable() { Nav::AddAgent(*this); }

void NavAgent::OnDisable() {
    Nav::RemoveAgent(*this);
    // A disabled agent leaves its path; enabled again it starts at rest with no destination.
    m_hasPath = false;
    m_isStopped = false;
    m_velocity = glm::vec3(0.0f);
}

}  // namespace engine
