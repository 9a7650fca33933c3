#include "engine/ui/Button.h"

namespace engine {

void Button::Press() {
    if (!IsInteractable()) {
        return;
    }
    UIBinding::InvokeAll(m_onClick);
    onClick.Raise();
}

void Button::OnPointerClick(const PointerEventData&) {
    Press();
}

} // namespace engine
