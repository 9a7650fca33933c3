#pragma once
// An on-screen joystick: like OffsetControl, but the offset is limited to m_followDistance (screen widths)
// by dragging the press point along behind the finger, and an optional graphic shows at the press point
// while a press lasts (placed on its canvas from the press point's share of the screen).

#include "framework/gameplay/Controls/DragControl.h"
#include "framework/gameplay/Controls/IJoyControllable.h"

namespace engine {
class RectTransform;
}

namespace ZBGameplay {

class VirtualJoystick : public DragControl<VirtualJoystick, IJoyControllable> {
public:
    static void Reflect(auto& t) {
        t.Field("m_followDistance", &VirtualJoystick::m_followDistance)
            .Field("m_deadZone", &VirtualJoystick::m_deadZone)
            .Field("m_factor", &VirtualJoystick::m_factor)
            .Field("m_canvas", &VirtualJoystick::m_canvas)
            .Field("m_uiVisuals", &VirtualJoystick::m_uiVisuals);
    }

    void RegisterUIVisuals(engine::GameObject* graphic) { m_uiVisuals = graphic; }
    void UIVisualSet();
    void UIVisualHide();

    void Update() override;

    float m_followDistance = 0.3f; // screen widths
    engine::Ref<engine::RectTransform> m_canvas;
    engine::Ref<engine::GameObject> m_uiVisuals;

protected:
    void OnPressed() override { UIVisualSet(); }
    void OnReleased() override { UIVisualHide(); }
};

} // namespace ZBGameplay
