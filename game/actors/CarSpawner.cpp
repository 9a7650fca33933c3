/*
 * Runs a countdown that puts cars on the road between the start of the cop scene and its end. The
 * state event enables Update and, in a chase, places the robber at once; each expiry of the
 * countdown then goes through SpawnCar. Ordinary rounds take driver and model from the current
 * round's list through GetCurrentDriver, chases take the one police pair from the assets config.
 * Both paths meet in PlaceCar, which makes the copy and sets it up.
 */
#include "game/actors/CarSpawner.h"

#include <string>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "game/GameplayEvents.h"
#include "game/actors/Car.h"
#include "game/actors/CarSpawnPoints.h"
#include "game/actors/CopCar.h"
#include "game/content/AssetsConfig.h"
#include "game/content/DriverScriptable.h"
#include "game/content/LevelScriptable.h"
#include "game/content/MissionScriptable.h"
#include "game/content/RoundScriptable.h"
#include "game/session/RoadSession.h"

void CarSpawner::Awake() {
    m_currentLevel = RoadSession::Get().GetCurrentLevelScriptable();
    GameplayEvents::GameStateChangedEvent.Subscribe(this, &CarSpawner::Gameplay_StateChanged);
    GameplayEvents::CopSceneFinishedEvent.Subscribe(this, &CarSpawner::Gameplay_CopSceneFinished);
}

void CarSpawner::OnDestroy() {
    GameplayEvents::GameStateChangedEvent.Unsubscribe(this, &CarSpawner::Gameplay_StateChanged);
    GameplayEvents::CopSceneFinishedEvent.Unsubscribe(this, &CarSpawner::Gameplay_CopSceneFinished);
}

bool CarSpawner::IsCopChase() const {
    const MissionScriptable* mission = RoadSession::Get().GetMissionData();
    return mission != nullptr && mission->missionType == MissionType::COP_CHASE;
}

void CarSpawner::Gameplay_StateChanged(GameStates state) {
    if (state != GameStates::COP_SCENE) {
        return;
    }
    m_enabled = true;
    if (IsCopChase()) {
        SpawnRobber();
    }
}

void CarSpawner::Update() {
    if (!m_enabled) {
        return;
    }
    m_timeToSpawnCar -= engine::Time::deltaTime();
    // The countdown starts at 0, so an ordinary round gets its first car on the first enabled
    // Update. It is set, not topped up: an overshoot of 0.02 s is dropped, and at most one car
    // appears per frame.
    if (m_timeToSpawnCar <= 0.0f) {
        SpawnCar();
        m_timeToSpawnCar = RoadSession::Get().GetSpawnSpeed();
    }
}

const DriverScriptable* CarSpawner::GetCurrentDriver() {
    RoadSession& session = RoadSession::Get();
    // Counted before the checks, so a request that ends in null uses up a number too. SpawnCar
    // does not come here in a chase, so police cars carry the count as the robber left it.
    ++m_spawnedCarsCount;
    const int32_t count = session.GetDriverCount();
    if (count <= 0 || m_currentLevel == nullptr) {
        return nullptr; // the level manager has logged the empty round
    }
    // Wraps here, not where the counter grows, so the driver count of the moment applies: with 3
    // drivers a counter of 3 becomes 0. The check above keeps the divisor from being 0.
    m_carSpawnCounter %= count;
    const int32_t round = session.GetCurrentRound();
    if (round < 0 || round >= static_cast<int32_t>(m_currentLevel->rounds.size()) ||
        m_currentLevel->rounds[static_cast<size_t>(round)] == nullptr) {
        engine::Log::Error("Invalid round index: " + std::to_string(round));
        return nullptr;
    }
    const auto& drivers = m_currentLevel->rounds[static_cast<size_t>(round)]->drivers;
    // The count came from the session and the list from the level, so the index is checked again
    // against the list itself.
    if (m_carSpawnCounter >= static_cast<int32_t>(drivers.size())) {
        return nullptr;
    }
    return drivers[static_cast<size_t>(m_carSpawnCounter)];
}

Car* CarSpawner::PlaceCar(const engine::GameObject& carTemplate, const DriverScriptable* driver, float headStart,
                          bool firstSpawned) {
    CarSpawnPoints* points = RoadSession::Get().carSpawnPoints();
    const int32_t laneCount = points != nullptr ? points->GetSpawnPointsCount() : 0;
    engine::GameObject* object = engine::World::Current()->Instantiate(carTemplate);
    Car* car = object->GetComponent<Car>();
    if (car == nullptr) {
        engine::Log::Error("Car template has no Car: " + carTemplate.name());
        engine::World::Current()->Destroy(object);
        return nullptr;
    }
    const int32_t lane = engine::Random::Range(0, laneCount);
    glm::vec3 position = points != nullptr ? points->GetSpawnPointPosition(lane) : glm::vec3(0.0f);
    // Cars drive towards decreasing z, so subtracting moves the car along its way: a marker at z
    // 100 with a head start of 30 gives z 70.
    position.z -= headStart;
    object->transform().SetPosition(position);
    if (firstSpawned) {
        car->SetFirstCarSpawned();
    }
    // Must happen before the copy's Start. Setup also registers the car with CarsManager, which
    // reads driver and lane at that moment.
    car->Setup(driver, lane);
    object->transform().SetLocalScale(glm::vec3(0.0f));
    engine::Tween::Scale(object, glm::vec3(1.0f), SCALE_IN_DURATION, engine::EaseType::OutBack);
    // Parented after it is placed; the true keeps the world position, so the spawner's own
    // transform does not shift the car off its lane.
    object->transform().SetParent(&transform(), true);
    object->SetName(object->name() + std::to_string(m_spawnedCarsCount));
    return car;
}

void CarSpawner::SpawnRobber() {
    const DriverScriptable* driver = GetCurrentDriver();
    if (driver == nullptr || !driver->carModel) {
        return;
    }
    Car* car = PlaceCar(*driver->carModel.get(), driver, 0.0f, false);
    // Without this the countdown, still at 0, would release a police car on the next Update, right
    // on top of the robber's start.
    m_timeToSpawnCar = FIRST_POLICE_CAR_DELAY;
    if (car != nullptr) {
        car->EnablePassedPlayerCheck();
        RoadSession::Get().SetInteractedCar(car);
    }
}

void CarSpawner::SpawnCar() {
    const DriverScriptable* driver = nullptr;
    const engine::GameObject* carTemplate = nullptr;
    const bool chase = IsCopChase();
    if (!chase) {
        driver = GetCurrentDriver();
        carTemplate = driver != nullptr ? driver->carModel.get() : nullptr;
    } else if (const AssetsConfig* assets = AssetsConfig::Instance()) {
        driver = assets->PoliceDriver;
        carTemplate = assets->PoliceCar.get();
        if (carTemplate != nullptr) {
            // Set on the template so that the copy starts with it.
            if (CopCar* cop = carTemplate->GetComponent<CopCar>()) {
                cop->DelayedPlay();
            }
        }
    }
    // Returning before the counter moves means that, in an ordinary round, the next expiry asks
    // for the same list entry again.
    if (driver == nullptr || carTemplate == nullptr) {
        return;
    }
    const bool first = !chase && m_carSpawnCounter == 0;
    PlaceCar(*carTemplate, driver, first ? FIRST_CAR_HEAD_START : 0.0f, first);
    ++m_carSpawnCounter;
}
