#include "engine/particles/Particles.h"

#include <unordered_set>

#include "engine/core/World.h"
#include "engine/particles/ParticleReflect.h"
#include "engine/time/Time.h"

namespace engine {

void Particles::RegisterTypes() {
    RegisterComponent<ParticleEmitter>("engine::ParticleEmitter");
}

void Particles::Install(World& world) {
    // World ids are never reused, so a remembered id cannot block a later world.
    static std::unordered_set<uint64_t> s_installed;
    if (!s_installed.insert(world.id()).second) {
        return;
    }
    world.AddSystem(FramePhase::PostLateUpdate, [] { Step(Time::deltaTime(), Time::unscaledDeltaTime()); });
}

void Particles::Step(float deltaTime, float unscaledDeltaTime) {
    for (ParticleEmitter* emitter : ParticleEmitter::Enabled()) {
        emitter->Simulate(emitter->m_useRealTime ? unscaledDeltaTime : deltaTime);
    }
}

} // namespace engine
