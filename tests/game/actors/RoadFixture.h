#pragma once
// A small road built in code for the actor tests: three lanes entering at z = 100 (x = 0, 4, 8), the
// road's registries, the bays, the patrol car at the roadside and a car template with its read-out and
// body animations. The session is a recording stand-in for the game manager, state controller and
// level manager; haptics reach a recording back end through the service hub.

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/World.h"
#include "framework/core/HapticType.h"
#include "game/content/AssetsConfig.h"
#include "game/content/DriverScriptable.h"
#include "game/content/GameplayConfig.h"
#include "game/content/LevelScriptable.h"
#include "game/content/MissionScriptable.h"
#include "game/content/RoundScriptable.h"
#include "game/session/RoadSession.h"
#include "tests/common/LogCapture.h"

class Car;
class CarsManager;
class CarSpawnPoints;
class EmojisController;
class Player;

namespace actors_tests {

using HapticType = ZBHaptics::Haptics::HapticType;

// The components and per-frame systems a road needs (physics, nav, animation, tweens, cameras, UI).
void RegisterRoadTypes();
void InstallRoadSystems(engine::World& world);
// The car template described at RoadFixture::MakeCarTemplate.
std::unique_ptr<engine::GameObject> BuildCarTemplate(const std::string& name);
// The patrol car with its laser, laptop, sirens and skid trails, placed as a root of the active scene,
// with its start point (PLAYER) at `position`.
Player* BuildPlayer(engine::World& world, const glm::vec3& position, float agentSpeed = 20.0f);

// Records what the actors hand to the session and answers the round data the test sets.
class TestSession : public RoadSession {
public:
    struct RoundFailure {
        float progress;
        const DriverScriptable* driver;
        RoundResults result;
        float nextRoundDelay;
    };

    void SetTargetCar(engine::Transform* target) override { targetCar = target; }
    void CheckShowScanCarFTUE() override { ++scanCarFTUE; }
    void CheckShowPulloverFTUE() override { ++pulloverFTUE; }
    void CheckShowSpikesFTUE() override { ++spikesFTUE; }
    void HideScannerFTUE() override { ++hideScannerFTUE; }
    void SetInvestigationState() override { ++investigations; }
    void SetMissionFailedState() override { ++missionFailures; }
    void SetRoundFailed(float progress, const DriverScriptable* driver, RoundResults result,
                        float nextRoundDelay) override {
        roundFailures.push_back({progress, driver, result, nextRoundDelay});
    }
    float GetRoundSpeedLimit() override { return speedLimit; }
    float GetSpawnSpeed() override;
    const MissionScriptable* GetMissionData() override;
    int32_t GetDriverCount() override;
    int32_t GetLevel() override { return levelIndex; }
    int32_t GetRoundsCompleted() override { return roundsCompleted; }
    int32_t GetCurrentRound() override { return roundIndex; }
    const LevelScriptable* GetCurrentLevelScriptable() override { return level; }

    float speedLimit = 30.0f;
    const LevelScriptable* level = nullptr;
    int32_t roundIndex = 0;
    int32_t levelIndex = 1;
    int32_t roundsCompleted = 1;

    engine::Transform* targetCar = nullptr;
    int scanCarFTUE = 0;
    int pulloverFTUE = 0;
    int spikesFTUE = 0;
    int hideScannerFTUE = 0;
    int investigations = 0;
    int missionFailures = 0;
    std::vector<RoundFailure> roundFailures;
};

// Counts the bus events the actors raise while it lives.
class BusRecorder {
public:
    BusRecorder();
    ~BusRecorder();
    BusRecorder(const BusRecorder&) = delete;
    BusRecorder& operator=(const BusRecorder&) = delete;

    int copSceneFinished = 0;
    int escaped = 0;
    int playerCrashed = 0;
    int hideEmoji = 0;
    int hideFTUE = 0;
    std::vector<std::pair<RoundResults, InvestigationType>> emojis;

private:
    std::vector<int> m_ids;
};

class RoadFixture : public ::testing::Test {
public:
    static constexpr float LANE_Z = 100.0f;
    static constexpr float LANE_SPACING = 6.0f;
    static constexpr int32_t CARS_LAYER = 8;
    static constexpr float DT = 1.0f / 60.0f;

protected:
    void SetUp() override;
    void TearDown() override;

    void Frames(int frames, float dt = DT);
    // Steps until `done` holds (at most `maxFrames`); false when it never did.
    template <class F> bool StepUntil(F&& done, int maxFrames = 2000, float dt = DT) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) {
                return true;
            }
            m_world->Step(dt);
        }
        return done();
    }

    static float LaneX(int lane) { return static_cast<float>(lane) * LANE_SPACING; }
    void AddLanes(int count);
    void AddBay(CharacterType type, int32_t lane, const glm::vec3& position);
    Player* AddPlayer(const glm::vec3& position, float agentSpeed = 20.0f);
    // A driver record whose car is the fixture's template (or `carTemplate`).
    DriverScriptable& AddDriver(int32_t speed, InvestigationType investigation = InvestigationType::NONE,
                                std::vector<CarType> faults = {}, engine::GameObject* carTemplate = nullptr);
    RoundScriptable& AddRound(std::vector<const DriverScriptable*> drivers, float spawnSpeed = 0.5f,
                              const MissionScriptable* mission = nullptr);
    // Copies the car template into `lane` at `position` and sets it up, the way the spawner does.
    Car* PlaceCar(DriverScriptable& driver, int32_t lane, const glm::vec3& position);
    // The car template: tag "AICar" on the cars layer, a 2 × 1 × 4 trigger box, kinematic body, an
    // agent (disabled), fault props for every fault, the read-out (ring, speed text) and animators.
    engine::GameObject* MakeCarTemplate(const std::string& name);
    // A spike strip trigger (bodiless) at `position`.
    engine::GameObject* AddSpikes(const glm::vec3& position);
    void StartCopScene();

    int HapticCount(HapticType type) const;

    testing_common::LogCapture m_log;
    std::unique_ptr<engine::World> m_world;
    TestSession m_session;
    GameplayConfig m_config;
    AssetsConfig m_assets;
    LevelScriptable m_level;
    std::deque<DriverScriptable> m_drivers;
    std::deque<RoundScriptable> m_rounds;
    std::deque<MissionScriptable> m_missions;
    std::vector<std::unique_ptr<engine::GameObject>> m_templates;
    engine::GameObject* m_carTemplate = nullptr;
    std::vector<HapticType> m_haptics;

    CarsManager* m_cars = nullptr;
    CarSpawnPoints* m_lanes = nullptr;
    EmojisController* m_emojis = nullptr;
};

} // namespace actors_tests
