#pragma once
// Result of a ray or box cast. The pointers are valid for the rest of the frame at most: keep Ref<T>
// across frames.

#include <glm/glm.hpp>

#include "engine/core/Fwd.h"

namespace engine {

class Rigidbody;

struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;  // the collider's object
    Rigidbody* rigidbody = nullptr;    // the collider's body; null for a static collider
    glm::vec3 point{0.0f};   // where the ray (or the cast box) first touches; y follows the cast's direction
    glm::vec3 normal{0.0f};  // surface normal on the ground plane at the hit
    float distance = 0.0f;   // along the cast's direction from its origin, world units
};

}  // namespace engine
