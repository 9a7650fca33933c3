#pragma once
// The root of the game scene: holds the scene's managers so that every object reaches them through
// one singleton, starts the game when initialised, keeps the level's tallies for the level-complete
// screen (money and the good and bad summary lines "<description>/$<amount>"), remembers the car
// being dealt with, decides when each first-time tutorial appears and eases the global time scale
// towards its target in real time (so a tutorial can stop the game and release it again).
//
// The actors of the road (player, cars manager, spawn and pull-over points, emoji controller) are
// held as their objects; the round reset calls the player's Setup, the cars manager's Reset and the
// emoji controller's ResetActions on the components of those objects.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/content/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Canvas.h"
#include "framework/core/Utils/MonoSingleton.h"
#include "game/content/DriverScriptable.h"
#include "game/content/RoundScriptable.h"
#include "game/screens/TargetCarMarker.h"

class SceneController;
class GameStateController;
class LevelManager;

class GameManager : public ZBCore::Utils::MonoSingleton<GameManager> {
public:
    static void Reflect(auto& t) {
        t.Field("m_sceneController", &GameManager::m_sceneController)
            .Field("m_stateController", &GameManager::m_stateController)
            .Field("m_spawnPoints", &GameManager::m_spawnPoints)
            .Field("m_carSpawnPoints", &GameManager::m_carSpawnPoints)
            .Field("m_pullOverPoints", &GameManager::m_pullOverPoints)
            .Field("m_levelManager", &GameManager::m_levelManager)
            .Field("m_carsManager", &GameManager::m_carsManager)
            .Field("m_emojisController", &GameManager::m_emojisController)
            .Field("m_moneyEarnedThisLevel", &GameManager::m_moneyEarnedThisLevel)
            .Field("m_canvas", &GameManager::m_canvas)
            .Field("m_targetCarIndicator", &GameManager::m_targetCarIndicator)
            .Field("m_player", &GameManager::m_player)
            .Field("m_targetTimeScale", &GameManager::m_targetTimeScale)
            .Field("m_timeScaleLerpSpeed", &GameManager::m_timeScaleLerpSpeed)
            .Method("ResetScene", &GameManager::ResetScene)
            .Method("ResetGame", &GameManager::ResetGame)
            .Method("CheckShowScannerInfinityFTUE", &GameManager::CheckShowScannerInfinityFTUE)
            .Method("CheckShowScanCarFTUE", &GameManager::CheckShowScanCarFTUE)
            .Method("CheckShowScannerFTUE", &GameManager::CheckShowScannerFTUE)
            .Method("CheckShowPulloverFTUE", &GameManager::CheckShowPulloverFTUE)
            .Method("CheckShowSpikesFTUE", &GameManager::CheckShowSpikesFTUE)
            .Method("HideScannerFTUE", &GameManager::HideScannerFTUE);
    }

    // Hands the root canvas to the screen manager, puts the start screen up, loads the level's road
    // scene and starts the time-scale easing (runs once per run).
    void Init() override;

    SceneController* sceneController() const;
    GameStateController* stateController() const;
    LevelManager* levelManager() const;
    engine::GameObject* spawnPoints() const { return m_spawnPoints.Get(); }
    engine::GameObject* carSpawnPoints() const { return m_carSpawnPoints.Get(); }
    engine::GameObject* pullOverPoints() const { return m_pullOverPoints.Get(); }
    engine::GameObject* carsManager() const { return m_carsManager.Get(); }
    engine::GameObject* emojisController() const { return m_emojisController.Get(); }
    engine::GameObject* player() const { return m_player.Get(); }
    int32_t moneyEarnedThisLevel() const { return m_moneyEarnedThisLevel; }
    const std::vector<std::string>& levelCompleteDetailsBad() const { return m_levelCompleteDetailsBad; }
    const std::vector<std::string>& levelCompleteDetailsGood() const { return m_levelCompleteDetailsGood; }

