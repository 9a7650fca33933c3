#pragma once
// What the road's actors (cars, spawner, player, markers, props) ask of the game session: the game
// manager's registries and hooks, the state controller's hand-offs and the level manager's round data.
// One session is current at a time. The default one forwards to the scene's GameManager (its
// registries, player, interacted car, tutorials, state controller and level manager); without a game
// manager it finds the road's registries and the player in the loaded scenes, keeps the interacted car
// itself and answers neutral values (nothing happens, zero, none). Tests install their own.
//
// Lifetime: an installed session must outlive its installation; SetCurrent(nullptr) restores the
// default. Main thread only.

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"
#include "game/GameEnums.h"

class Car;
class CarsManager;
class CarSpawnPoints;
class DriverScriptable;
class EmojisController;
class GameManager;
class GameStateController;
class LevelManager;
class LevelScriptable;
class MissionScriptable;
class Player;
class PullOverPoints;
class SpawnPoints;

class RoadSession {
public:
    virtual ~RoadSession() = default;

    // The installed session, or the default one.
    static RoadSession& Get();
    static void SetCurrent(RoadSession* session);

    // Registries of the road; null when the scene has none.
    virtual CarsManager* carsManager();
    virtual CarSpawnPoints* carSpawnPoints();
    virtual PullOverPoints* pullOverPoints();
    virtual SpawnPoints* spawnPoints();
    virtual EmojisController* emojisController();

    // The game manager's player and interacted car.
    virtual void RegisterPlayer(Player* player);
    virtual Player* player();
    virtual glm::vec3 GetPlayerPosition();
    virtual bool IsPlayerMoving();
    virtual void SetPlayerKinematic();
    virtual void SetInteractedCar(Car* car);
    virtual Car* interactedCar();
    // Tutorial hooks of the game manager.
    // The first-car marker follows `target` (a car's transform) until the car's scan is done.
    virtual void SetTargetCar(engine::Transform* target);
    virtual void CheckShowScanCarFTUE();
    virtual void CheckShowPulloverFTUE();
    virtual void CheckShowSpikesFTUE();
    virtual void HideScannerFTUE();

    // The state controller's hand-offs.
    virtual void SetInvestigationState();
    virtual void SetMissionFailedState();
    virtual void SetRoundFailed(float progress, const DriverScriptable* driver, RoundResults result,
                                float nextRoundDelay);

    // The level manager's round data.
    virtual float GetRoundSpeedLimit();
    virtual float GetSpawnSpeed();
    virtual const MissionScriptable* GetMissionData();
    virtual int32_t GetDriverCount();
    virtual int32_t GetLevel();
    virtual int32_t GetRoundsCompleted();
    virtual int32_t GetCurrentRound();
    virtual const LevelScriptable* GetCurrentLevelScriptable();

private:
    // The scene's game manager, never created here; null when the scene has none.
    GameManager* Manager();
    GameStateController* StateController();
    LevelManager* Levels();

    engine::Ref<GameManager> m_gameManager;
    int64_t m_lastManagerSearch = -1; // frame of the last search that found none
    engine::Ref<CarsManager> m_carsManager;
    engine::Ref<CarSpawnPoints> m_carSpawnPoints;
    engine::Ref<PullOverPoints> m_pullOverPoints;
    engine::Ref<SpawnPoints> m_spawnPoints;
    engine::Ref<EmojisController> m_emojisController;
    engine::Ref<Player> m_player;
    engine::Ref<Car> m_interactedCar;
};
