// Cost of one physics fixed step with traffic: N kinematic trigger cars moved by their transforms,
// each casting its look-ahead ray and its side box once per step, as the cars do every frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"

namespace {

constexpr int LANES = 8;
constexpr float LANE_WIDTH = 3.0f;
// Cars per lane are 10 units apart whatever their number, so the load per car stays the same.
constexpr float SPACING = 10.0f;

void BM_PhysicsTrafficStep(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::None);
    auto world = std::make_unique<engine::World>();
    world->CreateScene("Bench");
    engine::Physics::Install(*world);
    engine::PhysicsWorld& physics = *engine::PhysicsWorld::Find(world.get());

    const int count = static_cast<int>(state.range(0));
    const glm::vec3 size(2.0f, 1.5f, 4.0f);
    std::vector<engine::GameObject*> cars;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* car = engine::GameObject::Create("Car");
        const int lane = i % LANES;
        const float z = SPACING * static_cast<float>(i / LANES);
        car->transform().SetPosition({static_cast<float>(lane) * LANE_WIDTH, 0.0f, z});
        car->transform().SetForward({0.0f, 0.0f, -1.0f});
        car->SetLayer(engine::Layers::CARS);
        car->AddComponent<engine::Rigidbody>()->m_isKinematic = true;
        auto* box = car->AddComponent<engine::BoxCollider>();
        box->m_size = size;
        box->m_isTrigger = true;
        cars.push_back(car);
    }
    const engine::LayerMask mask = engine::LayerMask::Layer(engine::Layers::CARS);
    const float dt = engine::Time::fixedDeltaTime();
    const float roadLength = SPACING * static_cast<float>((count + LANES - 1) / LANES);
    int64_t hits = 0;
    int step = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < cars.size(); ++i) {
            engine::Transform& t = cars[i]->transform();
            // Lanes drive at different speeds, so cars pass and sometimes touch their neighbours.
            glm::vec3 p = t.position() + glm::vec3(0.0f, 0.0f, -(8.0f + static_cast<float>(i % LANES)) * dt);
            if (p.z < 0.0f) {
                p.z += roadLength;
            }
            p.x = static_cast<float>(i % LANES) * LANE_WIDTH + ((step / 50 + i) % 7 == 0 ? 1.2f : 0.0f);
            t.SetPosition(p);
            const auto ahead = engine::Physics::Raycast(p + glm::vec3(0.0f, 0.0f, -2.1f), t.forward(), 10.0f, mask);
            const auto beside = engine::Physics::BoxCast(p + glm::vec3(2.0f, 0.0f, 0.0f), size, {1.0f, 0.0f, 0.0f},
                                                         engine::QuaternionIdentity(), 10.0f, mask);
            hits += (ahead ? 1 : 0) + (beside ? 1 : 0);
        }
        physics.FixedStep(dt);
        ++step;
    }
    benchmark::DoNotOptimize(hits);
    state.counters["bodies"] = physics.stats().bodies;
    state.counters["triggerPairs"] = physics.stats().triggerPairs;
    state.counters["castHitsPerStep"] = static_cast<double>(hits) / static_cast<double>(step);
    world.reset();
}
BENCHMARK(BM_PhysicsTrafficStep)->Arg(40)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace
