#pragma once
// How far a racer has come along a closed track: laps plus the share of the current lap (the closest
// point of the track's spline, searched near the last one), written into the racer's RankedPlayer as
// points (a hundred-thousandth of a lap each) so the ranking orders everyone by progress.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ZBGameplay {
class Spline;
class RankedPlayer;
} // namespace ZBGameplay

class TrackProgress : public engine::Component {
public:
    static void Reflect(auto& t) { t.Field("m_spline", &TrackProgress::m_spline); }

    // Laps + share of the lap; the start line is 0.
    double Progress() const { return m_laps + m_t; }
    int32_t laps() const { return m_laps; }
    float lapShare() const { return m_t; }
    // Back to the start line (a new race).
    void ResetProgress();
    // Measures the current position now (LateUpdate does it every frame, after the racers moved).
    void Measure();

    void LateUpdate() override;

    engine::Ref<ZBGameplay::Spline> m_spline;
    bool m_counting = false; // the race is on

private:
    float m_t = 0.0f;
    int32_t m_laps = 0;
};
