#include "engine/camera/CameraNoise.h"

#include <cmath>

#include "engine/camera/SmoothNoise.h"

namespace engine {

void CameraNoise::Advance(float deltaTime) {
    const double step = static_cast<double>(deltaTime) * m_frequency * m_frequencyGain;
    if (std::isfinite(step) && step > 0.0) {
        m_time += step;
    }
}

glm::vec3 CameraNoise::PositionOffset() const {
    const auto seed = static_cast<uint32_t>(m_seed);
    return m_positionAmplitude * m_amplitudeGain *
           glm::vec3(SmoothNoise::Sample(seed, 0, m_time), SmoothNoise::Sample(seed, 1, m_time),
                     SmoothNoise::Sample(seed, 2, m_time));
}

glm::vec3 CameraNoise::RotationOffset() const {
    const auto seed = static_cast<uint32_t>(m_seed);
    return m_rotationAmplitude * m_amplitudeGain *
           glm::vec3(SmoothNoise::Sample(seed, 3, m_time), SmoothNoise::Sample(seed, 4, m_time),
                     SmoothNoise::Sample(seed, 5, m_time));
}

} // namespace engine
