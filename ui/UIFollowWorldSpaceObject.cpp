/*
 * Projects the target through the main camera and writes the result as the element's local
 * position, once in Start and then on each Update while m_follow is set.
 */
#include "ui/UIFollowWorldSpaceObject.h"

#include "framework/core/UserInterface/ScreenManager.h"
#include "ui/ScreenProjection.h"

void UIFollowWorldSpaceObject::Start() {
    if (!m_canvas) {
        if (auto* screens = ZBUserInterface::ScreenManager::Instance()) {
            m_canvas = screens->GetCanvas();
        }
    }
    // Runs whatever m_follow says, so an element that does not follow is still placed once.
    SetPosition();
}

void UIFollowWorldSpaceObject::Update() {
    if (m_followTarget && m_canvas && m_follow) {
        SetPosition();
    }
}

void UIFollowWorldSpaceObject::SetPosition() {
    const engine::GameObject* target = m_followTarget.Get();
    const engine::Canvas* canvas = m_canvas.Get();
    const engine::Camera* camera = ScreenProjection::MainCamera();
    if (target == nullptr || canvas == nullptr || camera == nullptr) {
        return;
    }
    const glm::vec3 v = ScreenProjection::WorldToViewportPoint(*camera, target->transform().position());
    const glm::vec2 size = canvas->size();
    // Viewport 0.5 is the canvas centre, hence the subtraction: x = 0.75 on a canvas 1920 wide
    // gives 480, before the offset.
    transform().SetLocalPosition(
        glm::vec3((v.x - 0.5f) * size.x + m_offset.x, (v.y - 0.5f) * size.y + m_offset.y, 0.0f));
}
