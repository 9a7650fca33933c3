#include "ghosts/showcase/TrackProgress.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "framework/gameplay/Spline/Spline.h"
#include "ghosts/RankedPlayer.h"

void TrackProgress::ResetProgress() {
    m_t = 0.0f;
    m_laps = 0;
    if (auto* ranked = GetComponent<ZBGameplay::RankedPlayer>()) {
        ranked->SetPoints(0);
    }
}

void TrackProgress::Measure() {
    const ZBGameplay::Spline* spline = m_spline.Get();
    if (spline == nullptr) {
        return;
    }
    float t = 0.0f;
    spline->FindClosestPoint(transform().position(), t, 400.0f);
    if (t < 0.0f) {
        return;
    }
    // Crossing the start line one way or the other changes the lap count.
    if (m_t > 0.75f && t < 0.25f) {
        ++m_laps;
    } else if (m_t < 0.25f && t > 0.75f) {
        --m_laps;
    }
    m_t = t;
    if (auto* ranked = GetComponent<ZBGameplay::RankedPlayer>()) {
        const auto points = static_cast<int32_t>(std::lround((m_laps + m_t) * 1000.0));
        if (points != ranked->Points()) {
            ranked->SetPoints(points);
        }
    }
}

void TrackProgress::LateUpdate() {
    if (m_counting) {
        Measure();
    }
}
