#include "engine/ui/Button.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/Ease.h"

namespace engine {

void Button::Press() {
    if (!IsInteractable()) {
        return;
    }
    UIBinding::InvokeAll(m_onClick);
    onClick.Raise();
}

void Button::OnPointerClick(const PointerEventData&) {
    // A press and release within one pass never showed as held: give the tap its dip anyway.
    if (!m_held && IsInteractable()) {
        m_pulseLeft = m_pressScaleTime;
    }
    Press();
}

void Button::OnPointerUp(const PointerEventData& data) {
    Selectable::OnPointerUp(data);
    // A drag taken by a scroll view under the button ends the press: the row is being scrolled, not pressed.
    if (data.dragging) {
        SnapBack();
    }
}

void Button::OnDisable() {
    Selectable::OnDisable();
    SnapBack();
}

void Button::SnapBack() {
    m_visualScale = 1.0f;
    m_from = 1.0f;
    m_held = false;
    m_pulseLeft = 0.0f;
}

void Button::UpdatePressFeedback(State state, float unscaledDeltaTime) {
    if (m_pressScale == 1.0f || !std::isfinite(m_pressScale)) {
        SnapBack();
        return;
    }
    const float dt = std::max(unscaledDeltaTime, 0.0f);
    const bool held = state == State::Pressed || (m_pulseLeft > 0.0f && state != State::Disabled);
    m_pulseLeft = std::max(0.0f, m_pulseLeft - dt);
    if (held != m_held) {
        m_held = held;
        m_from = m_visualScale;
        m_elapsed = 0.0f;
    }
    m_elapsed += dt;
    const float duration = std::max(held ? m_pressScaleTime : 2.0f * m_pressScaleTime, 1e-4f);
    const float t = std::min(m_elapsed / duration, 1.0f);
    const float target = held ? m_pressScale : 1.0f;
    // Down quickly, back with a small overshoot, so the button feels springy rather than mechanical.
    const float progress = Ease::Evaluate(held ? EaseType::OutQuad : EaseType::OutBack, t);
    m_visualScale = m_from + (target - m_from) * progress;
}

} // namespace engine
