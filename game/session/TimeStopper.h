#pragma once
// Freezes game time for as long as it exists: sets the time scale to 0 when created and puts back
// the scale it found when destroyed. Real-time waits and unscaled animation keep running.

#include "engine/core/Component.h"

class TimeStopper : public engine::Component {
public:
    static void Reflect(auto& t) { t.Field("m_timeScale", &TimeStopper::m_timeScale); }

    void Awake() override;
    void OnDestroy() override;

    float m_timeScale = 1.0f; // the scale found at creation
};
