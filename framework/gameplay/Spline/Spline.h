#pragma once
// A piecewise cubic Bezier curve in the component's local frame: every third control point is an anchor
// on the curve, the two around it its handles. Positions are asked for with t in 0..1, as the plain curve
// parameter or, with distributed evaluation, as a fraction of the length (shares measured on wake).
// Editing keeps each anchor's handles true to its mode; a loop makes the last anchor the first.
// Needs at least one curve (four points): an emptier spline evaluates to the origin.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace ZBGameplay {

class Spline : public engine::Component {
public:
    enum class BezierControlPointMode : int32_t { Free = 0, Aligned = 1, Mirrored = 2 };

    static void Reflect(auto& t) {
        t.Field("m_points", &Spline::m_points)
            .Field("m_modes", &Spline::m_modes)
            .Field("m_loop", &Spline::m_loop)
            .Field("m_distributedEvaluation", &Spline::m_distributedEvaluation)
            .Field("m_isInWorldSpace", &Spline::m_isInWorldSpace)
            .Field("m_showDirection", &Spline::m_showDirection)
            .Field("m_directionColour", &Spline::m_directionColour)
            .Field("m_stepsPerCurve", &Spline::m_stepsPerCurve)
            .Field("m_directionScale", &Spline::m_directionScale)
            .Field("m_renderWhenNotSelected", &Spline::m_renderWhenNotSelected);
    }

    Spline() { Reset(); }

    // Position at t (world coordinates when m_isInWorldSpace, else local). t is clamped to 0..1.
    glm::vec3 GetPoint(float t) const;
    glm::vec3 GetPointInternal(float t, bool distributedEvaluation) const;
    // The curve's first derivative at t (plain parameter) minus the component's local position; local.
    glm::vec3 GetVelocity(float t) const;

    // Out-of-range indices are errors: logged, then a zero point / Free / nothing changed.
    glm::vec3 GetControlPoint(int32_t index) const;
    void SetControlPoint(int32_t index, glm::vec3 point);
    BezierControlPointMode GetControlPointMode(int32_t index) const;
    void SetControlPointMode(int32_t index, BezierControlPointMode mode);
    void EnforceMode(int32_t index);

    bool Loop() const { return m_loop; }
    void SetLoop(bool loop);
    const std::vector<glm::vec3>& Points() const { return m_points; }
    void SetPoints(std::vector<glm::vec3> points) { m_points = std::move(points); }
    int32_t ControlPointCount() const { return static_cast<int32_t>(m_points.size()); }
    int32_t CurveCount() const { return m_points.empty() ? 0 : (ControlPointCount() - 1) / 3; }

    // Splits curve `point` - 1 in the middle.
    void AddPointAtIndex(int32_t point);
    void Reset();
    void InitSpline();
    void CalculateDistribution();
    const std::vector<float>& segmentDistribution() const { return m_segmentDistribution; }

    float GetLengthApproximately(float startNormalizedT, float endNormalizedT, float accuracy = 50.0f) const;
    glm::vec3 FindClosestPoint(const glm::vec3& worldPos, float& normalizedT, float accuracy = 100.0f) const;
    static float AccuracyToStepSize(float accuracy);

    static glm::vec3 GetPoint(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
                              float t);
    static glm::vec3 GetFirstDerivative(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                                        const glm::vec3& p3, float t);
    static glm::vec3 GetPoint(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, float t);
    static glm::vec3 GetFirstDerivative(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, float t);

    bool ShowDirection() const { return m_showDirection; }
    bool RenderWhenNotSelected() const { return m_renderWhenNotSelected; }
    engine::Color GetDirectionColour() const { return m_directionColour; }
    float GetDirectionScale() const { return m_directionScale; }
    int32_t GetDirectionStepSize() const { return m_stepsPerCurve; }
    bool IsInWorldSpace() const { return m_isInWorldSpace; }

    void Awake() override;

    std::vector<glm::vec3> m_points;
    std::vector<BezierControlPointMode> m_modes;
    bool m_loop = false;
    bool m_distributedEvaluation = false;
    bool m_isInWorldSpace = false;
    bool m_showDirection = false;
    engine::Color m_directionColour{0.0f, 1.0f, 0.0f, 1.0f};
    int32_t m_stepsPerCurve = 10;
    float m_directionScale = 0.5f;
    bool m_renderWhenNotSelected = false;
    std::vector<float> m_segmentDistribution;

private:
    // Curve index (first point) and local parameter for plain t in 0..1.
    void Locate(float t, int32_t& first, float& local) const;
};

} // namespace ZBGameplay
