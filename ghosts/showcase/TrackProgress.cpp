#include "ghosts/showcase/TrackProgress.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "framework/gameplay/Spline/Spline.h"
#include "ghosts/RankedPlayer.h"

namespace {

constexpr float COARSE = 200.0f; // samples over the lap
constexpr int FINE = 16;         // samples on each side of the coarse answer, within one coarse step
constexpr double POINTS_PER_LAP = 100000.0;

} // namespace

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
    const glm::vec3 at = transform().position();
    float t = 0.0f;
    spline->FindClosestPoint(at, t, COARSE);
    if (t < 0.0f) {
        return;
    }
    // A finer look around the coarse answer, so racers side by side do not swap places on sampling.
    const float step = ZBGameplay::Spline::AccuracyToStepSize(COARSE);
    float best = t;
    float bestDistance = glm::distance(spline->GetPoint(t), at);
    for (int i = -FINE; i <= FINE; ++i) {
        const float candidate = std::fmod(t + step * static_cast<float>(i) / FINE + 1.0f, 1.0f);
        const float d = glm::distance(spline->GetPoint(candidate), at);
        if (d < bestDistance) {
            bestDistance = d;
            best = candidate;
        }
    }
    t = best;
    // Crossing the start line one way or the other changes the lap count; standing on the line is lap 0.
    if (m_t > 0.75f && t < 0.25f) {
        ++m_laps;
    } else if (m_t < 0.25f && t > 0.75f) {
        if (1.0f - t + m_t < 0.002f) {
            t = 0.0f;
        } else {
            --m_laps;
        }
    }
    m_t = t;
    if (auto* ranked = GetComponent<ZBGameplay::RankedPlayer>()) {
        const auto points = static_cast<int32_t>(std::lround((m_laps + m_t) * POINTS_PER_LAP));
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
