#pragma once
// Draws a spline as a polyline: ⌊m_accuracy⌋ + 1 samples of GetPoint, on a copy of an authored line
// object or on a new child "LineRender". Built when it starts and, with m_updateInRealtime, every physics
// step. The engine's line has one width: the width curve's middle value; m_lineMat is its colour (a
// clear colour leaves the line's own).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "framework/gameplay/EasingCurve.h"

namespace engine {
class LineRenderer;
}

namespace ZBGameplay {

class Spline;

class SplineDrawer : public engine::Component {
public:
    static void Reflect(auto& t) {
        t.Field("m_updateInRealtime", &SplineDrawer::m_updateInRealtime)
            .Field("m_spline", &SplineDrawer::m_spline)
            .Field("m_lineRenderPrefab", &SplineDrawer::m_lineRenderPrefab)
            .Field("m_lineMat", &SplineDrawer::m_lineMat)
            .Field("m_lineCurve", &SplineDrawer::m_lineCurve)
            .Field("m_accuracy", &SplineDrawer::m_accuracy);
    }

    engine::LineRenderer* LineRender() const;
    void AddPointsSpline();

    void Start() override;
    void FixedUpdate() override;

    bool m_updateInRealtime = false;
    engine::Ref<Spline> m_spline;
    engine::Ref<engine::GameObject> m_lineRenderPrefab; // optional line object to copy
    engine::Color m_lineMat = engine::Color::Clear();
    EasingCurve m_lineCurve{engine::EaseType::Linear, 0.3f, 0.3f};
    float m_accuracy = 100.0f;

private:
    engine::Ref<engine::LineRenderer> m_lr;
};

} // namespace ZBGameplay
