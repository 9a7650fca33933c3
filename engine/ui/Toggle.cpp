/*
 * Stores the new value and updates the graphic before telling the bindings and then the listeners,
 * so both see the finished state.
 */
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::Awake() {
    // SetIsOn skips equal values, so the starting state is applied here.
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = m_graphic.Get()) {
        g->SetEnabled(m_isOn);
    }
}

void Toggle::SetIsOn(bool value, bool notify) {
    if (m_isOn == value) {
        return;
    }
    m_isOn = value;
    ShowGraphic();
    if (notify) {
        UIBinding::InvokeAll(m_onValueChanged, m_isOn ? "true" : "false");
        onValueChanged.Raise(m_isOn);
    }
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) {
        SetIsOn(!m_isOn);
    }
}

} // namespace engine
