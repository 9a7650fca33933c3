#include "engine/ui/CanvasScaler.h"

#include <algorithm>

namespace engine {

CanvasScaler::Fit CanvasScaler::Identity(int screenWidth, int screenHeight) {
    Fit fit;
    fit.size = glm::vec2(std::max(screenWidth, 1), std::max(screenHeight, 1));
    return fit;
}

CanvasScaler::Fit CanvasScaler::Compute(int screenWidth, int screenHeight) const {
    const glm::vec2 screen(std::max(screenWidth, 1), std::max(screenHeight, 1));
    Fit fit;
    if (m_uiScaleMode == ScaleMode::ConstantPixelSize) {
        fit.scale = m_scaleFactor > 0.0f ? m_scaleFactor : 1.0f;
        fit.size = screen / fit.scale;
        return fit;
    }
    const glm::vec2 reference = glm::max(m_referenceResolution, glm::vec2(1.0f));
    if (screen.x * reference.y > screen.y * reference.x) {
        // Wider than the reference: the play area keeps the reference shape, centred; the scene shows beside it.
        fit.scale = screen.y / reference.y;
        fit.size = reference;
        fit.pixelOrigin = {(screen.x - reference.x * fit.scale) * 0.5f, 0.0f};
    } else {
        // As wide or taller: fit the width and give the extra height to the canvas.
        fit.scale = screen.x / reference.x;
        fit.size = {reference.x, screen.y / fit.scale};
    }
    return fit;
}

} // namespace engine
