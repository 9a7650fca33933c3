#pragma once
// A particle effect on an object: particles start from a shape at a rate over time and in bursts, move
// with their start velocity under gravity and drag, spin and tumble, change size and colour over their
// life and die at the end of it. They draw as camera-facing quads, batched with every other emitter's of
// the same sprite, blend and layer.
//
// Units: everything authored in distances (speeds, sizes, gravity, the shape) is in the emitter's own units,
// scaled by the object's scale (the mean of its x and y scale), so an effect grows with its object and an
// emitter under a screen canvas works in canvas units. World space keeps particles where they were born
// when the object moves on (exhaust smoke); local space carries them along (a fire on a bonnet).
//
// Time: Particles steps every enabled emitter once a frame after LateUpdate, by game time (a time scale of
// 0 freezes it) or, with m_useRealTime, by real time. Each emitter draws its own random stream, seeded
// from m_seed and the order emitters woke in the world, so copies differ and headless runs repeat exactly.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/particles/EmitterShape.h"
#include "engine/particles/FloatRange.h"
#include "engine/particles/ParticleBurst.h"
#include "engine/particles/ParticleCurves.h"
#include "engine/random/RandomGenerator.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawSource.h"

namespace engine {

enum class SimulationSpace : int32_t { Local = 0, World = 1 };

class ParticleEmitter : public Component, public DrawSource {
public:
    static void Reflect(auto& t) {
        t.Field("m_playOnAwake", &ParticleEmitter::m_playOnAwake)
            .Field("m_looping", &ParticleEmitter::m_looping)
            .Field("m_duration", &ParticleEmitter::m_duration)
            .Field("m_maxParticles", &ParticleEmitter::m_maxParticles)
            .Field("m_rateOverTime", &ParticleEmitter::m_rateOverTime)
            .Field("m_bursts", &ParticleEmitter::m_bursts)
            .Field("m_shape", &ParticleEmitter::m_shape)
            .Field("m_lifetime", &ParticleEmitter::m_lifetime)
            .Field("m_startSpeed", &ParticleEmitter::m_startSpeed)
            .Field("m_startSize", &ParticleEmitter::m_startSize)
            .Field("m_startRotation", &ParticleEmitter::m_startRotation)
            .Field("m_rotationSpeed", &ParticleEmitter::m_rotationSpeed)
            .Field("m_flipSpeed", &ParticleEmitter::m_flipSpeed)
            .Field("m_aspect", &ParticleEmitter::m_aspect)
            .Field("m_startColors", &ParticleEmitter::m_startColors)
            .Field("m_sizeOverLife", &ParticleEmitter::m_sizeOverLife)
            .Field("m_colorOverLife", &ParticleEmitter::m_colorOverLife)
            .Field("m_gravity", &ParticleEmitter::m_gravity)
            .Field("m_drag", &ParticleEmitter::m_drag)
            .Field("m_stretch", &ParticleEmitter::m_stretch)
            .Field("m_simulationSpace", &ParticleEmitter::m_simulationSpace)
            .Field("m_sprite", &ParticleEmitter::m_sprite)
            .Field("m_blend", &ParticleEmitter::m_blend)
            .Field("m_layer", &ParticleEmitter::m_layer)
            .Field("m_useRealTime", &ParticleEmitter::m_useRealTime)
            .Field("m_seed", &ParticleEmitter::m_seed)
            .Field("m_destroyWhenFinished", &ParticleEmitter::m_destroyWhenFinished)
            .Method("Play", &ParticleEmitter::Play)
            .Method("Stop", &ParticleEmitter::Stop)
            .Method("Clear", &ParticleEmitter::Clear);
    }

    // One live particle, in the simulation space (local: the emitter's units; world: world units).
    struct Particle {
        glm::vec3 position{0.0f};
        float age = 0.0f; // seconds
        glm::vec3 velocity{0.0f};
        float lifetime = 1.0f; // seconds, > 0
        Color color = Color::White();
        float size = 1.0f;
        float rotation = 0.0f;      // radians
        float rotationSpeed = 0.0f; // radians per second
        float flip = 0.0f;          // turns of the tumble
        float flipSpeed = 0.0f;     // turns per second
    };

