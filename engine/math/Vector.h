#pragma once
// Vectors of the game world and helpers with the usual game-engine meanings. The world is
// left-handed: +x right, +y up, +z forward; a positive angle about an axis
// turns clockwise when looking along that axis (about +y it turns +z toward +x). Angles in degrees.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <string>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;

inline constexpr Vector3 VECTOR3_FORWARD{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 VECTOR3_RIGHT{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 VECTOR3_UP{0.0f, 1.0f, 0.0f};

float Distance(const Vector3& a, const Vector3& b);
float Distance(const Vector2& a, const Vector2& b);
// Unit vector; vectors shorter than 1e-5 come back as zero rather than NaN.
Vector3 Normalize(const Vector3& v);
Vector2 Normalize(const Vector2& v);
// t clamped to [0, 1].
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
// Moves current toward target by at most maxDistanceDelta, landing exactly on it.
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
// Unsigned angle between two directions in [0, 180]; 0 if either is (near) zero.
float Angle(const Vector3& from, const Vector3& to);
// Angle from `from` to `to` seen around `axis`, in [-180, 180]; positive is clockwise along the axis.
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
// v with its component along planeNormal removed (normal need not be unit; a zero normal returns v).
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
// Vector form of the scalar spring (see Mathf::SmoothDamp); maxSpeed limits the length of the change.
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity, float smoothTime,
                   float deltaTime, float maxSpeed = 3.402823466e+38f);

// The log text of a vector: two decimals each, "(1.00, 2.50, -3.00)".
std::string Vector3ToString(const Vector3& v);
std::string Vector2ToString(const Vector2& v);

}  // namespace engine
