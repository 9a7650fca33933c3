/*
 * Runs the shared state of a play session. Init brings up the screens, asks for the road scene and
 * starts a routine that lasts as long as the game and moves the global time scale. The tutorial
 * triggers never touch that scale themselves: they send an event and store a target, which the
 * routine then approaches frame by frame. ResetGame clears the level's tallies and includes
 * ResetScene, which prepares a single round and leaves the tallies alone.
 */
#include "game/session/GameManager.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/time/Time.h"
#include "framework/core/UserInterface/ScreenManager.h"
#include "game/GameplayEvents.h"
#include "game/actors/CarsManager.h"
#include "game/actors/EmojisController.h"
#include "game/actors/Player.h"
#include "game/content/AssetsConfig.h"
#include "game/screens/GameScreens.h"
#include "game/session/GameStateController.h"
#include "game/session/LevelManager.h"
#include "game/session/SceneController.h"

namespace {

// The component T on a wired `object`, for the round reset to call. Null when the object is not
// wired; an error when it is wired but lacks the component.
template <class T> T* Wired(engine::GameObject* object, std::string_view typeName, std::string_view method) {
    if (object == nullptr) {
        return nullptr;
    }
    if (T* component = object->GetComponent<T>()) {
        return component;
    }
    engine::Log::Error(fmt::format("GameManager: {} has no {} to call {}", object->name(), typeName, method));
    return nullptr;
}

} // namespace

void GameManager::Init() {
    // A game scene without a root canvas (a developer set-up that plays without the screens) runs
    // the rules alone.
    if (m_canvas) {
        if (auto* screens = ZBUserInterface::ScreenManager::Instance()) {
            // The canvas is handed over before the first page is pushed, because pages are stacked
            // on the screen manager.
            screens->SetRootCanvas(m_canvas.Get());
        }
        if (GameScreens* pages = GameScreens::Get()) {
            pages->PushStartScreen();
        }
    } else {
        engine::Log::Message("GameManager: no root canvas; the game runs without its screens");
    }
    if (SceneController* scenes = sceneController()) {
        scenes->GenerateScenario();
    } else {
        engine::Log::Error("GameManager: no scene controller; nothing to load");
    }
    // Started even when the scene controller is missing, so pausing and tutorial stops work in any
    // set-up.
    StartRoutine(EaseTimeScale());
}

engine::Routine GameManager::EaseTimeScale() {
    while (true) {
        // Waiting comes first so that the paused branch, which jumps back to the top, also gives
        // up control each frame; otherwise the loop would spin forever.
        co_await engine::NextFrame{};
        if (m_paused) {
            // Only the live scale is forced to 0. The stored target is untouched, so resuming
            // eases from 0 to whatever was asked last.
            engine::Time::SetTimeScale(0.0f);
            continue;
        }
        // Real time is needed here: scaled time stands still at scale 0, and the scale could never
        // rise again. The clamp stops a long frame from overshooting: 0.5 s at speed 3.8 gives
        // 1.9, cut to 1, which lands on the target.
        const float t = std::clamp(engine::Time::unscaledDeltaTime() * m_timeScaleLerpSpeed, 0.0f, 1.0f);
        const float current = engine::Time::timeScale();
        // Each frame closes a share of the remaining gap, so the change slows as it nears the
        // target. With t = 0.076 (0.02 s at 3.8), going from 1 to 0 first gives 0.924.
        engine::Time::SetTimeScale(current + (m_targetTimeScale - current) * t);
    }
}

SceneController* GameManager::sceneController() const {
    return m_sceneController.Get();
}

GameStateController* GameManager::stateController() const {
    return m_stateController.Get();
}

LevelManager* GameManager::levelManager() const {
    return m_levelManager.Get();
}

void GameManager::ResetScene() {
    // Cleared before the other resets, so anything they call already finds no interacted car.
    m_interactedCar = nullptr;
    m_interactedDriver = nullptr;
    if (GameStateController* states = stateController()) {
        states->BeginRound();
    }
    // An actor that is missing does not stop the reset; Wired returns null and the next one is
    // still handled.
    if (Player* player = Wired<Player>(m_player.Get(), "Player", "Setup")) {
        player->Setup();
    }
    if (CarsManager* cars = Wired<CarsManager>(m_carsManager.Get(), "CarsManager", "Reset")) {
        cars->Reset();
    }
    if (EmojisController* emojis =
            Wired<EmojisController>(m_emojisController.Get(), "EmojisController", "ResetActions")) {
        emojis->ResetActions();
    }
    // The scan-target, scan-button and first-touch flags stay: those hints appear once per run.
    m_showedScannerInfinityFTUE = false;
    m_showedPulloverFTUE = false;
    m_showedSpikesFTUE = false;
}

void GameManager::ResetGame() {
    m_moneyEarnedThisLevel = 0;
    m_levelCompleteDetailsBad.clear();
    m_levelCompleteDetailsGood.clear();
    ResetScene();
    if (LevelManager* levels = levelManager()) {
        levels->ResetProgress();
    }
}

engine::Vector3 GameManager::GetPlayerPosition() const {
    const engine::GameObject* player = m_player.Get();
    return player != nullptr ? player->transform().position() : engine::Vector3(0.0f);
}

void GameManager::SetInteractedCar(engine::GameObject* car, const DriverScriptable* driver) {
    m_interactedCar = car;
    // Without a car the driver is dropped too, so this setter never leaves a driver on its own.
    m_interactedDriver = car != nullptr ? driver : nullptr;
}