    void RegisterPlayer(engine::GameObject* player) { m_player = player; }
    // Start of every round: no interacted car, player and traffic reset, round tutorials re-armed.
    void ResetScene();
    // A level's scene has loaded: money and summary lines cleared, round reset, progress 0.
    void ResetGame();
    void AddLevelCompleteDetailsBad(const std::string& details) { m_levelCompleteDetailsBad.push_back(details); }
    void AddLevelCompleteDetailsGood(const std::string& details) { m_levelCompleteDetailsGood.push_back(details); }
    void IncrementMoneyEarned(int32_t amount) { m_moneyEarnedThisLevel += amount; }
    // The player's world position (origin when there is no player).
    engine::Vector3 GetPlayerPosition() const;
    // The car being pulled over, spiked, chased or hit, with its driver record.
    void SetInteractedCar(engine::GameObject* car, const DriverScriptable* driver);
    // The driver of the interacted car; none when there is none or the car is gone.
    const DriverScriptable* GetInteractedCar() const;
    engine::GameObject* interactedCar() const { return m_interactedCar.Get(); }

    // Tutorial triggers: each shows its tutorial once (while its flag is clear) when the current round
    // asks for it, and eases the game to a stop.
    void CheckShowScannerInfinityFTUE();
    void CheckShowScanCarFTUE();
    void CheckShowScannerFTUE();
    void CheckShowPulloverFTUE();
    void CheckShowSpikesFTUE();
    // The first touch takes the SCAN hint down, once per run, unless a tool tutorial came up meanwhile.
    void HideScannerFTUE();
    // The time scale eases towards `time` at `speed` per second of real time.
    void SetGameTime(float time, float speed);
    float targetTimeScale() const { return m_targetTimeScale; }
    // The pause pop-up's pause: game time stands still until resumed, whatever a tutorial asks
    // meanwhile; on resuming it eases back to the target like any release.
    void SetPaused(bool paused) { m_paused = paused; }
    bool paused() const { return m_paused; }
    float timeScaleLerpSpeed() const { return m_timeScaleLerpSpeed; }
    // The next portrait for a driver without one: every portrait once before any repeats; none when
    // AssetsConfig has none.
    const engine::Sprite* GetNextSprite();
    // The first-car marker follows `car` (it decides whether this round shows it); `canStillScan`
    // tells it when the car's scan is done.
    void SetTargetCar(engine::GameObject* car, std::function<bool()> canStillScan = {});

    // Authored.
    engine::Ref<SceneController> m_sceneController;
    engine::Ref<GameStateController> m_stateController;
    engine::Ref<engine::GameObject> m_spawnPoints;
    engine::Ref<engine::GameObject> m_carSpawnPoints;
    engine::Ref<engine::GameObject> m_pullOverPoints;
    engine::Ref<LevelManager> m_levelManager;
    engine::Ref<engine::GameObject> m_carsManager;
    engine::Ref<engine::GameObject> m_emojisController;
    int32_t m_moneyEarnedThisLevel = 0;
    engine::Ref<engine::Canvas> m_canvas;
    engine::Ref<TargetCarMarker> m_targetCarIndicator;
    engine::Ref<engine::GameObject> m_player;
    float m_targetTimeScale = 1.0f;
    float m_timeScaleLerpSpeed = 3.8f;

    // Run time.
    engine::Ref<engine::GameObject> m_interactedCar;
    const DriverScriptable* m_interactedDriver = nullptr;
    std::vector<std::string> m_levelCompleteDetailsBad;
    std::vector<std::string> m_levelCompleteDetailsGood;
    std::vector<const engine::Sprite*> m_driverSpritesAvailable;
    bool m_showedScannerInfinityFTUE = false;
    bool m_showedPulloverFTUE = false;
    bool m_showedSpikesFTUE = false;
    bool m_showedScanTargetFTUE = false;
    bool m_showedScannerBtnFTUE = false;
    bool m_hidScannerInfinityFTUE = false;
    bool m_paused = false;

private:
    engine::Routine EaseTimeScale();
    const RoundScriptable* CurrentRound() const;
};
