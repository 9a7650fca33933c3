/*
 * Evaluates and edits a chain of cubic Bezier curves that share their end anchors, so curve k
 * starts at point 3k. A position request goes through GetPointInternal, which may first turn a
 * length fraction into the plain parameter, then through Locate to find the four points.
 * SetControlPoint and SetControlPointMode finish with EnforceMode. The length shares come from
 * CalculateDistribution, run by Awake; editing leaves them as they were until it is called again.
 */
#include "framework/gameplay/Spline/Spline.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/log/Check.h"

namespace ZBGameplay {
namespace {

// NaN needs its own test: std::clamp would pass it through, and Locate would then convert it to an
// integer, which is undefined.
float Clamp01(float t) {
    return std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
}

} // namespace

glm::vec3 Spline::GetPoint(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
                           float t) {
    t = Clamp01(t);
    const float u = 1.0f - t;
    return u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3;
}

glm::vec3 Spline::GetFirstDerivative(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
                                     float t) {
    t = Clamp01(t);
    const float u = 1.0f - t;
    return 3.0f * u * u * (p1 - p0) + 6.0f * u * t * (p2 - p1) + 3.0f * t * t * (p3 - p2);
}

glm::vec3 Spline::GetPoint(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, float t) {
    t = Clamp01(t);
    const float u = 1.0f - t;
    return u * u * p0 + 2.0f * u * t * p1 + t * t * p2;
}

glm::vec3 Spline::GetFirstDerivative(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, float t) {
    return 2.0f * (1.0f - t) * (p1 - p0) + 2.0f * t * (p2 - p1);
}

// Needs at least one curve. With 7 points there are 2 curves: t = 0.75 scales to 1.5, so the curve
// starts at point 3 and the local parameter is 0.5.
void Spline::Locate(float t, int32_t& first, float& local) const {
    const int32_t curves = CurveCount();
    if (t >= 1.0f) {
        first = static_cast<int32_t>(m_points.size()) - 4;
        local = 1.0f;
        return;
    }
    t = Clamp01(t) * static_cast<float>(curves);
    const int32_t whole = std::min(static_cast<int32_t>(t), curves - 1);
    first = whole * 3;
    local = t - static_cast<float>(whole);
}

glm::vec3 Spline::GetPointInternal(float t, bool distributedEvaluation) const {
    const int32_t curves = CurveCount();
    if (curves < 1) {
        return glm::vec3(0.0f); // no curve to evaluate
    }
    // Shares are used only when there is one per curve; otherwise t stays the plain parameter.
    // With shares 0.25 and 0.75, t = 0.5 passes the first curve and lies 0.25 / 0.75 = 0.333 into
    // the second, giving a plain t of 1.333 / 2 = 0.667. Within one curve the mapping is linear,
    // so speed there can still vary.
    if (t < 1.0f && distributedEvaluation && m_segmentDistribution.size() == static_cast<size_t>(curves)) {
        const float target = Clamp01(t);
        float before = 0.0f;
        int32_t k = 0;
        // Rounding can leave the target above the final running total: the last curve then takes it.
        while (k < curves - 1 && before + m_segmentDistribution[static_cast<size_t>(k)] < target) {
            before += m_segmentDistribution[static_cast<size_t>(k)];
            ++k;
        }
        const float share = m_segmentDistribution[static_cast<size_t>(k)];
        const float within = share > 0.0f ? std::clamp((target - before) / share, 0.0f, 1.0f) : 0.0f;
        t = (static_cast<float>(k) + within) / static_cast<float>(curves);
    }
    int32_t first = 0;
    float local = 0.0f;
    Locate(t, first, local);
    const auto& p = m_points;
    const auto i = static_cast<size_t>(first);
    return GetPoint(p[i], p[i + 1], p[i + 2], p[i + 3], local);
}

glm::vec3 Spline::GetPoint(float t) const {
    const glm::vec3 local = GetPointInternal(t, m_distributedEvaluation);
    return m_isInWorldSpace ? transform().TransformPoint(local) : local;
}

glm::vec3 Spline::GetVelocity(float t) const {
    if (CurveCount() < 1) {
        return glm::vec3(0.0f);
    }
    int32_t first = 0;
    float local = 0.0f;
    Locate(t, first, local);
    const auto& p = m_points;
    const auto i = static_cast<size_t>(first);
    return GetFirstDerivative(p[i], p[i + 1], p[i + 2], p[i + 3], local) - transform().localPosition();
}

glm::vec3 Spline::GetControlPoint(int32_t index) const {
    ENGINE_FAIL_COND_V(index < 0 || index >= ControlPointCount(), glm::vec3(0.0f));
    return m_points[static_cast<size_t>(index)];
}

// In world-space mode the argument is a world position, though GetControlPoint returns the stored
// local one.
void Spline::SetControlPoint(int32_t index, glm::vec3 point) {
    ENGINE_FAIL_COND(index < 0 || index >= ControlPointCount());
    if (m_isInWorldSpace) {
        point = transform().InverseTransformPoint(point);
    }
    auto& p = m_points;
    const int32_t n = ControlPointCount();
    auto at = [&p](int32_t i) -> glm::vec3& { return p[static_cast<size_t>(i)]; };
    if (index % 3 == 0) {
        // Moving an anchor carries its handles by the same offset, which keeps the tangent there.
        // The offset must be taken before the anchor is overwritten below.
        const glm::vec3 delta = point - at(index);
        // On a loop the first and last points are one anchor, whose handles are points 1 and n -
        // 2, so moving either end updates all four.
        if (m_loop && n >= 4) {
            if (index == 0) {
                at(1) += delta;
                at(n - 2) += delta;
                at(n - 1) = point;
            } else if (index == n - 1) {
                at(0) = point;
                at(1) += delta;
                at(n - 2) += delta;
            } else {
                at(index - 1) += delta;
                at(index + 1) += delta;
            }
        } else {
            if (index > 0) {
                at(index - 1) += delta;
            }
            if (index + 1 < n) {
                at(index + 1) += delta;
            }
        }
    }
    at(index) = point;
    EnforceMode(index);
}

Spline::BezierControlPointMode Spline::GetControlPointMode(int32_t index) const {
    // One mode serves an anchor and its two handles: points 2, 3 and 4 give mode 1, while points 0
    // and 1 give mode 0.
    const int32_t m = (index + 1) / 3;
    ENGINE_FAIL_COND_V(index < 0 || m >= static_cast<int32_t>(m_modes.size()), BezierControlPointMode::Free);
    return m_modes[static_cast<size_t>(m)];
}

void Spline::SetControlPointMode(int32_t index, BezierControlPointMode mode) {
    const int32_t m = (index + 1) / 3;
    const auto modes = static_cast<int32_t>(m_modes.size());
    ENGINE_FAIL_COND(index < 0 || m >= modes);
    m_modes[static_cast<size_t>(m)] = mode;
    if (m_loop) {
        if (m == 0) {
            m_modes.back() = mode;
        } else if (m == modes - 1) {
            m_modes.front() = mode;
        }
    }
    EnforceMode(index);
}

// Rebuilds the handle opposite the one at index; for the anchor itself, the handle before it is
// kept. Index 4 belongs to anchor 3, so point 4 stays and point 2 moves. An end anchor of an open
// spline has a single handle, so there is nothing to match.
void Spline::EnforceMode(int32_t index) {
    const int32_t n = ControlPointCount();
    const int32_t m = (index + 1) / 3;
    const auto modes = static_cast<int32_t>(m_modes.size());
    if (index < 0 || m >= modes || n < 4) {
        return;
    }
    const BezierControlPointMode mode = m_modes[static_cast<size_t>(m)];
    if (mode == BezierControlPointMode::Free || (!m_loop && (m == 0 || m == modes - 1))) {
        return;
    }
    const int32_t middle = m * 3;
    int32_t fixed = 0;
    int32_t enforced = 0;
    if (index <= middle) {
        // Neighbours past an end wrap round the loop, skipping the duplicate anchor: before point
        // 0 comes n - 2, and after n - 1 comes 1.
        fixed = middle - 1 < 0 ? n - 2 : middle - 1;
        enforced = middle + 1 >= n ? 1 : middle + 1;
    } else {
        fixed = middle + 1 >= n ? 1 : middle + 1;
        enforced = middle - 1 < 0 ? n - 2 : middle - 1;
    }
    auto& p = m_points;
    const glm::vec3 mid = p[static_cast<size_t>(middle)];
    glm::vec3 tangent = mid - p[static_cast<size_t>(fixed)];
    // Mirrored uses the fixed handle's offset reversed. Aligned takes only its direction and keeps
    // the moved handle's own length; a fixed handle lying on the anchor has no direction, so the
    // other collapses onto the anchor too.
    if (mode == BezierControlPointMode::Aligned) {
        const float length = glm::length(tangent);
        const float keep = glm::distance(mid, p[static_cast<size_t>(enforced)]);
        tangent = length > 0.0f ? tangent / length * keep : glm::vec3(0.0f);
    }
    p[static_cast<size_t>(enforced)] = mid + tangent;
}

void Spline::SetLoop(bool loop) {
    m_loop = loop;
    if (loop && !m_modes.empty() && ControlPointCount() >= 4) {
        m_modes.back() = m_modes.front();
        // Writing the first anchor back onto itself makes SetControlPoint copy it to the last
        // point and enforce the mode. That method expects world coordinates in world-space mode,
        // hence the conversion.
        SetControlPoint(0, m_isInWorldSpace ? transform().TransformPoint(m_points[0]) : m_points[0]);
    }
}

void Spline::AddPointAtIndex(int32_t point) {
    ENGINE_FAIL_COND(point < 0);
    if (point == 0 || 3 * point > ControlPointCount()) {
        return;
    }
    const int32_t j = 3 * point;
    const glm::vec3 mid = (m_points[static_cast<size_t>(j)] + m_points[static_cast<size_t>(j - 3)]) * 0.5f;
    const glm::vec3 handle(1.0f, 0.0f, 0.0f);
    // Inserting just before the handle that leads into anchor j keeps the handle, anchor, handle
    // order. For point = 1 on four points, the new ones land at indices 2 to 4 and the old 2 and 3
    // become 5 and 6.
    m_points.insert(m_points.begin() + (j - 1), {mid - handle, mid, mid + handle});
    m_modes.push_back(m_modes.empty() ? BezierControlPointMode::Free : m_modes.back());
    const int32_t n = ControlPointCount();
    EnforceMode(n - 4);
    if (m_loop) {
        m_points.back() = m_points.front();
        m_modes.back() = m_modes.front();
        EnforceMode(0);
    }
}

void Spline::Reset() {
    m_points = {{1.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}};
    m_modes = {BezierControlPointMode::Free, BezierControlPointMode::Free};
}

void Spline::InitSpline() {
    if (m_points.empty()) {
        Reset();
    }
}

float Spline::AccuracyToStepSize(float accuracy) {
    if (!(accuracy > 0.0f)) {
        return 0.2f;
    }
    // An accuracy of 100 gives 0.01; 2 would give 0.5 but is limited to 0.2, so a full range takes
    // at least five steps.
    return std::clamp(1.0f / accuracy, 0.001f, 0.2f);
}

// Adds up straight chords between samples in local space, so a bent curve measures slightly short.
// The step is a fraction of the requested range, not of the whole spline: accuracy 50 takes 50
// chords however narrow the range.
float Spline::GetLengthApproximately(float startNormalizedT, float endNormalizedT, float accuracy) const {
    const float lo = std::max(std::min(startNormalizedT, endNormalizedT), 0.0f);
    const float hi = std::min(std::max(startNormalizedT, endNormalizedT), 1.0f);
    if (!(hi > lo)) {
        return 0.0f;
    }
    const float step = (hi - lo) * AccuracyToStepSize(accuracy);
    float length = 0.0f;
    glm::vec3 previous = GetPointInternal(lo, false);
    // Counted steps rather than an accumulated t, so rounding never adds or drops a sample.
    const int32_t steps = static_cast<int32_t>(std::ceil((hi - lo) / step - 1e-4f));
    for (int32_t k = 1; k < steps; ++k) {
        const glm::vec3 p = GetPointInternal(lo + step * static_cast<float>(k), false);
        length += glm::distance(previous, p);
        previous = p;
    }
    return length + glm::distance(previous, GetPointInternal(hi, false));
}

void Spline::CalculateDistribution() {
    const int32_t curves = CurveCount();
    m_segmentDistribution.assign(static_cast<size_t>(std::max(curves, 0)), 0.0f);
    if (curves < 1) {
        return;
    }
    const float total = GetLengthApproximately(0.0f, 1.0f, 100.0f);
    for (int32_t k = 0; k < curves; ++k) {
        const float c = static_cast<float>(curves);
        const float part = GetLengthApproximately(static_cast<float>(k) / c, static_cast<float>(k + 1) / c, 100.0f);
        // A curve of no length anywhere: every curve takes an equal share.
        m_segmentDistribution[static_cast<size_t>(k)] = total > 0.0f ? part / total : 1.0f / c;
    }
}

// Tests evenly spaced t values and keeps the nearest sample; the strict comparison lets the
// earliest win a tie. If no distance compares as smaller, as with a NaN position, normalizedT
// stays -1 and the origin is returned.
glm::vec3 Spline::FindClosestPoint(const glm::vec3& worldPos, float& normalizedT, float accuracy) const {
    const float step = AccuracyToStepSize(accuracy);
    normalizedT = -1.0f;
    glm::vec3 result(0.0f);
    float best = std::numeric_limits<float>::infinity();
    const int32_t samples = static_cast<int32_t>(std::ceil(1.0f / step - 1e-4f));
    for (int32_t k = 0; k < samples; ++k) {
        const float s = step * static_cast<float>(k);
        const glm::vec3 p = GetPoint(s);
        const glm::vec3 d = worldPos - p;
        const float d2 = glm::dot(d, d);
        if (d2 < best) {
            best = d2;
            normalizedT = s;
            result = p;
        }
    }
    return result;
}

// Default points must be in place before measuring, or an empty list would yield no shares.
void Spline::Awake() {
    InitSpline();
    CalculateDistribution();
}

} // namespace ZBGameplay
