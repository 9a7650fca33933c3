/*
 * Computes a centred viewport rect with the target aspect ratio and writes it to the camera once,
 * in Start. A later change of screen size is not followed.
 */
#include "framework/gameplay/Components/CameraAutoFit.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/MeshRenderer.h"

namespace ZBGameplay {

glm::vec4 CameraAutoFit::FitRect(int width, int height) {
    // Guards the divisions; the full screen is used instead.
    if (width <= 0 || height <= 0) {
        return {0.0f, 0.0f, 1.0f, 1.0f};
    }
    // Below 1 the screen is narrower than the target: 1080 × 2340 gives about 0.823, so y is 0.089
    // and height 0.823. A square screen gives about 1.783, so x is 0.220 and width 0.561.
    const float a = (static_cast<float>(width) / static_cast<float>(height)) / TARGET_ASPECT;
    if (a < 1.0f) {
        return {0.0f, (1.0f - a) * 0.5f, 1.0f, a};
    }
    return {(1.0f - 1.0f / a) * 0.5f, 0.0f, 1.0f / a, 1.0f};
}

void CameraAutoFit::Start() {
    engine::Camera* camera = GetComponent<engine::Camera>();
    if (camera == nullptr) {
        engine::Log::Warning("CameraAutoFit on '" + name() + "': no camera on the object; nothing is fitted");
        return;
    }
    camera->m_viewportRect = FitRect(engine::Input::screenWidth(), engine::Input::screenHeight());
}

} // namespace ZBGameplay
