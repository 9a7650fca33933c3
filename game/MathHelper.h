#pragma once
// Stateless number, angle and circle helpers for scene content. Angles are in degrees unless a
// name or comment says radians; the 2-D helpers work in the x-y plane, the *3D circle helpers in
// the x-z plane. The circle helpers without a radius use the unit circle around the centre.

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

struct MathHelper {
    // (value - inMin) * (outMax - outMin) / (inMax - inMin) + outMin.
    static float MapFloatUnclamped(float value, float inMin, float inMax, float outMin, float outMax);
    // The same, clamped to the output range (either order of outMin and outMax).
    static float MapFloatClamped(float value, float inMin, float inMax, float outMin, float outMax);
    // (value - from1) / (to1 - from1) * (to2 - from2) + from2.
    static float Remap(float value, float from1, float to1, float from2, float to2);
    // A to the n-th power in 64-bit two's-complement arithmetic (wrapping modulo 2^64 on overflow); 1
    // for n = 0.
    static int64_t LongPower(int64_t A, uint64_t n);

    // Unsigned angle from +x to vec2 - vec1, negated when vec2 lies below vec1.
    static float AngleBetween(const engine::Vector2& vec1, const engine::Vector2& vec2);
    // Unsigned angle from +x to the x-y part of vec2 - vec1, negated when vec2.z < vec1.z.
    static float AngleBetween3D(const engine::Vector3& vec1, const engine::Vector3& vec2);
    // Unit direction from `from` to `target`; zero when the points coincide.
    static engine::Vector3 DirectionTo(const engine::Vector3& from, const engine::Vector3& target);
    // left: (y, -x, 0); otherwise (-y, x, 0).
    static engine::Vector3 PerpendicularVector2D(const engine::Vector3& vector, bool left);
    // `direction` turned by `angle` about the z axis (90 turns +x into +y).
    static engine::Vector3 RotateDirectionByAngle(const engine::Vector3& direction, float angle);
    // Rotation about z by atan2(d.y, d.x) in degrees - 90, with d = from - target.
    static engine::Quaternion LookAt2D(const engine::Vector3& from, const engine::Vector3& target);

    // Radians.
    static float AngleOnCircle(const engine::Vector2& circleCenter, const engine::Vector2& pointOnCircle);
    static float AngleOnCircle3D(const engine::Vector3& circleCenter, const engine::Vector3& point);
    // The point at angleOnCircle (radians) advanced by angularVelocity (radians per second) over this
    // frame's scaled delta time, clockwise when asked; z is 0.
    static engine::Vector3 MoveInCircle(const engine::Vector3& circleCenter, float radius, float angleOnCircle,
                                        float angularVelocity, bool clockWise);
    // (c.x + cos a, 0, c.z + sin a) with a = startAngle + angle, radians.
    static engine::Vector3 MoveInCircleByAngle3D(const engine::Vector3& circleCenter, float startAngle, float angle);
    // (c.x + cos angle, c.y + sin angle, 0), radians.
    static engine::Vector3 PointOnCircle(const engine::Vector3& circleCenter, float angle);
    // (c.x + cos angle, 0, c.z + sin angle), radians.
    static engine::Vector3 PointOnCircle3D(const engine::Vector3& circleCenter, float angle);
    // The unit x-z vector at the vector's x-z angle plus `angle` (radians).
    static engine::Vector3 RotateByAngle(const engine::Vector3& vector, float angle);

    // The transform nearest to the point among those strictly closer than maxDistance; null when
    // none (null entries are skipped); the first wins a tie. Valid for this frame only.
    static engine::Transform* GetClosest(const engine::Vector3& referencePoint,
                                         const std::vector<engine::Transform*>& objects, float maxDistance);
    // The nearest point; (-inf, -inf, -inf) for an empty list; the first wins a tie.
    static engine::Vector3 GetClosest(const engine::Vector3& referencePoint,
                                      const std::vector<engine::Vector3>& objects);

    // The angle modulo 360, in [0, 360).
    static float NormalizeAngle(float eulerAngle);
    // `angle` clamped to [min, max] shifted by whole turns to the copy of the range nearest the angle.
    static float ClampAngle(float angle, float min, float max);
    // A rotation about z only, by the rotation's z angle rounded to the nearer multiple of
    // anglePrecision (the upper one on a tie). A precision of 0 or less keeps the angle.
    static engine::Quaternion RoundRotation2D(const engine::Quaternion& rotation, float anglePrecision);
};
