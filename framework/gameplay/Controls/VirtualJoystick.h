#pragma once
// An on-screen joystick: like OffsetControl, but the offset is limited to m_followDistance (screen widths)
// by dragging the press point along behind the finger, and an optional graphic shows at the press point
// while a press lasts (placed on its canvas from the press point's share of the screen).

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "framework/core/Utils/MonoSingleton.h"
#include "framework/gameplay/Controls/IJoyControllable.h"
#include "framework/gameplay/TouchArea.h"

namespace engine {
class RectTransform;
}

namespace ZBGameplay {

class VirtualJoystick : public ZBCore::Utils::MonoSingleton<VirtualJoystick> {
public:
    static void Reflect(auto& t) {
        t.Field("m_followDistance", &VirtualJoystick::m_followDistance)
            .Field("m_deadZone", &VirtualJoystick::m_deadZone)
            .Field("m_factor", &VirtualJoystick::m_factor)
            .Field("m_canvas", &VirtualJoystick::m_canvas)
            .Field("m_uiVisuals", &VirtualJoystick::m_uiVisuals);
    }

    void Init() override;
    // The controllable must be a component (held by weak reference).
    void RegisterControllable(IJoyControllable* controllable);
    void DeregisterControllble() { m_controllable = nullptr; }
    void RegisterUIVisuals(engine::GameObject* graphic) { m_uiVisuals = graphic; }
    void TouchArea_Input(PressType inputType);
    void UIVisualSet();
    void UIVisualHide();

    void Update() override;
    void OnDestroy() override;

    float m_followDistance = 0.3f; // screen widths
    float m_deadZone = 0.05f;      // screen widths
    float m_factor = 1.0f;
    engine::Ref<engine::RectTransform> m_canvas;
    engine::Ref<engine::GameObject> m_uiVisuals;
    bool m_mouseDown = false;
    glm::vec3 m_initialMousePress{0.0f}; // screen pixels
    bool m_moving = false;

private:
    IJoyControllable* Controllable() const;
    engine::Ref<engine::Component> m_controllable;
    bool m_subscribed = false;
};

} // namespace ZBGameplay
