#pragma once
// Hand-held wobble for the virtual camera on the same object: smooth seeded noise added to its
// position (camera-local units) and rotation (degrees of pitch, yaw, roll). The gains scale the
// authored profile at run time; an amplitude gain of 0 leaves the camera's pose exactly as it is.
// Noise time runs on game time, so a time scale of 0 holds the shake still.

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class CameraNoise : public Component {
public:
    static void Reflect(auto& t) {
        t.Field("m_amplitudeGain", &CameraNoise::m_amplitudeGain)
            .Field("m_frequencyGain", &CameraNoise::m_frequencyGain)
            .Field("m_positionAmplitude", &CameraNoise::m_positionAmplitude)
            .Field("m_rotationAmplitude", &CameraNoise::m_rotationAmplitude)
            .Field("m_frequency", &CameraNoise::m_frequency)
            .Field("m_seed", &CameraNoise::m_seed);
    }

    float m_amplitudeGain = 1.0f;                    // multiplies both amplitudes; 0 switches the noise off
    float m_frequencyGain = 1.0f;                    // multiplies m_frequency
    glm::vec3 m_positionAmplitude{0.1f, 0.1f, 0.0f}; // units along the camera's right, up, forward
    glm::vec3 m_rotationAmplitude{1.0f, 1.0f, 0.5f}; // degrees of pitch, yaw, roll
    float m_frequency = 1.0f;                        // wobbles per second at frequency gain 1
    int32_t m_seed = 0;

    // Moves the noise on by `deltaTime` seconds (the virtual camera calls this once per frame).
    // Changing the frequency gain changes the speed from here on, without a jump.
    void Advance(float deltaTime);
    // Offsets at the current noise time, already scaled by the amplitude gain.
    glm::vec3 PositionOffset() const;
    glm::vec3 RotationOffset() const;
    bool IsSilent() const { return m_amplitudeGain == 0.0f; }
    double noiseTime() const { return m_time; }

private:
    double m_time = 0.0; // lattice cells travelled
};

} // namespace engine
