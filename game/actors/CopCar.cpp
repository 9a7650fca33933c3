/*
 * Starts a car's sirens, either on request or, when the flag is set at Start, after a short wait.
 */
#include "game/actors/CopCar.h"

void CopCar::PlaySirens() {
    if (SirensController* sirens = m_sirens.Get()) {
        sirens->Play();
    }
}

void CopCar::Start() {
    if (m_useDelayedPlay) {
        m_useDelayedPlay = false;
        StartRoutine(PlaySirensLater());
    }
}

engine::Routine CopCar::PlaySirensLater() {
    co_await engine::WaitForSeconds{SIRENS_DELAY};
    PlaySirens();
}