const DriverScriptable* GameManager::GetInteractedCar() const {
    // The car reference is tested first because the plain driver pointer would stay set after the
    // car is gone.
    return m_interactedCar ? m_interactedDriver : nullptr;
}

const RoundScriptable* GameManager::CurrentRound() const {
    const LevelManager* levels = levelManager();
    // Null here makes every tutorial trigger below do nothing.
    return levels != nullptr ? levels->GetCurrentRoundData() : nullptr;
}

void GameManager::CheckShowScannerInfinityFTUE() {
    const RoundScriptable* round = CurrentRound();
    if (round != nullptr && round->showScannerFTUE && !m_showedScannerInfinityFTUE) {
        // The flag is raised before the event goes out, so a listener that calls back into this
        // method cannot show the hint twice.
        m_showedScannerInfinityFTUE = true;
        GameplayEvents::SendShowFTUEEvent(FTUETypes::SCAN);
        // At speed 0.5 the stop is gentle: with 0.02 s frames, about 0.61 of full speed is left
        // after one second.
        SetGameTime(0.0f, 0.5f);
    }
}

void GameManager::CheckShowScanCarFTUE() {
    const RoundScriptable* round = CurrentRound();
    // While the sweep hint is up the marker waits: the first touch that takes that hint down would
    // otherwise release the marker's hold too, and the car would drive on unscanned.
    const bool sweepHintUp = m_showedScannerInfinityFTUE && !m_hidScannerInfinityFTUE;
    // When the sweep hint holds this one back, its flag stays clear, so a later call can still
    // show it.
    if (round != nullptr && round->showScannerFTUE && !m_showedScanTargetFTUE && !sweepHintUp) {
        m_showedScanTargetFTUE = true;
        GameplayEvents::SendShowFTUEEvent(FTUETypes::SCAN_TARGET);
        SetGameTime(0.0f, 0.5f);
    }
}

void GameManager::CheckShowScannerFTUE() {
    const RoundScriptable* round = CurrentRound();
    if (round != nullptr && round->showScannerFTUE && !m_showedScannerBtnFTUE) {
        m_showedScannerBtnFTUE = true;
        GameplayEvents::SendShowFTUEEvent(FTUETypes::SCAN_BUTTON);
        SetGameTime(0.0f, 0.5f);
    }
}

void GameManager::CheckShowPulloverFTUE() {
    const RoundScriptable* round = CurrentRound();
    if (round != nullptr && round->showPulloverFTUE && !m_showedPulloverFTUE) {
        m_showedPulloverFTUE = true;
        GameplayEvents::SendShowFTUEEvent(FTUETypes::PULL_OVER);
        // Four times the speed of the scan hints: about 0.13 of full speed is left after one
        // second.
        SetGameTime(0.0f, 2.0f);
    }
}

void GameManager::CheckShowSpikesFTUE() {
    const RoundScriptable* round = CurrentRound();
    const LevelManager* levels = levelManager();
    // The round's own flag is not enough; GetLevel must also return 2, so setting showSpikesFTUE
    // in another level has no effect.
    if (levels != nullptr && levels->GetLevel() == 2 && round != nullptr && round->showSpikesFTUE &&
        !m_showedSpikesFTUE) {
        m_showedSpikesFTUE = true;
        GameplayEvents::SendShowFTUEEvent(FTUETypes::SPIKES);
        SetGameTime(0.0f, 2.0f);
    }
}

void GameManager::HideScannerFTUE() {
    // The pull-over and spikes flags block the hide only until ResetScene clears them.
    if (m_showedScannerInfinityFTUE && !m_hidScannerInfinityFTUE && !m_showedPulloverFTUE && !m_showedSpikesFTUE) {
        m_hidScannerInfinityFTUE = true;
        GameplayEvents::SendHideFTUEEvent();
    }
}

void GameManager::SetGameTime(float time, float speed) {
    // Only stored here; EaseTimeScale applies both values from its next pass, and the latest call
    // wins.
    m_targetTimeScale = time;
    m_timeScaleLerpSpeed = speed;
}

const engine::Sprite* GameManager::GetNextSprite() {
    // The pool is refilled only once it is empty. With three different portraits the first three
    // draws all differ, while the fourth may equal the third.
    if (m_driverSpritesAvailable.empty()) {
        if (const AssetsConfig* assets = AssetsConfig::Instance()) {
            m_driverSpritesAvailable = assets->driverSprites;
        }
    }
    // Still empty means no config or no portraits; leaving now avoids drawing an index from an
    // empty list.
    if (m_driverSpritesAvailable.empty()) {
        return nullptr;
    }
    // Relies on Range leaving out its upper bound: with three portraits the index must be 0 to 2,
    // or the lookup and the erase would run past the end.
    const int index = engine::Random::Range(0, static_cast<int>(m_driverSpritesAvailable.size()));
    const engine::Sprite* sprite = m_driverSpritesAvailable[static_cast<size_t>(index)];
    m_driverSpritesAvailable.erase(m_driverSpritesAvailable.begin() + index);
    return sprite;
}

void GameManager::SetTargetCar(engine::GameObject* car, std::function<bool()> canStillScan) {
    if (TargetCarMarker* marker = m_targetCarIndicator.Get()) {
        marker->FollowCar(car, std::move(canStillScan));
    }
}
