/*
 * Implements the vector helpers as free functions that keep no state between calls; the one value
 * carried over is the velocity that SmoothDamp's caller owns and passes back in each step. The
 * functions that divide by a length or a time step first test for values near zero and return a
 * plain result instead. Lengths, dots and crosses come from glm.
 */
#include "engine/math/Vector.h"

#include "engine/math/Mathf.h"
#include "engine/text/TextFormat.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

float Distance(const Vector3& a, const Vector3& b) {
    return glm::length(a - b);
}

float Distance(const Vector2& a, const Vector2& b) {
    return glm::length(a - b);
}

Vector3 Normalize(const Vector3& v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : Vector3(0.0f);
}

Vector2 Normalize(const Vector2& v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : Vector2(0.0f);
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * t;
}

Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
    return a + (b - a) * Mathf::Clamp01(t);
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    const Vector3 toTarget = target - current;
    const float squared = glm::dot(toTarget, toTarget);
    // Equal points return here, which also keeps the division below away from zero. A negative
    // delta fails the second test and moves away from the target.
    if (squared == 0.0f || (maxDistanceDelta >= 0.0f && squared <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    // From (0, 0, 0) to (3, 0, 4) with a delta of 2.5, squared is 25 and the result is (1.5, 0,
    // 2).
    return current + toTarget / std::sqrt(squared) * maxDistanceDelta;
}

float Angle(const Vector3& from, const Vector3& to) {
    const float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denominator < 1e-15f) {
        return 0.0f;
    }
    // Rounding can push the quotient of parallel vectors just past 1, where acos would return NaN.
    const float cosine = std::clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    // The cross product gives the side: from +z to +x it is +y, so about +y the result is +90.
    return Angle(from, to) * Mathf::Sign(glm::dot(axis, glm::cross(from, to)));
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    const float squared = glm::dot(planeNormal, planeNormal);
    if (squared < 1e-12f) {
        return v;
    }
    // Dividing by the squared length replaces normalising: (1, 2, 3) with normal (0, 2, 0) loses
    // (0, 2, 0) and gives (1, 0, 3).
    return v - planeNormal * (glm::dot(v, planeNormal) / squared);
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity, float smoothTime,
                   float deltaTime, float maxSpeed) {
    // Written negated so that a NaN step also returns here, with the velocity untouched.
    if (!(deltaTime > 0.0f)) {
        return current;
    }
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x): a smoothTime of 0.5 and a step of 0.25 give x = 1 and a decay of about
    // 0.368.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - target;
    const float maxChange = maxSpeed * smoothTime;
    const float changeLength = glm::length(change);
    if (changeLength > maxChange) {
        change = change / changeLength * maxChange;
    }
    // After limiting, the spring chases this nearer point rather than the real target.
    const Vector3 clampedTarget = current - change;
    const Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector3 output = clampedTarget + (change + temp) * decay;
    // Passing the real target would make the spring swing back; stop on it instead.
    if (glm::dot(target - current, output - target) > 0.0f) {
        output = target;
        currentVelocity = (output - target) / deltaTime;
    }
    return output;
}

std::string Vector3ToString(const Vector3& v) {
    // Built by appending: g++ 12 warns falsely (-Wrestrict) on "(" + std::string in release builds.
    std::string text("(");
    text.append(TextFormat::FormatFixed(v.x, 2)).append(", ");
    text.append(TextFormat::FormatFixed(v.y, 2)).append(", ");
    text.append(TextFormat::FormatFixed(v.z, 2)).append(")");
    return text;
}

std::string Vector2ToString(const Vector2& v) {
    std::string text("(");
    text.append(TextFormat::FormatFixed(v.x, 2)).append(", ");
    text.append(TextFormat::FormatFixed(v.y, 2)).append(")");
    return text;
}

}  // namespace engine
