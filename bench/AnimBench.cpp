// Cost of the animation system per frame: many animators, each writing a transform channel, a child's
// scale and a component field (a screen full of animated UI plus a road of cars).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/content/Reflect.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace {

// Target of the third track: Reflect exposes m_alpha under the name that the track's property path
// uses, after the type name given at registration.
class Glow : public engine::Component {
public:
    static void Reflect(auto& t) { t.Field("m_alpha", &Glow::m_alpha); }
    float m_alpha = 1.0f;
};

// Builds one controller with a single looping state of one second; every animator of the run
// shares it.
std::shared_ptr<engine::AnimatorController> BenchController() {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "bench";
    clip->length = 1.0f;
    clip->loop = true;
    // Pairs of object path and property: an empty path means the animator's own object, "Child"
    // the object below it.
    const char* properties[][2] = {{"", "localPosition"}, {"Child", "localScale"}, {"", "Bench::Glow.m_alpha"}};
    for (const auto& [path, property] : properties) {
        engine::AnimationTrack track;
        track.path = path;
        std::string error;
        engine::AnimatedProperty::Parse(property, track.property, error);
        // Keys fall at 0, 0.25, 0.5, 0.75 and 1.0 seconds, the last exactly on the clip's length,
        // with x running from 0 to 4.
        for (int k = 0; k < 5; ++k) {
            track.AddKey(k * 0.25f, {k * 1.0f, 1.0f, 1.0f});
        }
        clip->tracks.push_back(std::move(track));
    }
    auto controller = std::make_shared<engine::AnimatorController>();
    engine::AnimatorLayerDef layer;
    engine::AnimatorStateDef state;
    state.name = "Loop";
    state.clip = clip;
    layer.states.push_back(state);
    // The layer is copied in, so its state has to be added before this line.
    controller->layers.push_back(layer);
    std::string error;
    controller->Finalize(error);
    return controller;
}

void BM_AnimatorsFrame(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::None);
    engine::Animation::RegisterTypes();
    engine::RegisterComponent<Glow>("Bench::Glow");
    auto world = std::make_unique<engine::World>();
    world->CreateScene("Bench");
    engine::Animation::Install(*world);
    auto controller = BenchController();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::GameObject* o = engine::GameObject::Create("Animated");
        o->AddComponent<Glow>();
        // The name must match the path of the scale track.
        engine::GameObject::Create("Child", &o->transform());
        o->AddComponent<engine::Animator>()->SetController(controller);
    }
    // One untimed step, so that first-frame work stays out of the figures.
    world->Step(1.0f / 60.0f);
    for (auto _ : state) {
        world->Step(1.0f / 60.0f);
    }
    state.counters["animators"] = count;
    world.reset();
}
// With three tracks per animator this makes 300 and 3000 tracks a frame.
BENCHMARK(BM_AnimatorsFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
