/*
 * Keeps a pool of particles alive and turns it into quads. Waking clamps the authored numbers and
 * seeds the random stream; enabling puts the emitter in a shared registry that Enabled reads. Each
 * Simulate moves the particles already alive, then walks the cycle clock to emit bursts and rate
 * particles, so a newborn is never stepped twice in one frame. AppendDraws only reads the result.
 * World-space particles take the object's scale at birth, local ones when drawn, and both must
 * stay in step with Gravity.
 */
#include "engine/particles/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

constexpr float TAU = 6.28318530718f;
constexpr int32_t MAX_PARTICLES_LIMIT = 100000;
// A frame longer than several cycles only needs a few of them replayed.
constexpr int MAX_CYCLES_PER_STEP = 8;

std::vector<Ref<ParticleEmitter>>& Registry() {
    static std::vector<Ref<ParticleEmitter>> s_emitters;
    return s_emitters;
}

// The n-th emitter to wake in the current world gets stream n of its authored seed.
int32_t NextStreamSeed(int32_t authored) {
    // The count restarts when the world's id changes, so the same wake order in a new world gives
    // the same seeds. With no world the id is 0.
    static uint64_t s_world = 0;
    static uint32_t s_woken = 0;
    const World* world = World::Current();
    const uint64_t id = world != nullptr ? world->id() : 0;
    if (id != s_world) {
        s_world = id;
        s_woken = 0;
    }
    // Unsigned arithmetic wraps by definition. The multipliers are odd and the xor-shifts
    // reversible, so emitters sharing an authored seed still get different results.
    uint32_t h = static_cast<uint32_t>(authored) * 0x9E3779B9u ^ (s_woken++ + 0x7F4A7C15u) * 0x85EBCA6Bu;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    return static_cast<int32_t>(h);
}

float Clamped(float value, float low, float high, const char* field, const std::string& object) {
    // The finite test matters because std::clamp would let NaN through. NaN and both infinities
    // become `low`, so an infinite lifetime turns into 0.001, not 10000.
    if (std::isfinite(value) && value >= low && value <= high) {
        return value;
    }
    const float fixed = std::isfinite(value) ? std::clamp(value, low, high) : low;
    Log::Warning(fmt::format("Particle emitter on '{}': {} {} is out of range, using {}", object, field, value, fixed));
    return fixed;
}

void ClampRange(FloatRange& range, float low, float high, const char* field, const std::string& object) {
    range.min = Clamped(range.min, low, high, field, object);
    range.max = Clamped(range.max, low, high, field, object);
}

} // namespace

void ParticleEmitter::Awake() {
    Sanitise();
    m_random.InitState(NextStreamSeed(m_seed));
}

void ParticleEmitter::OnEnable() {
    Registry().emplace_back(this);
    if (m_playOnAwake) {
        Clear();
        // Play returns early while this flag is set, so it is cleared first to make the clock,
        // remainder and origin restart.
        m_playing = false;
        Play();
    }
}

void ParticleEmitter::OnDisable() {
    auto& emitters = Registry();
    // Entries whose emitter is gone are swept out along with this one.
    std::erase_if(emitters, [this](const Ref<ParticleEmitter>& e) { return e.Get() == this || e.Get() == nullptr; });
    // Particles stay in the list; without m_playOnAwake they are still there when the emitter is
    // enabled again.
    Stop();
}

std::vector<ParticleEmitter*> ParticleEmitter::Enabled() {
    std::vector<ParticleEmitter*> result;
    for (const auto& ref : Registry()) {
        ParticleEmitter* emitter = ref.Get();
        if (emitter != nullptr && emitter->isActiveAndEnabled()) {
            result.push_back(emitter);
        }
    }
    return result;
}

// Bad numbers are content errors: each is logged once, when the emitter wakes, and clamped for good.
void ParticleEmitter::Sanitise() {
    const std::string& object = name();
    // A duration above zero lets every pass of the cycle loop in Simulate use up time.
    m_duration = Clamped(m_duration, 0.01f, 1e6f, "m_duration", object);
    m_maxParticles = static_cast<int32_t>(Clamped(static_cast<float>(m_maxParticles), 0.0f,
                                                  static_cast<float>(MAX_PARTICLES_LIMIT), "m_maxParticles", object));
    m_rateOverTime = Clamped(m_rateOverTime, 0.0f, 1e5f, "m_rateOverTime", object);
    // The lower bound keeps the age / lifetime division in AppendDraws away from zero.
    ClampRange(m_lifetime, 0.001f, 1e4f, "m_lifetime", object);
    ClampRange(m_startSize, 0.0f, 1e6f, "m_startSize", object);
    m_aspect = Clamped(m_aspect, 0.0f, 1e3f, "m_aspect", object);
    m_drag = Clamped(m_drag, 0.0f, 1e3f, "m_drag", object);
    // Burst times are left as authored: one at or past m_duration is skipped by EmitBursts.
    for (ParticleBurst& burst : m_bursts) {
        burst.count = std::max(burst.count, 0);
        burst.cycles = std::max(burst.cycles, 1);
        burst.interval = Clamped(burst.interval, 0.0f, 1e6f, "burst interval", object);
    }
}

void ParticleEmitter::Play() {
    if (m_playing) {
        return;
    }
    m_playing = true;
    m_hasPlayed = true;
    m_time = 0.0;
    m_rateRemainder = 0.0;
    // Starts the trail here; otherwise the first world-space births would be spread from wherever
    // the last step left the origin.
    m_lastOrigin = CurrentFrame().origin;
}

void ParticleEmitter::Stop() {
    m_playing = false;
}

void ParticleEmitter::Clear() {
    m_particles.clear();
}

void ParticleEmitter::Emit(int count) {
    const Frame frame = CurrentFrame();
    for (int i = 0; i < count; ++i) {
        // Fraction 1 and zero time mean born right now at the current origin, with age 0.
        // m_hasPlayed is untouched, so Emit alone never sets off m_destroyWhenFinished.
        EmitOne(frame, 1.0f, 0.0f);
    }
}

ParticleEmitter::Frame ParticleEmitter::CurrentFrame() const {
    const Transform& t = transform();
    const glm::vec3 scale = t.lossyScale();
    // Absolute values keep sizes positive on a mirrored object: a scale of (2, -4, 1) gives 3.
    return {t.position(), t.rotation(), 0.5f * (std::abs(scale.x) + std::abs(scale.y))};
}

glm::vec3 ParticleEmitter::Gravity(const Frame& frame) const {
    if (m_simulationSpace == SimulationSpace::World) {
        // World velocities are in world units, so the scale goes in here. The local branch omits
        // it because AppendDraws scales positions later.
        return {0.0f, -m_gravity * frame.scale, 0.0f};
    }
    // Local particles live in the emitter's units and axes: world down seen from the emitter.
    return glm::inverse(frame.rotation) * glm::vec3(0.0f, -m_gravity, 0.0f);
}

void ParticleEmitter::Integrate(Particle& p, float deltaTime, const glm::vec3& gravity, float dragFactor) const {
    // Velocity changes before position, so the move uses the new speed: from rest, gravity -10
    // over 0.1 s without drag gives -1, then a move of -0.1. `dragFactor` must be computed for
    // this same `deltaTime`.
    p.velocity = (p.velocity + gravity * deltaTime) * dragFactor;
    p.position += p.velocity * deltaTime;
    p.rotation += p.rotationSpeed * deltaTime;
    p.flip += p.flipSpeed * deltaTime;
    p.age += deltaTime;
}

