// Cost of one frame of the world loop: many updating components, and many routines that wait.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"

namespace {

// A component that does a little work every frame, like a car moving along its lane.
class Mover : public engine::Component {
public:
    // The step is a fixed 0.016 rather than the frame's time, and the position differs each frame,
    // so the transform gets a real change every time.
    void Update() override {
        m_distance += 0.016f;
        transform().SetLocalPosition({0.0f, 0.0f, m_distance});
    }
    float m_distance = 0.0f;
};

class Waiter : public engine::Component {
public:
    // Waits a million seconds. At 1/60 s a step that is about 60 million steps, so in practice the
    // routine stays suspended for the whole run and m_resumed stays 0.
    engine::Routine WaitLong() {
        co_await engine::WaitForSeconds{1.0e6f};
        ++m_resumed;
    }
    int m_resumed = 0;
};

// Times world steps over `count` root objects with one Mover each; the flat case to compare with
// the nested one below.
void BM_FrameLoopUpdaters(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::None);
    auto world = std::make_unique<engine::World>();
    world->CreateScene("Bench");
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::GameObject::Create("Car")->AddComponent<Mover>();
    }
    world->Step(1.0f / 60.0f);  // Start
    for (auto _ : state) {
        world->Step(1.0f / 60.0f);
    }
    // Read while the world still exists; the reset below destroys it.
    state.counters["components"] = static_cast<double>(world->liveComponentCount());
    world.reset();
}
BENCHMARK(BM_FrameLoopUpdaters)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same objects, each one level down under a shared parent chain of depth 4 (UI-like trees).
void BM_FrameLoopUpdatersNested(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::None);
    auto world = std::make_unique<engine::World>();
    world->CreateScene("Bench");
    engine::GameObject* parent = engine::GameObject::Create("Canvas");
    // Canvas plus three panels gives the four levels; `parent` ends as the deepest panel.
    for (int d = 0; d < 3; ++d) {
        parent = engine::GameObject::Create("Panel", &parent->transform());
    }
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        // All items are siblings under that one panel, so none of their ancestors moves during the
        // run.
        engine::GameObject::Create("Item", &parent->transform())->AddComponent<Mover>();
    }
    world->Step(1.0f / 60.0f);
    for (auto _ : state) {
        world->Step(1.0f / 60.0f);
    }
    world.reset();
}
BENCHMARK(BM_FrameLoopUpdatersNested)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Measures what a frame costs when the routines only wait: no Waiter has an Update, and no wait
// ends.
void BM_FrameLoopWaitingRoutines(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::None);
    auto world = std::make_unique<engine::World>();
    world->CreateScene("Bench");
    const int count = static_cast<int>(state.range(0));
    // An argument of 10000 becomes 1000 objects with ten routines each; a count that is not a
    // multiple of ten is rounded down.
    constexpr int PER_OBJECT = 10;
    for (int i = 0; i < count / PER_OBJECT; ++i) {
        auto* waiter = engine::GameObject::Create("Waiter")->AddComponent<Waiter>();
        for (int r = 0; r < PER_OBJECT; ++r) {
            waiter->StartRoutine(waiter->WaitLong());
        }
    }
    world->Step(1.0f / 60.0f);
    for (auto _ : state) {
        world->Step(1.0f / 60.0f);
    }
    // Taken from the scheduler after the timed loop, so it shows how many routines it really held,
    // not how many were asked for.
    state.counters["routines"] = static_cast<double>(world->routines().Count());
    world.reset();
}
BENCHMARK(BM_FrameLoopWaitingRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Destroying objects that own routines while many other routines wait.
void BM_DestroyWithManyRoutines(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::None);
    auto world = std::make_unique<engine::World>();
    world->CreateScene("Bench");
    // The background load: 1000 objects with ten routines each, so 10,000 waits that belong to
    // none of the destroyed objects.
    for (int i = 0; i < 1000; ++i) {
        auto* waiter = engine::GameObject::Create("Waiter")->AddComponent<Waiter>();
        for (int r = 0; r < 10; ++r) {
            waiter->StartRoutine(waiter->WaitLong());
        }
    }
    for (auto _ : state) {
        // Creating the 100 cars, each with one waiting routine, is kept out of the time.
        state.PauseTiming();
        std::vector<engine::GameObject*> cars;
        for (int i = 0; i < 100; ++i) {
            auto* go = engine::GameObject::Create("Car");
            auto* waiter = go->AddComponent<Waiter>();
            waiter->StartRoutine(waiter->WaitLong());
            cars.push_back(go);
        }
        state.ResumeTiming();
        for (auto* car : cars) {
            world->Destroy(car);
        }
        // Timed together with the Destroy calls, so that work they leave to the frame is counted
        // too. The figure therefore also holds one ordinary frame over the background routines.
        world->Step(1.0f / 60.0f);
    }
    world.reset();
}
BENCHMARK(BM_DestroyWithManyRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace
