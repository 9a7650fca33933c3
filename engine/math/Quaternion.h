#pragma once
// Rotations of the left-handed game world (+x right, +y up, +z forward; see Vector.h). Rotating a
// vector is `q * v`. Trap: glm::quat's constructor takes (w, x, y, z), w first. Angles in degrees.

#include <glm/gtc/quaternion.hpp>

#include "engine/math/Vector.h"

namespace engine {

using Quaternion = glm::quat;

inline Quaternion QuaternionIdentity() {
    return Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
}

// Rotation of angleDegrees about axis (any length; a zero axis gives the identity).
Quaternion AngleAxis(float angleDegrees, const Vector3& axis);
// Rotation about z, then x, then y (q = y * x * z): roll first, then pitch, then yaw.
Quaternion Euler(float x, float y, float z);
Quaternion Euler(const Vector3& degrees);
// Euler angles (x, y, z) that Euler() turns back into q, each in [0, 360).
Vector3 EulerAngles(const Quaternion& q);
// Rotation whose forward (+z) is `forward` and whose up is as close to `up` as possible. A zero
// forward gives the identity; an up parallel to forward gives the shortest turn from +z to forward.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = VECTOR3_UP);
// Shortest rotation carrying direction `from` onto direction `to`.
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
// Spherical interpolation along the shorter arc; Slerp clamps t to [0, 1].
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
// Normalised component-wise interpolation along the shorter arc; Lerp clamps t to [0, 1].
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
// Angle in degrees between two rotations, in [0, 180].
float Angle(const Quaternion& a, const Quaternion& b);
// Turns from toward to by at most maxDegreesDelta, landing exactly on to.
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

// The rotated axes: q * (0,0,1), q * (1,0,0), q * (0,1,0).
Vector3 Forward(const Quaternion& q);
Vector3 Right(const Quaternion& q);
Vector3 Up(const Quaternion& q);

}  // namespace engine
