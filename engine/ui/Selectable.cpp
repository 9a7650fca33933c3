/*
 * Tracks whether a pointer is down and inside, derives one visual state from that and from
 * interactability, and fades a graphic's tint towards that state's colour. The pointer handlers
 * only set flags; UpdateTransition reads them and does the visual work.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UILayout.h"

namespace engine {

Graphic* Selectable::targetGraphic() const {
    if (Graphic* g = m_targetGraphic.Get()) {
        return g;
    }
    return GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const {
    return m_interactable && isActiveAndEnabled() && CanvasGroup::Combined(gameObject()).interactable;
}

// Disabled wins over the pointer flags. Dragging off while held shows Normal, and coming back
// shows Pressed again, because only release or disabling clears m_pointerDown.
Selectable::State Selectable::StateFor(bool interactable) const {
    if (!interactable) {
        return State::Disabled;
    }
    if (m_pointerDown && m_pointerInside) {
        return State::Pressed;
    }
    return m_pointerInside ? State::Highlighted : State::Normal;
}

Selectable::State Selectable::currentState() const {
    return StateFor(IsInteractable());
}

void Selectable::OnPointerDown(const PointerEventData&) {
    m_pointerDown = true;
}
void Selectable::OnPointerUp(const PointerEventData&) {
    m_pointerDown = false;
}
void Selectable::OnPointerEnter(const PointerEventData&) {
    m_pointerInside = true;
}
void Selectable::OnPointerExit(const PointerEventData&) {
    m_pointerInside = false;
}

// Clearing the flags keeps the element from looking pressed or hovered when it is enabled again.
void Selectable::OnDisable() {
    m_pointerDown = false;
    m_pointerInside = false;
    m_visualScale = 1.0f;
}

void Selectable::UpdateTransition(bool groupsAllow, float unscaledDeltaTime) {
    const State state = StateFor(m_interactable && groupsAllow);
    // Runs before the transition check, so press feedback does not depend on colour tinting.
    UpdatePressFeedback(state, unscaledDeltaTime);
    if (m_transition != Transition::ColorTint) {
        return;
    }
    Graphic* graphic = targetGraphic();
    if (graphic == nullptr) {
        return;
    }
    const Color& c = state == State::Disabled      ? m_disabledColor
                     : state == State::Pressed     ? m_pressedColor
                     : state == State::Highlighted ? m_highlightedColor
                                                   : m_normalColor;
    const glm::vec4 target(c.r, c.g, c.b, c.a);
    // The first frame starts at the state colour; later changes fade.
    if (!m_tintStarted || m_fadeDuration <= 0.0f) {
        m_tint = target;
        m_tintStarted = true;
    } else {
        // Each frame closes a share of the remaining gap: with a duration of 0.1 and frames of
        // 0.02, t is 0.2, covering 20% and then 36% in total. The clamp stops a long frame from
        // overshooting.
        const float t = std::clamp(unscaledDeltaTime / m_fadeDuration, 0.0f, 1.0f);
        m_tint += (target - m_tint) * t;
    }
    graphic->SetStateColor(m_tint);
}

void Selectable::Collect(UINode& node) {
    if (node.selectable == nullptr) {
        node.selectable = this;
    }
}

} // namespace engine
