#pragma once
// Decides a screen canvas's units. ScaleWithScreenSize fits the reference resolution (portrait 1080×1920 by
// default) into the screen: on a screen wider than the reference the canvas is the reference size, centred,
// and the 3-D scene shows on both sides; on a taller one the canvas keeps the reference width and grows in
// height. ConstantPixelSize uses m_scaleFactor pixels per unit over the whole screen.

#include <glm/glm.hpp>

#include "engine/content/EnumNames.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class CanvasScaler : public UIBehaviour {
public:
    enum class ScaleMode : int32_t { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

    static void Reflect(auto& t) {
        t.Field("m_uiScaleMode", &CanvasScaler::m_uiScaleMode)
            .Field("m_referenceResolution", &CanvasScaler::m_referenceResolution)
            .Field("m_scaleFactor", &CanvasScaler::m_scaleFactor);
    }

    ScaleMode m_uiScaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 m_referenceResolution{1080.0f, 1920.0f}; // canvas units; both > 0
    float m_scaleFactor = 1.0f;                        // ConstantPixelSize only; > 0

    struct Fit {
        float scale = 1.0f;          // pixels per canvas unit
        glm::vec2 size{0.0f};        // canvas units
        glm::vec2 pixelOrigin{0.0f}; // bottom-left of the canvas on the screen
    };
    // The canvas placement for a screen of this many pixels.
    Fit Compute(int screenWidth, int screenHeight) const;
    // Placement without a scaler: one unit per pixel over the whole screen.
    static Fit Identity(int screenWidth, int screenHeight);

    void Collect(UINode& /*node*/) override {}
};

template <> struct EnumNames<CanvasScaler::ScaleMode> {
    static std::vector<std::pair<const char*, CanvasScaler::ScaleMode>> Get() {
        return {{"ConstantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize},
                {"ScaleWithScreenSize", CanvasScaler::ScaleMode::ScaleWithScreenSize}};
    }
};

} // namespace engine
