#pragma once
// Fits the camera's picture to the target width-to-height ratio 0.56097174 when it starts: bars above
// and below on a taller screen, at the sides on a wider one. The rect (x, y, width, height, as shares of
// the screen) is kept here: the engine's renderer draws every camera full-window for now, so nothing
// letterboxes by it yet.

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace ZBGameplay {

class CameraAutoFit : public engine::Component {
public:
    static constexpr float TARGET_ASPECT = 0.56097174f;
    // The viewport for a screen of `width` × `height` pixels.
    static glm::vec4 FitRect(int width, int height);
    void Start() override;
    const glm::vec4& viewport() const { return m_viewport; }

private:
    glm::vec4 m_viewport{0.0f, 0.0f, 1.0f, 1.0f};
};

} // namespace ZBGameplay
