/*
 * Eases the input and blends linearly between the two authored ends.
 */
#include "framework/gameplay/EasingCurve.h"

#include <algorithm>
#include <cmath>

namespace ZBGameplay {

float EasingCurve::Evaluate(float t) const {
    // NaN is caught first because std::clamp would let it through; it counts as 0.
    const float clamped = std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
    return m_from + (m_to - m_from) * engine::Ease::Evaluate(m_ease, clamped);
}

} // namespace ZBGameplay
