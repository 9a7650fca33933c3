/*
 * Offers stateless helpers for range mapping, integer powers, angles, circle points and
 * nearest-object searches. Units differ between groups: the angle-between, rotation and clamping
 * helpers work in degrees, while the circle helpers take and return radians. The flat circle
 * helpers work in x and y, and those with 3D in their names use x and z. Only MoveInCircle depends
 * on anything beyond its arguments, namely the frame time.
 */
#include "game/MathHelper.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"
#include "engine/time/Time.h"

namespace {

// Unsigned angle in degrees between +x and a 2-D direction; 0 for a zero direction.
float AngleFromRight(float x, float y) {
    const float length = std::sqrt(x * x + y * y);
    // Guards the division below against a zero or vanishing length.
    if (length < 1e-15f) {
        return 0.0f;
    }
    // Rounding can push the ratio just past 1, where acos would return NaN, hence the clamp.
    return std::acos(std::clamp(x / length, -1.0f, 1.0f)) * engine::Mathf::Rad2Deg;
}

} // namespace

// Maps 5 from 0..10 to 100..200 as 5 * 100 / 10 + 100 = 150. inMin and inMax must differ, since
// their difference is the divisor.
float MathHelper::MapFloatUnclamped(float value, float inMin, float inMax, float outMin, float outMax) {
    return (value - inMin) * (outMax - outMin) / (inMax - inMin) + outMin;
}

float MathHelper::MapFloatClamped(float value, float inMin, float inMax, float outMin, float outMax) {
    const float mapped = MapFloatUnclamped(value, inMin, inMax, outMin, outMax);
    // std::clamp needs its low bound first, so a reversed output range is sorted here. Mapping 15
    // from 0..10 to 1..0 gives -0.5, which is held at 0.
    return std::clamp(mapped, std::min(outMin, outMax), std::max(outMin, outMax));
}

