/*
 * Samples a spline into a line renderer's point list. Start copies or creates the line and keeps
 * it in m_lr; AddPointsSpline then refills its points, and returns early while that reference is
 * empty, so FixedUpdate needs no check of its own.
 */
#include "framework/gameplay/Spline/SplineDrawer.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/render/LineRenderer.h"
#include "framework/gameplay/Spline/Spline.h"

namespace ZBGameplay {

engine::LineRenderer* SplineDrawer::LineRender() const {
    return m_lr.Get();
}

void SplineDrawer::Start() {
    if (!m_spline) {
        engine::Log::Error("Spline is null (" + gameObject().Path() + ")");
        return;
    }
    // A copied line keeps its own colour and width; m_lineMat and m_lineCurve apply only to the
    // line created below.
    if (engine::GameObject* prefab = m_lineRenderPrefab.Get()) {
        engine::GameObject* copy = engine::World::Current()->Instantiate(*prefab, &transform());
        copy->SetActive(true);
        m_lr = copy->GetComponent<engine::LineRenderer>();
        if (m_lr) {
            AddPointsSpline();
        }
        return;
    }
    engine::GameObject* child = engine::GameObject::Create("LineRender", &transform());
    m_lr = child->AddComponent<engine::LineRenderer>();
    AddPointsSpline();
    if (m_lineMat.a > 0.0f) {
        m_lr->m_color = {m_lineMat.r, m_lineMat.g, m_lineMat.b, m_lineMat.a};
    }
    m_lr->m_width = m_lineCurve.Evaluate(0.5f);
}

void SplineDrawer::AddPointsSpline() {
    engine::LineRenderer* line = m_lr.Get();
    const Spline* spline = m_spline.Get();
    if (line == nullptr || spline == nullptr || !(m_accuracy >= 0.0f) || !std::isfinite(m_accuracy)) {
        return;
    }
    // An accuracy of 100 gives 101 samples from t = 0 to 1, and 0 gives a single point at the
    // start. GetPoint clamps a t that rounding carries past 1.
    const auto samples = static_cast<size_t>(std::floor(m_accuracy)) + 1;
    line->m_points.resize(samples);
    const float step = m_accuracy > 0.0f ? 1.0f / m_accuracy : 0.0f;
    float t = 0.0f;
    for (size_t i = 0; i < samples; ++i, t += step) {
        line->m_points[i] = spline->GetPoint(t);
    }
}

void SplineDrawer::FixedUpdate() {
    if (m_updateInRealtime) {
        AddPointsSpline();
    }
}

} // namespace ZBGameplay
