#include "engine/random/RandomGenerator.h"

#include "engine/log/Check.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace engine {
namespace {

uint32_t RotateLeft(uint32_t value, int bits) {
    return (value << bits) | (value >> (32 - bits));
}

uint64_t SplitMix64(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

RandomGenerator::RandomGenerator() : RandomGenerator(0) {}

RandomGenerator::RandomGenerator(int seed) {
    InitState(seed);
}

void RandomGenerator::InitState(int seed) {
    // splitmix64 spreads even neighbouring seeds over the whole state and never yields all zeros
    // for all four words.
    uint64_t mix = static_cast<uint64_t>(static_cast<uint32_t>(seed));
    const uint64_t first = SplitMix64(mix);
    const uint64_t second = SplitMix64(mix);
    m_state.s0 = static_cast<uint32_t>(first);
    m_state.s1 = static_cast<uint32_t>(first >> 32);
    m_state.s2 = static_cast<uint32_t>(second);
    m_state.s3 = static_cast<uint32_t>(second >> 32);
}

void RandomGenerator::SetState(const RandomState& state) {
    ENGINE_FAIL_COND(state == RandomState{});
    m_state = state;
}

uint32_t RandomGenerator::NextUInt32() {
    // xoshiro128** (Blackman and Vigna).
    const uint32_t result = RotateLeft(m_state.s1 * 5, 7) * 9;
    const uint32_t t = m_state.s1 << 9;
    m_state.s2 ^= m_state.s0;
    m_state.s3 ^= m_state.s1;
    m_state.s1 ^= m_state.s2;
    m_state.s0 ^= m_state.s3;
    m_state.s2 ^= t;
    m_state.s3 = RotateLeft(m_state.s3, 11);
    return result;
}

int RandomGenerator::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Lemire's multiply-and-reject: the low word tells when a draw falls in the biased sliver.
    uint64_t product = static_cast<uint64_t>(NextUInt32()) * span;
    auto low = static_cast<uint32_t>(product);
    if (low < span) {
        const uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = static_cast<uint64_t>(NextUInt32()) * span;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(product >> 32));
}

float RandomGenerator::Range(float min, float max) {
    const float t = Value();
    float value = min + (max - min) * t;
    // Rounding can step just past an end; keep the promise that the result stays inside.
    const float low = min < max ? min : max;
    const float high = min < max ? max : min;
    if (value < low) {
        value = low;
    }
    if (value > high) {
        value = high;
    }
    return value;
}

float RandomGenerator::Value() {
    // 24 bits fit a float exactly; dividing by 2^24 - 1 makes 1 reachable.
    return static_cast<float>(NextUInt32() >> 8) / 16777215.0f;
}

double RandomGenerator::NextDouble() {
    const uint64_t high = NextUInt32() >> 5;  // 27 bits
    const uint64_t low = NextUInt32() >> 6;   // 26 bits
    return static_cast<double>((high << 26) | low) / 9007199254740992.0;
}

Vector3 RandomGenerator::InsideUnitSphere() {
    // Rejection from the cube keeps the distribution uniform and the draw count deterministic per state.
    for (;;) {
        const Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) {
            return p;
        }
    }
}

Vector3 RandomGenerator::OnUnitSphere() {
    for (;;) {
        const Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        const float squared = glm::dot(p, p);
        // Points very near the centre would lose precision when scaled out to the surface.
        if (squared <= 1.0f && squared > 1e-8f) {
            return p / std::sqrt(squared);
        }
    }
}

Vector2 RandomGenerator::InsideUnitCircle() {
    for (;;) {
        const Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) {
            return p;
        }
    }
}

}  // namespace engine
