// Cost of particles per frame: 2,000 live particles in four emitters (smoke puffs, fire, sparks and bits,
// the mix an effect-heavy moment of the game shows), stepped one frame and then batched: the scene's quads
// into the draw list and the frame plan's sorting and grouping, through the null renderer.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/particles/Particles.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"

namespace {

constexpr float DT = 1.0f / 60.0f;

// Each emitter keeps 500 particles alive: 500 a second that live one second.
void AddEmitter(const std::string& name, engine::ParticleSprite sprite, engine::ParticleBlend blend, float stretch,
                glm::vec3 at) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->SetActive(false);
    object->transform().SetPosition(at);
    auto* e = object->AddComponent<engine::ParticleEmitter>();
    e->m_rateOverTime = 500.0f;
    e->m_maxParticles = 600;
    e->m_lifetime = {1.0f, 1.0f};
    e->m_startSpeed = {1.0f, 3.0f};
    e->m_startSize = {0.2f, 0.6f};
    e->m_rotationSpeed = {-90.0f, 90.0f};
    e->m_gravity = 2.0f;
    e->m_drag = 0.4f;
    e->m_sizeOverLife = {{0.0f, 0.5f}, {0.3f, 1.0f}, {1.0f, 1.6f}};
    e->m_colorOverLife = {{0.0f, engine::Color(1, 1, 1, 0)},
                          {0.1f, engine::Color::White()},
                          {1.0f, engine::Color(0.3f, 0.3f, 0.3f, 0.0f)}};
    e->m_simulationSpace = engine::SimulationSpace::World;
    e->m_sprite = sprite;
    e->m_blend = blend;
    e->m_stretch = stretch;
    object->SetActive(true);
}

struct ParticleScene {
    engine::World world;
    engine::NullRenderer renderer;
    engine::DrawList list;

    ParticleScene() {
        engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
        world.CreateScene("Bench");
        engine::GameObject* camera = engine::GameObject::Create("Camera");
        camera->AddComponent<engine::Camera>();
        camera->transform().SetPosition({0.0f, 4.0f, -12.0f});
        AddEmitter("Smoke", engine::ParticleSprite::SoftRound, engine::ParticleBlend::Alpha, 0.0f, {-3, 0, 0});
        AddEmitter("Fire", engine::ParticleSprite::SoftRound, engine::ParticleBlend::Additive, 0.0f, {-1, 0, 0});
        AddEmitter("Sparks", engine::ParticleSprite::Streak, engine::ParticleBlend::Additive, 0.04f, {1, 0, 0});
        AddEmitter("Bits", engine::ParticleSprite::Square, engine::ParticleBlend::Alpha, 0.0f, {3, 0, 0});
        // Two seconds to reach the steady count.
        for (int i = 0; i < 120; ++i) {
            engine::Particles::Step(DT, DT);
        }
    }
    int Live() {
        int live = 0;
        for (engine::ParticleEmitter* e : engine::ParticleEmitter::Enabled()) {
            live += e->particleCount();
        }
        return live;
    }
};

} // namespace

static void BM_Particles2000Update(benchmark::State& state) {
    ParticleScene scene;
    for (auto _ : state) {
        engine::Particles::Step(DT, DT);
    }
    state.counters["particles"] = scene.Live();
}
BENCHMARK(BM_Particles2000Update)->Unit(benchmark::kMicrosecond);

static void BM_Particles2000UpdateAndBatch(benchmark::State& state) {
    ParticleScene scene;
    for (auto _ : state) {
        engine::Particles::Step(DT, DT);
        engine::SceneRenderer::Build(scene.world, scene.list);
        scene.renderer.Render(scene.list, 1080, 1920);
    }
    state.counters["particles"] = scene.renderer.LastFrameStats().particles;
    state.counters["drawCalls"] = scene.renderer.LastFrameStats().drawCalls;
}
BENCHMARK(BM_Particles2000UpdateAndBatch)->Unit(benchmark::kMicrosecond);
