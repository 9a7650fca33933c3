#pragma once
// Shared set-up of the particle tests: a world with the particle step, and emitters configured before
// they wake (the object starts inactive, so the seed and the checks see the authored values).

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/particles/Particles.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "tests/common/TestWorld.h"

namespace particle_test {

// A still emitter that makes nothing until told: no rate, no bursts, long-lived particles at rest.
inline engine::ParticleEmitter* MakeEmitter(const std::string& name,
                                            const std::function<void(engine::ParticleEmitter&)>& configure,
                                            glm::vec3 position = glm::vec3(0.0f)) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->SetActive(false);
    object->transform().SetPosition(position);
    auto* emitter = object->AddComponent<engine::ParticleEmitter>();
    emitter->m_rateOverTime = 0.0f;
    emitter->m_lifetime = {100.0f, 100.0f};
    emitter->m_startSpeed = {0.0f, 0.0f};
    emitter->m_maxParticles = 1000;
    configure(*emitter);
    object->SetActive(true);
    return emitter;
}

class ParticleWorld : public testing_common::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        engine::SceneRenderer::RegisterTypes();
        engine::Particles::RegisterTypes();
        engine::Particles::Install(world());
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        TestWorld::TearDown();
    }
    // The particle quads the scene would draw now.
    const std::vector<engine::ParticleQuad>& Quads() {
        engine::SceneRenderer::Build(world(), m_list);
        return m_list.particles;
    }

    engine::DrawList m_list;
};

} // namespace particle_test