void ParticleEmitter::EmitOne(const Frame& frame, float fraction, float deltaTime) {
    // Checked before any random draw, so a particle over the limit does not advance the stream.
    if (static_cast<int32_t>(m_particles.size()) >= m_maxParticles) {
        return;
    }
    Particle p;
    glm::vec3 start;
    glm::vec3 direction;
    // The order of the draws from here on is part of what a seed reproduces; reordering them
    // changes every seeded effect.
    m_shape.Sample(m_random, start, direction);
    const glm::vec3 velocity = direction * m_startSpeed.Pick(m_random);
    p.lifetime = m_lifetime.Pick(m_random);
    p.size = m_startSize.Pick(m_random);
    p.rotation = glm::radians(m_startRotation.Pick(m_random));
    p.rotationSpeed = glm::radians(m_rotationSpeed.Pick(m_random));
    p.flipSpeed = m_flipSpeed.Pick(m_random);
    p.flip = m_random.Value();
    if (!m_startColors.empty()) {
        p.color = m_startColors[static_cast<size_t>(m_random.Range(0, static_cast<int>(m_startColors.size())))];
    }
    if (m_simulationSpace == SimulationSpace::World) {
        // Along the emitter's path through the step, so a moving emitter leaves an even trail.
        const glm::vec3 origin = m_lastOrigin + (frame.origin - m_lastOrigin) * fraction;
        p.position = origin + frame.rotation * (start * frame.scale);
        p.velocity = frame.rotation * (velocity * frame.scale);
        // Fixed at birth: rescaling the object later does not resize world-space particles already
        // out.
        p.size *= frame.scale;
    } else {
        p.position = start;
        p.velocity = velocity;
    }
    // Born part-way through the step: it has already lived the rest of it.
    const float age = deltaTime * (1.0f - fraction);
    // With a 0.1 s step and fraction 0.25, the particle is moved on by 0.075 s. Drag needs its own
    // factor for that shorter time.
    if (age > 0.0f) {
        Integrate(p, age, Gravity(frame), std::exp(-m_drag * age));
    }
    // A life that ended within the step is never stored, so every stored particle has age below
    // lifetime.
    if (p.age < p.lifetime) {
        m_particles.push_back(p);
    }
}

void ParticleEmitter::EmitBursts(const Frame& frame, double from, double to, double stepStart, float deltaTime) {
    for (const ParticleBurst& burst : m_bursts) {
        for (int32_t c = 0; c < burst.cycles; ++c) {
            const double at = burst.time + static_cast<double>(c) * burst.interval;
            // The window includes `from` but not `to`, so a burst exactly on a step boundary fires
            // once, in the later step.
            if (at < from || at >= to || at >= m_duration) {
                continue;
            }
            // `stepStart` is the step time used by earlier cycles. With a 2 s loop, a 0.1 s step
            // from 1.95 wraps after 0.05 s, so a burst at 0 gets fraction 0.5.
            const float fraction = deltaTime > 0.0f ? static_cast<float>((stepStart + (at - from)) / deltaTime) : 1.0f;
            for (int32_t k = 0; k < burst.count; ++k) {
                EmitOne(frame, std::clamp(fraction, 0.0f, 1.0f), deltaTime);
            }
        }
    }
}

