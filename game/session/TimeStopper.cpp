/*
 * Holds game time at zero between Awake and OnDestroy.
 */
#include "game/session/TimeStopper.h"

#include "engine/time/Time.h"

void TimeStopper::Awake() {
    // Read before zeroing, or OnDestroy would restore 0.
    m_timeScale = engine::Time::timeScale();
    engine::Time::SetTimeScale(0.0f);
}

void TimeStopper::OnDestroy() {
    engine::Time::SetTimeScale(m_timeScale);
}
