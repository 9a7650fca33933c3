#include "ui/SwipeDetector.h"

#include <cmath>
#include <numbers>

#include "engine/input/Input.h"
#include "engine/time/Time.h"

namespace {

// A swipe exactly between two axes must raise nothing whatever the rounding; angles this close to the
// limit count as on it.
constexpr double ANGLE_TOLERANCE_DEGREES = 1e-4;

// Unsigned angle in degrees between two directions on the screen, in double from atan2 of the cross
// and dot products: acos of a float cosine lands a 45-degree diagonal a rounding error either side of
// 45, depending on how the compiler contracts the arithmetic.
double Angle2D(const glm::vec2& from, const glm::vec2& to) {
    const double cross = static_cast<double>(from.x) * to.y - static_cast<double>(from.y) * to.x;
    const double dot = static_cast<double>(from.x) * to.x + static_cast<double>(from.y) * to.y;
    return std::atan2(std::abs(cross), dot) * (180.0 / std::numbers::pi);
}

bool Below(double angle, float limit) {
    return angle < static_cast<double>(limit) - ANGLE_TOLERANCE_DEGREES;
}

} // namespace

void SwipeDetector::Update() {
    if (engine::Input::GetMouseButtonDown(0)) {
        m_startPos = engine::Input::mousePosition();
        m_mouseDownTime = engine::Time::time();
    }
    if (engine::Input::GetMouseButtonUp(0)) {
        OnRelease(engine::Input::mousePosition());
    }
}

void SwipeDetector::OnRelease(const glm::vec2& position) {
    const glm::vec2 delta = position - m_startPos;
    const float distance = glm::length(delta);
    const float elapsed = engine::Time::time() - m_mouseDownTime;
    // No game time passed (frozen, or press and release in one frame): the move was instantaneous.
    const bool fastEnough = elapsed <= 0.0f || distance / elapsed > m_minSpeed;
    if (!fastEnough || !(distance > m_minDist)) {
        return;
    }
    // The angles of the delta itself: normalising it first would change nothing but the rounding.
    const double fromLeft = Angle2D(delta, glm::vec2(-1.0f, 0.0f));
    if (Below(fromLeft, m_maxAngleDiff)) {
        engine::UIBinding::InvokeAll(m_onSwipeRight);
        return;
    }
    if (Below(180.0 - fromLeft, m_maxAngleDiff)) {
        engine::UIBinding::InvokeAll(m_onSwipeLeft);
        return;
    }
    const double fromUp = Angle2D(delta, glm::vec2(0.0f, 1.0f));
    if (Below(fromUp, m_maxAngleDiff)) {
        engine::UIBinding::InvokeAll(m_onSwipeUp);
    } else if (Below(180.0 - fromUp, m_maxAngleDiff)) {
        engine::UIBinding::InvokeAll(m_onSwipeDown);
    }
}
