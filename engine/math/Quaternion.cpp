/*
 * Builds, reads back and blends rotations on top of glm. Angles are degrees at the interface and
 * become radians only around the trigonometric calls. Euler and EulerAngles are a pair that must
 * agree on the turn order, since the second reads its angles from the matrix of the product the
 * first composes. Both slerp and lerp take the shorter way round, and inputs without a usable
 * direction give the identity rotation.
 */
#include "engine/math/Quaternion.h"

#include "engine/math/Mathf.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// fmod keeps the sign of its input, so -90 stays -90 and is lifted to 270, while 725 becomes 5.
float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // fmod of a tiny negative value plus 360 rounds to exactly 360 in float.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

Quaternion AngleAxis(float angleDegrees, const Vector3& axis) {
    const float length = glm::length(axis);
    if (length < 1e-6f) {
        return QuaternionIdentity();
    }
    // glm::angleAxis expects a unit axis, hence the division; callers may pass any length above
    // the limit.
    return glm::angleAxis(angleDegrees * Mathf::Deg2Rad, axis / length);
}

Quaternion Euler(float x, float y, float z) {
    // The rightmost factor acts first: the turn about forward, then right, then up.
    return AngleAxis(y, VECTOR3_UP) * AngleAxis(x, VECTOR3_RIGHT) * AngleAxis(z, VECTOR3_FORWARD);
}

Quaternion Euler(const Vector3& degrees) {
    return Euler(degrees.x, degrees.y, degrees.z);
}

Vector3 EulerAngles(const Quaternion& rotation) {
    // The matrix formulas below hold only for a unit quaternion.
    const Quaternion q = glm::normalize(rotation);
    // Entries of the rotation matrix R = Ry * Rx * Rz, read from the quaternion.
    const float sinX = std::clamp(2.0f * (q.w * q.x - q.y * q.z), -1.0f, 1.0f);
    const float m02 = 2.0f * (q.x * q.z + q.w * q.y);
    const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    const float m10 = 2.0f * (q.x * q.y + q.w * q.z);
    const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    float x = std::asin(sinX);
    float y = 0.0f;
    float z = 0.0f;
    // Away from the poles, m02 and m22 share the factor cos x, as do m10 and m11, so atan2 cancels
    // it. Near 90 degrees that factor vanishes and the quotients lose their meaning.
    if (std::fabs(sinX) < 0.9999995f) {
        y = std::atan2(m02, m22);
        z = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: y and z turn about the same axis, so put it all in y.
        const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
        const float m20 = 2.0f * (q.x * q.z - q.w * q.y);
        x = sinX > 0.0f ? Mathf::PI * 0.5f : -Mathf::PI * 0.5f;
        // z stays 0 and y takes the combined turn: Euler(90, 30, 10) reads back as about (90, 20,
        // 0), which is the same rotation.
        y = std::atan2(-m20, m00);
    }
    return {WrapDegrees(x * Mathf::Rad2Deg), WrapDegrees(y * Mathf::Rad2Deg), WrapDegrees(z * Mathf::Rad2Deg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 z = Normalize(forward);
    if (z == Vector3(0.0f)) {
        return QuaternionIdentity();
    }
    const Vector3 side = glm::cross(up, z);
    const float sideLength = glm::length(side);
    // An up vector that is zero or parallel to the view direction gives no side axis, so up is
    // ignored and the shortest turn is used.
    if (sideLength < 1e-6f) {
        return FromToRotation(VECTOR3_FORWARD, z);
    }
    const Vector3 x = side / sideLength;
    // z and x are perpendicular unit vectors, so y needs no normalising. The three become the
    // matrix columns, and the order of both cross products fixes the handedness.
    const Vector3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = Normalize(from);
    const Vector3 b = Normalize(to);
    if (a == Vector3(0.0f) || b == Vector3(0.0f)) {
        return QuaternionIdentity();
    }
    const float cosine = glm::dot(a, b);
    if (cosine < -0.999999f) {
        // Opposite directions: any axis perpendicular to `a` does; prefer turning about up.
        Vector3 axis = glm::cross(VECTOR3_UP, a);
        // When `a` itself points up or down, the cross product with up vanishes and right takes
        // its place.
        if (glm::length(axis) < 1e-6f) {
            axis = glm::cross(VECTOR3_RIGHT, a);
        }
        return AngleAxis(180.0f, axis);
    }
    const Vector3 axis = glm::cross(a, b);
    // (1 + cos, axis * sin) points the same way as the half-angle quaternion, so normalising is
    // enough. At 90 degrees w goes from 1 to about 0.707, the cosine of 45. The opposite case is
    // handled earlier because all four parts near zero there.
    return glm::normalize(Quaternion(1.0f + cosine, axis.x, axis.y, axis.z));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    // glm::slerp already takes the shorter arc and falls back to lerp for nearly equal rotations.
    return glm::normalize(glm::slerp(a, b, t));
}

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    // A quaternion and its negative are the same rotation; flipping b when the dot product is
    // negative selects the shorter path.
    const Quaternion target = glm::dot(a, b) < 0.0f ? -b : b;
    const Quaternion mixed(a.w + (target.w - a.w) * t, a.x + (target.x - a.x) * t, a.y + (target.y - a.y) * t,
                           a.z + (target.z - a.z) * t);
    const float length = glm::length(mixed);
    return length > 1e-12f ? mixed / length : QuaternionIdentity();
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // The absolute value treats q and -q as equal, and the cap keeps rounding from handing acos a
    // value above 1, which gives NaN.
    const float dot = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    // Rotations closer than about 0.16 degrees count as equal.
    return dot > 1.0f - 1e-6f ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    // The zero test also protects the division below. A step that covers the whole angle returns
    // the target exactly.
    if (angle == 0.0f || maxDegreesDelta >= angle) {
        return to;
    }
    // With 90 degrees between the rotations and a limit of 30, t is 1/3. A negative limit gives a
    // negative t and turns away from the target.
    return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}

// Inverse view of LookRotation: applied to its result, this gives back the normalised forward
// direction.
Vector3 Forward(const Quaternion& q) {
    return q * VECTOR3_FORWARD;
}

Vector3 Right(const Quaternion& q) {
    return q * VECTOR3_RIGHT;
}

Vector3 Up(const Quaternion& q) {
    return q * VECTOR3_UP;
}

}  // namespace engine