float MathHelper::Remap(float value, float from1, float to1, float from2, float to2) {
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

// For 3 to the power 5 (binary 101), result becomes 3, base goes to 9 and then 81, and result ends
// at 243. A power of 0 gives 1, even for a zero base.
int64_t MathHelper::LongPower(int64_t A, uint64_t n) {
    // Squaring in unsigned arithmetic: the same wrapped result as n multiplications, without the
    // undefined behaviour of signed overflow or a loop of n steps.
    uint64_t result = 1;
    uint64_t base = static_cast<uint64_t>(A);
    while (n > 0) {
        if ((n & 1u) != 0) {
            result *= base;
        }
        base *= base;
        n >>= 1u;
    }
    return static_cast<int64_t>(result);
}

float MathHelper::AngleBetween(const engine::Vector2& vec1, const engine::Vector2& vec2) {
    const engine::Vector2 d = vec2 - vec1;
    const float angle = AngleFromRight(d.x, d.y);
    // acos covers only 0..180, so the sign comes from y: a target straight below gives -90, one
    // straight above 90.
    return vec2.y < vec1.y ? -angle : angle;
}

float MathHelper::AngleBetween3D(const engine::Vector3& vec1, const engine::Vector3& vec2) {
    const engine::Vector3 d = vec2 - vec1;
    const float angle = AngleFromRight(d.x, d.y);
    return vec2.z < vec1.z ? -angle : angle;
}

engine::Vector3 MathHelper::DirectionTo(const engine::Vector3& from, const engine::Vector3& target) {
    return engine::Normalize(target - from);
}

// Keeps the length of the x and y part and discards z.
engine::Vector3 MathHelper::PerpendicularVector2D(const engine::Vector3& vector, bool left) {
    return left ? engine::Vector3(vector.y, -vector.x, 0.0f) : engine::Vector3(-vector.y, vector.x, 0.0f);
}

engine::Vector3 MathHelper::RotateDirectionByAngle(const engine::Vector3& direction, float angle) {
    return engine::AngleAxis(angle, engine::VECTOR3_FORWARD) * direction;
}

engine::Quaternion MathHelper::LookAt2D(const engine::Vector3& from, const engine::Vector3& target) {
    const engine::Vector3 d = from - target;
    // The 90 degree offset makes the rotation zero when the target is straight below; a target
    // towards +x gives 180 - 90 = 90. Depth plays no part.
    const float angle = std::atan2(d.y, d.x) * engine::Mathf::Rad2Deg - 90.0f;
    return engine::AngleAxis(angle, engine::VECTOR3_FORWARD);
}

// The result runs from -pi to pi, with 0 along +x, and does not depend on the radius.
float MathHelper::AngleOnCircle(const engine::Vector2& circleCenter, const engine::Vector2& pointOnCircle) {
    return std::atan2(pointOnCircle.y - circleCenter.y, pointOnCircle.x - circleCenter.x);
}

float MathHelper::AngleOnCircle3D(const engine::Vector3& circleCenter, const engine::Vector3& point) {
    return std::atan2(point.z - circleCenter.z, point.x - circleCenter.x);
}

engine::Vector3 MathHelper::MoveInCircle(const engine::Vector3& circleCenter, float radius, float angleOnCircle,
                                         float angularVelocity, bool clockWise) {
    // Velocity is in radians per second. The new angle is not returned, so the caller must advance
    // its own angle to keep moving.
    const float a = angleOnCircle + (clockWise ? -1.0f : 1.0f) * angularVelocity * engine::Time::deltaTime();
    return {circleCenter.x + std::cos(a) * radius, circleCenter.y + std::sin(a) * radius, 0.0f};
}

// The radius is fixed at 1 and y is set to 0, whatever the centre's height.
engine::Vector3 MathHelper::MoveInCircleByAngle3D(const engine::Vector3& circleCenter, float startAngle, float angle) {
    const float a = startAngle + angle;
    return {circleCenter.x + std::cos(a), 0.0f, circleCenter.z + std::sin(a)};
}

engine::Vector3 MathHelper::PointOnCircle(const engine::Vector3& circleCenter, float angle) {
    return {circleCenter.x + std::cos(angle), circleCenter.y + std::sin(angle), 0.0f};
}

engine::Vector3 MathHelper::PointOnCircle3D(const engine::Vector3& circleCenter, float angle) {
    return {circleCenter.x + std::cos(angle), 0.0f, circleCenter.z + std::sin(angle)};
}

// Only the heading in the x-z plane is used: the result has length 1 and y 0 for a vector of any
// length.
engine::Vector3 MathHelper::RotateByAngle(const engine::Vector3& vector, float angle) {
    const engine::Vector3 origin(0.0f);
    return MoveInCircleByAngle3D(origin, AngleOnCircle3D(origin, vector), angle);
}

engine::Transform* MathHelper::GetClosest(const engine::Vector3& referencePoint,
                                          const std::vector<engine::Transform*>& objects, float maxDistance) {
    engine::Transform* closest = nullptr;
    float best = maxDistance;
    for (engine::Transform* object : objects) {
        if (object == nullptr) {
            continue;
        }
        const float distance = engine::Distance(object->position(), referencePoint);
        // The strict comparison excludes an object exactly at maxDistance and lets the earliest of
        // equally near ones win. With no match the result is null.
        if (distance < best) {
            best = distance;
            closest = object;
        }
    }
    return closest;
}

engine::Vector3 MathHelper::GetClosest(const engine::Vector3& referencePoint,
                                       const std::vector<engine::Vector3>& objects) {
    const float inf = std::numeric_limits<float>::infinity();
    // An empty list returns this all-minus-infinity point, so callers must test for it before
    // using the result.
    engine::Vector3 closest(-inf, -inf, -inf);
    float best = inf;
    for (const engine::Vector3& point : objects) {
        const float distance = engine::Distance(point, referencePoint);
        if (distance < best) {
            best = distance;
            closest = point;
        }
    }
    return closest;
}

float MathHelper::NormalizeAngle(float eulerAngle) {
    // fmod keeps the sign of its input, so -30 stays -30 and needs the added turn to become 330,
    // while 725 gives 5 directly.
    float angle = std::fmod(eulerAngle, 360.0f);
    if (angle < 0.0f) {
        angle += 360.0f;
    }
    // A tiny negative input rounds up to exactly 360 after the addition.
    return angle >= 360.0f ? 0.0f : angle;
}

// Shifts the limits to the turn nearest the angle. With limits -30..30, an angle of 300 gives
// start -180 and k 360, so it is clamped to 330..390 and returns 330. The result stays in that
// turn and is not wrapped.
float MathHelper::ClampAngle(float angle, float min, float max) {
    const float start = (min + max) / 2.0f - 180.0f;
    const float k = 360.0f * std::floor((angle - start) / 360.0f);
    // The max keeps the bounds ordered, as std::clamp requires; if max is below min, the result is
    // k + min.
    return std::clamp(angle, k + min, std::max(k + min, k + max));
}

engine::Quaternion MathHelper::RoundRotation2D(const engine::Quaternion& rotation, float anglePrecision) {
    float z = engine::EulerAngles(rotation).z;
    if (anglePrecision > 0.0f) {
        // Rounds to the nearest step, halves upwards: with a step of 45, 70 becomes 90 and 50
        // becomes 45. A step of zero or less skips rounding, but x and y rotation are still
        // dropped.
        z = std::floor(z / anglePrecision + 0.5f) * anglePrecision;
    }
    return engine::AngleAxis(z, engine::VECTOR3_FORWARD);
}
