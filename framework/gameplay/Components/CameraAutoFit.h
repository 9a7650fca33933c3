#pragma once
// Fits the camera's picture to the target width-to-height ratio 0.56097174 when it starts: the camera on
// the same object gets a viewport rect (x, y, width, height as shares of the screen) with black bars above
// and below on a taller screen, at the sides on a wider one.

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace ZBGameplay {

class CameraAutoFit : public engine::Component {
public:
    static constexpr float TARGET_ASPECT = 0.56097174f;
    // The viewport rect for a screen of `width` × `height` pixels.
    static glm::vec4 FitRect(int width, int height);
    void Start() override;
};

} // namespace ZBGameplay
