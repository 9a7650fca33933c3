#include "framework/gameplay/Controls/VirtualJoystick.h"

#include "engine/input/Input.h"
#include "engine/log/Check.h"
#include "engine/ui/RectTransform.h"

namespace ZBGameplay {

void VirtualJoystick::Init() {
    if (!m_subscribed) {
        TouchArea::Input.Subscribe(this, &VirtualJoystick::TouchArea_Input);
        m_subscribed = true;
    }
}

void VirtualJoystick::OnDestroy() {
    if (m_subscribed) {
        TouchArea::Input.Unsubscribe(this, &VirtualJoystick::TouchArea_Input);
        m_subscribed = false;
    }
}

void VirtualJoystick::RegisterControllable(IJoyControllable* controllable) {
    auto* component = dynamic_cast<engine::Component*>(controllable);
    ENGINE_FAIL_COND(controllable != nullptr && component == nullptr);
    m_controllable = component;
}

IJoyControllable* VirtualJoystick::Controllable() const {
    return dynamic_cast<IJoyControllable*>(m_controllable.Get());
}

void VirtualJoystick::TouchArea_Input(PressType inputType) {
    IJoyControllable* controllable = Controllable();
    if (controllable == nullptr) {
        return;
    }
    if (inputType == PressType::DOWN) {
        m_mouseDown = true;
        controllable->ControlStart();
        m_initialMousePress = glm::vec3(engine::Input::mousePosition(), 0.0f);
        UIVisualSet();
    } else {
        m_mouseDown = false;
        m_moving = false;
        controllable->ControlStop();
        UIVisualHide();
    }
}

void VirtualJoystick::Update() {
    IJoyControllable* controllable = Controllable();
    const float width = static_cast<float>(engine::Input::screenWidth());
    if (!m_mouseDown || controllable == nullptr || !(width > 0.0f)) {
        return;
    }
    const glm::vec2 pointer = engine::Input::mousePosition();
    glm::vec2 offset = (pointer - glm::vec2(m_initialMousePress)) / width;
    const float length = glm::length(offset);
    if (length > m_deadZone) {
        m_moving = true;
    } else if (!m_moving) {
        return;
    }
    if (length > m_followDistance) {
        const glm::vec2 direction = offset / length;
        offset = direction * m_followDistance;
        m_initialMousePress = glm::vec3(pointer - direction * m_followDistance * width, 0.0f);
        UIVisualSet();
    }
    controllable->ControlChanged(offset * m_factor);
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
