// One frame of a race of ghosts: N ghost players each interpolating a recorded lap in the physics step
// and handing the pose to its controller, which scores the progress, and the ranking of all N re-sorted
// once at the end of the frame. The frame is stepped with exactly one physics step.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "ghosts/GhostPlayer.h"
#include "ghosts/RankedPlayer.h"
#include "ghosts/Ranking.h"

namespace {

// Follows the pose and scores how far along x it got, as a race would.
class Follower : public engine::Component, public ZBGameplay::IGhostPlayerInterface {
public:
    void TriggerEvent(int32_t) override { ++events; }
    bool IsMoving() override { return true; }
    void Finish() override {
        if (auto* player = GetComponent<ZBGameplay::GhostPlayer>()) {
            player->SetGhostData(lap);
            player->ResetPlayback();
        }
    }
    void SetRecordData(const glm::vec3& position, const glm::quat& rotation) override {
        transform().SetPosition(position);
        transform().SetRotation(rotation);
        ranked->SetPoints(static_cast<int32_t>(position.x * 1000.0f));
    }
    std::shared_ptr<const ZBGameplay::GhostData> lap;
    ZBGameplay::RankedPlayer* ranked = nullptr;
    int events = 0;
};

std::shared_ptr<ZBGameplay::GhostData> Lap(int frames, float speed) {
    auto lap = std::make_shared<ZBGameplay::GhostData>();
    lap->m_frameRate = 30.0f;
    lap->m_recordingTime = static_cast<float>(frames) / 30.0f;
    for (int k = 0; k < frames; ++k) {
        ZBGameplay::GhostFrame f;
        f.position = {speed * static_cast<float>(k) / 30.0f, 0.0f, static_cast<float>(k % 7)};
        f.frameEvent = k % 45 == 0 ? 5 : 0;
        lap->m_frames.push_back(f);
    }
    return lap;
}

void BM_GhostRaceFrame(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::None);
    auto world = std::make_unique<engine::World>();
    world->CreateScene("Bench");
    engine::Time::SetFixedDeltaTime(1.0f / 60.0f);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::GameObject* o = engine::GameObject::Create("Ghost");
        auto* follower = o->AddComponent<Follower>();
        follower->ranked = o->AddComponent<ZBGameplay::RankedPlayer>();
        follower->ranked->Init("Ghost" + std::to_string(i), i == 0);
        // Different speeds, so the order keeps changing as laps restart.
        follower->lap = Lap(600, 10.0f + static_cast<float>(i % 13));
        auto* player = o->AddComponent<ZBGameplay::GhostPlayer>();
        player->m_lerpTime = 0.0f;
        player->RegisterAiController(follower);
        player->SetGhostData(follower->lap);
    }
    world->Step(1.0f / 60.0f); // Start
    for (auto _ : state) {
        world->Step(1.0f / 60.0f);
    }
    benchmark::DoNotOptimize(ZBGameplay::Ranking::RankedPlayers().size());
    state.counters["players"] = count;
    world.reset();
    engine::Time::SetFixedDeltaTime(0.02f);
}
BENCHMARK(BM_GhostRaceFrame)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace
