#pragma once
// What the offset control and the virtual joystick share: the touch-area subscription, the one
// registered controllable (a component, held by weak reference) and the press and release handling.
// The derived control adds what it shows (OnPressed / OnReleased) and its per-frame offset rule.

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/log/Check.h"
#include "framework/core/Utils/MonoSingleton.h"
#include "framework/gameplay/TouchArea.h"

namespace ZBGameplay {

template <class T, class Controllable> class DragControl : public ZBCore::Utils::MonoSingleton<T> {
public:
    void Init() override {
        if (!m_subscribed) {
            TouchArea::Input.Subscribe(this, &DragControl::TouchArea_Input);
            m_subscribed = true;
        }
    }
    void OnDestroy() override {
        if (m_subscribed) {
            TouchArea::Input.Unsubscribe(this, &DragControl::TouchArea_Input);
            m_subscribed = false;
        }
    }
    void RegisterControllable(Controllable* controllable) {
        auto* component = dynamic_cast<engine::Component*>(controllable);
        ENGINE_FAIL_COND(controllable != nullptr && component == nullptr);
        m_controllable = component;
    }
    void DeregisterControllble() { m_controllable = nullptr; }

    void TouchArea_Input(PressType inputType) {
        Controllable* controllable = this->controllable();
        if (controllable == nullptr) {
            return;
        }
        if (inputType == PressType::DOWN) {
            m_mouseDown = true;
            controllable->ControlStart();
            m_initialMousePress = glm::vec3(engine::Input::mousePosition(), 0.0f);
            OnPressed();
        } else {
            m_mouseDown = false;
            m_moving = false;
            controllable->ControlStop();
            OnReleased();
        }
    }

    float m_deadZone = 0.05f; // screen widths
    float m_factor = 1.0f;
    bool m_mouseDown = false;
    glm::vec3 m_initialMousePress{0.0f}; // screen pixels
    bool m_moving = false;

protected:
    DragControl() = default;
    DragControl(const DragControl& other)
        : ZBCore::Utils::MonoSingleton<T>(other), m_deadZone(other.m_deadZone), m_factor(other.m_factor) {}

    virtual void OnPressed() {}
    virtual void OnReleased() {}
    Controllable* controllable() const { return dynamic_cast<Controllable*>(m_controllable.Get()); }
    // The finger's offset from the press point in screen widths, or nothing while the press is held
    // and the finger has not yet left the dead zone (once it has, small offsets count too).
    bool CurrentOffset(glm::vec2& offset) {
        const float width = static_cast<float>(engine::Input::screenWidth());
        if (!m_mouseDown || controllable() == nullptr || !(width > 0.0f)) {
            return false;
        }
        offset = (engine::Input::mousePosition() - glm::vec2(m_initialMousePress)) / width;
        if (glm::length(offset) > m_deadZone) {
            m_moving = true;
        }
        return m_moving;
    }

private:
    engine::Ref<engine::Component> m_controllable;
    bool m_subscribed = false;
};

} // namespace ZBGameplay
