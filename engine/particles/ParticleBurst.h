#pragma once
// A burst of an emitter: `count` particles at once, `time` seconds into each cycle of the emitter, repeated
// `cycles` times `interval` seconds apart (within the cycle).

#include <cstdint>

namespace engine {

struct ParticleBurst {
    static void Reflect(auto& t) {
        t.Field("time", &ParticleBurst::time)
            .Field("count", &ParticleBurst::count)
            .Field("cycles", &ParticleBurst::cycles)
            .Field("interval", &ParticleBurst::interval);
    }

    float time = 0.0f;     // seconds from the start of the cycle
    int32_t count = 10;    // particles per burst
    int32_t cycles = 1;    // how many bursts; 1 is a single one
    float interval = 0.1f; // seconds between repeated bursts
};

} // namespace engine
