/*
 * Runs timed plays on a transform. Play, PlayBackwards and Start enter through Begin, which copies
 * the authored loops and direction into run-time state. Update then feeds frame time to Advance,
 * which turns m_timer into a ratio, lets Apply write the pose and, at the end, either loops or
 * calls the callback. With a Pattern on the same object, that callback is how the pattern gets to
 * start the next movement.
 */
#include "framework/gameplay/Pattern/PatternMovement.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/time/Time.h"
#include "framework/gameplay/DirectionVectors.h"
#include "framework/gameplay/Pattern/Pattern.h"
#include "framework/gameplay/Spline/Spline.h"

namespace ZBGameplay {

engine::Transform& PatternMovement::MovementTransform() const {
    if (engine::GameObject* target = m_MovementTransform.Get()) {
        return target->transform();
    }
    return transform();
}

void PatternMovement::Begin(Callback callback, float timeOffset, float speedMultiplier, bool reversed) {
    m_callback = std::move(callback);
    m_active = true;
    m_internalReversed = reversed;
    // Counts the repeats after the first pass: 2 gives three passes, and a negative value is never
    // decremented, so it loops until stopped.
    m_currentLoops = m_loops;
    m_timer = m_initialTime + timeOffset;
    m_speedMultiplier = speedMultiplier;
}

void PatternMovement::Play(Callback callback, float timeOffset, float speedMultiplier) {
    Begin(std::move(callback), timeOffset, speedMultiplier, m_reversed);
}

void PatternMovement::PlayBackwards(Callback callback, float timeOffset, float speedMultiplier) {
    Begin(std::move(callback), timeOffset, speedMultiplier, !m_reversed);
}

// Ends the play without calling the callback; with reset false the transform stays where it is.
void PatternMovement::Stop(bool reset) {
    m_active = false;
    m_timer = m_initialTime;
    m_internalReversed = m_reversed;
    m_currentLoops = m_loops;
    if (!reset) {
        return;
    }
    engine::Transform& t = MovementTransform();
    switch (m_type) {
    case TYPE::ROTATION:
        t.SetLocalRotation(engine::Euler(m_initial));
        break;
    case TYPE::SCALE:
        t.SetLocalScale(m_initial);
        break;
    case TYPE::POSITION:
        t.SetLocalPosition(m_initial);
        break;
    case TYPE::SPLINE:
        t.SetLocalPosition(GetSplinePoint(0.0f));
        t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        break;
    case TYPE::DELAY:
        break;
    }
}

void PatternMovement::GrabRotationInitial() {
    m_initial = engine::EulerAngles(MovementTransform().localRotation());
}

void PatternMovement::GrabRotationEnd() {
    m_end = engine::EulerAngles(MovementTransform().localRotation());
}

glm::vec3 PatternMovement::GetSplinePoint(float t) const {
    const Spline* spline = m_spline.Get();
    return spline != nullptr ? spline->GetPoint(t) : glm::vec3(0.0f);
}

glm::vec3 PatternMovement::GetSplineDirection(float t) const {
    const Spline* spline = m_spline.Get();
    if (spline == nullptr) {
        return glm::vec3(0.0f);
    }
    const glm::vec3 v = spline->GetVelocity(t);
    const float length = glm::length(v);
    return length > 0.0f ? v / length : glm::vec3(0.0f);
}

int32_t PatternMovement::GetSplineCount() const {
    const Spline* spline = m_spline.Get();
    return spline != nullptr ? spline->CurveCount() : 0;
}

// Reversal swaps the endpoints but not the curve, so the easing runs from its start in both
// directions. With a linear curve from 0 to 10, ratio 0.25 gives 2.5 forwards and 7.5 reversed.
// The clamp keeps a curve that overshoots from leaving the range.
glm::vec3 PatternMovement::GetValue(float ratio) const {
    const glm::vec3 from = m_internalReversed ? m_end : m_initial;
    const glm::vec3 to = m_internalReversed ? m_initial : m_end;
    const float blend = std::clamp(m_curve.Evaluate(ratio), 0.0f, 1.0f);
    return glm::mix(from, to, blend);
}

void PatternMovement::SplineRotation(float distanceAlongSpline) {
    engine::Transform& t = MovementTransform();
    const glm::vec3 up = DirectionFor(t, static_cast<int32_t>(m_rotationDirectionVector));
    const glm::vec3 direction = GetSplineDirection(distanceAlongSpline);
    if (glm::dot(direction, direction) > 0.0f) {
        t.LookAt(t.localPosition() + direction, up);
    }
}

void PatternMovement::Apply(float ratio) {
    engine::Transform& t = MovementTransform();
    switch (m_type) {
    case TYPE::ROTATION:
        t.SetLocalRotation(engine::Euler(GetValue(ratio)));
        break;
    case TYPE::SCALE:
        t.SetLocalScale(GetValue(ratio));
        break;
    case TYPE::POSITION:
        t.SetLocalPosition(GetValue(ratio));
        break;
    case TYPE::SPLINE: {
        // Unlike in GetValue, the ratio is mirrored before the curve, so a reversed play retraces
        // the forward one: ratio 0.25 samples the curve at 0.75.
        const float d = m_curve.Evaluate(m_internalReversed ? 1.0f - ratio : ratio);
        t.SetLocalPosition(GetSplinePoint(d));
        if (m_orientateToSplineDirection) {
            // SplineRotation aims from localPosition, so the position has to be set first.
            SplineRotation(d);
        }
        break;
    }
    case TYPE::DELAY:
        break;
    }
}

void PatternMovement::Advance(float deltaTime) {
    if (!m_active) {
        return;
    }
    const float end = m_duration + m_initialTime;
    if (m_timer < end) {
        m_timer += deltaTime * m_speedMultiplier;
        float local = m_timer;
        // With m_initialTime the play starts part-way and wraps: duration 2 and initial time 0.5
        // run the timer from 0.5 to 2.5, and at 2.3 local is 0.3, a ratio of 0.15.
        if (local > m_duration && m_initialTime > 0.0f) {
            local -= m_duration;
        }
        // Without a duration the play is at its end at once (no division by zero).
        const float ratio = m_duration > 0.0f ? std::min(local / m_duration, 1.0f) : 1.0f;
        Apply(ratio);
    }
    if (m_timer >= end) {
        if (!(m_duration > 0.0f)) {
            Apply(1.0f); // a play without duration still lands on its end value
        }
        if (m_currentLoops != 0) {
            if (m_currentLoops > 0) {
                --m_currentLoops;
            }
            // Keeps the excess for the next pass: with end 2 and no initial time, a timer of 2.2
            // restarts at 0.2.
            m_timer = m_timer - end + m_initialTime;
            if (m_pingpong) {
                m_internalReversed = !m_internalReversed;
            }
        } else {
            // Cleared before the callback, which may start this same movement again and set it
            // back to true.
            m_active = false;
            if (m_callback) {
                // Moved out first: the callback usually starts the next play, which sets a new one.
                Callback callback = std::move(m_callback);
                m_callback = nullptr;
                callback(m_timer - end);
            }
        }
    }
}

void PatternMovement::Awake() {
    if (GetComponent<Pattern>() != nullptr) {
        m_playAtStart = false;
        // The pattern moves on only when the callback fires, and an endless loop would never get
        // there.
        m_loops = 0;
        m_timeOffset = 0.0f;
        m_pingpong = false;
    }
}

void PatternMovement::Start() {
    if (m_playAtStart) {
        Begin(nullptr, m_timeOffset, 1.0f, m_reversed);
    }
}

void PatternMovement::HoldThisFrame() {
    // Kept as a frame number, so the hold lapses by itself on the next frame.
    m_heldFrame = engine::Time::frameCount();
}

void PatternMovement::Update() {
    if (m_heldFrame == engine::Time::frameCount()) {
        return;
    }
    Advance(engine::Time::deltaTime());
}

} // namespace ZBGameplay
