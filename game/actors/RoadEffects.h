#pragma once
// One-shot effects of the road's events, from the effect templates (content/resources/Prefabs/Effects):
// the tyre burst when a car runs over the spikes and the sparks of a crash (the crash shot shakes too:
// CameraManager::ShakeCrashedCamera).
// A copy plays as it is made and is destroyed once it has had time to finish.

#include <glm/glm.hpp>

#include "engine/core/Fwd.h"

struct RoadEffects {
    static constexpr const char* TYRE_BURST = "Prefabs/Effects/TyreBurst";
    static constexpr const char* CRASH_SPARKS = "Prefabs/Effects/CrashSparks";
    static constexpr float TYRE_BURST_SECONDS = 1.6f;
    static constexpr float CRASH_SPARKS_SECONDS = 1.5f;

    // A copy of the effect template at `path` at world `position`, destroyed after `seconds` of game
    // time; null (error logged) when there is no such template.
    static engine::GameObject* PlayOnce(const char* path, const glm::vec3& position, float seconds);
    // Burst tyres under the front of a car that has hit the strip.
    static void TyreBurst(const engine::GameObject& car, float carLength);
    // Sparks where two cars met.
    static void Crash(const glm::vec3& where);
};
