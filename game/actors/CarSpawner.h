#pragma once
// Puts the round's traffic on the road while the cop scene runs: a car from the round's driver list
// (authored order, starting over after the last) every `carSpawnSpeed` seconds of game time, in a
// random lane. A chase round first puts the robber's car on the road and then a stream of police cars.
// Every car appears from scale 0 (0.35 s, ease-out-back), becomes a child of the spawner (keeping its
// place) and carries the count of driver records handed out in its name.
//
// A round whose mission is not a chase spawns like an ordinary patrol round.

#include <cstdint>

#include "engine/core/Component.h"
#include "game/GameEnums.h"

class Car;
class DriverScriptable;
class LevelScriptable;

class CarSpawner : public engine::Component {
public:
    static constexpr float FIRST_CAR_HEAD_START = 30.0f; // the round's first car starts this much closer
    static constexpr float FIRST_POLICE_CAR_DELAY = 1.5f;
    static constexpr float SCALE_IN_DURATION = 0.35f;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Hands out the next driver of the round's list; null when the round has none.
    const DriverScriptable* GetCurrentDriver();
    void SpawnCar();

    bool spawningEnabled() const { return m_enabled; }
    int32_t spawnedCarsCount() const { return m_spawnedCarsCount; }

private:
    void Gameplay_StateChanged(GameStates state);
    void Gameplay_CopSceneFinished() { m_enabled = false; }
    bool IsCopChase() const;
    void SpawnRobber();
    // Copies `carTemplate` into a random lane (moved `headStart` units towards the player), sets it up
    // with `driver`, scales it in and parents it; null when the copy has no Car.
    Car* PlaceCar(const engine::GameObject& carTemplate, const DriverScriptable* driver, float headStart,
                  bool firstSpawned);

    float m_timeToSpawnCar = 0.0f;
    int32_t m_carSpawnCounter = 0;
    int32_t m_spawnedCarsCount = 0;
    const LevelScriptable* m_currentLevel = nullptr;
    bool m_enabled = false;
};
