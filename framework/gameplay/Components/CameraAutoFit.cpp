#include "framework/gameplay/Components/CameraAutoFit.h"

#include "engine/input/Input.h"

namespace ZBGameplay {

glm::vec4 CameraAutoFit::FitRect(int width, int height) {
    if (width <= 0 || height <= 0) {
        return {0.0f, 0.0f, 1.0f, 1.0f};
    }
    const float a = (static_cast<float>(width) / static_cast<float>(height)) / TARGET_ASPECT;
    if (a < 1.0f) {
        return {0.0f, (1.0f - a) * 0.5f, 1.0f, a};
    }
    return {(1.0f - 1.0f / a) * 0.5f, 0.0f, 1.0f / a, 1.0f};
}

void CameraAutoFit::Start() {
    m_viewport = FitRect(engine::Input::screenWidth(), engine::Input::screenHeight());
}

} // namespace ZBGameplay
