#pragma once
// An authored easing curve: maps 0..1 to a value from m_from to m_to along one of the engine's easing
// shapes (a linear 0 → 1 by default). Patterns and timed routines shape their blends with it; a line's
// width curve is one too.

#include "engine/tween/Ease.h"

namespace ZBGameplay {

struct EasingCurve {
    static void Reflect(auto& t) {
        t.Field("m_ease", &EasingCurve::m_ease).Field("m_from", &EasingCurve::m_from).Field("m_to", &EasingCurve::m_to);
    }

    // t outside 0..1 is clamped first (the shapes are defined on 0..1 only).
    float Evaluate(float t) const;

    engine::EaseType m_ease = engine::EaseType::Linear;
    float m_from = 0.0f;
    float m_to = 1.0f;
};

} // namespace ZBGameplay
