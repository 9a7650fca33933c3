#pragma once
// The first-time hints: the game manager raises ShowFTUEEvent when a tutorial is due (and eases the
// game to a stop); this shows the matching hint. Pressing any tool button, or HideFTUEEvent, takes
// every hint down and lets the game run again.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/GameEnums.h"

class FTUEController : public engine::Component {
public:
    static constexpr float RELEASE_TIME_SCALE = 1.0f;
    static constexpr float RELEASE_SPEED = 3.8f;

    static void Reflect(auto& t) {
        t.Field("m_scanBtnFTUE", &FTUEController::m_scanBtnFTUE)
            .Field("m_scanFTUE", &FTUEController::m_scanFTUE)
            .Field("m_pulloverFTUE", &FTUEController::m_pulloverFTUE)
            .Field("m_spikesFTUE", &FTUEController::m_spikesFTUE);
    }

    void Awake() override;
    void OnDestroy() override;

    // SCAN_TARGET and NONE show nothing here (the first-car marker serves SCAN_TARGET).
    void Gameplay_ShowFTUE(FTUETypes ftueType);
    void Gameplay_HideFTUE();

    engine::Ref<engine::GameObject> m_scanBtnFTUE;
    engine::Ref<engine::GameObject> m_scanFTUE;
    engine::Ref<engine::GameObject> m_pulloverFTUE;
    engine::Ref<engine::GameObject> m_spikesFTUE;
};
