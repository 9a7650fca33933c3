/*
 * Moves a car along a spline by travelled distance and sideways lane offset. The joystick
 * callbacks only store a clamped input; FixedUpdate turns it into speed, lane and distance, builds
 * the pose, tests for bumps, records the pose and reports laps. Steps do nothing until
 * SetRacing(true). The distance keeps growing over the laps, and its remainder picks the point on
 * the track.
 */
#include "ghosts/showcase/GhostRaceCar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "framework/gameplay/Controls/VirtualJoystick.h"
#include "framework/gameplay/Spline/Spline.h"
#include "ghosts/GhostManager.h"

namespace {

constexpr float STICK_REACH = 0.3f; // the joystick's follow distance: full push

// The track's direction at length share t, from a short chord (the spline's own velocity is per
// parameter, not per length).
glm::vec3 Tangent(const ZBGameplay::Spline& spline, float t) {
    // Clamped to the ends of the spline: at t = 0 the chord runs from 0 to 0.001.
    const float a = std::max(0.0f, t - 0.001f);
    const float b = std::min(1.0f, t + 0.001f);
    const glm::vec3 d = spline.GetPoint(b) - spline.GetPoint(a);
    const float length = glm::length(d);
    // A chord of no length has no direction, so +Z stands in and the division by zero is avoided.
    return length > 0.0f ? d / length : glm::vec3(0.0f, 0.0f, 1.0f);
}

} // namespace

void GhostRaceCar::Awake() {
    if (const ZBGameplay::Spline* spline = m_spline.Get()) {
        m_length = spline->GetLengthApproximately(0.0f, 1.0f, 1000.0f);
    }
    // Comes after the measuring, because Pose needs the track length.
    PlaceOnStart();
}

void GhostRaceCar::Start() {
    // The stick drives this car for as long as the scene runs.
    if (auto* joystick = ZBGameplay::VirtualJoystick::Instance()) {
        joystick->RegisterControllable(this);
    }
}

void GhostRaceCar::ControlStart() {
    m_input = glm::vec2(0.0f);
}

void GhostRaceCar::ControlChanged(glm::vec2 offset) {
    // Each axis is scaled and limited on its own: an offset of 0.15 gives 0.5, and 0.3 or more
    // gives 1.
    m_input = glm::clamp(offset / STICK_REACH, glm::vec2(-1.0f), glm::vec2(1.0f));
    if (engine::RectTransform* knob = m_knob.Get()) {
        knob->m_anchoredPosition = m_input * m_knobReach;
    }
}

void GhostRaceCar::ControlStop() {
    m_input = glm::vec2(0.0f);
    if (engine::RectTransform* knob = m_knob.Get()) {
        knob->m_anchoredPosition = glm::vec2(0.0f);
    }
}

void GhostRaceCar::PlaceOnStart() {
    m_distance = 0.0f;
    m_speed = 0.0f;
    m_lane = 0.0f;
    glm::vec3 position(0.0f);
    glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
    Pose(position, rotation);
    transform().SetPosition(position);
    transform().SetRotation(rotation);
}

void GhostRaceCar::Pose(glm::vec3& position, glm::quat& rotation) const {
    const ZBGameplay::Spline* spline = m_spline.Get();
    // Leaves both outputs untouched, so callers must fill them beforehand. The negated test also
    // catches a NaN length.
    if (spline == nullptr || !(m_length > 0.0f)) {
        return;
    }
    // On a track of length 100, a distance of 250 gives t = 0.5.
    const float t = std::fmod(m_distance, m_length) / m_length;
    const glm::vec3 along = Tangent(*spline, t);
    const glm::vec3 across = glm::normalize(glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), along));
    position = spline->GetPoint(t) + across * (m_lane * m_laneHalfWidth);
    // Leaning into a lane change: the nose turns a little towards where the stick pushes.
    const float yaw = m_input.x * 0.25f * std::min(1.0f, m_speed / m_cruiseSpeed);
    rotation = engine::LookRotation(glm::normalize(along + across * yaw), glm::vec3(0.0f, 1.0f, 0.0f));
}

void GhostRaceCar::FixedUpdate() {
    if (!m_racing) {
        return;
    }
    const float dt = engine::Time::fixedDeltaTime();
    // With the default speeds, a push of 0.5 aims at 18 and a push of -0.5 at 10.
    const float target = m_input.y >= 0.0f ? m_cruiseSpeed + m_input.y * (m_boostSpeed - m_cruiseSpeed)
                                           : m_cruiseSpeed + m_input.y * (m_cruiseSpeed - m_brakeSpeed);
    const float step = m_acceleration * dt;
    // Slowing down is twice as quick as speeding up, and min and max stop the speed from passing
    // the target.
    m_speed = m_speed < target ? std::min(target, m_speed + step) : std::max(target, m_speed - 2.0f * step);
    m_lane = std::clamp(m_lane + m_input.x * m_laneSpeed * dt, -1.0f, 1.0f);
    const int32_t lapBefore = m_length > 0.0f ? static_cast<int32_t>(m_distance / m_length) : 0;
    m_distance += m_speed * dt;

    glm::vec3 position = transform().position();
    glm::quat rotation = transform().rotation();
    Pose(position, rotation);
    transform().SetPosition(position);
    transform().SetRotation(rotation);

    m_bumpCooldown = std::max(0.0f, m_bumpCooldown - dt);
    // After a bump, the obstacles are ignored for one second, so a single contact does not slow
    // the car at every step.
    if (m_bumpCooldown <= 0.0f) {
        for (const auto& ref : m_obstacles) {
            const engine::GameObject* obstacle = ref.Get();
            if (obstacle == nullptr || !obstacle->activeInHierarchy()) {
                continue;
            }
            glm::vec3 d = obstacle->transform().position() - position;
            d.y = 0.0f;
            if (glm::length(d) < m_bumpRadius) {
                m_speed *= 0.35f;
                m_bumpCooldown = 1.0f;
                if (auto* ghosts = ZBGameplay::GhostManager::Instance()) {
                    ghosts->RecordEvent(EVENT_BUMP);
                }
                Bumped.Raise(position);
                break;
            }
        }
    }
    if (auto* ghosts = ZBGameplay::GhostManager::Instance()) {
        ghosts->Record(position, rotation);
    }
    const int32_t lapAfter = m_length > 0.0f ? static_cast<int32_t>(m_distance / m_length) : 0;
    // Raised last, after this step's pose went to the recorder, so a listener that ends the
    // recording has the whole lap.
    if (lapAfter > lapBefore) {
        LapCompleted.Raise(lapAfter);
    }
}
