#pragma once
// Hand-held wobble for the virtual camera on the same object: smooth seeded noise added to its
// position (camera-local units) and rotation (degrees of pitch, yaw, roll). The gains scale the
// authored profile at run time; an amplitude gain of 0 leaves the camera's pose exactly as it is.
// Noise time runs on game time, so a time scale of 0 holds the shake still.
// An impulse (AddImpulse) is a shake on top of the gains: it adds to both and fades out by itself, so an
// impact can shake whichever camera is live without anyone resetting the gains afterwards.

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/content/Reflect.h"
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

    // Moves the noise on by `deltaTime` seconds (the virtual camera calls this once per frame), and the
    // impulse's fade with it. Changing the frequency gain changes the speed from here on, without a jump.
    void Advance(float deltaTime);
    // Offsets at the current noise time, already scaled by the amplitude gain (impulse included).
    glm::vec3 PositionOffset() const;
    glm::vec3 RotationOffset() const;
    bool IsSilent() const { return amplitudeGain() == 0.0f; }
    double noiseTime() const { return m_time; }

    // Starts a shake that adds `amplitude` to the amplitude gain and `frequency` to the frequency gain,
    // fading to nothing over `duration` seconds of game time (fast at first: (1 - t/duration)²). While one
    // runs, a new impulse keeps the stronger of the two amplitudes and frequencies and the longer remaining time,
    // so repeated hits never build up past the strongest.
    void AddImpulse(float amplitude, float frequency, float duration);
    // The gains in effect now: the authored or set gains plus what is left of the impulse.
    float amplitudeGain() const { return m_amplitudeGain + m_impulseAmplitude * ImpulseEnvelope(); }
    float frequencyGain() const { return m_frequencyGain + m_impulseFrequency * ImpulseEnvelope(); }
    bool IsShaking() const { return m_impulseLeft > 0.0f; }

private:
    float ImpulseEnvelope() const;

    double m_time = 0.0; // lattice cells travelled
    float m_impulseAmplitude = 0.0f;
    float m_impulseFrequency = 0.0f;
    float m_impulseDuration = 0.0f;
    float m_impulseLeft = 0.0f; // seconds
};

} // namespace engine