    bool m_playOnAwake = true;    // plays, from a clean start, whenever the object becomes active
    bool m_looping = true;        // repeats its cycle; otherwise stops emitting after m_duration
    float m_duration = 2.0f;      // seconds of one cycle (> 0): the span of the bursts and of a one-shot
    int32_t m_maxParticles = 100; // live particles at most; more are not emitted
    float m_rateOverTime = 10.0f; // particles per second while playing
    std::vector<ParticleBurst> m_bursts;
    EmitterShape m_shape;
    FloatRange m_lifetime{1.0f, 1.0f};      // seconds
    FloatRange m_startSpeed{1.0f, 1.0f};    // units per second along the shape's direction
    FloatRange m_startSize{0.5f, 0.5f};     // full width in units
    FloatRange m_startRotation{0.0f, 0.0f}; // degrees, counter-clockwise as seen
    FloatRange m_rotationSpeed{0.0f, 0.0f}; // degrees per second
    FloatRange m_flipSpeed{0.0f, 0.0f};     // tumbling turns per second: the width follows |cos| (confetti)
    float m_aspect = 1.0f;                  // height ÷ width of a quad
    std::vector<Color> m_startColors;       // one picked at random per particle; none is white
    std::vector<SizeKey> m_sizeOverLife;
    std::vector<ColorKey> m_colorOverLife;
    float m_gravity = 0.0f; // units per second², pulling towards world -y (negative lifts, like hot smoke)
    float m_drag = 0.0f;    // per second: the share of speed lost grows as 1 - e^(-drag·t)
    float m_stretch = 0.0f; // seconds of motion a quad trails behind its head (sparks); 0 faces the camera
    SimulationSpace m_simulationSpace = SimulationSpace::Local;
    ParticleSprite m_sprite = ParticleSprite::SoftRound;
    ParticleBlend m_blend = ParticleBlend::Alpha;
    ParticleLayer m_layer = ParticleLayer::World; // ScreenOverlay: the object sits under a root screen canvas
    bool m_useRealTime = false;                   // steps by real time, so it plays on through a time scale of 0
    int32_t m_seed = 0;
    bool m_destroyWhenFinished = false; // destroys the object once it has stopped and its last particle died

    // Starts a cycle from its beginning (bursts at time 0 fire on the next step); nothing if already playing.
    void Play();
    // Stops emitting; live particles play out.
    void Stop();
    // Removes every live particle at once.
    void Clear();
    // Emits `count` particles now, whether playing or not (up to m_maxParticles).
    void Emit(int count);

    bool isPlaying() const { return m_playing; }
    // Playing, or still showing particles.
    bool IsAlive() const { return m_playing || !m_particles.empty(); }
    int particleCount() const { return static_cast<int>(m_particles.size()); }
    const std::vector<Particle>& particles() const { return m_particles; }
    // Seconds into the current cycle.
    float time() const { return static_cast<float>(m_time); }

    // Advances by `deltaTime` seconds; 0 or less changes nothing. Particles calls it once a frame.
    void Simulate(float deltaTime);
    void AppendDraws(DrawList& out) const override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The active, enabled emitters in the order they were enabled.
    static std::vector<ParticleEmitter*> Enabled();

private:
    // The emitter's pose as a similarity: particles in local space are origin + rotation · (p · scale).
    struct Frame {
        glm::vec3 origin{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        float scale = 1.0f;
    };
    Frame CurrentFrame() const;
    void Sanitise();
    // Emits one particle `fraction` of the way through a step of `deltaTime` (1 = its end, age 0).
    void EmitOne(const Frame& frame, float fraction, float deltaTime);
    void Integrate(Particle& p, float deltaTime, const glm::vec3& gravity, float dragFactor) const;
    glm::vec3 Gravity(const Frame& frame) const;
    void EmitBursts(const Frame& frame, double from, double to, double stepStart, float deltaTime);

    std::vector<Particle> m_particles;
    RandomGenerator m_random;
    double m_time = 0.0;          // seconds into the cycle
    double m_rateRemainder = 0.0; // fraction of a particle owed by the rate
    glm::vec3 m_lastOrigin{0.0f}; // where the emitter was at the end of the last step
    bool m_playing = false;
    bool m_hasPlayed = false;
};

} // namespace engine
