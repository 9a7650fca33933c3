#pragma once
// The marker that points out the first car in the very first round of the game (level index 0, no
// round finished yet): it fades in over the car when the game manager asks it to follow one, rides
// along with it and disappears once the car's scan is done or the tutorial is taken down.
//
// The car is followed by its object; whether it can still be scanned is asked through the callback
// given with it (the car's own query), so the marker keeps no pointer into the car.

#include <cstdint>
#include <functional>

#include "engine/content/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/GameEnums.h"
#include "game/screens/TargetCarMarker.h"
#include "ui/CanvasGroupController.h"

class TargetCarUI : public TargetCarMarker {
public:
    static constexpr float FADE_IN_SECONDS = 0.5f; // real time

    static void Reflect(auto& t) { t.Field("m_canvasController", &TargetCarUI::m_canvasController); }

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

    void Gameplay_Events(GameStates state);
    void Gameplay_HideFTUE();
    void FollowCar(engine::GameObject* car, std::function<bool()> canStillScan = {}) override;

    engine::GameObject* followedCar() const { return m_car.Get(); }

    engine::Ref<CanvasGroupController> m_canvasController;

private:
    void SetOpacity(float alpha);

    engine::Ref<engine::GameObject> m_car;
    std::function<bool()> m_carScript;
    int32_t m_currentLevel = 0;
    int32_t m_roundsCompleted = 0;
};
