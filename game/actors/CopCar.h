#pragma once
// On the police cars of a chase round: switches their sirens on 0.1 s (game time) after they appear.
// The spawner sets the flag on the template before copying it, so every copy starts with it; a copy
// clears its own flag when it starts the lights.

#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/actors/SirensController.h"

class CopCar : public engine::Component {
public:
    static constexpr float SIRENS_DELAY = 0.1f;

    static void Reflect(auto& t) {
        t.Field("m_sirens", &CopCar::m_sirens).Field("m_useDelayedPlay", &CopCar::m_useDelayedPlay);
    }

    void DelayedPlay() { m_useDelayedPlay = true; }
    void PlaySirens();
    void Start() override;

    engine::Ref<SirensController> m_sirens;
    bool m_useDelayedPlay = false;

private:
    engine::Routine PlaySirensLater();
};
