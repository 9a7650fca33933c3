/*
 * The pointer handlers set the shared flag before raising the event, so a subscriber that asks
 * pressed() already sees the new state; Update does the same for a release it notices itself.
 */
#include "framework/gameplay/TouchArea/TouchArea.h"

#include "engine/input/Input.h"

namespace ZBGameplay {

void TouchArea::SendInputEvent(PressType press) {
    Input.Raise(press);
}

void TouchArea::OnPointerDown(const engine::PointerEventData& /*data*/) {
    s_pressed = true;
    SendInputEvent(PressType::DOWN);
}

void TouchArea::OnPointerUp(const engine::PointerEventData& /*data*/) {
    s_pressed = false;
    SendInputEvent(PressType::UP);
}

void TouchArea::Update() {
    if (m_workInScreenTransition && s_pressed && engine::Input::GetMouseButtonUp(0)) {
        s_pressed = false;
        SendInputEvent(PressType::UP);
        // Disarms this area's watch after one use.
        m_workInScreenTransition = false;
    }
}

} // namespace ZBGameplay
