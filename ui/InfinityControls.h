#pragma once
// Drag-to-steer for a dynamic body: while the primary pointer is held, the body is pushed along the
// drag from where the press began, measured in viewport units of the main camera and laid onto the
// ground plane (screen x → world x, screen y → world z). Optionally it turns to face where it goes.
// The push is a continuous force of m_speed × fixed step per physics step, so a heavier body or one
// with drag speeds up more slowly. Without a rigid body on the same object, or without a main camera
// when it wakes, it does nothing.

#include <glm/glm.hpp>

#include "engine/content/EnumNames.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"

class InfinityControls : public engine::Component {
public:
    // Multiplies the drag direction: INVERT pushes against the drag.
    enum class Direction : int32_t { NON_INVERT = 1, INVERT = -1 };

    static void Reflect(auto& t) {
        t.Field("m_speed", &InfinityControls::m_speed)
            .Field("m_rotationLerp", &InfinityControls::m_rotationLerp)
            .Field("m_direction", &InfinityControls::m_direction)
            .Field("m_setLookAt", &InfinityControls::m_setLookAt);
    }

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

    // The drag direction of this frame on the ground plane (unit length, or zero while not dragging).
    glm::vec3 GetMoveDirecrtion() const { return m_directionVec; }
    float GetSpeed() const { return m_speed; }
    // Pushes the body along `direction` for one physics step (and turns it when m_setLookAt); a zero
    // direction does nothing. Meant to be called from a physics step.
    void MoveInDirection(const glm::vec3& direction);

    // Authored.
    float m_speed = 10.0f;       // force scale
    float m_rotationLerp = 0.5f; // fraction of the way to the target heading per physics step
    Direction m_direction = Direction::NON_INVERT;
    bool m_setLookAt = false; // turn the body towards its movement

    // Found when it wakes.
    engine::Ref<engine::Rigidbody> m_body;
    engine::Ref<engine::Camera> m_camera;

    glm::vec3 m_initialMousePress{0.0f}; // viewport point where the current drag began
    glm::vec3 m_directionVec{0.0f};      // current drag direction on the ground plane

private:
    // The pointer in viewport units (0..1 across the screen), z zero.
    glm::vec3 PointerViewportPoint() const;
};

template <> struct engine::EnumNames<InfinityControls::Direction> {
    static std::vector<std::pair<const char*, InfinityControls::Direction>> Get() {
        return {{"NON_INVERT", InfinityControls::Direction::NON_INVERT},
                {"INVERT", InfinityControls::Direction::INVERT}};
    }
};
