#include "framework/gameplay/Controls/OffsetControl.h"

#include "engine/input/Input.h"
#include "engine/log/Check.h"

namespace ZBGameplay {

void OffsetControl::Init() {
    if (!m_subscribed) {
        TouchArea::Input.Subscribe(this, &OffsetControl::TouchArea_Input);
        m_subscribed = true;
    }
}

void OffsetControl::OnDestroy() {
    if (m_subscribed) {
        TouchArea::Input.Unsubscribe(this, &OffsetControl::TouchArea_Input);
        m_subscribed = false;
    }
}

void OffsetControl::RegisterControllable(IOffsetControllable* controllable) {
    auto* component = dynamic_cast<engine::Component*>(controllable);
    ENGINE_FAIL_COND(controllable != nullptr && component == nullptr);
    m_controllable = component;
}

IOffsetControllable* OffsetControl::Controllable() const {
    return dynamic_cast<IOffsetControllable*>(m_controllable.Get());
}

void OffsetControl::TouchArea_Input(PressType inputType) {
    IOffsetControllable* controllable = Controllable();
    if (controllable == nullptr) {
        return;
    }
    if (inputType == PressType::DOWN) {
        m_mouseDown = true;
        controllable->ControlStart();
        m_initialMousePress = glm::vec3(engine::Input::mousePosition(), 0.0f);
    } else {
        m_mouseDown = false;
        m_moving = false;
        controllable->ControlStop();
    }
}

void OffsetControl::Update() {
    IOffsetControllable* controllable = Controllable();
    const float width = static_cast<float>(engine::Input::screenWidth());
    if (!m_mouseDown || controllable == nullptr || !(width > 0.0f)) {
        return;
    }
    const glm::vec2 offset = (engine::Input::mousePosition() - glm::vec2(m_initialMousePress)) / width;
    if (glm::length(offset) > m_deadZone) {
        m_moving = true;
    } else if (!m_moving) {
        return;
    }
    controllable->ControlChanged(offset * m_factor);
}

} // namespace ZBGameplay
