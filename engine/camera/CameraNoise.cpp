/*
 * Turns elapsed game time into small position and rotation offsets, with a temporary impulse
 * layered on the set gains. Advance moves the noise time and runs down the impulse; the offset
 * methods then sample six separate noise channels at that time without changing anything.
 */
#include "engine/camera/CameraNoise.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/SmoothNoise.h"

namespace engine {

void CameraNoise::Advance(float deltaTime) {
    // Read before the impulse is run down, so this step uses the gain from its start. A 0.02 s
    // frame at frequency 2 and gain 1.5 adds 0.06.
    const double step = static_cast<double>(deltaTime) * m_frequency * frequencyGain();
    if (std::isfinite(step) && step > 0.0) {
        m_time += step;
    }
    if (m_impulseLeft > 0.0f && deltaTime > 0.0f) {
        m_impulseLeft = std::max(0.0f, m_impulseLeft - deltaTime);
    }
}

float CameraNoise::ImpulseEnvelope() const {
    if (!(m_impulseLeft > 0.0f) || !(m_impulseDuration > 0.0f)) {
        return 0.0f;
    }
    const float left = m_impulseLeft / m_impulseDuration;
    // With half the duration left, a quarter of the strength remains.
    return left * left;
}

void CameraNoise::AddImpulse(float amplitude, float frequency, float duration) {
    if (!std::isfinite(amplitude) || !std::isfinite(frequency) || !std::isfinite(duration) || !(duration > 0.0f)) {
        return;
    }
    // What is left of the running impulse, as if it were a fresh one of that strength.
    const float envelope = ImpulseEnvelope();
    // The fade restarts at full strength below, so the old amplitude is first scaled to what it is
    // worth now: 4 with half its time left counts as 1, and a new impulse of 2 wins.
    m_impulseAmplitude = std::max(std::max(amplitude, 0.0f), m_impulseAmplitude * envelope);
    m_impulseFrequency = std::max(std::max(frequency, 0.0f), m_impulseFrequency * envelope);
    m_impulseDuration = std::max(duration, m_impulseLeft);
    m_impulseLeft = m_impulseDuration;
}

glm::vec3 CameraNoise::PositionOffset() const {
    const auto seed = static_cast<uint32_t>(m_seed);
    return m_positionAmplitude * amplitudeGain() *
           glm::vec3(SmoothNoise::Sample(seed, 0, m_time), SmoothNoise::Sample(seed, 1, m_time),
                     SmoothNoise::Sample(seed, 2, m_time));
}

glm::vec3 CameraNoise::RotationOffset() const {
    const auto seed = static_cast<uint32_t>(m_seed);
    return m_rotationAmplitude * amplitudeGain() *
           glm::vec3(SmoothNoise::Sample(seed, 3, m_time), SmoothNoise::Sample(seed, 4, m_time),
                     SmoothNoise::Sample(seed, 5, m_time));
}

} // namespace engine
