/*
 * Splits steering between two clocks: Update samples the pointer each frame into m_directionVec,
 * and FixedUpdate hands the latest value to MoveInDirection, which applies the force and the
 * optional turn. The direction stays in force over several physics steps if no new frame comes
 * between them.
 */
#include "ui/InfinityControls.h"

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/time/Time.h"
#include "ui/ScreenProjection.h"

void InfinityControls::Awake() {
    m_body = GetComponent<engine::Rigidbody>();
    m_camera = ScreenProjection::MainCamera();
    if (!m_body) {
        engine::Log::Warning("InfinityControls on '" + name() +
                             "': no rigid body on the object; dragging moves nothing");
    }
    if (!m_camera) {
        engine::Log::Warning("InfinityControls on '" + name() + "': no main camera; dragging moves nothing");
    }
}

glm::vec3 InfinityControls::PointerViewportPoint() const {
    // The main camera fills the screen, so its viewport is the screen in 0..1.
    const glm::vec2 viewport = engine::Input::mousePosition() / ScreenProjection::ScreenSize();
    return {viewport.x, viewport.y, 0.0f};
}

void InfinityControls::Update() {
    if (!m_camera) {
        m_directionVec = glm::vec3(0.0f);
        return;
    }
    if (engine::Input::GetMouseButtonDown(0)) {
        m_initialMousePress = PointerViewportPoint();
    }
    if (engine::Input::GetMouseButton(0)) {
        // Only the drag's direction counts, not its length. Each axis is divided by its own screen
        // size, so on 1080 × 1920 a drag of 108 pixels right and 192 up is (0.1, 0.1) and steers
        // along (0.707, 0, 0.707).
        const glm::vec3 drag = engine::Normalize(PointerViewportPoint() - m_initialMousePress);
        m_directionVec = glm::vec3(drag.x, 0.0f, drag.y);
    } else {
        m_directionVec = glm::vec3(0.0f);
    }
}

void InfinityControls::FixedUpdate() {
    MoveInDirection(m_directionVec);
}

void InfinityControls::MoveInDirection(const glm::vec3& direction) {
    engine::Rigidbody* body = m_body.Get();
    if (body == nullptr || direction == glm::vec3(0.0f)) {
        return;
    }
    // The enum's values are the signs themselves, 1 and -1, so a new enumerator would also scale
    // the force.
    const float sign = static_cast<float>(static_cast<int32_t>(m_direction));
    body->AddForce(direction * m_speed * sign * engine::Time::fixedDeltaTime(), engine::ForceMode::Force);
    if (!m_setLookAt) {
        return;
    }
    glm::vec3 heading = direction * sign;
    heading.y = 0.0f;
    if (glm::dot(heading, heading) < 1e-12f) {
        return; // straight up or down has no heading on the ground
    }
    const glm::quat target = engine::LookRotation(heading);
    // Starts from the current rotation each step, so the turn eases out: at 0.5, a 90 degree gap
    // becomes 45, then 22.5.
    body->MoveRotation(engine::Slerp(body->transform().rotation(), target, m_rotationLerp));
}