void ParticleEmitter::Simulate(float deltaTime) {
    // Written as a negation so that NaN is rejected too.
    if (!(deltaTime > 0.0f) || !std::isfinite(deltaTime)) {
        return;
    }
    const Frame frame = CurrentFrame();
    const glm::vec3 gravity = Gravity(frame);
    const float dragFactor = std::exp(-m_drag * deltaTime);
    for (size_t i = 0; i < m_particles.size();) {
        Particle& p = m_particles[i];
        Integrate(p, deltaTime, gravity, dragFactor);
        if (p.age >= p.lifetime) {
            // Order does not matter (the renderer sorts), so the last one fills the gap.
            p = m_particles.back();
            m_particles.pop_back();
        } else {
            // Only a kept particle moves the index on; after a removal this slot holds one that
            // has not been stepped yet.
            ++i;
        }
    }

    if (m_playing) {
        // Bursts by the cycle clock, wrapping for a looping emitter; a one-shot ends at m_duration.
        double from = m_time;
        double left = deltaTime;
        double stepStart = 0.0;
        double emittingTime = 0.0;
        // Time left over after the last allowed cycle is dropped, and emits nothing from the rate
        // either.
        for (int cycle = 0; cycle < MAX_CYCLES_PER_STEP && left > 0.0; ++cycle) {
            const double to = std::min(from + left, static_cast<double>(m_duration));
            EmitBursts(frame, from, to, stepStart, deltaTime);
            emittingTime += to - from;
            stepStart += to - from;
            left -= to - from;
            from = to;
            if (from >= m_duration) {
                if (!m_looping) {
                    m_playing = false;
                    break;
                }
                from = 0.0;
            }
        }
        m_time = m_playing ? from : m_duration;
        // The rate spreads its particles evenly over the part of the step spent emitting.
        m_rateRemainder += static_cast<double>(m_rateOverTime) * emittingTime;
        // At 10 per second, 0.25 s owes 2.5: two are emitted and 0.5 carries over. The small
        // tolerance stops rounding from delaying a particle that is due, and can leave a tiny
        // negative remainder, hence the max below.
        const int count = static_cast<int>(std::floor(m_rateRemainder + 1e-6));
        m_rateRemainder = std::max(0.0, m_rateRemainder - count);
        const float emittingShare = static_cast<float>(emittingTime / deltaTime);
        for (int k = 0; k < count; ++k) {
            // If a one-shot ends halfway through the step and owes two, they are born at fractions
            // 0.25 and 0.5, none after the end.
            EmitOne(frame, emittingShare * static_cast<float>(k + 1) / static_cast<float>(count), deltaTime);
        }
    }
    // Must follow the emission, which interpolates from the previous origin; it is also updated
    // while stopped.
    m_lastOrigin = frame.origin;

    // Tested after emission, so particles born in a one-shot's final step still keep the object
    // alive. m_hasPlayed spares an emitter that has not started yet.
    if (m_destroyWhenFinished && m_hasPlayed && !IsAlive()) {
        if (World* world = World::Current()) {
            world->Destroy(&gameObject());
        }
    }
}

void ParticleEmitter::AppendDraws(DrawList& out) const {
    if (m_particles.empty()) {
        return;
    }
    const Frame frame = CurrentFrame();
    const bool local = m_simulationSpace == SimulationSpace::Local;
    const float sizeScale = local ? frame.scale : 1.0f;
    out.particles.reserve(out.particles.size() + m_particles.size());
    for (const Particle& p : m_particles) {
        const float life = p.age / p.lifetime;
        const Color tint = ParticleCurves::Evaluate(m_colorOverLife, life);
        glm::vec4 color(p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a);
        if (color.a <= 0.0f) {
            continue;
        }
        float width = p.size * sizeScale * ParticleCurves::Evaluate(m_sizeOverLife, life);
        // Taken before the tumble, which narrows the width alone.
        float height = width * m_aspect;
        if (p.flipSpeed != 0.0f) {
            // Tumbling: the quad turns edge-on and back, darker as it faces away from the light.
            const float facing = std::abs(std::cos(TAU * p.flip));
            // The floor keeps an edge-on quad visible: at flip 0.25 the cosine is about 0, leaving
            // 8% of the width and 0.7 of the brightness.
            width *= std::max(facing, 0.08f);
            const float shade = 0.7f + 0.3f * facing;
            color.r *= shade;
            color.g *= shade;
            color.b *= shade;
        }
        ParticleQuad quad;
        glm::vec3 velocity = p.velocity;
        if (local) {
            quad.position = frame.origin + frame.rotation * (p.position * frame.scale);
            velocity = frame.rotation * (velocity * frame.scale);
        } else {
            quad.position = p.position;
        }
        quad.rotation = p.rotation;
        quad.size = {width, height};
        // Velocity is in world units by now in either space: 4 units per second with a stretch of
        // 0.05 gives 0.2 units.
        quad.stretch = velocity * m_stretch;
        quad.color = color;
        quad.sprite = m_sprite;
        quad.blend = m_blend;
        quad.layer = m_layer;
        out.particles.push_back(quad);
    }
}

} // namespace engine
