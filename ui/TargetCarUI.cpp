/*
 * Shows a marker over one car. A state change hides it and, on COP_SCENE, drops the old car and
 * rereads the level and round figures; FollowCar tests those figures before it takes a car, and
 * LateUpdate then moves the marker with it. Hiding only sets the alpha to zero, so m_car stays set
 * until the next COP_SCENE.
 */
#include "ui/TargetCarUI.h"

#include <utility>

#include "engine/log/Log.h"
#include "game/GameplayEvents.h"
#include "game/session/GameManager.h"
#include "game/session/LevelManager.h"

void TargetCarUI::Awake() {
    GameplayEvents::GameStateChangedEvent.Subscribe(this, &TargetCarUI::Gameplay_Events);
    GameplayEvents::HideFTUEEvent.Subscribe(this, &TargetCarUI::Gameplay_HideFTUE);
}

void TargetCarUI::OnDestroy() {
    GameplayEvents::GameStateChangedEvent.Unsubscribe(this, &TargetCarUI::Gameplay_Events);
    GameplayEvents::HideFTUEEvent.Unsubscribe(this, &TargetCarUI::Gameplay_HideFTUE);
}

void TargetCarUI::SetOpacity(float alpha) {
    if (CanvasGroupController* group = m_canvasController.Get()) {
        group->SetAlpha(alpha);
    }
}

void TargetCarUI::Gameplay_Events(GameStates state) {
    SetOpacity(0.0f);
    if (state != GameStates::COP_SCENE) {
        return;
    }
    m_car = nullptr;
    m_carScript = {};
    GameManager* manager = GameManager::Instance();
    // Without a manager or level manager the figures keep their earlier values; both start at 0,
    // which FollowCar accepts.
    if (const LevelManager* levels = manager != nullptr ? manager->levelManager() : nullptr) {
        m_currentLevel = levels->GetLevel();
        m_roundsCompleted = levels->GetRoundsCompleted();
    }
}

void TargetCarUI::FollowCar(engine::GameObject* car, std::function<bool()> canStillScan) {
    // The first car wins: while m_car is set, later calls are ignored, even if the marker has been
    // hidden since.
    if (car == nullptr || m_car || m_currentLevel != 0 || m_roundsCompleted != 0) {
        return;
    }
    if (CanvasGroupController* group = m_canvasController.Get()) {
        group->SetAlpha(1.0f, FADE_IN_SECONDS);
    }
    m_car = car;
    m_carScript = std::move(canStillScan);
    engine::Log::Debug("Tutorial hint: SCAN_TARGET");
    transform().SetPosition(car->transform().position());
}

void TargetCarUI::LateUpdate() {
    engine::GameObject* car = m_car.Get();
    // An empty m_carScript sets no limit on the marker and has to be tested first, since calling
    // an empty std::function throws.
    if (car != nullptr && m_carScript && !m_carScript()) {
        SetOpacity(0.0f);
    }
    if (car != nullptr) {
        transform().SetPosition(car->transform().position());
    }
}

void TargetCarUI::Gameplay_HideFTUE() {
    SetOpacity(0.0f);
    if (GameManager* manager = GameManager::Instance()) {
        manager->SetGameTime(1.0f, 3.8f);
    }
}
