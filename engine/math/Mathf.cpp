/*
 * Implements scalar clamping, interpolation, wrapping and rounding, the larger helpers built from
 * the smaller ones. The integer roundings differ only in the function applied before
 * SaturateToInt. Nothing is stored here; SmoothDamp keeps its velocity in the caller's variable.
 */
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Casting a double outside the int range is undefined, so NaN and both limits are handled first:
// 3e9 gives 2147483647. Double holds both limits exactly.
int SaturateToInt(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

}  // namespace

// NaN fails both comparisons and comes back unchanged.
float Mathf::Clamp(float value, float min, float max) {
    if (value < min) {
        return min;
    }
    if (value > max) {
        return max;
    }
    return value;
}

int Mathf::Clamp(int value, int min, int max) {
    if (value < min) {
        return min;
    }
    if (value > max) {
        return max;
    }
    return value;
}

float Mathf::Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

float Mathf::Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

float Mathf::LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

float Mathf::InverseLerp(float a, float b, float value) {
    if (a == b) {
        return 0.0f;
    }
    // Also works when a is above b: for a = 10, b = 0 and value 2.5 this is -7.5 / -10 = 0.75.
    return Clamp01((value - a) / (b - a));
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    // Returning target itself lands on it exactly and prevents overshoot: from 9 toward 10 with
    // maxDelta 3 the result is 10.
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + Sign(target - current) * maxDelta;
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float deltaTime,
                        float maxSpeed) {
    // With no time passing the overshoot guard below would divide by zero.
    if (!(deltaTime > 0.0f)) {
        return current;
    }
    // The floor keeps omega finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    // A cheap fit of exp(-x) that stays stable for large steps.
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTarget = target;
    // Limiting the distance limits the speed: with maxSpeed 10 and smoothTime 0.5, anything
    // farther than 5 away is treated as 5 away.
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step has reached or passed the real target, from either side; the result then
    // snaps to it and the velocity becomes zero.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        currentVelocity = (output - originalTarget) / deltaTime;
    }
    return output;
}

bool Mathf::Approximately(float a, float b) {
    // This floor keeps the tolerance above zero, without which the strict comparison would call 0
    // and 0 different.
    const float tiny = std::numeric_limits<float>::denorm_min() * 8.0f;
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), tiny);
}

float Mathf::Repeat(float t, float length) {
    // floor rounds toward negative infinity, so negative input wraps upward: -30 with length 360
    // gives -30 + 360 = 330. The clamp absorbs rounding error.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // With length 3, t = 4 stays 4 within the doubled period and gives 3 - 1 = 2, on the way back
    // down.
    return length - std::fabs(t - length);
}

float Mathf::Sign(float value) {
    return value >= 0.0f ? 1.0f : -1.0f;
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // From 10 to 350 the wrapped difference is 340, which becomes -20; exactly 180 stays positive.
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

int Mathf::FloorToInt(float value) {
    return SaturateToInt(std::floor(static_cast<double>(value)));
}

int Mathf::CeilToInt(float value) {
    return SaturateToInt(std::ceil(static_cast<double>(value)));
}

int Mathf::RoundToInt(float value) {
    return SaturateToInt(std::nearbyint(static_cast<double>(value)));
}

float Mathf::Round(float value) {
    // nearbyint follows the default rounding mode, which breaks ties to even.
    return std::nearbyint(value);
}

}  // namespace engine
