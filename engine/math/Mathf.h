#pragma once
// Scalar helpers with the usual game-engine meanings. Angles are in degrees unless a name says
// radians. Rounding to an integer breaks ties to even (2.5 → 2, 3.5 → 4).

#include <limits>

namespace engine {

struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static float Clamp(float value, float min, float max);
    static int Clamp(int value, int min, int max);
    static float Clamp01(float value);

    // t is clamped to [0, 1].
    static float Lerp(float a, float b, float t);
    static float LerpUnclamped(float a, float b, float t);
    // Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
    static float InverseLerp(float a, float b, float value);
    // Steps current toward target by at most maxDelta (a negative maxDelta moves away).
    static float MoveTowards(float current, float target, float maxDelta);
    // Critically damped spring toward target reaching it in about smoothTime seconds. currentVelocity
    // is state the caller keeps between calls. A deltaTime of 0 or less changes nothing.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float deltaTime,
                            float maxSpeed = Infinity);

    // Equal within a relative 1e-6 (or a few denormals near zero).
    static bool Approximately(float a, float b);
    // t wrapped into [0, length).
    static float Repeat(float t, float length);
    // t bouncing between 0 and length.
    static float PingPong(float t, float length);
    // 1 for zero and positive values, -1 for negative ones.
    static float Sign(float value);
    // Shortest signed difference target - current in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target);

    static int FloorToInt(float value);
    static int CeilToInt(float value);
    // Half to even. NaN gives 0; values outside the int range saturate.
    static int RoundToInt(float value);
    // Half to even.
    static float Round(float value);
};

}  // namespace engine
