#pragma once
// The frame clock. Game time is scaled by timeScale (0 freezes it); unscaled and real time keep
// running. The world advances these values once per frame; during FixedUpdate deltaTime() reports
// the fixed step.

#include <cstdint>

namespace engine {

struct TimeState {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double levelLoadTime = 0.0;
    int64_t frameCount = 0;
    bool inFixedStep = false;
};

class Time {
public:
    static float deltaTime() { return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime; }  // seconds, scaled
    static float unscaledDeltaTime() { return s.unscaledDeltaTime; }
    static float timeScale() { return s.timeScale; }
    static void SetTimeScale(float scale) { s.timeScale = scale < 0.0f ? 0.0f : scale; }
    static float fixedDeltaTime() { return s.fixedDeltaTime; }  // default 0.02 s
    static void SetFixedDeltaTime(float seconds) { s.fixedDeltaTime = seconds > 0.0f ? seconds : s.fixedDeltaTime; }
    static float maximumDeltaTime() { return s.maximumDeltaTime; }  // a long frame is cut to this
    static float time() { return static_cast<float>(s.time); }      // scaled seconds since start
    static double timeAsDouble() { return s.time; }
    static float unscaledTime() { return static_cast<float>(s.unscaledTime); }
    static double unscaledTimeAsDouble() { return s.unscaledTime; }
    static float realtimeSinceStartup() { return static_cast<float>(s.unscaledTime); }
    static float timeSinceLevelLoad() { return static_cast<float>(s.time - s.levelLoadTime); }
    static int64_t frameCount() { return s.frameCount; }
    static bool inFixedTimeStep() { return s.inFixedStep; }

    // Used by the world.
    using State = TimeState;
    static void Reset() { s = State{}; }
    static State& Mutable() { return s; }

private:
    static inline State s{};
};

}  // namespace engine
