#pragma once
// Conversions between the game world and the Box2D ground plane (physics module internal).
// World x → Box2D x, world z → Box2D y; world y is height and never reaches Box2D. Yaw is the turn
// about world +y, positive from +z towards +x (clockwise seen from above, left-handed world); Box2D
// angles are counter-clockwise in its x-y plane, so a Box2D angle is minus the yaw. With that sign a
// body's local +z maps onto its Box2D local +y and local +x onto local +x, so local offsets need no
// further flip.

#include <cmath>

#include <box2d/b2_math.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::ground {

inline b2Vec2 ToB2(const glm::vec3& p) { return b2Vec2(p.x, p.z); }
inline glm::vec3 FromB2(const b2Vec2& v, float height) { return glm::vec3(v.x, height, v.y); }

// Yaw in radians of a rotation: the heading of its forward axis on the ground. A rotation pitched
// straight up or down has no ground heading; its right axis gives the yaw instead.
inline float YawOf(const glm::quat& q) {
    const glm::vec3 f = q * glm::vec3(0.0f, 0.0f, 1.0f);
    if (f.x * f.x + f.z * f.z > 1e-10f) {
        return std::atan2(f.x, f.z);
    }
    const glm::vec3 r = q * glm::vec3(1.0f, 0.0f, 0.0f);
    return std::atan2(-r.z, r.x);
}

inline float YawToB2Angle(float yawRadians) { return -yawRadians; }
inline float B2AngleToYaw(float angle) { return -angle; }

// The same angle brought into (-pi, pi].
inline float WrapPi(float radians) {
    constexpr float PI = 3.14159265358979f;
    radians = std::fmod(radians + PI, 2.0f * PI);
    if (radians <= 0.0f) {
        radians += 2.0f * PI;
    }
    return radians - PI;
}

}  // namespace engine::ground
