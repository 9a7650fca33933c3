#include "framework/gameplay/Controls/VirtualJoystick.h"

#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

namespace ZBGameplay {

void VirtualJoystick::Update() {
    glm::vec2 offset(0.0f);
    if (!CurrentOffset(offset)) {
        return;
    }
    const float length = glm::length(offset);
    if (length > m_followDistance) {
        // The press point is dragged along behind the finger, so the offset never exceeds the reach.
        const glm::vec2 direction = offset / length;
        const float width = static_cast<float>(engine::Input::screenWidth());
        offset = direction * m_followDistance;
        m_initialMousePress = glm::vec3(engine::Input::mousePosition() - direction * m_followDistance * width, 0.0f);
        UIVisualSet();
    }
    controllable()->ControlChanged(offset * m_factor);
}

void VirtualJoystick::UIVisualSet() {
    engine::GameObject* graphic = m_uiVisuals.Get();
    if (graphic == nullptr) {
        return;
    }
    graphic->SetActive(true);
    const float sw = static_cast<float>(engine::Input::screenWidth());
    const float sh = static_cast<float>(engine::Input::screenHeight());
    glm::vec2 canvasSize(sw, sh);
    if (const engine::RectTransform* canvas = m_canvas.Get()) {
        canvasSize = canvas->rect().size;
    }
    const glm::vec2 at((m_initialMousePress.x / sw - 0.5f) * canvasSize.x,
                       (m_initialMousePress.y / sh - 0.5f) * canvasSize.y);
    // UI elements take their place from the anchored position (centre anchors put it at the canvas centre).
    if (auto* rect = graphic->GetComponent<engine::RectTransform>()) {
        rect->m_anchoredPosition = at;
    } else {
        graphic->transform().SetLocalPosition(glm::vec3(at, 0.0f));
    }
}

void VirtualJoystick::UIVisualHide() {
    if (engine::GameObject* graphic = m_uiVisuals.Get()) {
        graphic->SetActive(false);
    }
}

} // namespace ZBGameplay
